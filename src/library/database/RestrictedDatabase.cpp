/*
 * Wraps a SQLite database so that it can be opened for reading only. Statements go through
 * Prepare, which judges them by their first word, while blobs and transactions ask for write
 * access directly. On a read-only database, a refused call throws before it reaches SQLite.
 */
#include "library/database/RestrictedDatabase.h"

#include "foundation/texts/Strings.h"
#include "library/scores/ScoreTypes.h"

namespace velkora {

void tSQLite3DatabaseRestrictedWrapper::SetReadOnly(bool aValue)
{
    // Setting the value it already has is accepted on an open database too.
    if (aValue != fReadOnly && IsOpen())
        throw ESongDatabaseError(
            "TSQLite3DatabaseReadOnlyDecorator.SetReadOnly: attempting to change ReadOnly property "
            "of an opened database!");
    fReadOnly = aValue;
}

bool tSQLite3DatabaseRestrictedWrapper::IsStatementAllowed(const QString& aSql)
{
    constexpr QStringView cWritingWords[] = {u"ALTER",  u"COMMIT",  u"CREATE",  u"DELETE", u"DROP",
                                             u"INSERT", u"REINDEX", u"REPLACE", u"UPDATE"};
    const QString lSql = aSql.trimmed();
    const QString lFirstWord = lSql.contains(' ') ? lSql.section(' ', 0, 0) : QString();
    if (lFirstWord == "PRAGMA")
        return !lSql.contains('=');
    return std::ranges::none_of(cWritingWords, [&](QStringView aWord) { return SameText(aWord, lFirstWord); });
}

void tSQLite3DatabaseRestrictedWrapper::RequireWritable() const
{
    if (fReadOnly)
        throw ESongDatabaseIOError(cReadOnlyMessage);
}

tSQLite3Statement tSQLite3DatabaseRestrictedWrapper::Prepare(const QString& aSql)
{
    if (!IsStatementAllowed(aSql))
        RequireWritable();
    return fSQLite3Database.Prepare(aSql);
}

tSQLite3BlobHandler tSQLite3DatabaseRestrictedWrapper::BlobOpen(const QString& aTable, const QString& aColumn,
                                                                std::int64_t aRowID, bool aWritable)
{
    if (aWritable)
        RequireWritable();
    return fSQLite3Database.BlobOpen(aTable, aColumn, aRowID, aWritable);
}

bool tSQLite3DatabaseRestrictedWrapper::Run(const QString& aSql)
{
    const int lResult = Prepare(aSql).Step();
    // A statement that yields a row counts as success too, though only its first step is run.
    return lResult == cSQLiteDone || lResult == cSQLiteRow;
}

std::int64_t tSQLite3DatabaseRestrictedWrapper::QueryInteger(const QString& aSql, std::int64_t aWithoutRow)
{
    tSQLite3Statement lQuery = Prepare(aSql);
    // A step that fails gives aWithoutRow as well, just like an empty result.
    return lQuery.Step() == cSQLiteRow ? lQuery.ColumnInt64(0) : aWithoutRow;
}

QStringList tSQLite3DatabaseRestrictedWrapper::QueryTexts(const QString& aSql)
{
    QStringList lTexts;
    for (tSQLite3Statement lQuery = Prepare(aSql); lQuery.NextRow();)
        lTexts += lQuery.ColumnText(0);
    return lTexts;
}

bool tSQLite3DatabaseRestrictedWrapper::Transaction(const std::function<bool()>& aWork)
{
    RequireWritable();
    fSQLite3Database.BeginTransaction();
    // The work is kept only if aWork returns true. False rolls back quietly, and a throw, also
    // from Commit, rolls back and goes on to the caller.
    try {
        if (aWork()) {
            fSQLite3Database.Commit();
            return true;
        }
    } catch (...) {
        fSQLite3Database.Rollback();
        throw;
    }
    fSQLite3Database.Rollback();
    return false;
}

} // namespace velkora

// Scores travel between libraries as whole database files.

#include "library/database/SQLiteScoreLib.h"

#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/files/Files.h"
#include "foundation/messages/Messages.h"
#include "library/database/RestrictedDatabase.h"
#include "library/database/Schema.h"

#include <QFileInfo>

namespace velkora {
namespace {

using tDatabase = tSQLite3DatabaseRestrictedWrapper;

/// Another file under an alias, for as long as this lives. SQLite creates a file that is missing.
class tAttachedDatabase {
public:
    tAttachedDatabase(tDatabase& aDatabase, const QString& aFileName, const char* aAlias)
        : fDatabase(aDatabase)
        , fAlias(aAlias)
    {
        // The alias becomes part of the SQL and must be a fixed name; the file name is bound, so
        // quotes in it do no harm.
        const QString lSql = OSFormat("ATTACH DATABASE @file AS '%s'", aAlias);
        tSQLite3Statement lAttach = aDatabase.Prepare(lSql);
        // A relative name could be taken for a URI.
        lAttach.BindText("@file", QFileInfo(aFileName).absoluteFilePath());
        const int lResult = lAttach.Step();
        fIsAttached = lResult == cSQLiteDone;
        if (!fIsAttached)
            OSShowMessage(omtAlertInternal, OSFormat("tSQLiteScoreLib.AttachDatabase: error:%d\n%s", lResult, lSql));
    }

    ~tAttachedDatabase()
    {
        // An exception that left a destructor would end the program, so a failing DETACH is caught
        // here.
        if (fIsAttached)
            Guarded(omtExceptionInternal, "tSQLiteScoreLib.DetachDatabase",
                    [this] { fDatabase.Run(OSFormat("DETACH DATABASE '%s'", fAlias)); });
    }

    // A copy would detach the same alias a second time.
    Q_DISABLE_COPY_MOVE(tAttachedDatabase)

    explicit operator bool() const { return fIsAttached; }

private:
    // Neither is owned: the connection and the alias text must outlive this object. The callers
    // pass string literals.
    tDatabase& fDatabase;
    const char* fAlias;
    bool fIsAttached = false;
};

// Resolves links and relative parts. A missing file has an empty canonical path, so two missing
// files would count as the same; the callers compare with the library's own file only while it is
// open.
bool IsSameFile(const QString& aOne, const QString& aOther)
{
    return QFileInfo(aOne).canonicalFilePath() == QFileInfo(aOther).canonicalFilePath();
}

void CheckSourceVersion(tDatabase& aDatabase)
{
    tSQLite3Statement lVersion = aDatabase.Prepare("PRAGMA 'srcdb'.user_version");
    if (lVersion.Step() != cSQLiteRow)
        throw ESongDatabaseError("xUnable to retrieve the imported database version.");
    // An equal or older version is accepted; with 0 here, a source marked 1 throws.
    if (lVersion.ColumnInt(0) > schema::GetDatabaseVersion(aDatabase))
        throw ESongDatabaseError(
            "xThe imported database version is newer than yours. Please update your copy of Velkora.");
}

/// Answers how many rows were added, or -1.
int InsertUnknownScores(tDatabase& aDatabase)
{
    // The row number is not among the columns, so each added row gets a new one here. OR IGNORE
    // passes over rows that break a NOT NULL rule, such as one without an author. A null BlobHash
    // equals nothing, so a row with one counts as unknown.
    const QString lInsert =
        OSFormat("INSERT OR IGNORE INTO main.Songs (%0:s) SELECT %0:s FROM srcdb.Songs AS Source WHERE %1:s"
                 " AND NOT EXISTS (SELECT 1 FROM main.Songs AS Own WHERE Own.BlobHash = Source.BlobHash)",
                 schema::cScoreColumns, schema::ValidRowCondition());
    bool lInserted = false;
    // Preparing throws when the source has no such table.
    Guarded(omtExceptionInternal, "tSQLiteScoreLib.ImportDatabase", [&] { lInserted = aDatabase.Run(lInsert); });
    // `changes()` speaks of the latest INSERT, UPDATE or DELETE, so nothing of that kind may come
    // in between.
    return lInserted ? static_cast<int>(aDatabase.QueryInteger("SELECT changes()")) : -1;
}

bool CopyRowsToTarget(tDatabase& aDatabase, const tScoreList& aScores)
{
    // Three scores give "?,?,?", and SQLite counts parameters from 1. No scores give an empty IN
    // list, which SQLite accepts and which copies no rows. The rows are copied as stored, so
    // changes not yet written are left out. A table made this way has no primary key or defaults,
    // hence its different text in the catalogue.
    const QStringList lPlaces(CountOf(aScores), "?");
    tSQLite3Statement lCopy = aDatabase.Prepare(
        OSFormat("CREATE TABLE 'dstdb'.'Songs' AS SELECT * FROM main.Songs WHERE rowid IN (%s)", lPlaces.join(',')));
    for (int lIndex = 0; lIndex < CountOf(aScores); ++lIndex)
        lCopy.BindInt64(lIndex + 1, aScores[lIndex]->RowId());
    return lCopy.Step() == cSQLiteDone;
}

} // namespace

int tSQLiteScoreLib::ImportDatabase(const QString& aFileName)
{
    // Must precede attaching, which would create the missing file.
    if (!OSFileExists(aFileName))
        throw ESongDatabaseError(
            OSFormat("tSQLiteScoreLib.ImportDatabase: %s does not exist or is a directory.", aFileName));
    if (!IsOpened())
        return -1;
    if (IsSameFile(aFileName, fPath))
        return 0;

    // Remembered before anything is added: if the highest row is 12, the new ones are read from 13
    // on.
    const std::int64_t lLastRow = fSQLite3Database->QueryInteger("SELECT max(rowid) FROM 'Songs'");
    const tAttachedDatabase lSource(*fSQLite3Database, aFileName, "srcdb");
    if (!lSource)
        return -1;
    CheckSourceVersion(*fSQLite3Database);

    const int lAdded = InsertUnknownScores(*fSQLite3Database);
    // Only the added rows are read, so scores already in the list are not touched.
    if (lAdded > 0)
        ReadScoreRange(lLastRow + 1);
    return lAdded;
}

bool tSQLiteScoreLib::ExportDatabase(const QString& aFileName, const tScoreList& aScores)
{
    if (!IsOpened() || IsSameFile(aFileName, fPath))
        return false;

    tDatabase& lDatabase = *fSQLite3Database;
    // Declared outside the transaction, because SQLite cannot detach a database while one is open.
    const tAttachedDatabase lTarget(lDatabase, aFileName, "dstdb");
    return lTarget && lDatabase.Transaction([&] {
        // The transaction spans both files, so if copying fails, the target keeps the `Songs`
        // table it had.
        return schema::DropObject(lDatabase, "Songs", "dstdb") && CopyRowsToTarget(lDatabase, aScores)
               && lDatabase.Run(OSFormat("PRAGMA 'dstdb'.user_version=%d", schema::GetDatabaseVersion(lDatabase)));
    });
}

} // namespace velkora

/*
 * Brings a database to the exact table and views that the library's SQL relies on, and supplies
 * the condition for usable rows. The wanted CREATE texts are compared with those SQLite keeps in
 * its catalogue; an object that differs is dropped and created again, and rows of an older table
 * travel through a temporary copy. All changes run in one transaction, so a failure leaves the
 * database as it was.
 */
#include "library/database/Schema.h"

#include "foundation/core/Format.h"
#include "library/database/RestrictedDatabase.h"
#include "library/scores/ScoreTypes.h"
#include "music/metre/TimeSignatureFile.h"
#include "music/tones/Diatonic.h"

namespace velkora::schema {
namespace {

using tDatabase = tSQLite3DatabaseRestrictedWrapper;

/// A database is recognised by these very texts, so not even a blank in them may change.
struct tObject {
    const char* Name;
    const char* Text;
};

// `Row` is an INTEGER PRIMARY KEY and therefore another name for `rowid`, which the other
// statements use. AUTOINCREMENT never gives out a number again, so new rows always come after the
// old ones; the import relies on that.
constexpr tObject cMainTable = {
    "Songs", "CREATE TABLE 'Songs' (Row INTEGER PRIMARY KEY AUTOINCREMENT,ModTime real NOT NULL, Author text NOT NULL, "
             "Composer text DEFAULT '-', Title text, Category text DEFAULT '-', KeySignature integer, "
             "ScaleMode integer, Tempo integer, TimeSignature integer, BarCount integer, VoiceCount integer, "
             "EditVoiceIndex integer, Chords integer, PlayInSwing integer, VoiceList blob NOT NULL,BlobHash integer)"};

constexpr tObject cViews[] = {
    {"Categories", "CREATE VIEW 'Categories' AS SELECT DISTINCT Category FROM 'Songs'"},
    {"Composers", "CREATE VIEW 'Composers' AS SELECT DISTINCT Composer FROM 'Songs'"},
};

/// A column of SQLite's own catalogue; empty when there is no such object.
QString Describe(tDatabase& aDatabase, const char* aColumn, const QString& aName, const QString& aSchema = "main")
{
    // Names are compared without regard to case, as SQLite itself does.
    return aDatabase
        .QueryTexts(
            OSFormat("SELECT %s FROM '%s'.sqlite_master WHERE name='%s' COLLATE NOCASE", aColumn, aSchema, aName))
        .value(0);
}

bool SchemaMatches(tDatabase& aDatabase, const tObject& aObject)
{
    // A missing object yields an empty text, which matches nothing, so it is created like one that
    // differs.
    return Describe(aDatabase, "sql", aObject.Name).compare(aObject.Text, Qt::CaseInsensitive) == 0;
}

bool Recreate(tDatabase& aDatabase, const tObject& aObject)
{
    return DropObject(aDatabase, aObject.Name) && aDatabase.Run(aObject.Text);
}

/// Our own columns that the present table has too.
QString SharedColumns(tDatabase& aDatabase)
{
    const QStringList lPresent = aDatabase.QueryTexts("SELECT name FROM pragma_table_info('Songs')");
    QStringList lColumns = QStringList("Row") + QString(cScoreColumns).split(", ");
    // A table with Row, Title and a foreign column gives "Row, Title". Keeping `Row` preserves the
    // row numbers.
    lColumns.removeIf([&](const QString& aColumn) { return !lPresent.contains(aColumn, Qt::CaseInsensitive); });
    return lColumns.join(", ");
}

/// Every exported file has a table of another text, and a user may well put one in the library's place.
bool RecreateMainTable(tDatabase& aDatabase)
{
    // Must be read before the old table is dropped.
    const QString lColumns = SharedColumns(aDatabase);
    // Covers a missing table, a view of that name and an empty table, none of which has rows to
    // carry. The type is tested first, because counting the rows of a missing table would not even
    // prepare.
    if (Describe(aDatabase, "type", cMainTable.Name) != "table"
        || aDatabase.QueryInteger("SELECT COUNT(*) FROM Songs") == 0)
        return Recreate(aDatabase, cMainTable);

    // The rows wait in a temporary table while the name `Songs` changes hands. If a NOT NULL
    // column such as VoiceList gets no value, the INSERT fails and the caller's transaction undoes
    // the drop.
    return !lColumns.isEmpty() && aDatabase.Run("CREATE TEMP TABLE Carried AS SELECT * FROM Songs")
           && Recreate(aDatabase, cMainTable)
           && aDatabase.Run(OSFormat("INSERT INTO Songs (%0:s) SELECT %0:s FROM temp.Carried", lColumns))
           && aDatabase.Run("DROP TABLE temp.Carried");
}

} // namespace

QString ValidRowCondition()
{
    // Null passes as 0, but a null or numeric VoiceList does not pass. `ReadHeader` casts the
    // first two columns to enums and depends on these bounds.
    return OSFormat("(ifnull(TimeSignature, 0) BETWEEN 0 AND %d AND ifnull(ScaleMode, 0) BETWEEN 0 AND %d"
                    " AND typeof(VoiceList) IN ('blob', 'text'))",
                    tTimeSignatureFileV6::tsV6_3_1, tScaleMode::scmNotSet);
}

int GetDatabaseVersion(tDatabase& aDatabase)
{
    return static_cast<int>(aDatabase.QueryInteger("PRAGMA user_version", 0));
}

bool CheckDatabaseVersion(tDatabase& aDatabase, int aClassVersion)
{
    const int lVersion = GetDatabaseVersion(aDatabase);
    if (lVersion < aClassVersion)
        throw ESongDatabaseError(aDatabase.ReadOnly() ? tDatabase::cReadOnlyMessage
                                                      : "xTrying to upgrade to version 1 from version older than 0!");
    // SQLite gives a new file version 0, so with a class version of 0 it passes, while a file
    // marked 1 answers false.
    return lVersion == aClassVersion;
}

bool CheckSchema(tDatabase& aDatabase)
{
    const auto lMatches = [&](const tObject& aObject) { return SchemaMatches(aDatabase, aObject); };
    // A database that already fits is not written to, so it also opens in read-only mode.
    if (lMatches(cMainTable) && std::ranges::all_of(cViews, lMatches))
        return true;
    if (aDatabase.ReadOnly())
        throw ESongDatabaseError("tSQLiteScoreLib.DoAssureSchema: Invalid database schema! Unable to correct schema as "
                                 "the database is ReadOnly.");

    return aDatabase.Transaction([&] {
        // Each object is tested again, so only those that differ are rebuilt.
        return (lMatches(cMainTable) || RecreateMainTable(aDatabase))
               && std::ranges::all_of(
                   cViews, [&](const tObject& aView) { return lMatches(aView) || Recreate(aDatabase, aView); });
    });
}

bool DropObject(tDatabase& aDatabase, const QString& aName, const QString& aSchema)
{
    const QString lType = Describe(aDatabase, "type", aName, aSchema);
    // The catalogue's type, "table" or "view", serves as the keyword after DROP. A missing object
    // counts as dropped, which lets `Recreate` also create things for the first time.
    return lType.isEmpty() || aDatabase.Run(OSFormat("DROP %s '%s'.'%s'", lType, aSchema, aName));
}

} // namespace velkora::schema

#include "server/Store.h"

#include <iostream>

namespace velkora::server {
namespace {

// Names are stored in lower case. Ids are never used again, because clients remember them. A user's `edited` is the
// time of the last edit, and `changed` also moves when something else changes what the user's document says.
constexpr char cSchema[] = R"(
    PRAGMA foreign_keys = ON;
    PRAGMA journal_mode = WAL;
    CREATE TABLE IF NOT EXISTS accounts (
        id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, title TEXT NOT NULL,
        active INTEGER NOT NULL DEFAULT 1, apiversion TEXT NOT NULL DEFAULT '1.2');
    CREATE TABLE IF NOT EXISTS users (
        id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        name TEXT NOT NULL, password TEXT NOT NULL, role INTEGER NOT NULL, firstname TEXT, lastname TEXT,
        edited INTEGER NOT NULL, changed INTEGER NOT NULL, UNIQUE (account, name));
    CREATE TABLE IF NOT EXISTS sections (
        user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE, name TEXT NOT NULL, xml BLOB NOT NULL,
        PRIMARY KEY (user, name));
    CREATE TABLE IF NOT EXISTS classes (
        id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        title TEXT NOT NULL, queue TEXT, UNIQUE (account, title));
    CREATE TABLE IF NOT EXISTS enrolments (
        user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
        class INTEGER NOT NULL REFERENCES classes ON DELETE CASCADE, PRIMARY KEY (user, class));
    CREATE TABLE IF NOT EXISTS results (
        user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE, localtime INTEGER NOT NULL, version TEXT NOT NULL,
        assigned INTEGER NOT NULL, data BLOB NOT NULL, active INTEGER NOT NULL DEFAULT 1, changed INTEGER NOT NULL,
        PRIMARY KEY (user, localtime));
    CREATE TABLE IF NOT EXISTS courses (
        id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        filename TEXT NOT NULL, courseid INTEGER NOT NULL, title TEXT, author TEXT,
        version INTEGER NOT NULL DEFAULT 1, data BLOB NOT NULL, owner INTEGER REFERENCES users ON DELETE SET NULL,
        UNIQUE (account, filename));
    CREATE TABLE IF NOT EXISTS assignments (
        id INTEGER PRIMARY KEY AUTOINCREMENT, course INTEGER NOT NULL REFERENCES courses ON DELETE CASCADE,
        class INTEGER REFERENCES classes ON DELETE CASCADE, user INTEGER REFERENCES users ON DELETE CASCADE,
        assignedby TEXT, deadline TEXT, startdate TEXT, options TEXT, assignedtime INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS assets (
        id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        type TEXT NOT NULL, scope TEXT NOT NULL, class INTEGER REFERENCES classes ON DELETE CASCADE,
        user INTEGER REFERENCES users ON DELETE CASCADE, name TEXT, version INTEGER NOT NULL DEFAULT 1, data BLOB,
        owner INTEGER REFERENCES users ON DELETE SET NULL);
)";

/// Who stored a course's or an asset's data last, whose limit it counts against. Older stores lack the column, and
/// what they hold counts against nobody.
constexpr const char* cTablesWithOwners[] = {"courses", "assets"};

} // namespace

tStore::tStore(const QString& aFileName)
    : fFileName(aFileName)
{
    try {
        Open(aFileName, false);
        fIsShared = aFileName != ":memory:" && !aFileName.startsWith("file::memory:")
                    && !(aFileName.startsWith("file:") && aFileName.contains("mode=memory"));
    } catch (const eSQLite3Error& aError) {
        std::cerr << "The database is kept to this server alone: " << aError.what() << '\n';
        Open(aFileName, true);
    }
}

tStore::tStore(const QString& aFileName, std::shared_ptr<tChangeTimes> aTimes)
    : fFileName(aFileName)
    , fIsReader(true)
    , fTimes(std::move(aTimes))
{
    fDatabase.Open(aFileName);
    // A writer in the journal's way never holds a reader for long.
    fDatabase.Execute("PRAGMA query_only = ON; PRAGMA busy_timeout = 10000;");
}

std::unique_ptr<tStore> tStore::OpenReader() const
{
    if (!fIsShared)
        return nullptr;
    return std::unique_ptr<tStore>(new tStore(fFileName, fTimes));
}

/// Other programs share the database through an index in a file beside it, which a full disk has no room for. Alone,
/// SQLite keeps that index in memory instead, and still reads and recovers the journal.
void tStore::Open(const QString& aFileName, bool aIsAlone)
{
    fDatabase.Open(aFileName);
    if (aIsAlone)
        fDatabase.Execute("PRAGMA locking_mode = EXCLUSIVE");
    fDatabase.Execute(cSchema);
    for (const char* lTable : cTablesWithOwners) {
        if (!Number("SELECT 1 FROM pragma_table_info(?) WHERE name = 'owner'", QString(lTable)))
            fDatabase.Execute(
                QString("ALTER TABLE %1 ADD COLUMN owner INTEGER REFERENCES users ON DELETE SET NULL").arg(lTable));
    }
    // Readers were given no later time than the clock's, or than that of the last change.
    fTimes = std::make_shared<tChangeTimes>(
        Number("SELECT max(changed) FROM (SELECT changed FROM users UNION ALL SELECT changed FROM results)")
            .value_or(0));
}

void tStore::InTransaction(const std::function<void()>& aWork)
{
    // Before the transaction reads, so that whatever it does not see comes later.
    fTransactionReadingTime = fTimes->ForReading();
    fDatabase.BeginTransaction();
    try {
        aWork();
        fDatabase.Commit();
    } catch (...) {
        if (fDatabase.TransactionOpen())
            fDatabase.Rollback();
        if (!fIsReader)
            fTimes->Settled();
        throw;
    }
    if (!fIsReader)
        fTimes->Settled();
}

std::int64_t tStore::ChangeTime()
{
    if (fIsReader)
        throw std::logic_error("A reader of the store changes nothing");
    return fTimes->ForChange(fDatabase.TransactionOpen());
}

std::int64_t tStore::ReadingTime()
{
    return fDatabase.TransactionOpen() ? fTransactionReadingTime : fTimes->ForReading();
}

void tStore::Bind(tSQLite3Statement& aStatement, int aPosition, std::int64_t aValue)
{
    aStatement.BindInt64(aPosition, aValue);
}

void tStore::Bind(tSQLite3Statement& aStatement, int aPosition, std::optional<std::int64_t> aValue)
{
    aValue ? aStatement.BindInt64(aPosition, *aValue) : aStatement.BindNull(aPosition);
}

void tStore::Bind(tSQLite3Statement& aStatement, int aPosition, const QString& aValue)
{
    aStatement.BindText(aPosition, aValue);
}

void tStore::Bind(tSQLite3Statement& aStatement, int aPosition, const QByteArray& aValue)
{
    aStatement.BindBlob(aPosition, aValue);
}

} // namespace velkora::server

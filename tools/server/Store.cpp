#include "server/Store.h"

#include <QFileInfo>

#include <iostream>
#include <mutex>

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

/// No time after `mark` was given, to a change or in a reply, so that the times go on after it at the next start. Not
/// part of the schema above, which a store of an older version on a full disk could not take: the first mark stored
/// creates it.
constexpr char cMarkTable[] =
    "CREATE TABLE IF NOT EXISTS changetimes (id INTEGER PRIMARY KEY CHECK (id = 0), mark INTEGER NOT NULL)";

void StoreMark(tSQLite3Database& aDatabase, std::int64_t aMark)
{
    aDatabase.Execute(cMarkTable);
    tSQLite3Statement lStatement = aDatabase.Prepare(
        "INSERT INTO changetimes VALUES (0, ?) ON CONFLICT (id) DO UPDATE SET mark = max(mark, excluded.mark)");
    lStatement.BindInt64(1, aMark);
    lStatement.NextRow();
}

/// How long a change waits for the readers before it empties the journal: longer than the longest reply takes to be
/// built. Other changes wait meanwhile, which happens once in each `cLargestJournal` that is written.
constexpr int cLongestJournalWait = 5000;
/// The writer waits so long for the connection that stores the readers' marks.
constexpr int cWritersWait = 1000;

bool IsInMemory(const QString& aFileName)
{
    return aFileName == ":memory:" || aFileName.startsWith("file::memory:")
           || (aFileName.startsWith("file:") && aFileName.contains("mode=memory"));
}

/// Who stored a course's or an asset's data last, whose limit it counts against. Older stores lack the column, and
/// what they hold counts against nobody.
constexpr const char* cTablesWithOwners[] = {"courses", "assets"};

} // namespace

struct tStore::tShared {
    tShared(std::int64_t aLastStored, bool aIsStored, tChangeTimes::tClock aClock)
        : Times(aLastStored, aIsStored, std::move(aClock))
    {
    }

    tChangeTimes Times;
    /// Held while the writer's transaction is open, and while a mark is stored for the readers: a mark that another
    /// connection committed meanwhile would leave what the transaction read outdated, and so fail its writes.
    std::mutex Writing;
    /// Stores the readers' marks where the database is shared. Elsewhere the writer stores them, which alone reads.
    tSQLite3Database Marker;
};

tStore::tStore(const QString& aFileName, tChangeTimes::tClock aClock, std::int64_t aLargestJournal)
    : fFileName(aFileName)
    , fLargestJournal(aLargestJournal)
    , fNextJournalCheck(aLargestJournal)
{
    const bool lIsInMemory = IsInMemory(aFileName);
    try {
        Open(aFileName, false, lIsInMemory, aClock);
        fIsShared = !lIsInMemory;
    } catch (const eSQLite3Error& aError) {
        std::cerr << "The database is kept to this server alone: " << aError.what() << '\n';
        Open(aFileName, true, lIsInMemory, std::move(aClock));
    }
    if (fIsShared) {
        try {
            fShared->Marker.Open(aFileName);
            fShared->Marker.Execute(
                QString("PRAGMA journal_size_limit = %1").arg(std::min(cKeptJournal, fLargestJournal)));
        } catch (const eSQLite3Error& aError) {
            std::cerr << "The readers' times of change are stored by the writer alone: " << aError.what() << '\n';
            fShared->Marker.Close();
        }
    }
}

tStore::tStore(const QString& aFileName, std::shared_ptr<tShared> aShared)
    : fFileName(aFileName)
    , fIsReader(true)
    , fShared(std::move(aShared))
{
    fDatabase.Open(aFileName);
    // A writer in the journal's way never holds a reader for long.
    fDatabase.Execute("PRAGMA query_only = ON; PRAGMA busy_timeout = 10000;");
}

std::unique_ptr<tStore> tStore::OpenReader() const
{
    if (!fIsShared)
        return nullptr;
    return std::unique_ptr<tStore>(new tStore(fFileName, fShared));
}

/// Other programs share the database through an index in a file beside it, which a full disk has no room for. Alone,
/// SQLite keeps that index in memory instead, and still reads and recovers the journal.
void tStore::Open(const QString& aFileName, bool aIsAlone, bool aIsInMemory, tChangeTimes::tClock aClock)
{
    fDatabase.Open(aFileName);
    if (aIsAlone)
        fDatabase.Execute("PRAGMA locking_mode = EXCLUSIVE");
    // Another connection stores the readers' marks, each within a moment.
    fDatabase.Execute(QString("PRAGMA busy_timeout = %1").arg(cWritersWait));
    fDatabase.Execute(cSchema);
    // Where the journal begins anew by itself, its file shrinks too.
    fDatabase.Execute(QString("PRAGMA journal_size_limit = %1").arg(std::min(cKeptJournal, fLargestJournal)));
    for (const char* lTable : cTablesWithOwners) {
        if (!Number("SELECT 1 FROM pragma_table_info(?) WHERE name = 'owner'", QString(lTable)))
            fDatabase.Execute(
                QString("ALTER TABLE %1 ADD COLUMN owner INTEGER REFERENCES users ON DELETE SET NULL").arg(lTable));
    }
    // No time given before was later than the last mark, where the store kept one; an older version gave none later
    // than the clock's, or than that of the last change.
    std::int64_t lLastStored =
        Number("SELECT max(changed) FROM (SELECT changed FROM users UNION ALL SELECT changed FROM results)")
            .value_or(0);
    if (!aIsInMemory) {
        try {
            fDatabase.Execute(cMarkTable);
        } catch (const eSQLite3Error& aError) {
            std::cerr << "The times of change are kept from the first change that is stored: " << aError.what() << '\n';
        }
        if (Number("SELECT 1 FROM sqlite_master WHERE name = 'changetimes'"))
            lLastStored = std::max(lLastStored, Number("SELECT max(mark) FROM changetimes").value_or(0));
    }
    fShared = std::make_shared<tShared>(lLastStored, !aIsInMemory, std::move(aClock));
}

void tStore::InTransaction(const std::function<void()>& aWork)
{
    if (fDatabase.TransactionOpen())
        throw eSQLite3Error("Transaction is already opened.");
    // Before the transaction reads, so that whatever it does not see comes later.
    fTransactionReadingTime = TakeReadingTime();
    std::unique_lock<std::mutex> lWriting;
    if (!fIsReader)
        lWriting = std::unique_lock(fShared->Writing);
    fDatabase.BeginTransaction();
    try {
        aWork();
        fDatabase.Commit();
    } catch (...) {
        if (fDatabase.TransactionOpen())
            fDatabase.Rollback();
        if (!fIsReader)
            fShared->Times.Settled(false);
        throw;
    }
    if (!fIsReader) {
        fShared->Times.Settled(true);
        KeepJournalSmall();
    }
}

void tStore::KeepJournalSmall()
{
    if (!fIsShared)
        return;
    const QFileInfo lJournal(fDatabase.FileName() + "-wal");
    if (lJournal.size() < fNextJournalCheck)
        return;
    // The change is stored already, so nothing here may fail it.
    bool lIsEmptied = false;
    try {
        fDatabase.Execute(QString("PRAGMA busy_timeout = %1").arg(cLongestJournalWait));
        lIsEmptied = fDatabase.Checkpoint(tSQLite3Checkpoint::Truncate);
    } catch (const eSQLite3Error& aError) {
        std::cerr << "The journal was not emptied: " << aError.what() << '\n';
    }
    try {
        fDatabase.Execute(QString("PRAGMA busy_timeout = %1").arg(cWritersWait));
    } catch (const eSQLite3Error&) {
        // Then changes wait for the marks as long as for the readers, which does no harm.
    }
    fNextJournalCheck = lIsEmptied ? fLargestJournal : QFileInfo(lJournal.filePath()).size() + fLargestJournal;
}

void tStore::Close()
{
    fDatabase.Close();
    if (!fIsReader && fShared)
        fShared->Marker.Close();
}

std::int64_t tStore::ChangeTime()
{
    if (fIsReader)
        throw std::logic_error("A reader of the store changes nothing");
    const bool lIsInTransaction = fDatabase.TransactionOpen();
    const std::int64_t lTime = fShared->Times.ForChange(lIsInTransaction);
    // With the change, so that its time is given only where the mark is stored.
    if (const auto lMark = fShared->Times.MarkToStore(lIsInTransaction)) {
        StoreMark(fDatabase, *lMark);
        fShared->Times.Stored(*lMark, lIsInTransaction);
    }
    return lTime;
}

std::int64_t tStore::ReadingTime()
{
    return fDatabase.TransactionOpen() ? fTransactionReadingTime : TakeReadingTime();
}

std::int64_t tStore::StartAnew()
{
    return fShared->Times.StartAnew();
}

std::int64_t tStore::TakeReadingTime()
{
    if (const auto lMark = fShared->Times.MarkToStore()) {
        tSQLite3Database* lDatabase = fShared->Marker.IsOpen() ? &fShared->Marker : fIsReader ? nullptr : &fDatabase;
        // Where the writer holds it, its change stores a mark, or the next reader does after it.
        const std::unique_lock lWriting(fShared->Writing, std::try_to_lock);
        if (lDatabase && lWriting) {
            try {
                StoreMark(*lDatabase, *lMark);
                fShared->Times.Stored(*lMark);
            } catch (const eSQLite3Error&) {
                // As on a full disk: readers are given times up to the last that is stored until one can be stored.
            }
        }
    }
    return fShared->Times.ForReading(&fIsReadingTimeHeld);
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

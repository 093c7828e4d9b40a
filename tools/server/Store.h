#pragma once

#include "foundation/core/Enums.h"
#include "foundation/database/SQLite.h"
#include "server/ChangeTimes.h"

#include <memory>
#include <optional>

namespace velkora::server {

/// Each role may do all that the ones before it may.
enum class tRole : std::uint8_t { Student, Teacher, Administrator };
inline constexpr auto cRoleNames = EnumNames<tRole>("student", "teacher", "administrator");

/// The program names a user's files after the user, so a user name must be a plain file name.
inline constexpr char cUnusableUsername[] =
    R"(A user name may not be "." or "..", nor hold "/", "\" or control characters)";

/// The journal's file, beside the database, at which the writer empties it.
inline constexpr std::int64_t cLargestJournal = 16 << 20;
/// What of the journal's file is kept where it begins anew by itself, which it does while no reader uses it.
inline constexpr std::int64_t cKeptJournal = 4 << 20;

/// The service's database. Values are always bound, never written into the SQL. One thread at a time; readers of their
/// own read beside it.
///
/// Changes go to a journal beside the database, which is copied into it as no reader needs it any more, and begins
/// anew only while no reader uses it: readers that overlap would keep it growing. So once it holds `aLargestJournal`,
/// the change that made it so waits for the readers that began before it, for as long as a reply takes to be built,
/// and empties it. A reader's transaction must therefore last no longer than its reply needs the store.
class tStore {
public:
    /// Creates the file and its tables where they are missing. Where the database cannot be shared with other programs,
    /// as on a full disk, the store keeps it to itself: it reads what is stored, and what it cannot write it refuses.
    /// The clock gives the times of change, in milliseconds since 1970.
    explicit tStore(const QString& aFileName, tChangeTimes::tClock aClock = tChangeTimes::SystemClock,
                    std::int64_t aLargestJournal = cLargestJournal);

    /// Ends the connection, also the one that stores the readers' marks, once every reader has been closed: the last
    /// copies the journal into the database and removes it. The store is of no use then.
    void Close();

    /// A statement with the values in the places of its question marks, ready for `NextRow`.
    template <class... tValues>
    tSQLite3Statement Query(const QString& aSql, const tValues&... aValues)
    {
        tSQLite3Statement lStatement = fDatabase.Prepare(aSql);
        [[maybe_unused]] int lPosition = 0;
        (Bind(lStatement, ++lPosition, aValues), ...);
        return lStatement;
    }

    template <class... tValues>
    void Run(const QString& aSql, const tValues&... aValues)
    {
        Query(aSql, aValues...).NextRow();
    }

    /// The first column of the first row, if there is one.
    template <class... tValues>
    std::optional<std::int64_t> Number(const QString& aSql, const tValues&... aValues)
    {
        tSQLite3Statement lStatement = Query(aSql, aValues...);
        return lStatement.NextRow() ? std::optional(lStatement.ColumnInt64(0)) : std::nullopt;
    }

    /// Answers the id of the new row.
    template <class... tValues>
    std::int64_t Insert(const QString& aSql, const tValues&... aValues)
    {
        Run(aSql, aValues...);
        return fDatabase.LastInsertRowID();
    }

    /// The bytes of a blob, to be read a block at a time, as the transaction that reads sees them.
    tSQLite3BlobHandler ReadBlob(const QString& aTable, const QString& aColumn, std::int64_t aRowID)
    {
        return fDatabase.BlobOpen(aTable, aColumn, aRowID, false);
    }

    /// Stores all that the work does or, when it throws, nothing.
    void InTransaction(const std::function<void()>& aWork);

    /// A new time for a change, which `tChangeTimes` describes. Not for a reader.
    std::int64_t ChangeTime();
    /// The time up to which a reader sees every change: in a transaction, the one taken before it began to read.
    std::int64_t ReadingTime();
    /// A time that no time given before was later than, also before the store was opened, which `tChangeTimes`
    /// describes.
    std::int64_t StartAnew();
    /// Whether that time is held at the last that is stored, until another can be stored, as on a full disk.
    bool IsReadingTimeHeld() const { return fIsReadingTimeHeld; }

    /// A connection of its own to the same database, which only reads, and may be used on another thread beside this
    /// store and other readers: in a transaction it sees all that was stored when it began to read, and waits for no
    /// writer. None where the database is not shared: in memory, or kept to this server alone.
    std::unique_ptr<tStore> OpenReader() const;

private:
    struct tShared;

    tStore(const QString& aFileName, std::shared_ptr<tShared> aShared);
    void Open(const QString& aFileName, bool aIsAlone, bool aIsInMemory, tChangeTimes::tClock aClock);
    /// A reader's time, once a mark that is due was stored where that waits for nobody.
    std::int64_t TakeReadingTime();
    /// After a change, while no other connection writes.
    void KeepJournalSmall();

    static void Bind(tSQLite3Statement& aStatement, int aPosition, std::int64_t aValue);
    static void Bind(tSQLite3Statement& aStatement, int aPosition, std::optional<std::int64_t> aValue);
    static void Bind(tSQLite3Statement& aStatement, int aPosition, const QString& aValue);
    static void Bind(tSQLite3Statement& aStatement, int aPosition, const QByteArray& aValue);

    tSQLite3Database fDatabase;
    QString fFileName;
    bool fIsShared = false;
    bool fIsReader = false;
    /// Shared with the readers.
    std::shared_ptr<tShared> fShared;
    std::int64_t fTransactionReadingTime = 0;
    bool fIsReadingTimeHeld = false;
    std::int64_t fLargestJournal = cLargestJournal;
    /// Where readers kept the journal from being emptied, it is tried again once it has grown as much again.
    std::int64_t fNextJournalCheck = cLargestJournal;
};

} // namespace velkora::server

/*
 * Wraps SQLite's C interface in objects and turns its error codes into exceptions. A database
 * hands out statements and blobs that own their native handles through a shared holder, and keeps
 * a weak reference to each holder. Closing can thus end the native handles while callers still
 * have their objects, whose next use then throws instead of touching freed memory.
 */
#include "foundation/database/SQLite.h"

#include <sqlite3.h>

namespace velkora {

static_assert(cSQLiteRow == SQLITE_ROW && cSQLiteDone == SQLITE_DONE);
static_assert(static_cast<int>(tSQLite3ColumnType::Null) == SQLITE_NULL);

struct tSQLite3Statement::tHandle {
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> Native{nullptr, sqlite3_finalize};
};

struct tSQLite3BlobHandler::tHandle {
    std::unique_ptr<sqlite3_blob, decltype(&sqlite3_blob_close)> Native{nullptr, sqlite3_blob_close};
    // A blob cannot be asked for its connection, as a statement can, and errors need it for their
    // message.
    sqlite3* Connection = nullptr;
};

eSQLite3Error::eSQLite3Error(const QString& aMessage, int aCode)
    : tException(aMessage)
    , fCode(aCode)
{
}

bool eSQLite3Error::IsDiskFull() const
{
    // An extended code keeps its primary code in the low byte: 266, a failed read, gives 10.
    constexpr int cPrimaryCode = 0xff;
    return (fCode & cPrimaryCode) == SQLITE_FULL;
}

namespace {

// Must directly follow the call, since the next one on the connection replaces the message.
// Success means only `SQLITE_OK` here, so `NextRow` sorts out the two good results of a step
// first.
void CheckCall(int aResult, sqlite3* aConnection)
{
    if (aResult != SQLITE_OK)
        throw eSQLite3Error(OSFormat("SQLite3 error: %s", sqlite3_errmsg(aConnection)),
                            aConnection ? sqlite3_extended_errcode(aConnection) : aResult);
}

template <class T>
T* Connected(T* aNative)
{
    if (!aNative)
        throw eSQLite3Error("SQLite3 error: database is not connected.");
    return aNative;
}

// Takes over the native handle, which may be null. Expired entries are swept out on each call, or
// the list would grow with each statement prepared.
template <class tHandle, class tNative>
std::shared_ptr<tHandle> Register(std::vector<std::weak_ptr<tHandle>>& aList, tNative* aNative)
{
    auto lHandle = std::make_shared<tHandle>();
    lHandle->Native.reset(aNative);
    std::erase_if(aList, [](const auto& aEntry) { return aEntry.expired(); });
    aList.push_back(lHandle);
    return lHandle;
}

// An entry whose owner is gone no longer locks and has ended its handle itself. A living holder
// stays, now with a null handle.
template <class tHandle>
void EndAll(std::vector<std::weak_ptr<tHandle>>& aList)
{
    for (; !aList.empty(); aList.pop_back())
        if (const auto lHandle = aList.back().lock())
            lHandle->Native.reset();
}

} // namespace

tSQLite3Parameter::tSQLite3Parameter(int aPosition)
    : Position(aPosition)
{
}

tSQLite3Parameter::tSQLite3Parameter(const char* aName)
    : Name(aName)
{
}

tSQLite3Parameter::tSQLite3Parameter(const QString& aName)
    : Name(aName.toUtf8())
{
}

tSQLite3Statement::tSQLite3Statement(std::shared_ptr<tHandle> aHandle)
    : fHandle(std::move(aHandle))
{
}

sqlite3_stmt* tSQLite3Statement::Handle() const
{
    // A moved-from statement has no holder; one ended by `Close` has a holder without a statement.
    // Both throw.
    return Connected(fHandle ? fHandle->Native.get() : nullptr);
}

// A name wins over a position. An unknown name gives 0, which no parameter has, so the bind call
// fails and throws.
int tSQLite3Statement::PositionOf(const tSQLite3Parameter& aParameter) const
{
    return aParameter.Name.isEmpty() ? aParameter.Position : sqlite3_bind_parameter_index(Handle(), aParameter.Name);
}

void tSQLite3Statement::CheckResult(int aResult) const
{
    CheckCall(aResult, sqlite3_db_handle(Handle()));
}

void tSQLite3Statement::BindInt(const tSQLite3Parameter& aParameter, int aValue)
{
    BindInt64(aParameter, aValue);
}

void tSQLite3Statement::BindInt64(const tSQLite3Parameter& aParameter, std::int64_t aValue)
{
    CheckResult(sqlite3_bind_int64(Handle(), PositionOf(aParameter), aValue));
}

void tSQLite3Statement::BindDouble(const tSQLite3Parameter& aParameter, double aValue)
{
    CheckResult(sqlite3_bind_double(Handle(), PositionOf(aParameter), aValue));
}

void tSQLite3Statement::BindText(const tSQLite3Parameter& aParameter, const QString& aValue)
{
    // `SQLITE_TRANSIENT` makes SQLite copy the text before this buffer goes away, and the explicit
    // size keeps embedded zero characters.
    const QByteArray lText = aValue.toUtf8();
    CheckResult(
        sqlite3_bind_text64(Handle(), PositionOf(aParameter), lText, lText.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void tSQLite3Statement::BindBlob(const tSQLite3Parameter& aParameter, const QByteArray& aValue)
{
    CheckResult(sqlite3_bind_blob64(Handle(), PositionOf(aParameter), aValue.data(), aValue.size(), SQLITE_TRANSIENT));
}

void tSQLite3Statement::BindZeroBlob(const tSQLite3Parameter& aParameter, int aSize)
{
    CheckResult(sqlite3_bind_zeroblob(Handle(), PositionOf(aParameter), aSize));
}

void tSQLite3Statement::BindNull(const tSQLite3Parameter& aParameter)
{
    CheckResult(sqlite3_bind_null(Handle(), PositionOf(aParameter)));
}

void tSQLite3Statement::ClearBindings()
{
    CheckResult(sqlite3_clear_bindings(Handle()));
}

int tSQLite3Statement::Step()
{
    return sqlite3_step(Handle());
}

bool tSQLite3Statement::NextRow()
{
    const int lResult = Step();
    if (lResult != SQLITE_ROW && lResult != SQLITE_DONE)
        CheckResult(lResult);
    return lResult == SQLITE_ROW;
}

void tSQLite3Statement::Reset()
{
    // The result only repeats the error of the last step, which the caller got then. Bindings
    // survive a reset.
    sqlite3_reset(Handle());
}

int tSQLite3Statement::StepAndReset()
{
    const int lResult = Step();
    // Ends the run, so that a statement stopped at a row does not keep its read transaction open.
    Reset();
    return lResult;
}

int tSQLite3Statement::ColumnCount() const
{
    return sqlite3_column_count(Handle());
}

QString tSQLite3Statement::ColumnName(int aColumn) const
{
    return QString::fromUtf8(sqlite3_column_name(Handle(), aColumn));
}

tSQLite3ColumnType tSQLite3Statement::ColumnType(int aColumn) const
{
    return static_cast<tSQLite3ColumnType>(sqlite3_column_type(Handle(), aColumn));
}

int tSQLite3Statement::ColumnInt(int aColumn) const
{
    return sqlite3_column_int(Handle(), aColumn);
}

std::int64_t tSQLite3Statement::ColumnInt64(int aColumn) const
{
    return sqlite3_column_int64(Handle(), aColumn);
}

double tSQLite3Statement::ColumnDouble(int aColumn) const
{
    return sqlite3_column_double(Handle(), aColumn);
}

QString tSQLite3Statement::ColumnText(int aColumn) const
{
    // The size is known only after the conversion that asking for the text may cause.
    const auto* lText = reinterpret_cast<const char*>(sqlite3_column_text(Handle(), aColumn));
    return QString::fromUtf8(lText, ColumnBytes(aColumn));
}

QByteArray tSQLite3Statement::ColumnBlob(int aColumn) const
{
    const auto* lBytes = static_cast<const char*>(sqlite3_column_blob(Handle(), aColumn));
    return {lBytes, ColumnBytes(aColumn)};
}

int tSQLite3Statement::ColumnBytes(int aColumn) const
{
    return sqlite3_column_bytes(Handle(), aColumn);
}

tSQLite3BlobHandler::tSQLite3BlobHandler(std::shared_ptr<tHandle> aHandle)
    : fHandle(std::move(aHandle))
{
}

sqlite3_blob* tSQLite3BlobHandler::Handle() const
{
    return Connected(fHandle ? fHandle->Native.get() : nullptr);
}

int tSQLite3BlobHandler::Bytes() const
{
    return sqlite3_blob_bytes(Handle());
}

QByteArray tSQLite3BlobHandler::Read(int aCount, int aOffset) const
{
    // SQLite refuses a count outside the blob before it writes anything.
    QByteArray lBytes(std::clamp(aCount, 0, Bytes()), Qt::Uninitialized);
    // The clamp limits only the allocation. For a blob of 10 bytes and a count of 50, the buffer
    // gets 10 bytes while SQLite sees 50 and refuses, so the call throws.
    const int lResult = sqlite3_blob_read(Handle(), lBytes.data(), aCount, aOffset);
    CheckCall(lResult, fHandle->Connection);
    return lBytes;
}

void tSQLite3BlobHandler::Write(const QByteArray& aBytes, int aOffset)
{
    const int lResult = sqlite3_blob_write(Handle(), aBytes.data(), static_cast<int>(aBytes.size()), aOffset);
    CheckCall(lResult, fHandle->Connection);
}

tSQLite3Database::~tSQLite3Database()
{
    Close();
}

void tSQLite3Database::Open(const QString& aFileName)
{
    // A failed opening therefore leaves the object closed, not on its former database.
    Close();
    sqlite3* lOpened = nullptr;
    const int lResult = sqlite3_open_v2(aFileName.toUtf8(), &lOpened,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    // Even a failure gives a connection: it holds the message.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> lConnection(lOpened, sqlite3_close);
    CheckCall(lResult, lOpened);
    fHandle = lConnection.release();
}

void tSQLite3Database::Close()
{
    // These go first: SQLite keeps a closed connection alive as long as a statement or blob of it
    // remains.
    EndAll(fStatementList);
    EndAll(fBlobHandlerList);
    // Closing rolls back.
    sqlite3_close_v2(std::exchange(fHandle, nullptr));
    fTransactionOpen = false;
}

sqlite3* tSQLite3Database::Connection() const
{
    return Connected(fHandle);
}

tSQLite3Statement tSQLite3Database::Prepare(const QString& aSql)
{
    sqlite3_stmt* lStatement = nullptr;
    // Text without a statement, such as a lone comment, succeeds with a null pointer; the
    // statement object then throws on use.
    CheckCall(sqlite3_prepare_v2(Connection(), aSql.toUtf8(), -1, &lStatement, nullptr), fHandle);
    return tSQLite3Statement(Register(fStatementList, lStatement));
}

void tSQLite3Database::Execute(const QString& aSql)
{
    // Stops at the first failure. What ran before stays done unless a transaction around it is
    // rolled back.
    CheckCall(sqlite3_exec(Connection(), aSql.toUtf8(), nullptr, nullptr, nullptr), fHandle);
}

tSQLite3BlobHandler tSQLite3Database::BlobOpen(const QString& aTable, const QString& aColumn, std::int64_t aRowID,
                                               bool aWritable)
{
    sqlite3_blob* lBlob = nullptr;
    CheckCall(sqlite3_blob_open(Connection(), "main", aTable.toUtf8(), aColumn.toUtf8(), aRowID, aWritable, &lBlob),
              fHandle);
    auto lHandle = Register(fBlobHandlerList, lBlob);
    lHandle->Connection = fHandle;
    return tSQLite3BlobHandler(std::move(lHandle));
}

std::int64_t tSQLite3Database::LastInsertRowID() const
{
    return sqlite3_last_insert_rowid(Connection());
}

QString tSQLite3Database::FileName() const
{
    const char* lName = sqlite3_db_filename(Connection(), "main");
    return lName ? QString::fromUtf8(lName) : QString();
}

bool tSQLite3Database::Checkpoint(tSQLite3Checkpoint aMode)
{
    const int lMode = aMode == tSQLite3Checkpoint::Truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    int lFrames = 0;
    int lCopied = 0;
    const int lResult = sqlite3_wal_checkpoint_v2(Connection(), "main", lMode, &lFrames, &lCopied);
    if (lResult == SQLITE_BUSY)
        return false;
    CheckCall(lResult, fHandle);
    // With 10 frames in the journal and 7 copied this is false. An emptied journal gives 0 for
    // both, a database outside WAL mode -1 for both, hence true.
    return lFrames == lCopied;
}

void tSQLite3Database::BeginTransaction()
{
    if (fTransactionOpen)
        throw eSQLite3Error("Transaction is already opened.");
    Execute("BEGIN;");
    fTransactionOpen = true;
}

void tSQLite3Database::Commit()
{
    RequireTransaction();
    Execute("COMMIT;");
    // Reached only on success: after a failed commit, such as on a busy database, the flag stays
    // set and the caller can try again or roll back.
    fTransactionOpen = false;
}

void tSQLite3Database::Rollback()
{
    RequireTransaction();
    // After some failures, such as a full disk, SQLite has rolled back by itself.
    if (!sqlite3_get_autocommit(fHandle))
        Execute("ROLLBACK;");
    fTransactionOpen = false;
}

void tSQLite3Database::RequireTransaction() const
{
    // `Close` clears the flag, so a set one also vouches for a live connection; `Rollback` uses
    // the raw handle on that ground.
    if (!fTransactionOpen)
        throw eSQLite3Error("No transaction is open");
}

} // namespace velkora

#pragma once

#include "foundation/core/Exception.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_blob;
struct sqlite3_stmt;

// A connection, its statements and its blobs are used by one thread at a time. Failures throw `eSQLite3Error` unless a
// comment says otherwise. Statements and blobs may outlive the connection; using one then throws.

namespace velkora {

class eSQLite3Error : public tException {
public:
    explicit eSQLite3Error(const QString& aMessage, int aCode = 0);

    /// SQLite's extended result code, 0 where SQLite gave none.
    int Code() const { return fCode; }
    /// The disk is full, or the database has reached the size that it was given.
    bool IsDiskFull() const;

private:
    int fCode;
};

/// Results of `tSQLite3Statement::Step`. Any other value is an error code.
constexpr int cSQLiteRow = 100;
constexpr int cSQLiteDone = 101;

enum class tSQLite3ColumnType { Integer = 1, Float, Text, Blob, Null };

/// How far a checkpoint of a database in WAL mode goes. `Passive` copies what no reader needs from the journal into the
/// database. `Truncate` waits, as long as the busy timeout allows, for the writer and for the readers of older
/// snapshots, copies the whole journal, waits for the readers that still use it, and then empties the journal's file;
/// new readers do not hold it up, for they read the database then.
enum class tSQLite3Checkpoint { Passive, Truncate };

/// A parameter of a statement: its position, counted from 1, or its name with the prefix (":id").
struct tSQLite3Parameter {
    tSQLite3Parameter(int aPosition);
    tSQLite3Parameter(const char* aName);
    tSQLite3Parameter(const QString& aName);

    int Position = 0;
    QByteArray Name;
};

class tSQLite3Statement {
public:
    tSQLite3Statement(tSQLite3Statement&&) = default;
    tSQLite3Statement& operator=(tSQLite3Statement&&) = default;

    /// Values are copied.
    void BindInt(const tSQLite3Parameter& aParameter, int aValue);
    void BindInt64(const tSQLite3Parameter& aParameter, std::int64_t aValue);
    void BindDouble(const tSQLite3Parameter& aParameter, double aValue);
    void BindText(const tSQLite3Parameter& aParameter, const QString& aValue);
    void BindBlob(const tSQLite3Parameter& aParameter, const QByteArray& aValue);
    void BindZeroBlob(const tSQLite3Parameter& aParameter, int aSize);
    void BindNull(const tSQLite3Parameter& aParameter);
    void ClearBindings();

    /// SQLite's result code: an error is returned, not thrown.
    int Step();
    /// Steps, and tells whether that gave a row. An error is thrown.
    bool NextRow();
    void Reset();
    /// Gives the result of the step.
    int StepAndReset();

    /// Columns count from 0.
    int ColumnCount() const;
    QString ColumnName(int aColumn) const;
    tSQLite3ColumnType ColumnType(int aColumn) const;
    int ColumnInt(int aColumn) const;
    std::int64_t ColumnInt64(int aColumn) const;
    double ColumnDouble(int aColumn) const;
    QString ColumnText(int aColumn) const;
    QByteArray ColumnBlob(int aColumn) const;
    int ColumnBytes(int aColumn) const;

private:
    friend class tSQLite3Database;
    struct tHandle;
    explicit tSQLite3Statement(std::shared_ptr<tHandle> aHandle);
    sqlite3_stmt* Handle() const;
    int PositionOf(const tSQLite3Parameter& aParameter) const;
    void CheckResult(int aResult) const;

    std::shared_ptr<tHandle> fHandle;
};

class tSQLite3BlobHandler {
public:
    tSQLite3BlobHandler(tSQLite3BlobHandler&&) = default;
    tSQLite3BlobHandler& operator=(tSQLite3BlobHandler&&) = default;

    int Bytes() const;
    QByteArray Read(int aCount, int aOffset = 0) const;
    /// A blob cannot grow.
    void Write(const QByteArray& aBytes, int aOffset = 0);

private:
    friend class tSQLite3Database;
    struct tHandle;
    explicit tSQLite3BlobHandler(std::shared_ptr<tHandle> aHandle);
    sqlite3_blob* Handle() const;

    std::shared_ptr<tHandle> fHandle;
};

class tSQLite3Database {
public:
    tSQLite3Database() = default;
    tSQLite3Database(const tSQLite3Database&) = delete;
    tSQLite3Database& operator=(const tSQLite3Database&) = delete;
    ~tSQLite3Database();

    /// Closes what was open, and creates the file when it is missing. The name may be a URI.
    void Open(const QString& aFileName);
    /// Rolls back an open transaction and ends every statement and blob.
    void Close();
    bool IsOpen() const { return fHandle != nullptr; }
    /// The path of the database's file; empty for one in memory.
    QString FileName() const;
    sqlite3* Handle() const { return fHandle; }

    /// Text after the first statement is ignored.
    tSQLite3Statement Prepare(const QString& aSql);
    /// Runs all statements of the text.
    void Execute(const QString& aSql);
    tSQLite3BlobHandler BlobOpen(const QString& aTable, const QString& aColumn, std::int64_t aRowID, bool aWritable);
    std::int64_t LastInsertRowID() const;

    /// False where writers or readers kept it from going as far as it was asked to, which is not thrown.
    bool Checkpoint(tSQLite3Checkpoint aMode);

    void BeginTransaction();
    void Commit();
    void Rollback();
    bool TransactionOpen() const { return fTransactionOpen; }

private:
    sqlite3* Connection() const;
    void RequireTransaction() const;

    sqlite3* fHandle = nullptr;
    std::vector<std::weak_ptr<tSQLite3Statement::tHandle>> fStatementList;
    std::vector<std::weak_ptr<tSQLite3BlobHandler::tHandle>> fBlobHandlerList;
    bool fTransactionOpen = false;
};

} // namespace velkora

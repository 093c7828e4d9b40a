#pragma once

#include "foundation/database/SQLite.h"

namespace velkora {

/// A connection that can refuse to change its database. In read-only mode, in which it starts, whatever would do so
/// throws `ESongDatabaseIOError`.
class tSQLite3DatabaseRestrictedWrapper {
public:
    static constexpr char cReadOnlyMessage[] = "tSQLiteScoreLib: Attempting to modify database in ReadOnly mode.";

    bool ReadOnly() const { return fReadOnly; }
    /// Throws when it would change the mode of an open database.
    void SetReadOnly(bool aValue);
    /// Whether a statement may run in read-only mode, judged by its first word.
    static bool IsStatementAllowed(const QString& aSql);

    void Open(const QString& aFileName) { fSQLite3Database.Open(aFileName); }
    void Close() { fSQLite3Database.Close(); }
    bool IsOpen() const { return fSQLite3Database.IsOpen(); }

    tSQLite3Statement Prepare(const QString& aSql);
    tSQLite3BlobHandler BlobOpen(const QString& aTable, const QString& aColumn, std::int64_t aRowID, bool aWritable);
    std::int64_t LastInsertRowID() const { return fSQLite3Database.LastInsertRowID(); }

    /// Runs a statement, and answers whether that succeeded.
    bool Run(const QString& aSql);
    /// The first column of a query's first row.
    std::int64_t QueryInteger(const QString& aSql, std::int64_t aWithoutRow = -1);
    /// The first column of all its rows.
    QStringList QueryTexts(const QString& aSql);

    /// Commits what the work did if it answers true, and rolls it back if it answers false or throws.
    bool Transaction(const std::function<bool()>& aWork);

private:
    void RequireWritable() const;

    tSQLite3Database fSQLite3Database;
    bool fReadOnly = true;
};

} // namespace velkora

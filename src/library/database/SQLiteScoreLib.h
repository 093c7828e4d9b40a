#pragma once

#include "library/scores/ScoreLibraryBase.h"

class QFile;

namespace velkora {

class tSQLite3DatabaseRestrictedWrapper;

/// A library in an SQLite file. While it is open the list mirrors the rows, every change is written at once, and a
/// lock file keeps other libraries out. What SQLite cannot open or prepare throws `eSQLite3Error`.
class tSQLiteScoreLib : public tScoreLibraryBase {
public:
    /// The version of the schema. A file of a later one is not opened.
    static constexpr int ClassVersion() { return 0; }

    explicit tSQLiteScoreLib(const QString& aPath = {});
    ~tSQLiteScoreLib() override;

    const QString& Path() const { return fPath; }
    void SetPath(const QString& aValue) { fPath = aValue; }
    bool ReadOnly() const;
    /// Only while closed. Several readers may have the file open together.
    void SetReadOnly(bool aValue);

    /// Creates a missing file. False when the file is in use, is newer, or has scores in a table that cannot be
    /// mended. With `aKeepList`, the scores that the list holds are updated in place.
    bool Open(bool aKeepList = false);
    /// The lock file stays on the disk.
    void Close(bool aKeepList = false);
    bool IsOpened() const;
    /// Opens anew and keeps the list; tells the user when that fails.
    void Refresh() override;
    void CompactDatabase();

    // A closed library counts and lists nothing, and fails to write, remove, import and export.

    int TotalCount() const override { return CountRows("Songs"); }
    QStringList ReadCategories() const override;
    QStringList ReadComposers() const { return ReadColumnList("Composer", "Composers"); }
    int CategoriesCount() const { return CountRows("Categories"); }
    int ComposersCount() const { return CountRows("Composers"); }

    /// An empty composer or category becomes "-". A new row gets the default author.
    bool WriteScore(const tLibScorePtr& aScore, bool aStamp) override;
    /// Writes all in one transaction, which is far quicker. Answers how many were written.
    int WriteScores(tScoreList aScores, bool aStamp);
    /// Opens the library if need be, as `RemoveScoreList` does.
    tLibScorePtr AddCopyOfScore(const tLibScore& aScore) override;

    bool Remove(const tLibScore& aScore) override;
    /// These two compact the file afterwards.
    int RemoveScoreList(tScoreList aScores) override;
    int RemoveIDlist(const tScoreIDList& aIDs) override;

    /// Adds those scores of another file whose music this one lacks, and answers their number, or -1 after a failure.
    /// Throws for a file that is missing or newer.
    int ImportDatabase(const QString& aFileName);
    /// Replaces the scores of another file, or creates it. False for this library's own file.
    bool ExportDatabase(const QString& aFileName, const tScoreList& aScores);

protected:
    QString LockFileName() const { return fPath + ".qv-lock"; }

private:
    bool TakeLock();
    bool OpenLocked(bool aKeepList);
    bool EnsureOpened();
    void ReadScoreRange(std::int64_t aFromRow);
    int CountRows(const char* aTable) const;
    QStringList ReadColumnList(const char* aColumn, const char* aTable) const;

    QString fPath;
    std::unique_ptr<tSQLite3DatabaseRestrictedWrapper> fSQLite3Database;
    std::unique_ptr<QFile> fDBLockFile;
};

} // namespace velkora

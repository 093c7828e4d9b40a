#pragma once

#include "users/results/ResultInfo.h"

#include <set>
#include <unordered_map>

namespace velkora {

/// Results in memory, in the order in which they were added. Two results with the same start time are one result.
class tResultMemoryList {
public:
    const std::vector<tResultInfoPtr>& Items() const { return fItems; }
    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    const tResultInfoPtr& operator[](int aIndex) const { return fItems[static_cast<std::size_t>(aIndex)]; }

    void Add(tResultInfoPtr aResult);
    /// By `tResultInfo::DateTimeFixed`; null when absent.
    tResultInfoPtr FindByDateTime(std::int64_t aDateTimeFixed) const;
    /// Removes the results whose checksum failed, and answers how many.
    int RemoveInvalidResults();
    /// Adds a result, or replaces its twin when that differs; with `aRemove` (the service's inactive mark) it removes
    /// the twin instead. True when the list changed.
    bool MergeResult(const tResultInfoPtr& aResult, bool aRemove);
    /// The courses that the results were given in, in `UsedCourseIDs`.
    void UpdateUsedCourseIDs();
    const std::set<std::uint64_t>& UsedCourseIDs() const { return fUsedCourseIDs; }
    void Clear();

protected:
    void RebuildIndex();

    std::vector<tResultInfoPtr> fItems;
    std::unordered_map<std::int64_t, std::size_t> fIndex;
    std::set<std::uint64_t> fUsedCourseIDs;
};

/// The results of one user and the file that keeps them. Saving appends a record and rewrites nothing. A record that
/// was torn by a crash, or damaged, is passed over and does not cost the records after it.
class tResultFileList : public tResultMemoryList {
public:
    explicit tResultFileList(QString aFileName);
    virtual ~tResultFileList() = default;

    const QString& FileName() const { return fFileName; }

    /// Replaces the list with the file's results. A missing or empty file holds none. Throws when the file cannot be
    /// read at all.
    void LoadResults();
    /// The same, keeping only the results that wait for their upload.
    void LoadUnsubmittedCloudResults();
    /// Whether the list was loaded since it was made or cleared.
    bool IsLoaded() const { return fLoaded; }
    /// How many records the last load passed over.
    int SkippedRecords() const { return fSkippedRecords; }

    /// Appends the result to the file, and to the list when that is loaded. False, after a message, when it could
    /// not be written.
    bool SaveResult(const tResultInfo& aResult);
    /// Rewrites the file with the list, in one step.
    bool SaveAllResults();
    /// Clears the upload flags of these results in the file itself, record by record, and in the list when it is
    /// loaded. Results that the file no longer holds, or holds without the flag, are passed over. False when the file
    /// could not be opened or written.
    bool ClearDoUploadFlag(const tResultMemoryList& aResultList);
    /// Removes the results that began before the date, or only counts them in a test run.
    bool DeleteResults(tDateTime aBeforeDate, int& aRecordsDeleted, bool aTestRun);
    /// Rewrites the file without the records that cannot be read, and counts both kinds.
    bool RepairResults(int& aResultsProcessed, int& aResultsFixed);
    /// Drops the results in memory, so that the next use reads them again.
    void Clear();

private:
    QString fFileName;
    bool fLoaded = false;
    int fSkippedRecords = 0;
};

/// The results of the logged-in user.
class tResultsLoginUser : public tResultFileList {
public:
    explicit tResultsLoginUser(int aUserID);

    int UserID() const { return fUserID; }
    /// Deletes the user's result files. The outcome is that of the file that holds the results.
    bool DeleteResultFile();

private:
    int fUserID;
};

/// Made and replaced by `tMainUserFileList::SetLoginUser`; null while nobody is logged in.
extern std::unique_ptr<tResultsLoginUser> gResultsLoginUser;

} // namespace velkora

#pragma once

#include "users/people/CloudCacheUsers.h"
#include "users/reports/Columns.h"
#include "users/results/OrganizedResults.h"

#include <map>

namespace velkora {

class tCourse;

/// Average and median of the listed students, per column of figures; -1 where no student has a figure.
struct tUserColumnStatistics {
    std::array<double, 7> Average{-1, -1, -1, -1, -1, -1, -1};
    std::array<double, 7> Median{-1, -1, -1, -1, -1, -1, -1};
};

/// A column's figure for a student's node: percentages, days of training or attempts. None without one.
std::optional<double> UserColumnValue(const tResultSumBase* aNode, tUserColumnID aColumn);

/// The students that the teacher's view lists, taken from the cache of the account.
class tCloudFilteredUsers {
public:
    const std::vector<tCloudCacheUserPtr>& Items() const { return fUsers; }
    int Count() const { return static_cast<int>(fUsers.size()); }

    /// The students of a class; -1 gives those in no class, and any lower id none.
    void FilterList(const tCloudCacheUsers& aCacheUsers, int aClassID);
    /// The students to whom `gAssignments` gives the course, personally or through a class.
    void FilterList(const tCloudCacheUsers& aCacheUsers, const QString& aCoursePath);
    /// By the figures of each student's selected node; names by their display name.
    void SortBy(tUserColumnID aColumn, bool aReversed);

    /// The user names of those whose results were last asked for more than that many seconds ago, who are stamped
    /// with now.
    QStringList GetResultRequestList(int aSeconds);
    /// Builds the trees that are missing or older than their results, with those of the courses that each student
    /// was given or has results of.
    void CheckBuildOrganizedResults(const std::vector<tCoursePtr>& aCourses);
    /// A course that one student's results show to be organised by activity is guessed so for all.
    void CheckGuessedCourseStructure();
    /// Null removes the filter.
    void ApplyResultFilter(const tFilterSettings* aFilter);
    void SelectResultRoot(const tSelectedResultItem& aItem);
    void SelectResultSub(std::uint32_t aNodeID);
    tUserColumnStatistics CalculateStatistics() const;

    /// The classes in which any listed student is enrolled, each once, in ascending order.
    std::vector<int> GetEnrolledClasses() const;
    void GetCourseIDsInResults(std::set<std::uint64_t>& aCourseIDs) const;
    /// The full names, joined by ", ".
    QString GetFullNamesListStr() const;

private:
    std::vector<tCloudCacheUserPtr> fUsers;
};

} // namespace velkora

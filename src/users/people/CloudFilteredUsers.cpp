/*
 * Selects some of the cached users, by class or by assigned course, and prepares their results for
 * a table. FilterList fills the list on which all other methods work. CheckBuildOrganizedResults
 * then builds the trees that are missing or out of date; filtering and sub-selection pass over
 * users without one. SelectResultRoot and SelectResultSub choose the node from which SortBy and
 * CalculateStatistics read their values, through UserColumnValue. The users are shared with the
 * cache, so trees and request times set here are seen there as well.
 */
#include "users/people/CloudFilteredUsers.h"

#include "courses/assignments/Assignments.h"
#include "courses/model/Course.h"
#include "foundation/time/Clock.h"

#include <algorithm>

namespace velkora {

std::optional<double> UserColumnValue(const tResultSumBase* aNode, tUserColumnID aColumn)
{
    if (!aNode)
        return std::nullopt;
    // A negative percentage means that there is no value: -1 becomes nullopt, while 0 remains a
    // real result.
    const auto lPercent = [](double aValue) { return aValue < 0 ? std::nullopt : std::optional<double>(aValue); };
    switch (aColumn) {
    case tUserColumnID::uclCompletedLessons: return lPercent(aNode->LessonsCompletedPercent());
    case tUserColumnID::uclPassedLessons: return lPercent(aNode->LessonsPassedPercent());
    // As in the student's row: without an attempt there is no training time, not one of none.
    case tUserColumnID::uclTrainingTime:
        return aNode->SumAttemptsAll() > 0 ? std::optional<double>(aNode->SumDuration()) : std::nullopt;
    case tUserColumnID::uclScoreBest: return lPercent(aNode->ScoreBestAttemptsCompleted());
    // Unlike the training time, a count of 0 is a value here and enters the statistics.
    case tUserColumnID::uclAttempts: return aNode->SumAttemptsAll();
    case tUserColumnID::uclScoreAll: return lPercent(aNode->ScoreAllAttempts());
    default: return std::nullopt;
    }
}

namespace {

const tResultSumBase* SelectedNodeOf(const tCloudCacheUser& aUser)
{
    const tOrganizedResults* lTree = aUser.FindOrganizedResults();
    return lTree ? lTree->SelectedNode() : nullptr;
}

tAssignee AssigneeOf(const tCloudCacheUser& aUser)
{
    return {aUser.CloudUsername(), aUser.EnrolledClasses};
}

} // namespace

void tCloudFilteredUsers::FilterList(const tCloudCacheUsers& aCacheUsers, int aClassID)
{
    fUsers.clear();
    // The class -1 stands for users enrolled in no class; anything below it selects nobody.
    if (aClassID < -1)
        return;
    for (const tCloudCacheUserPtr& lUser : aCacheUsers.Items())
        if (aClassID == -1 ? lUser->EnrolledClasses.Count() == 0 : lUser->EnrolledClasses.IsEnrolled(aClassID))
            fUsers.push_back(lUser);
}

void tCloudFilteredUsers::FilterList(const tCloudCacheUsers& aCacheUsers, const QString& aCoursePath)
{
    fUsers.clear();
    if (!gAssignments)
        return;
    const tCloudCourseRef lCourse = tCloudCourseRef::FromPath(aCoursePath);
    for (const tCloudCacheUserPtr& lUser : aCacheUsers.Items()) {
        const tAssignee lAssignee = AssigneeOf(*lUser);
        // The search stops at the first assignment that fits, so a user who receives the course
        // through several is listed once.
        if (std::ranges::any_of(gAssignments->Items(), [&](const tAssignment& aAssignment) {
                return aAssignment.Course.IsSameCourse(lCourse) && lAssignee.Receives(aAssignment);
            }))
            fUsers.push_back(lUser);
    }
}

void tCloudFilteredUsers::SortBy(tUserColumnID aColumn, bool aReversed)
{
    const auto lLess = [&](const tCloudCacheUserPtr& aLeft, const tCloudCacheUserPtr& aRight) {
        if (aColumn != tUserColumnID::uclName) {
            // A missing value counts as -1 and so sorts before a real 0.
            const double lLeft = UserColumnValue(SelectedNodeOf(*aLeft), aColumn).value_or(-1);
            const double lRight = UserColumnValue(SelectedNodeOf(*aRight), aColumn).value_or(-1);
            if (lLeft != lRight)
                return lLeft < lRight;
        }
        return aLeft->DisplayName().compare(aRight->DisplayName(), Qt::CaseInsensitive) < 0;
    };
    std::ranges::stable_sort(fUsers, lLess);
    // The whole order is turned round, names within ties included. With Anna and Ben at 80 and
    // Carl without a score, the order is Carl, Anna, Ben, and reversed it is Ben, Anna, Carl.
    if (aReversed)
        std::ranges::reverse(fUsers);
}

QStringList tCloudFilteredUsers::GetResultRequestList(int aSeconds)
{
    QStringList lNames;
    const tDateTime lNow = Now();
    // Times count in days, hence the factor 86400. With aSeconds at 60, a user asked for 45
    // seconds ago is left out and one asked for 90 seconds ago is listed.
    for (const tCloudCacheUserPtr& lUser : fUsers)
        if (lUser->LastResultRequest == 0 || (lNow - lUser->LastResultRequest) * 86400 > aSeconds) {
            // Marked on listing, not when results arrive, so a second call soon after does not
            // name the user again.
            lUser->LastResultRequest = lNow;
            lNames.push_back(lUser->CloudUsername());
        }
    return lNames;
}

void tCloudFilteredUsers::CheckBuildOrganizedResults(const std::vector<tCoursePtr>& aCourses)
{
    for (const tCloudCacheUserPtr& lUser : fUsers) {
        if (!lUser->NeedsOrganizedResults())
            continue;
        // Reading the list also renews its file stamp, which NeedsOrganizedResults compares on the
        // next call.
        tResultFileList& lResults = lUser->GetResultList();
        // The set of used courses must be current before the loop below asks it which courses to
        // add.
        lResults.UpdateUsedCourseIDs();
        tOrganizedResults& lTree = lUser->GetOrganizedResults(true);
        const tAssignee lAssignee = AssigneeOf(*lUser);
        for (const tCoursePtr& lCourse : aCourses) {
            const bool lAssigned =
                gAssignments && std::ranges::any_of(gAssignments->Items(), [&](const tAssignment& aAssignment) {
                    return aAssignment.GetWorkbookID() == lCourse->GetUniqueId() && lAssignee.Receives(aAssignment);
                });
            // A course without an assignment still enters the tree if the user has results in it.
            if (lAssigned || lResults.UsedCourseIDs().contains(lCourse->GetUniqueId()))
                lTree.AddCourse(*lCourse, lAssigned);
        }
        // The flag is read while building, so a user whose tree is still current is passed over
        // and keeps the earlier permit.
        lTree.SetCustomizedResultsPermit(gCloudAllowsCustomizedView ? tResultViewPermission::rvpLimited
                                                                    : tResultViewPermission::rvpNone);
        lTree.AddResults(lResults);
        lTree.CalculateAllSums();
        // Set last, as the mark of a finished tree: results received after this moment make it out
        // of date.
        lTree.SetLastBuilt(Now());
    }
}

void tCloudFilteredUsers::CheckGuessedCourseStructure()
{
    // Two passes are needed, because the user whose tree shows a course by exercise may come after
    // others in the list. If one tree has course 7 that way, the second pass sets it for all, and
    // their trees share one structure.
    std::set<std::uint64_t> lByExercise;
    for (const tCloudCacheUserPtr& lUser : fUsers)
        if (lUser->HasOrganizedResults())
            for (const auto& lItem : lUser->GetOrganizedResults().Items())
                if (lItem->ContentType() == tResultContentType::rctGuessOrgByExercise)
                    lByExercise.insert(static_cast<std::uint64_t>(lItem->IDvalue()));
    for (const tCloudCacheUserPtr& lUser : fUsers)
        if (lUser->HasOrganizedResults())
            for (const std::uint64_t lCourseID : lByExercise)
                lUser->GetOrganizedResults().SetGuessOrganizedByExercise(lCourseID);
}

void tCloudFilteredUsers::ApplyResultFilter(const tFilterSettings* aFilter)
{
    for (const tCloudCacheUserPtr& lUser : fUsers)
        if (lUser->HasOrganizedResults())
            lUser->GetOrganizedResults().ApplyFilter(aFilter);
}

void tCloudFilteredUsers::SelectResultRoot(const tSelectedResultItem& aItem)
{
    // This goes to the user and not to the tree, so users without a tree are told of the selection
    // too.
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lUser->SelectResultRoot(aItem);
}

void tCloudFilteredUsers::SelectResultSub(std::uint32_t aNodeID)
{
    for (const tCloudCacheUserPtr& lUser : fUsers)
        if (lUser->HasOrganizedResults())
            lUser->GetOrganizedResults().SelectResultSub(aNodeID);
}

tUserColumnStatistics tCloudFilteredUsers::CalculateStatistics() const
{
    tUserColumnStatistics lStatistics;
    // The numbers are cast to tUserColumnID, so the six value columns must keep the ordinals 1 to
    // 6.
    for (int lColumn = 1; lColumn <= 6; ++lColumn) {
        std::vector<double> lValues;
        // Users without a value are left out, not counted as -1 as in SortBy, so they do not pull
        // the average down.
        for (const tCloudCacheUserPtr& lUser : fUsers)
            if (const auto lValue = UserColumnValue(SelectedNodeOf(*lUser), static_cast<tUserColumnID>(lColumn)))
                lValues.push_back(*lValue);
        if (lValues.empty())
            continue;
        // The median needs sorted values. For 40, 60 and 90 it is the middle one, 60; with 100
        // added it is (60 + 90) / 2 = 75, and the average is 72.5.
        std::ranges::sort(lValues);
        double lSum = 0;
        for (const double lValue : lValues)
            lSum += lValue;
        const std::size_t lMiddle = lValues.size() / 2;
        lStatistics.Average[lColumn] = lSum / static_cast<double>(lValues.size());
        lStatistics.Median[lColumn] =
            lValues.size() % 2 == 1 ? lValues[lMiddle] : (lValues[lMiddle - 1] + lValues[lMiddle]) / 2;
    }
    return lStatistics;
}

std::vector<int> tCloudFilteredUsers::GetEnrolledClasses() const
{
    // The set drops duplicates and sorts: classes 3 and 1 for one user and 3 for another give 1,
    // 3.
    std::set<int> lClasses;
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lClasses.insert(lUser->EnrolledClasses.EnrolledClasses.begin(), lUser->EnrolledClasses.EnrolledClasses.end());
    return {lClasses.begin(), lClasses.end()};
}

void tCloudFilteredUsers::GetCourseIDsInResults(std::set<std::uint64_t>& aCourseIDs) const
{
    for (const tCloudCacheUserPtr& lUser : fUsers) {
        tResultFileList& lResults = lUser->GetResultList();
        lResults.UpdateUsedCourseIDs();
        // Adds to what the caller's set already holds; nothing is cleared first.
        aCourseIDs.insert(lResults.UsedCourseIDs().begin(), lResults.UsedCourseIDs().end());
    }
}

QString tCloudFilteredUsers::GetFullNamesListStr() const
{
    QStringList lNames;
    for (const tCloudCacheUserPtr& lUser : fUsers)
        lNames.push_back(lUser->FirstLastName());
    return lNames.join(", ");
}

} // namespace velkora

/*
 * Checks the teacher's filtered list of cloud users, from picking users to the figures worked out
 * over them. The fixture fills the global user cache from a small XML answer and stores a few
 * attempts; each test then narrows fUsers with FilterList. Tests that need result trees call
 * CheckBuildOrganizedResults next, and statistics are read after a root has been selected. The
 * figures expected below follow from the attempts given in the constructor, so changing those
 * changes the sums here.
 */
#include "users/people/CloudFilteredUsers.h"

#include "courses/assignments/Assignments.h"
#include "foundation/files/Paths.h"
#include "foundation/time/Clock.h"
#include "support/Time.h"
#include "support/users/Results.h"
#include "support/users/UsersRig.h"
#include "users/results/MergedResults.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tResultContentType;
using enum tUserColumnID;

// The unit is a day, so cMarch1 + 1 is 2 March.
constexpr tDateTime cMarch1 = 45352; // 1 March 2024

// Course ID 0 leaves the attempt outside any course. Otherwise it is put at the zero-based place
// 0, 1 of the course, which a breadcrumb below shows as "Unit 1 > Step 2".
tResultInfoPtr Attempt(tDateTime aWhen, float aScore, std::uint64_t aCourseID = 0)
{
    tResultInfoPtr lResult = test::MakeAttempt(aWhen, aScore, 10, excChordId);
    return aCourseID != 0 ? test::InCourse(lResult, aCourseID, 0, 1) : lResult;
}

class TeacherView : public testing::Test {
protected:
    TeacherView()
    {
        gAssignments = std::make_unique<tAssignments>();
        gPath.SetCloudAccountLoggedIn(true, "school", tCloudApiVersion::cavApi12);
        gCloudCacheUsers->LoadAccountUsers("school");
        // Anna is in class 5, Ben in 5 and 7, Cleo in none. The filter tests rest on these
        // memberships.
        gCloudCacheUsers->UpdateUsersFromCloudXMLList(
            tCloudApiVersion::cavApi12,
            "<response>"
            "<user><username>anna</username><firstname>Anna</firstname><classes><classid>5</classid></classes></user>"
            "<user><username>ben</username><firstname>Ben</firstname><classes><classid>5</classid>"
            "<classid>7</classid></classes></user>"
            "<user><username>cleo</username><firstname>Cleo</firstname></user>"
            "</response>",
            -1);
        // Anna averages (60 + 90) / 2 = 75, with only the 90 belonging to course 77. Ben has a
        // single 30 outside any course.
        Give("anna", {Attempt(cMarch1, 60), Attempt(cMarch1 + 1, 90, 77)});
        Give("ben", {Attempt(cMarch1 + 2, 30)});
    }
    ~TeacherView() override { gAssignments.reset(); }

    // Merges the attempts into what the user already has, so a test can call it again to add to
    // the constructor's results. The name must be one of the users loaded above.
    static void Give(const QString& aName, const std::vector<tResultInfoPtr>& aResults)
    {
        tCloudCacheUser& lUser = *gCloudCacheUsers->FindUsername(aName);
        for (const tResultInfoPtr& lResult : aResults)
            lUser.GetResultList().MergeResult(lResult, false);
        // ASSERT_TRUE needs a function that returns void, which a constructor is not. A failure
        // leaves only this function; the caller goes on.
        ASSERT_TRUE(lUser.GetResultList().SaveAllResults());
        lUser.ResultsReceived = Now();
    }

    QStringList Names() const
    {
        QStringList lNames;
        for (const tCloudCacheUserPtr& lUser : fUsers.Items())
            lNames.push_back(lUser->CloudUsername());
        return lNames;
    }

    // Declared before fUsers, so it is built before the list and the constructor's body run, and
    // destroyed after the list.
    test::tUsersRig fRig;
    tCloudFilteredUsers fUsers;
};

TEST_F(TeacherView, ListsTheStudentsOfAClass)
{
    fUsers.FilterList(*gCloudCacheUsers, 5);
    EXPECT_EQ(Names(), QStringList({"anna", "ben"}));
    // Ben's class 7 is reported although the list was filtered by class 5, and the class that both
    // share comes once.
    EXPECT_THAT(fUsers.GetEnrolledClasses(), testing::ElementsAre(5, 7));
    EXPECT_EQ(fUsers.GetFullNamesListStr(), "Anna, Ben");
    // -1 picks the user who is in no class. Each FilterList call replaces the former selection.
    fUsers.FilterList(*gCloudCacheUsers, -1);
    EXPECT_EQ(Names(), QStringList({"cleo"}));
    fUsers.FilterList(*gCloudCacheUsers, -2);
    EXPECT_EQ(fUsers.Count(), 0);
}

TEST_F(TeacherView, ListsTheStudentsGivenACourse)
{
    const QString lPath = tCloudCourseRef::FromPath("Rhythm.tut").GetCoursePath();
    // Reaches Ben through his class; the next assignment reaches Cleo by her username.
    gAssignments->Add({tAssignmentTypeID::AssignmentClass(7), tCloudCourseRef::FromPath(lPath)});
    gAssignments->Add({tAssignmentTypeID::AssignmentPersonal("cleo"), tCloudCourseRef::FromPath(lPath)});
    // One character more makes this another course, so Anna must stay out; comparing only the
    // start of the path would list her.
    gAssignments->Add({tAssignmentTypeID::AssignmentPersonal("anna"), tCloudCourseRef::FromPath(lPath + "x")});
    fUsers.FilterList(*gCloudCacheUsers, lPath);
    EXPECT_EQ(Names(), QStringList({"ben", "cleo"}));
}

TEST_F(TeacherView, AsksForResultsNoMoreOftenThanTold)
{
    fUsers.FilterList(*gCloudCacheUsers, 5);
    EXPECT_EQ(fUsers.GetResultRequestList(600), QStringList({"anna", "ben"}));
    // Having been asked is enough to start the wait: nothing has arrived since the first call, yet
    // nobody is named again.
    EXPECT_TRUE(fUsers.GetResultRequestList(600).isEmpty());
    // 601'000 milliseconds are 601 seconds, just past the 600 given as the limit.
    test::Advance(601'000);
    EXPECT_EQ(fUsers.GetResultRequestList(600).size(), 2);
}

TEST_F(TeacherView, RebuildsATreeWhenTheStudentsResultsChanged)
{
    fUsers.FilterList(*gCloudCacheUsers, 5);
    fUsers.CheckBuildOrganizedResults({});
    tCloudCacheUser& lBen = *gCloudCacheUsers->FindUsername("ben");
    // Kept only to compare addresses: the same address after the second check means that the tree
    // was not built anew.
    tOrganizedResults* lBuilt = lBen.FindOrganizedResults();
    fUsers.CheckBuildOrganizedResults({});
    EXPECT_EQ(lBen.FindOrganizedResults(), lBuilt) << "nothing changed";

    // As a download stores them.
    tResultFileList lFile(lBen.ResultsFileName());
    // Loading first keeps Ben's stored attempt in the file, so the merge makes 1 + 1 = 2 attempts.
    // The change goes through a separate list to the file, not through lBen's own list, and the
    // next check has to notice it there.
    lFile.LoadResults();
    lFile.MergeResult(Attempt(cMarch1 + 3, 50), false);
    ASSERT_TRUE(lFile.SaveAllResults());
    fUsers.CheckBuildOrganizedResults({});
    EXPECT_EQ(lBen.GetOrganizedResults().AllResults().SumAttemptsAll(), 2);
}

TEST_F(TeacherView, GuessesACourseAlikeForAllStudents)
{
    // Two kinds at one place show Anna's course to have a list per activity; Ben's results alone cannot tell.
    Give("anna", {test::InCourse(test::MakeAttempt(cMarch1 + 5, 70, 10, excIntvalId), 77, 0, 1)});
    // Gives Ben one chord attempt in course 77. Anna now has a chord and an interval attempt at
    // the same place in that course.
    Give("ben", {Attempt(cMarch1 + 6, 70, 77)});
    fUsers.FilterList(*gCloudCacheUsers, 5);
    fUsers.CheckBuildOrganizedResults({});
    // Looks the course up at each call, so it also sees a tree that was rebuilt in between.
    const auto lKind = [](const QString& aName) {
        return gCloudCacheUsers->FindUsername(aName)->GetOrganizedResults().CourseItem(77)->ContentType();
    };
    EXPECT_EQ(lKind("anna"), rctGuessOrgByExercise);
    EXPECT_EQ(lKind("ben"), rctGuessMixedMode);
    // Carries what Anna's results reveal over to Ben. Until this call each student's course is
    // judged by that student's results alone.
    fUsers.CheckGuessedCourseStructure();
    EXPECT_EQ(lKind("ben"), rctGuessOrgByExercise);
    const tResultSumList& lCourse = *gCloudCacheUsers->FindUsername("ben")->GetOrganizedResults().CourseItem(77);
    EXPECT_EQ(lCourse.SumList().at(0)->IDtype(), tResultGroupIDtype::rgiActivity);
    // Regrouping must not lose or double the attempt. Ben's 30 lies outside the course and is not
    // counted.
    EXPECT_EQ(lCourse.SumAttemptsAll(), 1);
}

TEST_F(TeacherView, SumsUpSortsAndMergesTheStudentsTrees)
{
    fUsers.FilterList(*gCloudCacheUsers, 5);
    fUsers.CheckBuildOrganizedResults({});
    fUsers.SelectResultRoot({rctAllResults, 0});
    const tUserColumnStatistics lStatistics = fUsers.CalculateStatistics();
    // Anna has two attempts and Ben one: (2 + 1) / 2 = 1.5.
    EXPECT_DOUBLE_EQ(lStatistics.Average[static_cast<int>(uclAttempts)], 1.5);
    // With two students the median is the mean of both averages, 75 and 30, which is 52.5.
    EXPECT_DOUBLE_EQ(lStatistics.Median[static_cast<int>(uclScoreAll)], (75.0 + 30) / 2);
    // -1 means that there is no figure, as opposed to a true 0.
    EXPECT_DOUBLE_EQ(lStatistics.Average[static_cast<int>(uclCompletedLessons)], -1) << "all results have no lessons";

    // The second argument asks for descending order: false puts 30 before 75 here, and true puts
    // Ben before Anna below.
    fUsers.SortBy(uclScoreAll, false);
    EXPECT_EQ(Names(), QStringList({"ben", "anna"}));
    fUsers.SortBy(uclName, true);
    EXPECT_EQ(Names(), QStringList({"ben", "anna"}));

    tFilterSettings lFilter;
    // Both ends belong to the range, so this covers one day. Only Anna's 90 falls on it, and Ben
    // still counts with 0 attempts: (1 + 0) / 2 = 0.5.
    lFilter.SetCustomDateRange(cMarch1 + 1, cMarch1 + 1);
    fUsers.ApplyResultFilter(&lFilter);
    EXPECT_DOUBLE_EQ(fUsers.CalculateStatistics().Average[static_cast<int>(uclAttempts)], 0.5);

    // Merging both trees gives each kind of root once, though both students have an all-results
    // root. The course root comes from Anna alone.
    tMergedOrganizedStructure lMerged;
    for (const tCloudCacheUserPtr& lUser : fUsers.Items())
        for (const auto& lItem : lUser->GetOrganizedResults().Items())
            lMerged.CheckAddItem(*lItem);
    std::vector<tResultContentType> lRoots;
    for (const auto& lRoot : lMerged.Roots())
        lRoots.push_back(lRoot->ContentType);
    EXPECT_THAT(lRoots, testing::ElementsAre(rctAllResults, rctCustomized, rctStatistics, rctGuessMixedMode));
    tMergedRootItem* lCourse = lMerged.Find({rctGuessMixedMode, 77});
    ASSERT_TRUE(lCourse);
    lMerged.SetSelectedRootItem(lCourse);
    lMerged.SelectedSubItem = tEncodedIDsHelper::Create(excNone, 0, 1);
    EXPECT_EQ(lMerged.GetSelectedBreadCrumbStr(), "Old course > Unit 1 > Step 2");
    EXPECT_TRUE(lCourse->SubItems.at(0).GetSubItem(lMerged.SelectedSubItem, false));

    // The selection in lMerged serves its breadcrumb; the user list has to be told separately.
    fUsers.SelectResultRoot(lCourse->Selection());
    fUsers.SelectResultSub(lMerged.SelectedSubItem);
    EXPECT_DOUBLE_EQ(fUsers.CalculateStatistics().Average[static_cast<int>(uclScoreBest)], 90)
        << "only Anna has the lesson";
}

TEST_F(TeacherView, CountsTheTrainingTimeOfOnlyThoseWhoTrained)
{
    fUsers.FilterList(*gCloudCacheUsers, 5);
    fUsers.CheckBuildOrganizedResults({});
    fUsers.SelectResultRoot({rctAllResults, 0});
    // Calculates afresh at each call, so it follows the filter applied last.
    const auto lTrainingTime = [this] {
        return fUsers.CalculateStatistics().Average[static_cast<int>(uclTrainingTime)];
    };
    tFilterSettings lFilter;
    lFilter.SetCustomDateRange(cMarch1 + 1, cMarch1 + 1);
    fUsers.ApplyResultFilter(&lFilter);
    std::vector<double> lTrained;
    for (const tCloudCacheUserPtr& lUser : fUsers.Items())
        if (const tResultSumBase* lNode = lUser->GetOrganizedResults().SelectedNode(); lNode->SumAttemptsAll() > 0)
            lTrained.push_back(lNode->SumDuration());
    ASSERT_EQ(lTrained.size(), 1u) << "one of the two trained that day";
    EXPECT_GT(lTrained[0], 0);
    // Ben's empty day does not halve the average, unlike the attempts, where his 0 is counted.
    EXPECT_DOUBLE_EQ(lTrainingTime(), lTrained[0]);

    // Lies beyond all the attempts, the last of which is on cMarch1 + 2.
    lFilter.SetCustomDateRange(cMarch1 + 40, cMarch1 + 41);
    fUsers.ApplyResultFilter(&lFilter);
    EXPECT_DOUBLE_EQ(lTrainingTime(), -1) << "nobody trained: no figure";
}

} // namespace
} // namespace velkora

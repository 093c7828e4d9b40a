/*
 * Checks the tree that tOrganizedResults builds from courses and results, and the views on it.
 * Courses are added first, results are then sorted into their lessons, and CalculateAllSums rolls
 * scores, attempts and completion up to modules and courses. The fixture prepares one such tree,
 * and its tests filter it, select in it or add to it. Other tests cover a course organized by
 * exercise, the packing of node ids, and PrepareResults and UpdateResults working on the login
 * user's saved results.
 */
#include "users/results/ResultsView.h"

#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "support/courses/Courses.h"
#include "support/users/Results.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/results/MergedResults.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tPassStatus;
using enum tResultContentType;
using enum tResultGroupIDtype;

constexpr tDateTime cMarch1 = 45352; // 1 March 2024
// Date values count in days, so ten minutes are 600 of the 86400 seconds of a day.
constexpr double cTenMinutes = 600.0 / 86400;

// A course id of 0 leaves the result outside any course, which files it under the customized
// results. Module and lesson count from zero.
tResultInfoPtr Attempt(tDateTime aWhen, float aScore, int aAnswered, std::uint64_t aCourseID = 0, int aModule = 0,
                       int aLesson = 0, tExerciseID aExerciseID = excIntvalId)
{
    tResultInfoPtr lResult = test::MakeAttempt(aWhen, aScore, aAnswered, aExerciseID);
    return aCourseID != 0 ? test::InCourse(lResult, aCourseID, aModule, aLesson) : lResult;
}

// Sizes the item list, then fills it by index. It changes the given result and returns the same
// pointer, so that the call can stand inside Add.
tResultInfoPtr WithItems(tResultInfoPtr aResult, const std::vector<tQuestionItemRec>& aItems)
{
    aResult->SetQuestionItemCount(static_cast<int>(aItems.size()));
    for (std::size_t lIndex = 0; lIndex < aItems.size(); ++lIndex)
        aResult->SetQuestionItem(static_cast<int>(lIndex), aItems[lIndex]);
    return aResult;
}

// Holds seven results: four in lessons of the known course, two customized ones with question
// items, and one of course 999, which was never added. The expected figures in the tests all
// follow from these.
class ResultTree : public testing::Test {
protected:
    ResultTree()
    {
        // Modules of two lessons, one lesson, and an instruction lesson alone.
        fCourse = test::MakeCourse({2, 1, 1});
        fCourse->Header().SetTitle("Ear basics");
        fCourse->GetModuleList(excNone).Module(2)->Lesson(0)->SetOption(loInstructionLesson, true);
        fTree.AddCourse(*fCourse, false);
        const std::uint64_t lID = fCourse->GetUniqueId();
        tResultMemoryList lResults;
        // Nine answers do not finish the lesson, so this higher score must lose against the
        // complete 70 of the next attempt.
        lResults.Add(Attempt(cMarch1 + 0.1, 95, 9, lID, 0, 0)); // incomplete
        lResults.Add(Attempt(cMarch1 + 0.2, 70, 10, lID, 0, 0));
        lResults.Add(Attempt(cMarch1 + 0.3, 40, 10, lID, 0, 1));
        lResults.Add(Attempt(cMarch1 + 0.4, 85, 10, lID, 0, 1));
        // An item holds its id, the correct answers, the questions asked and its title: id 3 was
        // answered correctly 4 times out of 5.
        lResults.Add(WithItems(Attempt(cMarch1 + 1, 60, 7), {{3, 4, 5, "Major third"}, {7, 1, 2, "Fifth"}}));
        lResults.Add(WithItems(Attempt(cMarch1 + 3, 60, 5), {{3, 3, 5, "Major third"}}));
        lResults.Add(Attempt(cMarch1 + 4, 100, 10, 999, 1, 2));
        fTree.AddResults(lResults);
        // Sums are computed once the course and all results are in place; the tests read them from
        // here.
        fTree.CalculateAllSums();
    }

    // Requires that the course is in the tree, since the pointer is used without a check.
    tResultSumList& Course() const { return *fTree.CourseItem(fCourse->GetUniqueId()); }
    tResultList& Lesson(int aModule, int aLesson) const
    {
        auto& lModule = static_cast<tResultSumList&>(*Course().SumList()[aModule]);
        return static_cast<tResultList&>(*lModule.SumList()[aLesson]);
    }
    // Takes the first exercise type below the statistics. The fixture's items all belong to
    // intervals, so that is the interval type, and the id picks the item within it.
    tResultList& Definition(int aID) const
    {
        auto& lType = static_cast<tResultSumList&>(*fTree.Statistics().SumList().at(0));
        return static_cast<tResultList&>(*lType.GetItemByID(aID));
    }

    // Members are destroyed in reverse order, so the course scope outlives the course and the tree
    // below it.
    test::tScopedCourses fCourses;
    tCoursePtr fCourse;
    // Mutable so that the const helpers above can hand out nodes that a test may change.
    mutable tOrganizedResults fTree;
};

TEST_F(ResultTree, HaveTheSectionsInOrder)
{
    std::vector<std::pair<tResultContentType, int>> lItems;
    for (const auto& lItem : fTree.Items())
        lItems.emplace_back(lItem->ContentType(), lItem->GUIsection());
    // The three fixed nodes come first in section 0. The known course and the one guessed for id
    // 999 follow in section 2, as neither is assigned.
    EXPECT_THAT(lItems, testing::ElementsAre(testing::Pair(rctAllResults, 0), testing::Pair(rctCustomized, 0),
                                             testing::Pair(rctStatistics, 0), testing::Pair(rctIsMixedMode, 2),
                                             testing::Pair(rctGuessMixedMode, 2)));
    EXPECT_EQ(fTree.AllResults().ResultList().size(), 7u);
    EXPECT_EQ(fTree.AllResults().CustomizedResults().SumAttemptsAll(), 2);
    ASSERT_EQ(fTree.CustomizedResults().SumList().size(), 1u);
    EXPECT_EQ(fTree.CustomizedResults().SumList()[0]->ExerciseID(), excIntvalId);
}

TEST_F(ResultTree, KeepsAllResultsNewestLast)
{
    tResultMemoryList lDownloaded;
    // The later result is added first, so a tree that merely appended in this order would end with
    // day 0.5 instead of day 9.
    lDownloaded.Add(Attempt(cMarch1 + 9, 20, 10));
    lDownloaded.Add(Attempt(cMarch1 + 0.5, 30, 10));
    fTree.AddResults(lDownloaded);
    std::vector<tDateTime> lTimes;
    for (const tResultInfoPtr& lResult : fTree.AllResults().ResultList())
        lTimes.push_back(lResult->DateTime());
    EXPECT_TRUE(std::ranges::is_sorted(lTimes.begin() + 7, lTimes.end()));
    EXPECT_EQ(lTimes.back(), cMarch1 + 9);
}

TEST_F(ResultTree, GiveMarksBestAttemptsAndCompletion)
{
    EXPECT_EQ(Lesson(0, 0).PassStatus(), pasAccepted) << "the complete 70 beats the incomplete 95";
    // The best result is chosen among complete attempts, which makes it 70 and not 95.
    EXPECT_EQ(Lesson(0, 0).BestResult()->TotalScore(), 70);
    EXPECT_EQ(Lesson(0, 1).PassStatus(), pasPassed);
    EXPECT_EQ(Lesson(0, 1).BestResult()->TotalScore(), 85);
    EXPECT_EQ(Lesson(1, 0).PassStatus(), pasNotSet);
    EXPECT_FALSE(Lesson(1, 0).BestResult());

    const tResultSumList& lCourse = Course();
    // The modules have 2 + 1 + 1 lessons, less the instruction lesson. Two of these three are
    // completed, and 2/3 is shown as 67 %.
    EXPECT_EQ(lCourse.Sums().Lessons, 3) << "the instruction lesson does not count";
    EXPECT_EQ(lCourse.LessonsCompletedPercent(), 67);
    EXPECT_EQ(lCourse.LessonsPassedPercent(), 67);
    EXPECT_EQ(lCourse.LessonsCompletedPercentStr(false, true), "67 % (2/3)");
    EXPECT_EQ(lCourse.SumAttemptsAll(), 4);
    // Incomplete attempts count here too: 9 + 10 + 10 + 10 answers.
    EXPECT_EQ(lCourse.SumQuestionsAnswered(), 39);
    EXPECT_DOUBLE_EQ(lCourse.SumDuration(), 4 * cTenMinutes);
    double lValue = 0;
    // The mean of the best results of the attempted lessons: (70 + 85) / 2 = 77.5, rounded to 78
    // for the text while the value keeps its fraction.
    EXPECT_EQ(lCourse.GetScoreValues(lValue), "78 %");
    EXPECT_DOUBLE_EQ(lValue, 77.5);
    // Each attempt weighs as much as it has answers: 2805 / 39 is about 71.9, which the title bar
    // shows as 72 %.
    EXPECT_DOUBLE_EQ(lCourse.ScoreAllAttempts(), (95.0 * 9 + 700 + 400 + 850) / 39);
    EXPECT_EQ(lCourse.SumList()[0]->LessonsCompletedPercent(), 100);
    // This module has only the instruction lesson, so no lesson counts and the percentage is 0
    // rather than a division by zero.
    EXPECT_EQ(lCourse.SumList()[2]->LessonsCompletedPercent(), 0);

    const tSelectedResultValues lValues = GetSelectedResultValues(&lCourse);
    EXPECT_EQ(lValues.CompletedLessons, "67 % (2/3)");
    EXPECT_EQ(lValues.BestScore, "78 % (2)");
    EXPECT_EQ(lValues.Attempts, "4");
}

TEST_F(ResultTree, FillATitleBarWithTheNodesFigures)
{
    std::array<QString, 9> lTexts;
    std::array<double, 4> lValues{};
    GetUserTextFields(Course(), lTexts, lValues);
    EXPECT_EQ(lTexts[0], "Ear basics");
    EXPECT_EQ(lTexts[1], "67 % completed (2/3)");
    EXPECT_EQ(lTexts[3], "40m 0s");
    EXPECT_EQ(lTexts[7], "72 % (attempts: 4)");
    EXPECT_EQ(lValues[0], 67);
    EXPECT_DOUBLE_EQ(lValues[3], (95.0 * 9 + 700 + 400 + 850) / 39);

    // The arrays still hold the course's figures. A lesson without attempts has to overwrite them,
    // with an empty duration text and -1 for the missing score.
    GetUserTextFields(Lesson(1, 0), lTexts, lValues);
    EXPECT_EQ(lTexts[7], "Not attempted yet");
    EXPECT_EQ(lTexts[3], "");
    EXPECT_EQ(lValues[3], -1);
}

TEST_F(ResultTree, GuessAnUnknownCourseFromItsResults)
{
    // The result was stored with module 1 and lesson 2, counted from zero; the titles count from
    // one and read Unit 2 and Step 3.
    tResultSumList& lGuess = *fTree.CourseItem(999);
    EXPECT_EQ(lGuess.ContentType(), rctGuessMixedMode);
    EXPECT_EQ(lGuess.Title(), "Old course");
    const auto& lModule = static_cast<tResultSumList&>(*lGuess.SumList().at(0));
    EXPECT_EQ(lModule.Title(), "Unit 2");
    EXPECT_EQ(lModule.SumList().at(0)->Title(), "Step 3");
    EXPECT_EQ(lModule.SumList().at(0)->EncodedID(), tEncodedIDsHelper::Create(excNone, 1, 2));
    // Only the one attempted lesson is known, and it is complete, so the guessed course stands at
    // 100 %.
    EXPECT_EQ(lGuess.LessonsCompletedPercent(), 100);

    // Once the course is at hand its lessons take the results.
    tResultInfoPtr lLater = Attempt(cMarch1 + 5, 90, 10, 999, 0, 0);
    lLater->SetOption(tResultOption::roTeacherAssigned, true);
    fTree.AddResult(lLater);
    fTree.CalculateAllSums();
    EXPECT_EQ(fTree.CourseItem(999)->GUIsection(), 1) << "an assigned result moves the guess to the assigned courses";
}

TEST_F(ResultTree, CountEachIntervalAndHeedTheDateFilterOnlyInResults)
{
    // Both attempts add up for id 3: (4 + 3) correct of (5 + 5) asked is 70 %. With 1 of 2 for id
    // 7 the total is 8 of 12.
    EXPECT_DOUBLE_EQ(Definition(3).StatisticsPercent(), 70);
    EXPECT_DOUBLE_EQ(Definition(7).StatisticsPercent(), 50);
    EXPECT_EQ(Definition(3).Title(), "Major third");
    EXPECT_DOUBLE_EQ(fTree.Statistics().StatisticsPercent(), 100.0 * 8 / 12);

    tFilterSettings lFilter;
    // Only the attempt of day 3 falls in this range, so the end date is included. It has 3 of 5
    // for id 3 and nothing for id 7, whose percentage becomes -1 for no data.
    lFilter.SetCustomDateRange(cMarch1 + 2, cMarch1 + 3);
    fTree.ApplyFilter(&lFilter);
    EXPECT_DOUBLE_EQ(Definition(3).StatisticsPercent(), 60);
    EXPECT_DOUBLE_EQ(Definition(7).StatisticsPercent(), -1);
    EXPECT_EQ(fTree.AllResults().SumAttemptsAll(), 1);
    EXPECT_EQ(Course().SumAttemptsAll(), 4) << "courses ignore the filter";
    EXPECT_EQ(Course().LessonsCompletedPercent(), 67);

    // Lifts the date range first, so that the exercise alone decides. No chord result exists,
    // hence 0 attempts.
    lFilter.SetDaysBack(tFilterSettings::cAllTime);
    lFilter.SetExerciseID(excChordId);
    fTree.ApplyFilter(&lFilter);
    EXPECT_EQ(fTree.AllResults().SumAttemptsAll(), 0);
    // A null filter brings back all seven results.
    fTree.ApplyFilter(nullptr);
    EXPECT_EQ(fTree.AllResults().SumAttemptsAll(), 7);
}

TEST_F(ResultTree, FilterAListForAView)
{
    tFilteredResultList lList;
    // Covers the four course attempts of the first day and the one at exactly day 1; the list
    // shows them newest first.
    lList.FilterSettings().SetCustomDateRange(cMarch1, cMarch1 + 1);
    lList.FilterResults(fTree.AllResults(), true, true);
    std::vector<float> lScores;
    for (const tResultInfoPtr& lResult : lList.Items())
        lScores.push_back(lResult->TotalScore());
    EXPECT_THAT(lScores, testing::ElementsAre(60, 85, 40, 70, 95));
    // The date range stays set in the list between calls. With both switches off, one of the five
    // results drops out.
    lList.FilterResults(fTree.AllResults(), false, false);
    EXPECT_EQ(lList.Items().size(), 4u);
}

TEST_F(ResultTree, SelectARootAndANode)
{
    const auto lID = static_cast<std::int64_t>(fCourse->GetUniqueId());
    EXPECT_EQ(fTree.SelectResultRoot({rctIsMixedMode, lID}), &Course());
    EXPECT_EQ(fTree.SelectResultSub(tEncodedIDsHelper::Create(excNone, 0, 1)), &Lesson(0, 1));
    // For a lesson the selected values carry its best result, 85, and not the earlier 40.
    EXPECT_EQ(GetSelectedResultValues(fTree.SelectedNode()).Result->TotalScore(), 85);
    // An id that no course has gives null, and a later selection works as before.
    EXPECT_FALSE(fTree.SelectResultRoot({rctIsMixedMode, 12345}));
    EXPECT_EQ(fTree.SelectResultRoot({rctStatistics, 0}), &fTree.Statistics());
}

TEST_F(ResultTree, TheFirstLessonHasAPlaceOfItsOwn)
{
    // All parts are at their lowest value here, so this is the id most easily confused with no
    // selection.
    const std::uint32_t lFirst = tEncodedIDsHelper::Create(excNone, 0, 0);
    fTree.SelectResultRoot({rctIsMixedMode, static_cast<std::int64_t>(fCourse->GetUniqueId())});
    EXPECT_EQ(fTree.SelectResultSub(lFirst), &Lesson(0, 0));

    tMergedOrganizedStructure lMerged;
    lMerged.CheckAddItem(Course());
    lMerged.SetSelectedRootItem(lMerged.Find({rctIsMixedMode, static_cast<std::int64_t>(fCourse->GetUniqueId())}));
    ASSERT_TRUE(lMerged.GetSelectedRootItem());
    // With no sub item chosen yet, the path consists of the course title alone.
    EXPECT_EQ(lMerged.GetSelectedBreadCrumbStr(), "Ear basics") << "a new selection is the top item";
    const tMergedSubItem& lModule = lMerged.GetSelectedRootItem()->SubItems.at(0);
    EXPECT_EQ(lModule.SubItems.size(), 2u);
    // The same encoded id selects in the merged structure as in the tree, and the path then names
    // course, module and lesson.
    lMerged.SelectedSubItem = lFirst;
    EXPECT_EQ(lMerged.GetSelectedBreadCrumbStr(), "Ear basics > " + lModule.Title + " > " + Lesson(0, 0).Title());
}

// Here activities stand between the course and its modules. Both activities have a module 0, so
// the activity in the encoded id is what tells their lessons apart.
TEST(ResultTreeByExercise, HasAnActivityLevel)
{
    const test::tScopedCourses lCourses;
    tCourse lCourse;
    lCourse.Header().InitNewCourse("A. Teacher");
    lCourse.Header().SetOrganizeType(ttOrganizeByExercise);
    test::AddModules(lCourse, excIntvalId, {2});
    test::AddModules(lCourse, excChordId, {1});
    tOrganizedResults lTree;
    lTree.AddCourse(lCourse, true);
    const std::uint64_t lID = lCourse.GetUniqueId();
    tResultMemoryList lResults;
    lResults.Add(Attempt(cMarch1, 90, 10, lID, 0, 1)); // an interval lesson
    // A complete attempt with a failing score: the lesson counts as completed but not as passed,
    // which gives 2/3 completed and 1/3 passed.
    lResults.Add(Attempt(cMarch1 + 1, 30, 10, lID, 0, 0, excChordId));
    lTree.AddResults(lResults);
    lTree.CalculateAllSums();

    tResultSumList& lNode = *lTree.CourseItem(lID);
    EXPECT_EQ(lNode.ContentType(), rctIsOrganizedByExercise);
    EXPECT_EQ(lNode.GUIsection(), 1);
    std::vector<tExerciseID> lActivities;
    for (const auto& lActivity : lNode.SumList())
        lActivities.push_back(lActivity->ExerciseID());
    EXPECT_THAT(lActivities, testing::ElementsAre(excIntvalId, excChordId));
    EXPECT_EQ(lNode.Sums().Lessons, 3);
    EXPECT_EQ(lNode.LessonsCompletedPercent(), 67);
    EXPECT_EQ(lNode.LessonsPassedPercent(), 33);

    const auto* lLesson = static_cast<tResultList*>(lNode.FindEncoded(tEncodedIDsHelper::Create(excIntvalId, 0, 1)));
    ASSERT_TRUE(lLesson);
    EXPECT_EQ(lLesson->PassStatus(), pasPassed);
    // The chord module has a single lesson, so there is no lesson 1 to find, although the interval
    // module has one.
    EXPECT_FALSE(lNode.FindEncoded(tEncodedIDsHelper::Create(excChordId, 0, 1)));
}

TEST(EncodedIDs, PackActivityModuleAndLesson)
{
    const std::uint32_t lID = tEncodedIDsHelper::Create(excMelodyImit, 2046, 5);
    EXPECT_EQ(tEncodedIDsHelper::GetActivity(lID), excMelodyImit);
    EXPECT_EQ(tEncodedIDsHelper::GetModule(lID), 2046);
    EXPECT_EQ(tEncodedIDsHelper::GetLesson(lID), 5);
    // -1 stands for a level that is not given, as in the id of a module. It must unpack as -1 and
    // stay distinct from index 0.
    const std::uint32_t lModule = tEncodedIDsHelper::Create(excNone, 3, -1);
    EXPECT_EQ(tEncodedIDsHelper::GetLesson(lModule), -1);
    EXPECT_EQ(tEncodedIDsHelper::GetModule(tEncodedIDsHelper::Create(excNone, -1, 0)), -1);
}

TEST(ResultsView, PrepareResultsReadsTheLoginUsersFile)
{
    const test::tScopedCourses lCourses;
    test::tUsersRig lRig;
    ASSERT_TRUE(gResultsLoginUser);
    // The rig has logged a user in, so these attempts go to that user's results before the tree is
    // built from them.
    for (int lIndex = 0; lIndex < 3; ++lIndex)
        ASSERT_TRUE(gResultsLoginUser->SaveResult(*Attempt(cMarch1 + lIndex, 50, 10)));
    ASSERT_TRUE(PrepareResults(true));
    ASSERT_TRUE(velkora::OrganizedResults());
    EXPECT_EQ(velkora::OrganizedResults()->AllResults().SumAttemptsAll(), 3);
    int lCourseItems = 0;
    for (const auto& lItem : velkora::OrganizedResults()->Items())
        lCourseItems += IsCourseContent(lItem->ContentType()) ? 1 : 0;
    EXPECT_GT(lCourseItems, 0) << "the built-in courses are seeded";
    // A result saved after the tree was built shows up in it once UpdateResults has run.
    ASSERT_TRUE(gResultsLoginUser->SaveResult(*Attempt(cMarch1 + 5, 50, 10)));
    ASSERT_TRUE(UpdateResults(true));
    EXPECT_EQ(velkora::OrganizedResults()->AllResults().SumAttemptsAll(), 4);
}

} // namespace
} // namespace velkora

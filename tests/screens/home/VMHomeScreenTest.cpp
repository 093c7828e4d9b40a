/*
 * Drives tVMHomeScreen without a real screen: a test sets up the local user's course mode,
 * refreshes the model's contents, clicks through its public methods and checks what the model
 * answers or announces. The fixture's callbacks write announcements into plain members, so a check
 * can follow directly after a click. The list of entries, the user's course mode and the global
 * course cache are shared state, and the tests change one to see how the others follow. Contents
 * must be refreshed before an entry can be clicked, because the list is filled there. The last
 * test instead feeds results into the global result tree and asks for pass states.
 */
#include "screens/home/VMHomeScreen.h"

#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/files/Files.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/results/ResultInfo.h"
#include "users/results/ResultsView.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

/// The home screen's model with the local user of a first start, and what its events told.
class HomeModel : public testing::Test {
protected:
    // The callbacks capture this, which is sound because fModel is a member of the same object and
    // goes away with it. They are installed in the constructor body, when the members they write
    // to already exist.
    HomeModel()
    {
        fModel.OnSelectedModeChanged = [this](bool aActivities, bool aLessons) {
            fHasActivities = aActivities;
            fHasLessons = aLessons;
        };
        fModel.OnUpdateLessonList = [this](int aModule, int aLesson, const tCourseLessonPtr& aLessonPtr) {
            fAnnounced = {aModule, aLesson};
            fAnnouncedLesson = aLessonPtr;
        };
        // Records the request instead of starting an exercise, so a test can check both which
        // exercises were asked for and how often.
        fModel.Kernel.StartExercise = [this](tExerciseID aExerciseID) { fStarted.push_back(aExerciseID); };
    }

    tCourseMode& CourseMode() const { return LoginUser()->CourseMode; }

    /// Opens the course as a file of the user's, and answers its entry's index.
    int OpenUserCourse(tCourse& aCourse, const QString& aFileName = "Opened.tut")
    {
        // The course goes through a file: it is saved first, and the course mode is given only the
        // path and the id. The model then has to load its own copy, separate from aCourse.
        const QString lPath = test::SaveCourse(aCourse, aFileName);
        CourseMode().SetUserAssignedCourse(lPath, aCourse.GetUniqueId());
        fModel.RefreshContents(true, false);
        // The first user-assigned entry wins, so the index is reliable for one opened course per
        // test. If none is found the test is marked as failed but keeps running, and the caller
        // receives -1.
        for (int lIndex = 0; lIndex < fModel.TrainingMode().Count(); ++lIndex)
            if (fModel.TrainingMode()[lIndex].GetCourseCategory() == ccUserAssigned)
                return lIndex;
        ADD_FAILURE() << "no entry for the opened course";
        return -1;
    }

    // Declaration order matters: the courses and the users are set up before the model is
    // constructed, and are torn down after it.
    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    tVMHomeScreen fModel;
    bool fHasActivities = false;
    bool fHasLessons = false;
    // Starts at a pair no test expects, so an announced {0, 0} can't be confused with no
    // announcement at all.
    tModuleNLesson fAnnounced{-9, -9};
    tCourseLessonPtr fAnnouncedLesson;
    std::vector<tExerciseID> fStarted;
};

TEST_F(HomeModel, AFirstStartOffersTheBuiltInCoursesAndTheCustomisedEntryQuietly)
{
    fModel.RefreshContents(true, false);

    const tTrainingModeList& lList = fModel.TrainingMode();
    ASSERT_EQ(lList.Count(), 4);
    for (const auto& lItem : lList.Items()) {
        EXPECT_FALSE(lItem->Title.trimmed().isEmpty());
        EXPECT_TRUE(lItem->Enabled) << lItem->Title.toStdString();
    }
    EXPECT_TRUE(lList[0].IsStandardCourse());
    EXPECT_EQ(lList[3].ExSetupSource(), ceCustomized);
    EXPECT_EQ(lList.SelectedIndex(), 0);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(HomeModel, TheCustomisedEntryOffersEveryActivityAndSelectsTheLowestId)
{
    fModel.RefreshContents(true, false);
    // The customised entry is the last in the list, so this index holds however many courses
    // precede it.
    fModel.SetModeClicked(fModel.TrainingMode().Count() - 1);

    EXPECT_TRUE(fHasActivities);
    EXPECT_FALSE(fHasLessons);
    EXPECT_EQ(fModel.AvailableActivities(), cAllExercises);
    ASSERT_EQ(fModel.GetActivitySectionCount(), 5);
    EXPECT_EQ(fModel.GetActivitySection(0).Activities[0], excIntvalComp);
    int lSection = 0;
    int lActivity = 0;
    fModel.GetSelectedActivity(lSection, lActivity);
    // The selection goes by id and not by place on the screen: the first tile of section 0 is
    // excIntvalComp, yet the selected activity is the first of section 1.
    EXPECT_EQ(CourseMode().GetExerciseID(), excChordId);
    EXPECT_EQ(lSection, 1);
    EXPECT_EQ(lActivity, 0);
    EXPECT_TRUE(fModel.BeginEnabled());

    // The first click starts the exercise. The second comes while the kernel reports a change in
    // progress and must be ignored, which is why the list checked below holds one element and not
    // two.
    fModel.DoBeginClick();
    fModel.Kernel.IsChangingExercise = [] { return true; };
    fModel.DoBeginClick();
    EXPECT_THAT(fStarted, testing::ElementsAre(excChordId));
}

TEST_F(HomeModel, ACourseByActivityShowsItsTilesAndThenThatActivitysLessons)
{
    const tCoursePtr lCourse = test::MakeCourse({});
    lCourse->Header().SetOrganizeType(ttOrganizeByExercise);
    lCourse->Header().SetTitle("Rhythm first");
    // Each number is the lesson count of one module, so excRhythmCorr gets module 0 with one
    // lesson and module 1 with three. The activities are added in a different order from the one
    // their tiles are expected in.
    test::AddModules(*lCourse, excRhythmImit, {2});
    test::AddModules(*lCourse, excRhythmCorr, {1, 3});
    test::AddModules(*lCourse, excRhythmRead, {1});
    const int lEntry = OpenUserCourse(*lCourse);

    fModel.SetModeClicked(lEntry);

    EXPECT_TRUE(fHasActivities && fHasLessons);
    ASSERT_EQ(fModel.GetActivitySectionCount(), 1);
    const tActivitySection lSection = fModel.GetActivitySection(0);
    EXPECT_EQ(lSection.GroupID, tExerciseGroup::egRhythms);
    ASSERT_EQ(lSection.ActivityCount, 3);
    // Only the first ActivityCount slots are compared. The tiles have an order of their own, while
    // the activity selected at first is excRhythmImit, the one added first and shown second.
    EXPECT_THAT(std::vector(lSection.Activities.begin(), lSection.Activities.begin() + 3),
                testing::ElementsAre(excRhythmRead, excRhythmImit, excRhythmCorr));
    EXPECT_EQ(CourseMode().GetExerciseID(), excRhythmImit);
    EXPECT_EQ(fAnnounced, (tModuleNLesson{0, 0}));

    fModel.SetExerciseClicked(excRhythmCorr);
    ASSERT_TRUE(fAnnouncedLesson);
    EXPECT_EQ(fAnnouncedLesson->GetExerciseID(), excRhythmCorr);
    // Module 1 has three lessons, so index 2 is the last valid one and index 3 is just past the
    // end, where beginning must be disabled.
    fModel.SetLessonClicked(1, 2, true);
    EXPECT_TRUE(fModel.BeginEnabled());
    fModel.SetLessonClicked(1, 3, true);
    EXPECT_FALSE(fModel.BeginEnabled());
    // With no module given, the stored one counts.
    fModel.SetLessonClicked(1, 1, true);
    fModel.SetLessonClicked(-1, 0, true);
    EXPECT_EQ(CourseMode().SelectedCourse().GetModuleAndLesson(excRhythmCorr), (tModuleNLesson{1, 0}));
}

TEST_F(HomeModel, AnOpenedCourseWhoseFileIsGoneIsListedDisabledAndItsBinRemovesIt)
{
    const tCoursePtr lCourse = test::MakeCourse({2});
    const int lEntry = OpenUserCourse(*lCourse, "Gone.tut");
    ASSERT_GE(lEntry, 0);
    EXPECT_TRUE(fModel.TrainingMode()[lEntry].Enabled);
    ASSERT_TRUE(OSDeleteFile(CourseMode().States().back().GetCoursePath()));
    // Without this the deleted course could still be served from memory and the missing file would
    // go unnoticed.
    gCourseCache->Clear();

    fModel.RefreshContents(true, false);

    tTrainingModeItem& lItem = fModel.TrainingMode()[lEntry];
    EXPECT_FALSE(lItem.Enabled);
    EXPECT_EQ(lItem.AttachedFunctionType, atClearCourse);
    EXPECT_THAT(lItem.Title.toStdString(), testing::HasSubstr("\"Gone.tut\""));
    EXPECT_EQ(lItem.TitleSub,
              QString("The course file %1 cannot be found.").arg(CourseMode().States().back().GetCoursePath()));

    const int lCount = fModel.TrainingMode().Count();
    // The clicked item is passed by reference and lives in the list, so removing it at once would
    // destroy it during its own click. The removal is therefore delayed, and the entry disappears
    // only after time has advanced.
    fModel.CourseClearedClicked(lItem);
    EXPECT_EQ(fModel.TrainingMode().Count(), lCount); // the row that was clicked still exists
    test::Advance(10);
    EXPECT_EQ(fModel.TrainingMode().Count(), lCount - 1);
    EXPECT_EQ(CourseMode().Count(), 3);
}

TEST_F(HomeModel, EntriesKeepTheirCoursesWhenTheCacheForgetsThem)
{
    const tCoursePtr lCourse = test::MakeCourse({3});
    const int lEntry = OpenUserCourse(*lCourse);
    fModel.SetModeClicked(lEntry);
    // A weak pointer watches the course without keeping it alive. It refers to the copy loaded for
    // the entry, not to lCourse, which lives to the end of the test and could never expire here.
    const std::weak_ptr<tCourse> lLoaded = fModel.TrainingMode()[lEntry].LoadedCourse();
    ASSERT_FALSE(lLoaded.expired());

    gCourseCache->Clear();
    EXPECT_FALSE(lLoaded.expired());
    ASSERT_TRUE(fAnnouncedLesson);
    EXPECT_EQ(fAnnouncedLesson->GetTitle(), "L1.1");

    // A refresh with the same course mode keeps the built-in entries; a forced one makes all anew.
    const tTrainingModeItem* lFirst = &fModel.TrainingMode()[0];
    fModel.RefreshContents(false, false);
    EXPECT_EQ(&fModel.TrainingMode()[0], lFirst);
    // Both refresh arguments stay false, so the difference from the previous refresh comes from
    // ForceRebuild alone. The entry that held the course is replaced, and the course goes with it.
    fModel.ForceRebuild();
    fModel.RefreshContents(false, false);
    EXPECT_TRUE(lLoaded.expired());
}

TEST_F(HomeModel, ACoursesDescriptionShowsOnceAlthoughItsEntryIsMadeAnewOnEveryReturnHome)
{
    const tCoursePtr lCourse = test::MakeCourse({3});
    const int lEntry = OpenUserCourse(*lCourse);
    fModel.SetModeClicked(lEntry);
    ASSERT_TRUE(fModel.ShowSelectedItemInitialDescription());
    fModel.SetSelectedItemInitialDescriptionShown();

    // Coming back from a lesson refreshes the list, which makes the entries of the user's own courses anew: a mark
    // left on the old entry is gone (its address tells nothing, as the new entry may be given the same).
    fModel.TrainingMode()[lEntry].Title = "the entry before the refresh";
    fModel.RefreshContents(false, false);
    fModel.SetModeClicked(lEntry);
    // The overwritten title serves as a marker: once it is gone, the entry is known to be a new
    // one. The description still staying hidden then shows that the model remembers it outside the
    // entry.
    ASSERT_NE(fModel.TrainingMode()[lEntry].Title, "the entry before the refresh");
    EXPECT_FALSE(fModel.ShowSelectedItemInitialDescription());
    fModel.RefreshContents(true, false);
    fModel.SetModeClicked(lEntry);
    EXPECT_FALSE(fModel.ShowSelectedItemInitialDescription());

    // Another user, or the same after a new login, is shown it again.
    fModel.ForceRebuild();
    fModel.RefreshContents(false, false);
    fModel.SetModeClicked(lEntry);
    EXPECT_TRUE(fModel.ShowSelectedItemInitialDescription());
}

TEST_F(HomeModel, ACourseHiddenWhileSelectedHandsTheSelectionToTheEntryThatTakesItsPlace)
{
    fModel.RefreshContents(true, false);
    fModel.SetModeClicked(1);
    // A row in the list and an index in the course mode are different things. Hiding a course
    // removes its row and shifts the later ones, while the course mode is still addressed by its
    // own index.
    const int lHidden = fModel.TrainingMode()[1].CourseModeIndex();
    ASSERT_EQ(CourseMode().GetCurrentSelectedCourseIndex(), lHidden);

    // As the preferences hide a built-in course.
    CourseMode().VisibleCoursesList()[static_cast<std::size_t>(lHidden)].SetIsVisible(tTriStateBoolean::tsbFalse);
    fModel.RefreshContents(true, false);

    const tTrainingModeList& lList = fModel.TrainingMode();
    ASSERT_GE(lList.SelectedIndex(), 0);
    const tTrainingModeItem& lSelected = lList[lList.SelectedIndex()];
    ASSERT_EQ(lSelected.ExSetupSource(), ceCourse);
    // The selection is kept in two places, the list and the course mode, and both must move
    // together. Otherwise a lesson click would apply to the hidden course while another is shown.
    EXPECT_EQ(CourseMode().GetCurrentSelectedCourseIndex(), lSelected.CourseModeIndex());
    // A lesson clicked now is one of the entry shown.
    fModel.SetLessonClicked(0, 0, true);
    EXPECT_TRUE(fModel.BeginEnabled());
}

// Builds one attempt at a lesson of ten questions, with a pass level of 80 and a fail level of 50.
// The default of ten answers makes it complete; a smaller aAnswered makes an attempt that was left
// early.
tResultInfoPtr LessonAttempt(tCourseID aCourseID, int aModule, int aLesson, float aScore, int aAnswered = 10)
{
    tResultSummary lSummary;
    lSummary.ExerciseID = excIntvalId;
    lSummary.ExerciseBeginDateTime = 45352;
    lSummary.DurationSum = 600;
    lSummary.QuestionsInLesson = 10;
    lSummary.ResultCorrectLevel = 80;
    lSummary.ResultFailLevel = 50;
    lSummary.QuestionsAsked = aAnswered;
    lSummary.QuestionsAnswered = aAnswered;
    lSummary.TotalScore = aScore;
    auto lResult = std::make_shared<tResultInfo>();
    lResult->InitNewResult(ExerciseIdToType(excIntvalId), lSummary);
    lResult->InitCourseResult(aCourseID, aModule, aLesson, -1, "Course", "Module", "Lesson");
    return lResult;
}

TEST_F(HomeModel, ResultsMarkTheLessonAndItsModule)
{
    const tCoursePtr lCourse = test::MakeCourse({3, 2});
    const tCourseID lID = lCourse->GetUniqueId();
    // This is the global tree, to which the attempts are added so that the model can find them.
    // The sums must be calculated after the last attempt is added and before the states are asked
    // for.
    tOrganizedResults& lTree = *OrganizedResults();
    lTree.AddCourse(*lCourse, false);
    lTree.AddResult(LessonAttempt(lID, 0, 0, 90));
    lTree.AddResult(LessonAttempt(lID, 0, 1, 30));
    // Left after four answers: no attempt of it is complete, so it has no best score.
    lTree.AddResult(LessonAttempt(lID, 0, 2, 100, 4));
    lTree.AddResult(LessonAttempt(lID, 1, 0, 85));
    lTree.AddResult(LessonAttempt(lID, 1, 1, 95));
    lTree.CalculateAllSums();
    const tCourseModuleList& lModules = lCourse->GetModuleList(excNone);

    // A Lesson of -1 asks about the module as a whole. A lesson reports a score and a module a
    // percentage, with -1 for the value that doesn't apply. Module 0 has complete attempts for two
    // of its three lessons, which gives 67, although only one of them is passed; module 1 has
    // both, which gives 100.
    struct tCase {
        int Module;
        int Lesson;
        tPassState State;
        int Score;
        int Completed;
    };
    for (const tCase& lCase : std::vector<tCase>{{0, 0, tPassState::pstPassed, 90, -1},
                                                 {0, 1, tPassState::pstInProgress, 30, -1},
                                                 {0, 2, tPassState::pstNotSet, -1, -1},
                                                 {0, -1, tPassState::pstInProgress, -1, 67},
                                                 {1, -1, tPassState::pstPassed, -1, 100}}) {
        SCOPED_TRACE(testing::Message() << lCase.Module << "." << lCase.Lesson);
        // Starting from 0 and not -1 proves that the call itself writes -1 where there is no
        // value.
        int lScore = 0;
        int lCompleted = 0;
        EXPECT_EQ(
            fModel.GetPassState(lID, *lModules.Module(lCase.Module), lCase.Module, lCase.Lesson, lScore, lCompleted),
            lCase.State);
        EXPECT_EQ(lScore, lCase.Score);
        EXPECT_EQ(lCompleted, lCase.Completed);
    }
    EXPECT_EQ(tVMHomeScreen::GetPassStateDetails(true, tPassState::pstPassed, 90, -1), "Best score: 90 %");
    EXPECT_EQ(tVMHomeScreen::GetPassStateDetails(false, tPassState::pstInProgress, -1, 67), "67 % completed");
    // With neither a score nor a percentage, the text falls back to naming the state.
    EXPECT_EQ(tVMHomeScreen::GetPassStateDetails(false, tPassState::pstPassed, -1, -1), "Passed");
    EXPECT_EQ(tVMHomeScreen::GetPassStateSymbol(tPassState::pstPassed), tVectorSymbolID::vsCorrect);
}

} // namespace
} // namespace velkora

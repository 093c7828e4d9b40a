/*
 * Drives the kernel from start to shutdown through tKernelRig and checks what the screens,
 * settings, devices and result files show afterwards. A typical test sets the source of the
 * exercise in the user's course mode, calls SetMode with the ordinal of a kind, and makes the
 * exercise active before it answers or records. SetMode with 0 goes home, which is also when
 * pending results are saved. Work that is queued runs only in Settle, Advance, RunUntil or
 * FinishRequests, so checks come after these. Tests that replace a global such as gCredentialStore
 * or gMakeConnectivity keep the rig in an inner block, so that it is gone before the global is put
 * back.
 */
#include "cloud/downloads/DownloadFileInfo.h"
#include "courses/model/CourseLesson.h"
#include "exercises/base/ExcStatistics.h"
#include "exercises/identification/ExcQuestionList.h"
#include "exercises/identification/ExcTonesId.h"
#include "foundation/core/Check.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrClap.h"
#include "kernel/KernelRig.h"
#include "kernel/Startup.h"
#include "kernel/TextIds.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/presets/ExSetupPreset.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/input/AudioBlock.h"
#include "sound/midi/MidiDevices.h"
#include "sound/player/CallbackData.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/ProfileString.h"
#include "sound/profiles/Profiles.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/cloud/ScriptedSite.h"
#include "support/cloud/Service.h"
#include "support/courses/Courses.h"
#include "support/pitch/Signals.h"
#include "support/setup/Tones.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/results/ResultFile.h"
#include "users/settings/CommonFiles.h"

#include <QFile>
#include <QUrlQuery>

#include <thread>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tExerciseScreenState;
using test::Advance;
using test::ExpectReport;
using test::Settle;
using testing::ElementsAre;

/// The results in the login user's file, as it stands on disk.
std::vector<tResultInfoPtr> StoredResults()
{
    // A new list is loaded on each call, so a test sees what was saved and not what the kernel
    // still holds in memory. This needs a logged-in user; after a logout the file has to be opened
    // by the user's ID, as the logout test does.
    tResultFileList lFile(LoginUser()->ResultsFileName());
    lFile.LoadResults();
    return lFile.Items();
}

TEST(KernelStartup, AFirstStartInstallsTheShippedFilesLogsTheLocalUserInAndShowsHomeAndTheNextKeepsTheClientId)
{
    // The home folder has to be without the song database at first, or finding it after the start
    // would prove nothing about the installation.
    ASSERT_FALSE(OSFileExists(gPath.GetSongDatabaseFile()));
    test::tKernelRig lRig;
    EXPECT_TRUE(OSFileExists(gPath.GetReportTemplatesFolder() + "Default.html"));
    EXPECT_TRUE(OSFileExists(gPath.GetReportTemplatesFolder() + "WorkbookLessonPlan.html"));
    EXPECT_TRUE(OSFileExists(gPath.GetSongDatabaseFile()));
    ASSERT_NE(LoginUser(), nullptr);
    EXPECT_THAT(lRig.ScreensShown, ElementsAre(essHide));
    EXPECT_TRUE(lRig.Home.Visible);
    EXPECT_FALSE(TerminateRequested());
    EXPECT_FALSE(tFileCommonV7().GetFirstRunAfterUpgrade()) << "the upgrade is done";

    // The ID is copied before the restart. The second run must read the same one back and no
    // longer call itself the first run, which shows that the ID was stored and not made again.
    const QString lClientId = lRig.Kernel().ClientId();
    EXPECT_FALSE(lClientId.isEmpty());
    EXPECT_TRUE(lRig.Kernel().GetClientIdInfo().IsFirstRun);
    lRig.Restart();
    EXPECT_EQ(lRig.Kernel().ClientId(), lClientId);
    EXPECT_FALSE(lRig.Kernel().GetClientIdInfo().IsFirstRun);
    EXPECT_NE(LoginUser(), nullptr);
}

TEST(KernelStartup, ARememberedCloudAccountWaitsForTheWindowAndOneMissingPartLogsInLocally)
{
    // The store has to be in place before the rig starts, because the start looks for a remembered
    // account.
    gCredentialStore = std::make_unique<test::tFakeCredentialStore>();
    {
        test::tKernelRig lRig;
        // Changing the defaults does nothing to the running program; the Restart that follows
        // reads them. With all three parts present nobody is logged in yet, and the login stays
        // pending.
        gClientSettings->SetSaveCloudDefaults("school", "pupil", "secret");
        lRig.Restart();
        EXPECT_EQ(LoginUser(), nullptr);
        EXPECT_TRUE(lRig.Kernel().CloudLoginPending());
        EXPECT_FALSE(TerminateRequested()) << "the program waits";

        // The empty password is the one missing part. The start then doesn't wait and logs the
        // local user in at once.
        gClientSettings->SetSaveCloudDefaults("school", "pupil", "");
        lRig.Restart();
        EXPECT_NE(LoginUser(), nullptr);
        EXPECT_FALSE(lRig.Kernel().CloudLoginPending());
    }
    gCredentialStore.reset();
}

TEST(KernelStartup, AManualCloudLoginLogsInAgainAfterARestartOrSaysThatTheDesktopCannotKeepThePassword)
{
    enum class tStore : std::uint8_t { Keeps, Refuses, Missing };
    for (const tStore lStore : {tStore::Keeps, tStore::Refuses, tStore::Missing}) {
        SCOPED_TRACE(static_cast<int>(lStore));
        // Only the first kind of store keeps the password. A store that refuses and no store at
        // all must look the same to the user, so both share the expectations for false.
        const bool lIsKept = lStore == tStore::Keeps;
        test::tService lService;
        if (lStore != tStore::Missing) {
            auto lKeychain = std::make_unique<test::tFakeCredentialStore>();
            lKeychain->Refuses = lStore == tStore::Refuses;
            gCredentialStore = std::move(lKeychain);
        }
        {
            test::tKernelRig lRig;
            // Drops what the start itself may have shown, so that the check after the login sees
            // the messages of the login alone.
            test::User().TakeMessages();
            gCloudSync->SyncLoginUser(
                tLoginUserSyncData::CreateManualLogin("school", "anna", lService.Password("school", "anna")), true,
                false, "test");
            test::RunUntil([] { return !gCloudSync->IsLoginInProgress(); });
            test::FinishRequests();
            ASSERT_TRUE(LoginUser() && LoginUser()->IsCloudUser());
            // The text must be there exactly when the password wasn't kept. For Refuses, lIsKept
            // is false, so the message has to be found; for Keeps it has to be absent.
            EXPECT_EQ(test::User().TakeMessages().join('\n').contains(Text(text::CloudPasswordNotKept)), !lIsKept);

            lRig.Restart();
            EXPECT_EQ(lRig.Kernel().CloudLoginPending(), lIsKept);
            if (lIsKept) {
                // The window's first activation.
                lRig.Kernel().SetCloudLoginPending(false);
                gCloudSync->CloudLoginOnIdle();
                test::RunUntil([] { return !gCloudSync->IsLoginInProgress(); });
                test::FinishRequests();
            }
            ASSERT_NE(LoginUser(), nullptr);
            // Without a kept password the restart ends with a local user, who is not online, so
            // one flag decides both checks.
            EXPECT_EQ(LoginUser()->IsCloudUser(), lIsKept);
            EXPECT_EQ(lRig.Kernel().IsUserOnline(), lIsKept);
            EXPECT_EQ(gClientSettings->CloudDefaultUsername(), "anna") << "the login panel offers the name";
        }
        // Each round ends without a store, which is what the Missing round relies on, as it
        // installs none.
        gCredentialStore.reset();
    }
}

TEST(KernelStartup, AWarningFromAnotherThreadReachesAnalyticsWithTheExerciseThatRuns)
{
    // The site is declared before the rig, so it still answers while the rig shuts down. Its
    // address is set before the start, too.
    test::tScriptedSite lSite;
    gProductSettings.SetValue("AnalyticsSite", lSite.Address());
    test::tKernelRig lRig;
    LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excIntvalId);
    lRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
    test::FinishRequests();
    // Forgets the requests made by the start and by opening the exercise, so the count below
    // concerns the warning alone.
    lSite.Requests.clear();

    ExpectReport("the worker lost its way");
    // The thread is joined at once, so the warning has been raised before the main thread settles
    // and lets the requests finish.
    std::thread([] { Fail("_WARNINTERNAL_tWorker.Run: the worker lost its way"); }).join();
    Settle();
    Advance(100);
    test::FinishRequests();
    std::vector<QUrlQuery> lMessages;
    // Other events may go to the same site, so only those named message_assert are kept. Exactly
    // one is expected, so a warning sent twice would fail as well.
    for (const auto& lRequest : lSite.Requests)
        if (const QUrlQuery lQuery(QUrl::fromEncoded(lRequest.Target)); lQuery.queryItemValue("en") == "message_assert")
            lMessages.push_back(lQuery);
    ASSERT_EQ(lMessages.size(), 1U);
    EXPECT_THAT(lMessages[0].queryItemValue("ep.message_text", QUrl::FullyDecoded).toStdString(),
                testing::HasSubstr("the worker lost its way"));
    // The 2 is the ordinal of interval identification. Only the start is compared, since more can
    // follow it, as in the preset's name in the log test below.
    EXPECT_THAT(lMessages[0].queryItemValue("ep.context_lesson", QUrl::FullyDecoded).toStdString(),
                testing::StartsWith("Ex2_CustmEx"));
}

/// A lesson of interval identification, started from home as the home screen starts it.
class KernelLesson : public testing::Test {
protected:
    // SetMode leaves the lesson paused under its introduction, so the state is set to active
    // before a test can answer. The ASSERT returns from this helper only: the calling test goes on
    // after a failure here.
    void BeginLesson()
    {
        fRig.ChooseLesson(excIntvalId);
        fRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
        ASSERT_EQ(fRig.Exercises().SelectedExID(), excIntvalId);
        // The introduction's Begin.
        fRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    }

    // The framework makes a new fixture for each test, so each one has its own start and shutdown.
    test::tKernelRig fRig;
};

TEST_F(KernelLesson, StartsPausedUnderItsIntroductionAndItsResultIsSavedOnceWithTheCountOfEachInterval)
{
    fRig.ChooseLesson(excIntvalId);
    fRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
    EXPECT_EQ(fRig.ScreensShown.back(), essShowWLessonIntro);
    EXPECT_EQ(fRig.Exercises().SelectedState(), tExerciseState::esSelectedPaused);
    ASSERT_NE(fRig.Kernel().CurrentLesson(), nullptr);
    // The kernel and the exercise must hold the same lesson object, not two equal ones.
    EXPECT_EQ(fRig.Selected().CurrentLesson(), fRig.Kernel().CurrentLesson());
    fRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);

    auto& lExercise = dynamic_cast<tExcQuestionList&>(fRig.Selected());
    int lAnswers = 0;
    // The lesson decides how many questions it has. The limit of 40 ends the loop if the last
    // question is never reached, and the ASSERT after it then reports that.
    while (!lExercise.Stats().IsLastQuestionAnswered() && lAnswers < 40) {
        // Answers 1, 5, 9 and so on, counted from 0, are wrong, so the result has both right and
        // wrong ones.
        fRig.AnswerQuestion(lAnswers % 4 != 1);
        ++lAnswers;
    }
    ASSERT_TRUE(lExercise.Stats().IsLastQuestionAnswered());
    // The next question button ends the lesson.
    fRig.Exercises().Action_CtrlBtnExecute(0);
    Settle();
    EXPECT_EQ(fRig.LessonFinishes, 1);
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 0) << "the exercise starts afresh";

    // The finish has already saved the result and cleared the statistics, so going home finds no
    // answers that could make a second one.
    fRig.Kernel().SetMode(0, true, true);
    const std::vector<tResultInfoPtr> lResults = StoredResults();
    ASSERT_EQ(lResults.size(), 1U) << "going home after the finish saves nothing more";
    const tResultInfo& lResult = *lResults.front();
    EXPECT_TRUE(lResult.IsCourseResult());
    EXPECT_EQ(lResult.QuestionsAnswered(), lAnswers);
    EXPECT_EQ(lResult.LessonTitle(), "L1.1");
    EXPECT_EQ(lResult.ModuleIndex(), 0);
    EXPECT_FALSE(lResult.GetOption(tResultOption::roDoUpload)) << "a local user";
    ASSERT_FALSE(lResult.QuestionItems().empty());
    int lTotal = 0;
    int lCorrect = 0;
    // Every answer must be counted under exactly one interval, so the totals of the items add up
    // to the number of answers given.
    for (const tQuestionItemRec& lItem : lResult.QuestionItems()) {
        EXPECT_GT(lItem.Total, 0) << "an interval never asked is left out";
        EXPECT_LE(lItem.Correct, lItem.Total);
        EXPECT_FALSE(lItem.Name.isEmpty());
        lTotal += lItem.Total;
        lCorrect += lItem.Correct;
    }
    EXPECT_EQ(lTotal, lAnswers);
    // The number of wrong answers is (n + 2) / 4 in whole numbers. For 10 answers these are
    // numbers 1, 5 and 9, and 12 / 4 gives 3; for 5 answers it is only number 1, and 7 / 4 gives
    // 1.
    EXPECT_EQ(lCorrect, lAnswers - (lAnswers + 2) / 4);
    EXPECT_EQ(fRig.Kernel().CurrentLesson(), nullptr);
    EXPECT_FALSE(fRig.Kernel().InCourseMode());
}

TEST_F(KernelLesson, GoingHomeMidLessonSavesTheAnswersGiven)
{
    BeginLesson();
    fRig.AnswerQuestion(true);
    // The lesson is not finished here, so it is the way home that has to save. A customised
    // exercise would need three answers for this.
    fRig.Kernel().SetMode(0, true, true);
    const std::vector<tResultInfoPtr> lResults = StoredResults();
    ASSERT_EQ(lResults.size(), 1U) << "one answer is enough in a lesson";
    EXPECT_EQ(lResults.front()->QuestionsAnswered(), 1);
    EXPECT_EQ(fRig.ScreensShown.back(), essHide);
}

TEST_F(KernelLesson, LogoutMidLessonSavesTheAnswersAndLeavesNoExerciseWithALesson)
{
    BeginLesson();
    fRig.AnswerQuestion(true);
    fRig.AnswerQuestion(false);
    // Taken before the logout, because LoginUser() is null afterwards and the file can then be
    // found only by this ID.
    const int lUserID = LoginUser()->UserID();
    fRig.Kernel().DoPerformLogout(false);
    EXPECT_EQ(LoginUser(), nullptr);
    EXPECT_EQ(fRig.Exercises().Selected(), nullptr);
    EXPECT_EQ(fRig.Kernel().CurrentLesson(), nullptr);
    // Checks every kind and not just the one that was selected, since a lesson or an answer left
    // in any of them would pass to the next user.
    for (const tExerciseID lKind : EnumRange(excChordId, cLastExerciseID)) {
        EXPECT_EQ(fRig.Exercises().Item(lKind)->CurrentLesson(), nullptr) << Ordinal(lKind);
        EXPECT_EQ(fRig.Exercises().Item(lKind)->Stats().QuestionsAnswered(), 0) << Ordinal(lKind);
    }
    tResultsLoginUser lFile(lUserID);
    lFile.LoadResults();
    ASSERT_EQ(lFile.Count(), 1);
    // Both answers count, the wrong one too.
    EXPECT_EQ(lFile[0]->QuestionsAnswered(), 2);

    // The next user starts clean at home, and the same lesson can be taken again.
    fRig.ScreensShown.clear();
    // The login alone doesn't bring the kernel to the new user; AfterLogin does that and shows
    // home. ScreensShown was cleared before, so it must hold that one entry.
    gLocalUsers->PerformLocalAutoLogin();
    fRig.Kernel().AfterLogin();
    EXPECT_THAT(fRig.ScreensShown, ElementsAre(essHide));
    BeginLesson();
    fRig.AnswerQuestion(true);
    fRig.Kernel().SetMode(0, true, true);
    // The same local user has logged in again, so the file holds the result saved by the logout
    // and the new one.
    EXPECT_EQ(StoredResults().size(), 2U);
}

TEST_F(KernelLesson, TheLogNamesTheLessonOrTheCustomisedPresetThatIsPractised)
{
    EXPECT_EQ(fRig.Kernel().GetLessonContext(), "") << "at home";
    BeginLesson();
    // The lesson is written counted from 1: module 0 and lesson 0 become 1.1. The leading 2 is the
    // kind's ordinal.
    EXPECT_EQ(fRig.Kernel().GetLessonContext(), "Ex2_Custm_1.1");
    fRig.Kernel().SetMode(0, true, true);

    tCustomExSetupPresets& lPresets = LoginUser()->CustomExPresets();
    const tExSetupPresetPtr lTriads = lPresets.NewPreset(excChordId);
    lTriads->SetTitle("Triads");
    // The preset has to be selected for its kind as well as made. Its title then ends the context,
    // where a lesson would have its numbers.
    lPresets.SetSelected(excChordId, lTriads);
    LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excChordId);
    fRig.Kernel().SetMode(Ordinal(excChordId), true, true);
    EXPECT_EQ(fRig.Kernel().GetLessonContext(), "Ex1_CustmEx_P_Triads");
}

TEST_F(KernelLesson, ACourseWithoutLessonsOfTheChosenKindMovesToTheFirstKindThatHasSome)
{
    const auto lCourse = std::make_shared<tCourse>();
    lCourse->Header().InitNewCourse("A. Teacher");
    lCourse->Header().SetOrganizeType(tCourseOrganizeType::ttOrganizeByExercise);
    // The course has scales and melody dictation but no intervals, while the mode set below asks
    // for intervals.
    test::AddModules(*lCourse, excScaleId, {1});
    test::AddModules(*lCourse, excMelodyDict, {1});
    tCourseMode& lMode = LoginUser()->CourseMode;
    lMode.SetUserAssignedCourse(test::SaveCourse(*lCourse), lCourse->Header().GetUniqueId());
    lMode.SetExSetupSourceCourse(tSetModuleAndLessonMode::smmSelect, excIntvalId, 0, 0, false);
    fRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
    // The kernel has to change the kind itself, and the lesson must belong to the new kind.
    // Otherwise the exercise would be given a setup made for another one.
    EXPECT_EQ(fRig.Exercises().SelectedExID(), excScaleId);
    ASSERT_NE(fRig.Kernel().CurrentLesson(), nullptr);
    EXPECT_EQ(fRig.Kernel().CurrentLesson()->GetExerciseID(), excScaleId);
    EXPECT_EQ(fRig.ScreensShown.back(), essShowWLessonIntro);
}

TEST_F(KernelLesson, TheNextLessonOfAnotherKindSelectsThatKindWithItsLessonAndItsResultIsThatLessons)
{
    // A mixed course whose second lesson is one of chords, as the lesson finish's Next takes it.
    const tCoursePtr lCourse = test::MakeCourse({1});
    // The chord lesson is put in the module list of the intervals. The next lesson therefore
    // follows from its place in the module, and the kind from the lesson itself.
    lCourse->GetModuleList(excIntvalId).Module(0)->AddLesson(test::MakeLesson(excChordId, "Chords"));
    tCourseMode& lMode = LoginUser()->CourseMode;
    lMode.SetUserAssignedCourse(test::SaveCourse(*lCourse), lCourse->Header().GetUniqueId());
    lMode.SetExSetupSourceCourse(tSetModuleAndLessonMode::smmSelect, excIntvalId, 0, 0, false);
    fRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
    fRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    // One answer is enough for the first lesson to have a result, which has to be saved when the
    // next lesson takes over.
    fRig.AnswerQuestion(true);

    // This moves only the selection stored in the course mode. The kernel and the exercise follow
    // when ApplySetupFromCourse is called, so the order of the two matters.
    ASSERT_TRUE(lMode.SafeIncrementSelectedLesson(*fRig.Kernel().ExerciseCourse()));
    fRig.Kernel().ApplySetupFromCourse(false);
    ASSERT_EQ(fRig.Exercises().SelectedExID(), excChordId);
    ASSERT_NE(fRig.Kernel().CurrentLesson(), nullptr);
    EXPECT_EQ(fRig.Kernel().CurrentLesson()->GetTitle(), "Chords");
    EXPECT_EQ(fRig.Selected().CurrentLesson(), fRig.Kernel().CurrentLesson());
    EXPECT_TRUE(fRig.Kernel().InCourseMode());
    EXPECT_TRUE(fRig.Kernel().ExerciseCourseIsValid());

    fRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    fRig.AnswerQuestion(true);
    fRig.Kernel().SetMode(0, true, true);
    std::vector<QString> lLessons;
    for (const tResultInfoPtr& lResult : StoredResults()) {
        EXPECT_TRUE(lResult->IsCourseResult());
        lLessons.push_back(lResult->LessonTitle());
    }
    // Each result must have the title of the lesson it was earned in, although the selection had
    // moved on before the end. The order in the file is left open.
    EXPECT_THAT(lLessons, testing::UnorderedElementsAre("L1.1", "Chords"));
}

TEST_F(KernelLesson, ACustomisedExerciseNeedsThreeAnswersForAResult)
{
    LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excIntvalId);
    fRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
    EXPECT_EQ(fRig.ScreensShown.back(), essShowWExerciseSetup);
    fRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    // Two answers leave no result and three do, which places the limit exactly at three. In a
    // lesson one answer is enough.
    fRig.AnswerQuestion(true);
    fRig.AnswerQuestion(true);
    fRig.Kernel().SetMode(0, true, true);
    EXPECT_TRUE(StoredResults().empty()) << "two answers are not enough";

    fRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
    fRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    for (int lAnswer = 0; lAnswer < 3; ++lAnswer)
        fRig.AnswerQuestion(true);
    fRig.Kernel().SetMode(0, true, true);
    const std::vector<tResultInfoPtr> lResults = StoredResults();
    ASSERT_EQ(lResults.size(), 1U);
    // The exercise is the same kind as in the lessons above, so only the customised source makes
    // this a result without a course.
    EXPECT_FALSE(lResults.front()->IsCourseResult());
}

TEST_F(KernelLesson, ACustomisedExerciseChosenWhileAnotherIsSelectedGetsItsOwnSetup)
{
    // The home screen can begin a kind while the one before is still selected; that one asks at once.
    LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excRhythmRead);
    fRig.Kernel().SetMode(Ordinal(excRhythmRead), true, true);
    LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excMelodyRead);
    // There is no way home between the two calls, so the kernel leaves one kind and enters the
    // other in a single step. The course mode already names the new kind at that moment.
    fRig.Kernel().SetMode(Ordinal(excMelodyRead), true, true);
    EXPECT_EQ(fRig.Exercises().SelectedExID(), excMelodyRead);
    EXPECT_EQ(fRig.ScreensShown.back(), essShowWExerciseSetup);
}

TEST_F(KernelLesson, AnExerciseWithoutALessonDoesNotTurnTheLessonsAfterItIntoCustomisedResults)
{
    BeginLesson();
    fRig.AnswerQuestion(true);
    // An exercise before it in the order of kinds has answers of its own and no lesson.
    tExcBase& lOther = *fRig.Exercises().Item(excChordId);
    // The statistics are filled by hand, because this exercise isn't the selected one and can't be
    // answered through the rig. Three answers are just enough for a customised result.
    tExerciseStatistics& lStats = lOther.Stats();
    lStats.SetLessonValues(5, 0, 90, 50, {});
    lStats.TimeStart();
    for (int lAnswer = 0; lAnswer < 3; ++lAnswer) {
        lStats.QuestionIsNowAsked(false);
        lStats.QuestionIsNowAnswered(0, 0, 100);
    }
    ExpectReport("IsCourse but CurrentLesson not assigned");
    test::AllowReports("SharedRessource not assigned");
    // The kind without a lesson is saved first on purpose. If its missing lesson changed how the
    // following kinds are saved, the interval lesson's result would lose its course.
    fRig.Kernel().SaveResults({excChordId, excIntvalId}, true);
    const std::vector<tResultInfoPtr> lResults = StoredResults();
    ASSERT_EQ(lResults.size(), 2U);
    EXPECT_FALSE(lResults[0]->IsCourseResult());
    EXPECT_TRUE(lResults[1]->IsCourseResult()) << "the lesson's result keeps its course";
}

TEST(KernelSettings, SoundsTuningsOptionsZoomAndTodaysTimeSurviveARestartAndAreNotCountedTwice)
{
    test::tKernelRig lRig;
    gProfiles->Piano().SetInstrument(24);
    gProfiles->Metronome().SetInstrument(115);
    tProfileStringCustom& lCustom = gProfiles->Custom();
    lCustom.SetNumberOfStrings(4);
    // With four strings the indexes run from 0 to 3, so the first and the last string are tested.
    lCustom.SetStringTuning(0, 43);
    lCustom.SetStringTuning(3, 64);
    gSettings->SetControlledSettingBool(lsTempo, excMelodyDict, false);
    LoginUser()->Preferences.SetStaffZoom(tStaffZoomIndex::zixOneSingleLine, 140);
    // Twelve minutes of exercise today.
    tExerciseStatistics& lStats = lRig.Exercises().Item(excChordId)->Stats();
    lStats.TimeStart();
    // Advance counts in milliseconds: 12 * 60 * 1000 is 720000, or twelve minutes.
    Advance(12 * 60 * 1000);
    lStats.TimeStop();
    const tDateTime lToday = lRig.Kernel().CalculateTotalDuration();
    // The duration is a part of a day. Twelve minutes are 12 / 1440, about 0.00833, and
    // multiplying by 24 * 60 turns them back into minutes. The tolerance of 0.01 minutes is 0.6
    // seconds.
    EXPECT_NEAR(lToday * 24 * 60, 12, 0.01);
    // Within one run, logging out and in again takes the time over from the file instead of adding it again.
    lRig.Kernel().DoPerformLogout(false);
    gLocalUsers->PerformLocalAutoLogin();
    lRig.Kernel().AfterLogin();
    // If the time in the file were added to the time still in memory, this would be 24 minutes.
    // The tolerance of 1e-6 days is less than a tenth of a second.
    EXPECT_NEAR(lRig.Kernel().CalculateTotalDuration(), lToday, 1e-6);

    lRig.Restart();
    // The values are fetched through gProfiles again, since the reference lCustom was taken before
    // the restart.
    EXPECT_EQ(gProfiles->Piano().Instrument(), 24);
    EXPECT_EQ(gProfiles->Metronome().Instrument(), 115);
    EXPECT_EQ(gProfiles->Chords().Instrument(), 0) << "the chords are rebuilt from the piano";
    EXPECT_EQ(gProfiles->Custom().NumberOfStrings(), 4);
    EXPECT_EQ(gProfiles->Custom().GetStringTuning(0), 43);
    EXPECT_EQ(gProfiles->Custom().GetStringTuning(3), 64);
    EXPECT_EQ(gSettings->GetControlledSettingBool(lsTempo, excMelodyDict), false);
    EXPECT_EQ(LoginUser()->Preferences.GetStaffZoom(tStaffZoomIndex::zixOneSingleLine), 140);
    EXPECT_NEAR(lRig.Kernel().CalculateTotalDuration(), lToday, 1e-6);
    // The restart made a new screen whose counters began at 0, so these updates belong to the
    // second start.
    EXPECT_GE(lRig.Screen->SettingsUpdates, 1);
    EXPECT_GE(lRig.Screen->ProfileUpdates, 1);
}

TEST(KernelSettings, AnOlderToneLibraryThatWasRenumberedOnlyWarnsAndTheDevicesProfilesAndHomeStillFollow)
{
    test::tKernelRig lRig;
    gProfiles->Piano().SetInstrument(24);
    // The user logs out first, so that the file written below is the one that the next login
    // reads. The logout also saves the piano's instrument 24.
    lRig.Kernel().DoPerformLogout(false);
    // Older libraries numbered the user's own chords right after the built-in ones.
    tToneLibrary lOld;
    lOld.GetToneDefinitionList(tToneDefinitionType::tdtChord)
        ->SetCustomChord(40, test::Definition("Quartal", {60, 65, 70}));
    {
        // Without the signature of the current format.
        QFile lFile(gPath.GetChordFile());
        ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
        lOld.SaveToStream(lFile);
    }
    // Set while nobody is logged in. The login has to bring back 24, so a login that broke off at
    // the warning would leave the 0 visible.
    gProfiles->Piano().SetInstrument(0);
    lRig.ScreensShown.clear();

    ExpectReport("Remapping not implemented");
    gLocalUsers->PerformLocalAutoLogin();
    lRig.Kernel().AfterLogin();
    // A map exists only if chords were renumbered, so this proves that the test really took the
    // path with the warning.
    ASSERT_NE(gToneLibrary->UpgradedIdMap(), nullptr);
    EXPECT_EQ(gProfiles->Piano().Instrument(), 24) << "the profiles follow the settings";
    EXPECT_THAT(lRig.ScreensShown, ElementsAre(essHide)) << "home is shown";
}

TEST(KernelSettings, ARefreshOrARefusedLoginOfTheLoggedInUserKeepsTheOptionsChangedSinceTheLogin)
{
    test::tKernelRig lRig;
    gSettings->SetControlledSettingBool(lsTempo, excMelodyDict, false);
    // A refresh concerns the user who is already logged in. Loading the settings again would undo
    // the change made just before.
    lRig.Kernel().OnCloudLoginComplete(tLoginUserSyncType::lstRefresh, true);
    EXPECT_EQ(gSettings->GetControlledSettingBool(lsTempo, excMelodyDict), false);
    // The option is turned the other way before the refused login, so the second check can't pass
    // on the value left by the first.
    gSettings->SetControlledSettingBool(lsTempo, excMelodyDict, true);
    lRig.Kernel().OnCloudLoginComplete(tLoginUserSyncType::lstLoginManual, false);
    EXPECT_EQ(gSettings->GetControlledSettingBool(lsTempo, excMelodyDict), true);
}

/// An exercise that is answered on the MIDI keyboard "Keyboard" of the fake devices.
class KernelMidi : public testing::Test {
protected:
    // The fixture's rig has already started the program and logged the local user in when this
    // runs, so the course mode can be set directly.
    void SetUp() override
    {
        LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excIntvalId);
        fRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
        fRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
        Settle();
    }

    void Play(const QByteArray& aHex)
    {
        // The text holds the bytes of one MIDI message in hexadecimal. Settle then lets the
        // message travel from the device to the exercise before the test looks.
        fRig.Devices.Midi.Play("Keyboard", aHex);
        Settle();
    }

    // The cast to a reference throws if the selected exercise doesn't take tones, so a wrong setup
    // ends the test and doesn't give a null pointer.
    tVoiceEdit& Answer() { return *dynamic_cast<tExcTonesId&>(fRig.Selected()).EditVoice(); }

    test::tKernelRig fRig;
};

TEST_F(KernelMidi, ANoteReachesTheAnswerTransposedByThePrimaryProfile)
{
    gProfiles->SetSoundTransposition(-2);
    fRig.Kernel().SetMidiInEnabled(true);
    dynamic_cast<tExcTonesId&>(fRig.Selected()).NewQuestion();
    // Twenty simulated seconds for the question to be played before the key is pressed.
    Advance(20000);
    Settle();
    const int lSounding = 60;
    const int lWritten = gProfiles->Primary().SoundToNotation(lSounding);
    // Without this, a profile that doesn't transpose would let the test pass although nothing was
    // converted.
    ASSERT_NE(lWritten, lSounding);
    // Note on for key 0x3C, which is 60, followed by its note off. The answer must hold the
    // written tone and not the 60.
    Play("90 3C 40");
    Play("80 3C 00");
    ASSERT_GE(Answer().Count(), 1);
    EXPECT_EQ(Answer()[0].Tone(), lWritten);
}

TEST_F(KernelMidi, OneMappedPedalRunsItsButtonOnPressOnlyAlsoWithoutMidiAnswering)
{
    tMidiInRemoteMessage lPedal;
    lPedal.SetEnabled(true);
    // The messages below come on the channel with the number 3 in their status byte, so the
    // mapping must take any channel.
    lPedal.SetAnyChannel(true);
    lPedal.SetMessageType(tMidiInMessageType::mitController);
    lPedal.SetNumber(64);
    gSettings->D.Midi.MidiInRemoteMessages[tMidiInRemoteMessageType::mrtNewQuestion] = lPedal;
    // Called after the mapping is set, because the call decides whether the input is still needed.
    // Answering by MIDI is off, and the mapped pedal alone keeps it open.
    fRig.Kernel().SetMidiInEnabled(false);
    EXPECT_EQ(gMidiInIndex, Ordinal(excIntvalId)) << "the pedal keeps the input open";

    fRig.Screen->ButtonsRun.clear();
    // Controller 0x40 is 64, the mapped number. The value 7F is the pedal pressed and 00 the pedal
    // released.
    Play("B3 40 7F");
    Play("B3 40 00");
    EXPECT_THAT(fRig.Screen->ButtonsRun, ElementsAre(0)) << "the release does nothing";
    // The button went from the control bar's event through the screen to the exercise list, so the
    // press also asked a question.
    EXPECT_EQ(fRig.Selected().Stats().QuestionsAsked(), 1);

    fRig.Screen->ControlBar().GetButtonAction(0)->setEnabled(false);
    Play("B3 40 7F");
    // The list still has only the entry from the first press, as it wasn't cleared in between.
    EXPECT_THAT(fRig.Screen->ButtonsRun, ElementsAre(0)) << "a disabled button stays still";

    // A default mapping is not enabled. With no pedal and no answering left, the second call
    // closes the input.
    gSettings->D.Midi.MidiInRemoteMessages[tMidiInRemoteMessageType::mrtNewQuestion] = {};
    fRig.Kernel().SetMidiInEnabled(false);
    EXPECT_EQ(gMidiInIndex, cMidiInNone);
}

TEST(KernelDevices, MidiPortsListedOnlyAfterTheStartTakeTheChosenRolesAndAnswer)
{
    test::tKernelRig lRig;
    gClientSettings->MidiOutPitchDeviceName = "Synth";
    gClientSettings->MidiInDeviceName = "Keyboard";
    // The names are set in the first run and the ports removed between the runs, so the second
    // start knows the wanted devices but finds none.
    lRig.Stop();
    // The system lists its ports in the background, so the program starts before it knows of any.
    lRig.Devices.Midi.SetOutputs({});
    lRig.Devices.Midi.SetInputs({});
    lRig.Start();
    ASSERT_NE(LoginUser(), nullptr);
    // Until the chosen port turns up, the sound font takes its place.
    EXPECT_TRUE(gMidi->Output().PitchDevice()->IsSoundFont());
    LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excIntvalId);
    lRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
    lRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    lRig.Kernel().SetMidiInEnabled(true);
    Settle();

    // Nothing but the new lists tells the program of the ports. It must take both chosen devices
    // by itself, in the middle of an exercise.
    lRig.Devices.Midi.SetOutputs({"Synth"});
    lRig.Devices.Midi.SetInputs({"Keyboard"});
    Settle();
    EXPECT_EQ(gMidi->Output().PitchDevice()->DeviceName(), "Synth");
    ASSERT_NE(gMidi->Input().SelectedDevice(), nullptr);
    EXPECT_EQ(gMidi->Input().SelectedDevice()->DeviceName(), "Keyboard");

    auto& lExercise = dynamic_cast<tExcTonesId&>(lRig.Selected());
    lExercise.NewQuestion();
    Advance(20000);
    Settle();
    // The question has to be sent to the port that came late, so the change of device reaches the
    // sound and not only the name.
    EXPECT_THAT(lRig.Devices.Midi.TakeSent(),
                testing::Contains(testing::Field(&test::tSentMidi::Port, QString("Synth"))));
    lRig.Devices.Midi.Play("Keyboard", "90 3C 40");
    lRig.Devices.Midi.Play("Keyboard", "80 3C 00");
    Settle();
    EXPECT_GE(lExercise.EditVoice()->Count(), 1) << "the keyboard answers";
    // Playing through the sound font for a while must not replace the user's choice in the
    // settings.
    EXPECT_EQ(gClientSettings->MidiOutPitchDeviceName, "Synth");
}

TEST(KernelRemote, AMessageMatchesTheFirstEnabledMappingOfItsKindAndNumberOnItsChannelOrAny)
{
    test::tKernelRig lRig;
    const auto lMapping = [](tMidiInMessageType aType, int aNumber, int aChannel, bool aAny) {
        tMidiInRemoteMessage lMessage;
        lMessage.SetEnabled(true);
        lMessage.SetMessageType(aType);
        lMessage.SetNumber(aNumber);
        lMessage.SetChannel(aChannel);
        lMessage.SetAnyChannel(aAny);
        return lMessage;
    };
    auto& lMappings = gSettings->D.Midi.MidiInRemoteMessages;
    // Two mappings share note 60, one for channel 3 and one for any channel, so a message on
    // channel 3 fits both and the order decides.
    lMappings[tMidiInRemoteMessageType::mrtStop] = lMapping(tMidiInMessageType::mitTone, 60, 3, false);
    lMappings[tMidiInRemoteMessageType::mrtUndo] = lMapping(tMidiInMessageType::mitTone, 60, 0, true);
    lMappings[tMidiInRemoteMessageType::mrtInsertTone] = lMapping(tMidiInMessageType::mitProgramChange, 5, 0, true);
    struct tCase {
        const char* Hex;
        bool Matches;
        tMidiInRemoteMessageType Type;
    };
    const tCase cCases[] = {
        {"93 3C 40", true, tMidiInRemoteMessageType::mrtStop}, // its own channel, and the lower slot wins
        {"95 3C 40", true, tMidiInRemoteMessageType::mrtUndo}, // another channel: only the mapping for any
        {"85 3C 00", true, tMidiInRemoteMessageType::mrtUndo}, // the release matches too
        {"95 3D 40", false, {}},                               // another note
        {"B5 3C 7F", false, {}},                               // a controller of that number
        {"C2 05", true, tMidiInRemoteMessageType::mrtInsertTone},
    };
    for (const tCase& lCase : cCases) {
        const QByteArray lBytes = QByteArray::fromHex(QByteArray(lCase.Hex).replace(' ', ""));
        std::uint32_t lWord = 0;
        // The first byte goes into the lowest eight bits. The bytes 93 3C 40 become 0x403C93, and
        // the two bytes C2 05 become 0x05C2 with the rest zero.
        for (int lIndex = 0; lIndex < lBytes.size(); ++lIndex)
            lWord |= std::uint32_t(std::uint8_t(lBytes[lIndex])) << (8 * lIndex);
        tMidiInRemoteMessageType lType{};
        tMidiInRemoteMessage lConverted;
        EXPECT_EQ(lRig.Kernel().GetMidiInRemoteMessage(tMidiData(lWord), false, lType, lConverted), lCase.Matches)
            << lCase.Hex;
        // The type has a meaning only after a match, so it isn't checked for the others.
        if (lCase.Matches) {
            EXPECT_EQ(lType, lCase.Type) << lCase.Hex;
        }
    }
}

TEST(KernelDevices, WithoutAnExerciseTheWizardIsForPitchAndADeviceChangeBeforeLoginLeavesTheClapPadAlone)
{
    // An optional tells a callback that didn't run from one that ran with false. It is declared
    // before the rig, because the callback refers to it.
    std::optional<bool> lPercussive;
    test::tKernelRig lRig;
    lRig.Kernel().OnShowMicWizard = [&](bool aPercussive, bool, tMicWizardConfigMode) { lPercussive = aPercussive; };
    EXPECT_TRUE(lRig.Kernel().CheckShowMicWizard());
    EXPECT_EQ(lPercussive, false);

    lRig.Kernel().DoPerformLogout(false);
    gClientSettings->SetLatencyCompensate(tLatencyCompensateType::lctBuiltin, 123);
    // Nobody is logged in at this point. The latency of the built-in output must still be taken
    // over, but the screen's clap pad isn't updated.
    lRig.Kernel().DoAudioOutputDevicesChanged();
    EXPECT_EQ(lRig.Kernel().GetLatencyCompensate(), 123);
    EXPECT_EQ(lRig.Screen->ClapUpdates, 0);
}

/// The microphone of the fake devices records for the selected exercise, as its setting is forced on.
tExcBase& Record(test::tKernelRig& aRig, tExerciseID aKind, std::vector<bool>& aAllowed)
{
    // The callback keeps a reference to the caller's vector, so the vector must be declared before
    // the rig and outlive it.
    aRig.Kernel().OnAllowMicWizardChange = [&aAllowed](bool aAllow) { aAllowed.push_back(aAllow); };
    // Goes home first, so a second call in the same test starts the new kind from there and not
    // from the exercise before.
    aRig.Kernel().SetMode(0, true, true);
    LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, aKind);
    aRig.Kernel().SetMode(Ordinal(aKind), true, true);
    aRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    aRig.Selected().ControlSettings().SetTempChecked(lsWave, 2);
    // Comes last, as the recording is for the selected exercise, which has to be active with its
    // setting on by now.
    aRig.Kernel().SetWaveRecording(true, true);
    return aRig.Selected();
}

TEST(KernelDevices, AMicrophoneClapReachesTheClapManagerOfRhythmReadingOnlyAndTheMeter)
{
    std::vector<bool> lAllowed;
    test::tKernelRig lRig;
    Record(lRig, excRhythmRead, lAllowed);
    ASSERT_TRUE(gAudioInput->IsRecording());
    EXPECT_EQ(gAudioInputExerciseIndex, Ordinal(excRhythmRead));
    EXPECT_THAT(lAllowed, ElementsAre(true));
    EXPECT_TRUE(lRig.Screen->CtrlMicrophone().ClapInputMode());
    EXPECT_TRUE(lRig.Screen->CtrlMicrophone().MicrophoneLocked());
    // The rig owns the managers until it stops, so this pointer can still be used below, after
    // another exercise has been selected.
    auto* lManager = dynamic_cast<tMngrClap*>(lRig.Manager());
    ASSERT_NE(lManager, nullptr);
    lRig.Kernel().WaveRhythmCallBack(gMidiPlayer->RelativeTimeStamp(0));
    EXPECT_TRUE(lManager->ClapIsDown());
    // Releases the clap, so that the last check of the test can't find it still down from here.
    lManager->ClapUp();

    // Recording that runs already stays on; off is off.
    lRig.Kernel().SetWaveRecording(true, false);
    EXPECT_TRUE(gAudioInput->IsRecording());
    lRig.Kernel().SetWaveRecording(false, false);
    EXPECT_FALSE(gAudioInput->IsRecording());
    EXPECT_EQ(gAudioInputExerciseIndex, 0);

    // Melody reading owns the microphone for pitch: a clap goes nowhere.
    Record(lRig, excMelodyRead, lAllowed);
    EXPECT_EQ(gAudioInputExerciseIndex, Ordinal(excMelodyRead));
    EXPECT_FALSE(lRig.Screen->CtrlMicrophone().ClapInputMode());
    lRig.Kernel().WaveRhythmCallBack(gMidiPlayer->RelativeTimeStamp(0));
    // The clap manager still exists but belongs to an exercise that isn't selected any more, so it
    // must not hear the clap.
    EXPECT_FALSE(lManager->ClapIsDown());
}

TEST(KernelDevices, PausingTheExerciseStopsTheRecordingAndClosingWhileRecordingEndsCleanly)
{
    std::vector<bool> lAllowed;
    test::tKernelRig lRig;
    Record(lRig, excMelodyRead, lAllowed);
    ASSERT_TRUE(gAudioInput->IsRecording());
    // Pausing alone has to end the recording; the test doesn't switch it off itself.
    lRig.Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    Settle();
    EXPECT_FALSE(gAudioInput->IsRecording());
    EXPECT_EQ(gAudioInputExerciseIndex, 0);

    lRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
    lRig.Kernel().SetWaveRecording(true, true);
    ASSERT_TRUE(gAudioInput->IsRecording());
    // There is no Settle between this block and the Stop, so the shutdown can meet sound that
    // hasn't been analysed yet.
    lRig.Devices.Audio.Feed(test::tTone{.Hertz = 440}.Samples(cAudioBlockSize));
    // Stopping here makes the end of the program part of the test. The rig's destructor then finds
    // no kernel and does nothing more.
    lRig.Stop();
    Settle();
    EXPECT_EQ(gVelKernel, nullptr);
}

TEST(KernelDevices, ASungToneReachesTheAnswerOfIntervalSingingAsTheMainThreadAnalysesTheRecordedBlocks)
{
    std::vector<bool> lAllowed;
    test::tKernelRig lRig;
    auto& lExercise = dynamic_cast<tExcTonesId&>(Record(lRig, excIntvalSing, lAllowed));
    ASSERT_TRUE(gAudioInput->IsRecording());
    lExercise.NewQuestion();
    // The question must have been played before the singing starts; the loop gives up after one
    // simulated minute.
    for (int lStep = 0; lStep < 600 && gMidiPlayer->IsPlaying(); ++lStep)
        Advance(100);
    Settle();
    // The answer may already hold tones after the question, so the test looks for growth and not
    // for a fixed number.
    const int lCountBefore = lExercise.EditVoice()->Count();
    const test::tTone lSung{.Hertz = 440, .Timbre = test::Vowel(440)};
    // The tone is sung in 100 blocks with 46 ms between them, about 4.6 seconds. Settling after
    // each block lets the main thread analyse it before the next arrives.
    for (int lBlock = 0; lBlock < 100; ++lBlock) {
        Advance(46);
        lRig.Devices.Audio.Feed(lSung.Samples(cAudioBlockSize));
        Settle();
    }
    ASSERT_GT(lExercise.EditVoice()->Count(), lCountBefore);
    // 440 Hz is the note 69, and 69 % 12 is 9. Only the name of the note is compared, so the same
    // note an octave lower, 57, would pass too.
    EXPECT_EQ((*lExercise.EditVoice())[lExercise.EditVoice()->Count() - 1].Tone() % 12, 69 % 12);
}

TEST(KernelDevices, BluetoothHeadphonesDuringAClapExerciseTakeTheirLatencyAndWarnOncePausingUntilTheWarningCloses)
{
    std::vector<bool> lAllowed;
    test::tKernelRig lRig;
    // The two latencies differ, so the value read back shows which kind of output the kernel has
    // recognised.
    gClientSettings->SetLatencyCompensate(tLatencyCompensateType::lctBuiltin, 40);
    gClientSettings->SetLatencyCompensate(tLatencyCompensateType::lctBluetooth, 220);
    Record(lRig, excRhythmRead, lAllowed);
    lRig.Kernel().SetWaveRecording(false, false);
    test::User().TakeMessages();

    lRig.Devices.Audio.SetOutputs({"Bluetooth Headphones"});
    EXPECT_EQ(lRig.Kernel().GetLatencyCompensate(), 220);
    // Checked before Settle: the exercise pauses as soon as the device changes, while the warning
    // is shown and closed during Settle.
    EXPECT_EQ(lRig.Exercises().SelectedState(), tExerciseState::esSelectedPaused);
    Settle();
    const QStringList lShown = test::User().TakeMessages();
    ASSERT_EQ(lShown.size(), 1);
    EXPECT_TRUE(lShown[0].contains(gProgStr[text::BluetoothDelay]));
    EXPECT_EQ(lRig.Exercises().SelectedState(), tExerciseState::esSelectedActive) << "closing it resumes";

    lRig.Devices.Audio.SetOutputs({"Speakers"});
    EXPECT_EQ(lRig.Kernel().GetLatencyCompensate(), 40);
    // Another Bluetooth device after a change back to speakers. The warning has been given in this
    // run, so it isn't repeated and the exercise isn't paused.
    lRig.Devices.Audio.SetOutputs({"Bluetooth Speaker"});
    Settle();
    EXPECT_TRUE(test::User().TakeMessages().isEmpty()) << "once a run";
    EXPECT_EQ(lRig.Exercises().SelectedState(), tExerciseState::esSelectedActive);
}

TEST(KernelDevices, APlayerBeatOfAnExerciseNoLongerSelectedReachesNone)
{
    test::tKernelRig lRig;
    LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excIntvalId);
    lRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
    ExpectReport("lCallingID:4 <> VelKernel.Exercises.SelectedIndex:2");
    // The beat carries the calling ID 4, while interval identification, number 2, is selected. The
    // kernel compares the two and reports the difference.
    lRig.Kernel().MidiPlayerCallback(PackCallbackData({.CallingID = 4, .BarNum = 1, .CurrentBeat = 1}), 0);
}

TEST(KernelOnline, TheSoundBankOfferCountsWholeMegabytesAndWhatAPartialDownloadLeaves)
{
    constexpr std::int64_t cMegabyte = 1048576;
    // The size is 150.5 MB, and the question must say 150, so the half is dropped and not rounded
    // up.
    tDownloadFileInfo lFile{
        .Id = "bank", .Size = 150 * cMegabyte + cMegabyte / 2, .Url = "https://example.org/Bank.zip"};
    EXPECT_EQ(tVelKernel::SoundBankQuestion(lFile), "Download 150 MB sound bank?");

    lFile.DownloadState = tDownloadState::dlsInProgress;
    // The folder has to exist first, because opening a file for writing doesn't create it.
    QDir().mkpath(QFileInfo(lFile.GetLocalFilepath()).absolutePath());
    QFile lPartial(lFile.GetLocalFilepath());
    // 50 MB and 7 bytes are there, which leaves 7 bytes less than 100.5 MB. Again only whole
    // megabytes are shown, so the text says 100.
    ASSERT_TRUE(lPartial.open(QIODevice::WriteOnly) && lPartial.resize(50 * cMegabyte + 7));
    lPartial.close();
    EXPECT_EQ(tVelKernel::SoundBankQuestion(lFile), "Resume downloading soundbank? (100 MB of 150 MB remaining)");
}

/// A network whose reachability the test switches.
class tSwitchedNetwork final : public iConnectivity {
public:
    // Hands the address of its own flag to the test. The pointer is good only as long as this
    // object lives, and a newer network replaces it.
    explicit tSwitchedNetwork(bool*& aSwitch) { aSwitch = &fConnected; }
    bool IsConnectedToInternet() const override { return fConnected; }

private:
    bool fConnected = true;
};

TEST(KernelOnline, ACloudUserWhoseNetworkReturnsMidExerciseGoesOnlineOnlyAfterReturningHome)
{
    test::tService lService;
    bool* lConnected = nullptr;
    std::vector<tSwitchedNetwork*> lNetworks;
    // Set before the rig, so that the login of a cloud user gets its watcher from here. The kernel
    // side owns the networks; the list keeps plain pointers, and its last entry is the newest.
    gMakeConnectivity = [&] {
        auto lNetwork = std::make_unique<tSwitchedNetwork>(lConnected);
        lNetworks.push_back(lNetwork.get());
        return std::unique_ptr<iConnectivity>(std::move(lNetwork));
    };
    {
        test::tKernelRig lRig;
        gCloudSync->SyncLoginUser(
            tLoginUserSyncData::CreateManualLogin("school", "anna", lService.Password("school", "anna")), true, false,
            "test");
        test::RunUntil([] { return LoginUser() && LoginUser()->IsCloudUser() && !gCloudSync->IsLoginInProgress(); });
        test::FinishRequests();
        ASSERT_TRUE(lRig.Kernel().IsUserOnline());
        ASSERT_NE(lConnected, nullptr) << "a cloud user gets a watcher";

        LoginUser()->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmSelect, excIntvalId);
        lRig.Kernel().SetMode(Ordinal(excIntvalId), true, true);
        lRig.Exercises().SetSelectedState(tExerciseState::esSelectedActive);
        *lConnected = false;
        // The flag is changed before the event is fired, so a kernel that asks the network during
        // the event gets the same answer.
        Fire(lNetworks.back()->OnConnectivityChange, false);
        EXPECT_FALSE(lRig.Kernel().IsUserOnline());
        *lConnected = true;
        Fire(lNetworks.back()->OnConnectivityChange, true);
        Settle();
        EXPECT_FALSE(gCloudSync->IsLoginInProgress()) << "the exercise goes on";
        // The return of the network is remembered and not acted on, since a login now would
        // disturb the exercise.
        EXPECT_TRUE(lRig.Kernel().ConnectivityGoOnlinePending());
        EXPECT_EQ(lRig.Exercises().SelectedState(), tExerciseState::esSelectedActive);

        // Going home uses up the remembered return. The login begins within this call, so the
        // check needs no waiting before it.
        lRig.Kernel().SetMode(0, true, true);
        EXPECT_TRUE(gCloudSync->IsLoginInProgress()) << "going home logs in again";
        test::RunUntil([] { return !gCloudSync->IsLoginInProgress(); });
        test::FinishRequests();
        EXPECT_TRUE(lRig.Kernel().IsUserOnline());
    }
    // The replaced function refers to variables of this test, so it has to be exchanged before
    // they disappear.
    gMakeConnectivity = CreateSystemConnectivity;
}

} // namespace
} // namespace velkora

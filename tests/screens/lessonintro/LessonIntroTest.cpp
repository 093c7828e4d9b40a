/*
 * Runs the lesson introduction inside the real main window and judges it by its widgets, its view
 * model, the exercise list's state and the MIDI player. The fixture brings up the kernel and
 * screens; a test then chooses a course, makes sure the kernel's mode is set, and calls Show to
 * create the frame and end its slide-in. One ChooseCourse overload leaves SetMode to the test, the
 * other calls it itself. The kernel, the logged-in user's CourseMode and the player are globals,
 * so a choice made in one place is seen everywhere, and the destructor has to take the program
 * down in order.
 */
#include "screens/lessonintro/LessonIntroFrame.h"

#include "controls/lists/ListBox.h"
#include "courses/model/Course.h"
#include "courses/model/CourseAssets.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "dialogs/HtmlPanel.h"
#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/ManagerFactory.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/tones/InstToneLadder.h"
#include "kernel/Kernel.h"
#include "kernel/Startup.h"
#include "score/lists/VoiceListQuestion.h"
#include "screens/Startup.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"
#include "setup/model/ScoreLibExSetup.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Rig.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/controls/ControlsTest.h"
#include "support/courses/Courses.h"
#include "support/score/VoiceText.h"
#include "support/sound/SoundRig.h"
#include "users/people/LocalUsers.h"

#include <QApplication>
#include <QBuffer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

/// The program as it starts, with its main window, and a course of the user's own chosen.
class LessonIntro : public test::tControlsTest {
protected:
    // Startup order matters: the kernel is prepared before the screens, the screens before the
    // window, and the handlers are set before ProjectFileAfterCreate completes the start.
    LessonIntro()
    {
        ClearTerminateRequest();
        ProjectfileBeforeCreate();
        StartScreens();
        fWindow = std::make_unique<tMainForm>();
        fWindow->resize(972, 643);
        test::ShowActive(*fWindow);
        // Empty handlers take the place of the exercise and finish screens, so a test recognises a
        // started lesson mainly by SelectedState becoming esSelectedActive.
        gVelKernel->OnShowExerciseScreen = [](tExerciseScreenState) {};
        gVelKernel->OnPrepareExerciseScreen = [] {};
        gVelKernel->OnShowLessonFinish = [](const tExerciseStatistics&) {};
        gVelKernel->SetOnCtrlSettingsVisibleChanged([] {});
        // What the exercise screen does.
        gVelKernel->Exercises().ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) {
            // The map lookup adds an empty entry on the first request, which is then filled once,
            // so exercises that want the same ID share one manager. For mIdNotSet the entry stays
            // null and the exercise is given a null manager.
            auto& lManager = fManagers[aExercise.WantedManager()];
            if (!lManager && aExercise.WantedManager() != tManagerID::mIdNotSet)
                lManager = CreateManager(aExercise.WantedManager());
            aExercise.SetInstrumentManager(lManager.get());
        };
        gVelKernel->Exercises().ExSharedRes().OnQuestionAndScoreChanged = [] {};
        ProjectFileAfterCreate();
        // The start seeds the questions by chance; a test asks the same ones on every run.
        test::ReseedRandom();
        // Lets what the start has queued run out, so that a test begins with a window at rest.
        test::Settle();
    }

    // Takes down in stages: logout while window and managers still exist, then the window, then
    // the managers, and the screens last.
    ~LessonIntro() override
    {
        gVelKernel->DoPerformLogout(true);
        ProjectfileBeforeClose();
        fWindow.reset();
        // Exercises hold raw pointers to managers that fManagers owns, so each one is detached
        // before the map is cleared. Otherwise they would keep dangling pointers through the rest
        // of the shutdown. GetItem can give null for an index, hence the check.
        for (int lIndex = 0; lIndex < tExerciseList::cEntryCount; ++lIndex)
            if (tExcBase* lExercise = gVelKernel->Exercises().GetItem(lIndex))
                lExercise->SetInstrumentManager(nullptr);
        fManagers.clear();
        test::Settle();
        ProjectfileAfterRun();
        StopScreens();
    }

    /// Modules of two lessons and one; the last lesson of each only instructs.
    void ChooseCourse(tExerciseID aKind)
    {
        // With {2, 1} the lessons are {0,0}, which is an ordinary one, and {0,1} and {1,0}, which
        // only instruct. The kernel's mode is not set here: the test calls SetMode afterwards,
        // which leaves room to select another lesson first.
        const auto lCourse = std::make_shared<tCourse>();
        lCourse->Header().InitNewCourse("A. Teacher");
        lCourse->Header().SetTitle("Hearing intervals");
        test::AddModules(*lCourse, aKind, {2, 1});
        tCourseLesson& lFirst = *lCourse->GetModuleList(aKind).Module(0)->Lesson(0);
        lFirst.SetTitle("Thirds and sixths");
        lFirst.SetDescription("<h2>Thirds and sixths</h2><p>A major third sounds bright, a minor third darker. Their "
                              "inversions are the sixths. <a href=\"file:///etc/passwd\">Notes</a></p>");
        lCourse->GetModuleList(aKind).Module(0)->Lesson(1)->SetOption(loInstructionLesson, true);
        lCourse->GetModuleList(aKind).Module(1)->Lesson(0)->SetOption(loInstructionLesson, true);
        tCourseMode& lMode = LoginUser()->CourseMode;
        // The course is saved only after its titles and options are set, and the user is then
        // assigned what SaveCourse returns together with the course's unique ID.
        lMode.SetUserAssignedCourse(test::SaveCourse(*lCourse), lCourse->Header().GetUniqueId());
        // The two zeros are module and lesson, so the selection starts at {0,0}.
        lMode.SetExSetupSourceCourse(smmSelect, aKind, 0, 0, false);
    }

    // Puts the frame into the window's drop-down and carries the slide-in to its end. It may be
    // called again in one test; those tests go on using the reference from the first call, so they
    // depend on CreateShow handing back the same frame.
    tLessonIntroFrame& Show()
    {
        tLessonIntroFrame& lFrame = tLessonIntroFrame::CreateShow(fWindow->DropDown(), false);
        fWindow->SetDropDownContent(tWindowShowing::wsLessonIntro, &lFrame);
        fWindow->ShowExerciseLayer(true);
        test::Advance(20);
        fWindow->FinishAnimations();
        // The frame keeps its HTML text hidden until it is told that the animation has finished,
        // so without this call the visibility checks would fail.
        lFrame.SetAnimationFinished(true, "test");
        test::Settle();
        return lFrame;
    }

    /// The first lesson takes the setup given in words.
    void ChooseCourse(tExerciseID aKind, const QString& aSetup,
                      const std::function<void(tCourse&, tCourseLesson&)>& aChange = {})
    {
        // Builds one module with two lessons, of which only the first is given the parsed setup.
        // Unlike the other overload this one also sets the kernel's mode, so a test can go
        // straight to Show.
        const auto lCourse = std::make_shared<tCourse>();
        lCourse->Header().InitNewCourse("A. Teacher");
        lCourse->Header().SetTitle("Examples");
        test::AddModules(*lCourse, aKind, {2});
        tCourseLesson& lFirst = *lCourse->GetModuleList(aKind).Module(0)->Lesson(0);
        lFirst.SetExSetup(setuptext::Parse(aKind, aSetup));
        // Permissions are applied after the setup and before aChange, so a setting that a test
        // forces in aChange is not overwritten. The course is saved after both, so the change is
        // part of what the user is assigned.
        tCourse::ApplyLessonPermissions(lFirst);
        if (aChange)
            aChange(*lCourse, lFirst);
        tCourseMode& lMode = LoginUser()->CourseMode;
        lMode.SetUserAssignedCourse(test::SaveCourse(*lCourse), lCourse->Header().GetUniqueId());
        lMode.SetExSetupSourceCourse(smmSelect, aKind, 0, 0, false);
        gVelKernel->SetMode(Ordinal(aKind), true, true);
    }

    /// The lowest two tones of the example: 4 semitones apart for a major chord, 3 for a minor one.
    std::vector<int> ExampleTones(const tLessonIntroFrame& aFrame) const
    {
        // Gives an empty list when no question voice is selected, so callers check the size before
        // they index. The const_cast is there because the frame is taken as const while Model() is
        // called on a non-const one.
        const tVoiceStaffPtr lVoice =
            const_cast<tLessonIntroFrame&>(aFrame).Model().QuestionVoiceList().QuestionVoiceSelected();
        std::vector<int> lTones = lVoice ? test::EachNote(*lVoice, &tNote::Tone) : std::vector<int>();
        // Sorting makes the difference of the first two entries the lowest interval: tones 67, 60,
        // 64 become 60, 64, 67 and give 4, where the unsorted order would give -7.
        std::ranges::sort(lTones);
        return lTones;
    }

    // Made first: the player plays through these as the test's time moves on.
    test::tFakeDevices fDevices;
    // Held by pointer so that the constructor can create it after StartScreens and the destructor
    // can destroy it before StopScreens.
    std::unique_ptr<tMainForm> fWindow;
    // Owns the managers; the exercises only borrow them, and must be detached before this is
    // cleared.
    std::map<tManagerID, std::unique_ptr<tMngrBase>> fManagers;
};

TEST_F(LessonIntro, FitsTheSmallestWindowWithItsTextExamplesAndBegin)
{
    ChooseCourse(excIntvalId);
    gVelKernel->SetMode(Ordinal(excIntvalId), true, true);
    tLessonIntroFrame& lFrame = Show();

    // mapTo gives the panel's corner in window coordinates, so both rectangles count from the same
    // origin. A panel at x = 100 that is 900 wide would end past the 972 of the window and fail.
    const QRect lWindow = fWindow->rect();
    const QWidget& lPanel = lFrame.MainPanel();
    const QRect lPanelRect(lPanel.mapTo(fWindow.get(), QPoint()), lPanel.size());
    EXPECT_TRUE(lWindow.contains(lPanelRect)) << lPanelRect.width() << "x" << lPanelRect.height();
    for (const QWidget* lPart :
         {static_cast<const QWidget*>(&lFrame.ButtonBegin()), static_cast<const QWidget*>(&lFrame.HtmlText()),
          static_cast<const QWidget*>(&lFrame.LayoutExamples())}) {
        EXPECT_TRUE(lPart->isVisible()) << lPart->objectName().toStdString();
        // Each part is compared with the panel, and the panel was compared with the window above,
        // so together the two checks keep the parts inside the window.
        EXPECT_TRUE(lPanelRect.contains(QRect(lPart->mapTo(fWindow.get(), QPoint()), lPart->size())))
            << lPart->objectName().toStdString();
    }
    EXPECT_EQ(lFrame.ButtonBegin().text(), "Begin");
    test::SavePicture(*fWindow, "screens/lesson-intro-972x643");
    // The larger size is only pictured; the containment checks hold for 972 by 643.
    fWindow->resize(1440, 900);
    test::Settle();
    test::SavePicture(*fWindow, "screens/lesson-intro-1440x900");
}

TEST_F(LessonIntro, BeginOnAnInstructionLessonStepsOnAndTheLastOneStaysClosedToBegin)
{
    ChooseCourse(excIntvalId);
    tCourseMode& lMode = LoginUser()->CourseMode;
    // Moves the selection to {0,1}, the instruction lesson that ends the first module, before
    // SetMode takes it up. A lesson still follows in the next module, so it is not the last.
    lMode.SetExSetupSourceCourse(smmSelect, excIntvalId, 0, 1, true);
    gVelKernel->SetMode(Ordinal(excIntvalId), true, true);
    tLessonIntroFrame& lFrame = Show();
    tVMLessonIntro& lModel = lFrame.Model();
    ASSERT_TRUE(lModel.IsInstructionLesson());
    EXPECT_FALSE(lModel.IsLastLesson());
    EXPECT_EQ(lFrame.ButtonBegin().text(), "Next");

    // On an instruction lesson DoBeginClicked returns false, as there is no exercise to start, and
    // moves the selection on instead: from {0,1} across the module boundary to {1,0}.
    EXPECT_FALSE(lModel.DoBeginClicked());
    ASSERT_TRUE(lModel.Lesson());
    EXPECT_EQ(lModel.Lesson()->Position(), (tModuleNLesson{1, 0}));
    EXPECT_TRUE(lModel.IsLastLesson());
    EXPECT_EQ(lFrame.ButtonBegin().text(), "Home");
    // There is no lesson after {1,0}, so a further Begin leaves the selection where it is and does
    // not wrap round to {0,0}.
    EXPECT_FALSE(lModel.DoBeginClicked());
    EXPECT_EQ(lMode.SelectedCourse().GetModuleAndLesson(excIntvalId), (tModuleNLesson{1, 0}));
}

TEST_F(LessonIntro, ReturnBeginsAndTabReachesBeginForSpaceButAButtonWithTheKeyboardTakesReturnItself)
{
    ChooseCourse(excRhythmImit);
    gVelKernel->SetMode(Ordinal(excRhythmImit), true, true);
    tExerciseList& lExercises = gVelKernel->Exercises();
    // Sends the key where a real keyboard would, to the widget with the focus, and falls back on
    // the window when nothing has it.
    const auto lPress = [&](Qt::Key aKey) {
        QWidget* lFocus = QApplication::focusWidget();
        QTest::keyClick(lFocus ? lFocus : fWindow.get(), aKey);
    };
    // Pauses the exercise first, so that a later esSelectedActive can only come from the next key
    // press. The window's animations must end before the introduction is set as showing again.
    const auto lShowAgain = [&]() -> tLessonIntroFrame& {
        lExercises.SetSelectedState(tExerciseState::esSelectedPaused);
        test::Advance(20);
        fWindow->FinishAnimations();
        test::Settle();
        fWindow->SetWindowShowing(tWindowShowing::wsLessonIntro);
        return Show();
    };

    fWindow->SetWindowShowing(tWindowShowing::wsLessonIntro);
    tLessonIntroFrame& lFrame = Show();
    // Without this guard the check after Return could pass on a state that was already active.
    ASSERT_NE(lExercises.SelectedState(), tExerciseState::esSelectedActive);
    lPress(Qt::Key_Return);
    EXPECT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedActive) << "Return is Begin";

    lShowAgain();
    ASSERT_TRUE(lFrame.ButtonPlay().isVisible());
    // Here the same key goes to a focused button, which must use it up; if it also reached Begin,
    // the lesson would start.
    lFrame.ButtonPlay().setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &lFrame.ButtonPlay());
    lPress(Qt::Key_Return);
    EXPECT_NE(lExercises.SelectedState(), tExerciseState::esSelectedActive) << "Return plays the example";
    EXPECT_EQ(lFrame.ButtonPlay().text(), Text(text::StopPlaying));

    // The limit of 8 turns a broken tab order into a failed assertion instead of an endless loop.
    for (int lTab = 0; lTab < 8 && QApplication::focusWidget() != &lFrame.ButtonBegin(); ++lTab)
        lPress(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &lFrame.ButtonBegin()) << "Tab reaches Begin";
    lPress(Qt::Key_Space);
    EXPECT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedActive) << "Space on Begin";
}

// The drawn buttons of the bars are reached by Tab as the screen reads, with their mark: back and help at the top,
// the lesson's button, where it shows, at the foot before Begin.
TEST_F(LessonIntro, TabReachesTheBarsDrawnButtonsAsTheScreenReads)
{
    ChooseCourse(excRhythmImit);
    gVelKernel->SetMode(Ordinal(excRhythmImit), true, true);
    tLessonIntroFrame& lFrame = Show();
    std::vector<QWidget*> lRound;
    lFrame.ButtonBegin().setFocus(Qt::TabFocusReason);
    // Starts from Begin and records each widget that Tab reaches until Begin comes round again, so
    // the first entry is the one after Begin. The limit of 12 ends the walk if Begin is never
    // reached.
    while (lRound.size() < 12 && (lRound.empty() || lRound.back() != &lFrame.ButtonBegin())) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        lRound.push_back(QApplication::focusWidget());
    }
    const auto lAt = [&](const char* aName) {
        // Gives the position in the round, or the round's size when the name is absent: in a round
        // of 6, a missing widget gives 6, which none of the expected front positions match.
        return std::ranges::find(lRound, QString(aName), &QObject::objectName) - lRound.begin();
    };
    ASSERT_EQ(lAt("SkinButton_Back"), 0);
    EXPECT_EQ(lAt("SkinButton_Help"), 1);
    EXPECT_LT(lAt("Button_Play"), lAt("Button_Begin"));
    const auto lInfo = std::ranges::find(lRound, QString("SkinButton_LessonInfo"), &QObject::objectName);
    // The lesson's button does not show in every case, so its place is checked only if the round
    // met it: at position 4, for instance, Begin must be at 5.
    if (lInfo != lRound.end()) {
        EXPECT_EQ(lAt("SkinButton_LessonInfo") + 1, lAt("Button_Begin"));
    }

    // The assertion that Back is at position 0 also proves that the round is not empty, so front()
    // is valid here.
    QWidget& lBack = *lRound.front();
    lBack.setFocus(Qt::TabFocusReason);
    // The same button is pictured with and without the focus; equal pictures would mean that a
    // keyboard user cannot see where the focus is.
    const QImage lFocused = lBack.grab().toImage();
    lFrame.ButtonBegin().setFocus(Qt::TabFocusReason);
    EXPECT_NE(lBack.grab().toImage(), lFocused) << "the focus mark";
}

TEST_F(LessonIntro, AChordLessonListsItsChordsMakesTheFirstSilentlyAndPlaysTheOneClickedUntilClickedAgain)
{
    ChooseCourse(excChordId, "items=maj,min,dim");
    tLessonIntroFrame& lFrame = Show();
    tVMLessonIntro& lModel = lFrame.Model();
    tListBox& lList = lFrame.ListBoxExampleList();
    ASSERT_TRUE(lModel.HasListOfExamples());
    EXPECT_THAT(lModel.GetExampleList(), testing::ElementsAre("Major", "Minor", "Diminished"));
    EXPECT_TRUE(lList.isVisible());
    ASSERT_EQ(lList.Count(), 3);
    EXPECT_EQ(lList.ItemIndex(), 0);
    EXPECT_FALSE(lFrame.ButtonPlay().isVisible()) << "the rows play";
    EXPECT_TRUE(lFrame.Staff().isVisible());
    EXPECT_FALSE(lFrame.ToneLadder().isVisible());
    // Read before any row is clicked: the example of row 0 already exists although nothing has
    // been played.
    const std::vector<int> lFirst = ExampleTones(lFrame);
    ASSERT_GE(lFirst.size(), 3u);
    EXPECT_EQ(lFirst[1] - lFirst[0], 4) << "the major chord";
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "the first example waits to be asked for";
    EXPECT_EQ(lModel.PlayingButton(), 0);

    // Clicking a row makes that row's example and plays it at once, unlike the first one, which
    // was only made.
    lModel.DoExampleItemClicked(1);
    const std::vector<int> lSecond = ExampleTones(lFrame);
    ASSERT_GE(lSecond.size(), 3u);
    EXPECT_EQ(lSecond[1] - lSecond[0], 3) << "the minor chord";
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    // PlayingButton tells which play button is active and not which row: row 2 further down gives
    // 1 as well, and 0 means that nothing plays.
    EXPECT_EQ(lModel.PlayingButton(), 1);
    lModel.DoPlayClicked(1);
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "the playing example stops when asked again";
    EXPECT_EQ(lModel.PlayingButton(), 0);

    // Left alone, an example plays to its end and the button is free again.
    lModel.DoExampleItemClicked(2);
    EXPECT_EQ(lModel.PlayingButton(), 1);
    // The player moves on only with the test's time, so time is advanced in steps. After 100 steps
    // the loop gives up, and an example that never ends fails the checks below instead of hanging
    // the run.
    for (int lStep = 0; lStep < 100 && lModel.PlayingButton() != 0; ++lStep) {
        test::Advance(100);
        test::Settle();
    }
    EXPECT_EQ(lModel.PlayingButton(), 0);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
}

TEST_F(LessonIntro, LeftWhileAnExamplePlaysItStopsAndNoLongerHearsThePlayer)
{
    ChooseCourse(excChordId, "items=maj,min,dim");
    tLessonIntroFrame& lFrame = Show();
    lFrame.Model().DoExampleItemClicked(1);
    ASSERT_TRUE(gMidiPlayer->IsPlaying());
    // Shows that a handler is set while the example plays; otherwise its absence after leaving
    // would prove nothing.
    ASSERT_TRUE(gMidiPlayer->OnPlayerNotification());

    // False tells the frame that it is being left, and this alone must both stop the player and
    // remove the handler.
    lFrame.SetAnimationFinished(false, "test");
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    // What the exercise plays next, an option say, is not the introduction's to hear.
    EXPECT_FALSE(gMidiPlayer->OnPlayerNotification());
}

TEST_F(LessonIntro, ARhythmCorrectionLessonPlaysEachVoiceOnItsOwnButtonAndANewExampleWaits)
{
    ChooseCourse(excRhythmCorr, "");
    tLessonIntroFrame& lFrame = Show();
    tVMLessonIntro& lModel = lFrame.Model();
    ASSERT_TRUE(lModel.Has2PlayButtons());
    ASSERT_FALSE(lModel.HasListOfExamples());
    EXPECT_TRUE(lFrame.ButtonPlay().isVisible());
    EXPECT_TRUE(lFrame.ButtonPlay2().isVisible());
    // The idle captions are kept for comparison, since a playing button changes its caption and
    // has to get the same one back.
    const QString lPlay = lFrame.ButtonPlay().text();
    const QString lPlay2 = lFrame.ButtonPlay2().text();
    EXPECT_FALSE(lPlay.isEmpty());
    EXPECT_FALSE(lPlay2.isEmpty());
    EXPECT_NE(lPlay, lPlay2);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());

    lFrame.ButtonPlay2().click();
    EXPECT_EQ(lModel.PlayingButton(), 2);
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(lFrame.ButtonPlay().text(), lPlay);
    EXPECT_NE(lFrame.ButtonPlay2().text(), lPlay2) << "the playing button offers to stop";
    // Pressing the other button needs no stop in between: PlayingButton goes straight from 2 to 1,
    // and button 2 regains its idle caption. Only a second press on the same button brings it to
    // 0.
    lFrame.ButtonPlay().click();
    EXPECT_EQ(lModel.PlayingButton(), 1) << "the other voice takes over";
    EXPECT_EQ(lFrame.ButtonPlay2().text(), lPlay2);
    lFrame.ButtonPlay().click();
    EXPECT_EQ(lModel.PlayingButton(), 0);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(lFrame.ButtonPlay().text(), lPlay);

    lModel.NewExample(true);
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "two voices: the student chooses which to hear";
}

// A lesson made in the course editor may take its melodies from the library and list none: there is nothing to
// ask, so Begin says so and the lesson does not start.
TEST_F(LessonIntro, ALibraryDictationThatListsNoScoreSaysWhyAndDoesNotBegin)
{
    // The setup is first parsed as an ordinary dictation and then switched to the library, which
    // leaves it with an empty score list.
    ChooseCourse(excMelodyDict, "tones=4", [](tCourse&, tCourseLesson& aLesson) {
        aLesson.ExSetup()->AsScoreLib()->SetMelodySource(tMelodySource::msScoreLibrary);
    });
    fWindow->SetWindowShowing(tWindowShowing::wsLessonIntro);
    // The introduction notes in the log that it has no example to make.
    test::ExpectReport("ScoreReferenceList.Count:0");
    test::ExpectReport("QuestionVoice not assigned");
    tLessonIntroFrame& lFrame = Show();
    tExerciseList& lExercises = gVelKernel->Exercises();
    // Makes sure that the refusal below comes from the empty score list and not from another fault
    // in the setup.
    ASSERT_EQ(lFrame.Model().Lesson()->ExSetup()->ValidateData(), tExSetupValidationResult::evrScoreListEmpty);

    test::ExpectReport(Text(text::NothingChosen));
    lFrame.ButtonBegin().click();
    test::Settle();
    // ElementsAre asks for exactly this one message, so a second message to the user would fail
    // too.
    EXPECT_THAT(test::User().TakeMessages(), testing::ElementsAre(Text(text::NothingChosen)));
    EXPECT_NE(lExercises.SelectedState(), tExerciseState::esSelectedActive);
    EXPECT_EQ(fWindow->GetWindowShowing(), tWindowShowing::wsLessonIntro);
}

TEST_F(LessonIntro, ATwoBarExampleStandsOnOneRow)
{
    ChooseCourse(excMelodyDict, "bars=2 meter=4/4 notes=4");
    tLessonIntroFrame& lFrame = Show();
    const tVoiceListQuestion& lExample = lFrame.Model().QuestionVoiceList();
    // The row count says something only if the example really has two bars; a single bar would
    // stand on one row anyway.
    ASSERT_EQ(lExample.BarCount(), 2);
    EXPECT_EQ(lExample.SheetParams().RowCount(), 1) << "zoom " << lFrame.Staff().Zoom();
}

TEST_F(LessonIntro, AListOfChordsShowsThemLargerThanAMelody)
{
    ChooseCourse(excChordId, "items=maj,min,dim");
    tLessonIntroFrame& lFrame = Show();
    // 120 lies above the limit of 110 that the test of long scales sets for its examples.
    EXPECT_EQ(lFrame.Staff().Zoom(), 120);
    lFrame.Model().DoExampleItemClicked(2);
    test::Settle();
    EXPECT_EQ(lFrame.Staff().Zoom(), 120) << "each chord of the list";
    test::SavePicture(*fWindow, "screens/lesson-intro-chords-972x643");
}

TEST_F(LessonIntro, ALongScaleOfAListStaysWithinTheStaff)
{
    ChooseCourse(excScaleId, "");
    tLessonIntroFrame& lFrame = Show();
    // The reference is kept across the clicks, so each round of the loop reads the layout of the
    // example that was just made.
    const tSheetParams& lSheet = lFrame.Model().QuestionVoiceList().SheetParams();
    for (int lItem = 0; lItem < lFrame.ListBoxExampleList().Count(); ++lItem) {
        lFrame.Model().DoExampleItemClicked(lItem);
        test::Settle();
        // Guards the next line, where Count() - 1 would be -1 for a sheet without bars.
        ASSERT_GT(lSheet.Bars().Count(), 0);
        // The last bar must end no further right than the first row does. As the row count must be
        // 1, that row holds all the bars and the last one is the furthest right.
        EXPECT_LE(lSheet.Bars()[lSheet.Bars().Count() - 1].BarRect.Right, lSheet.SystemRowRects().front().Right)
            << "zoom " << lFrame.Staff().Zoom();
        EXPECT_EQ(lSheet.RowCount(), 1);
        EXPECT_LE(lFrame.Staff().Zoom(), 110);
    }
    // Each click started an example, so the last one may still be playing when the loop ends.
    lFrame.Model().StopPlay(true);
}

TEST_F(LessonIntro, ALessonThatForcesTheToneLadderShowsItsExampleThereInsteadOfOnTheStaff)
{
    // Only lesson {0,0} is changed, which leaves {0,1} free to show the staff at the end of the
    // test.
    ChooseCourse(excMelodyImit, "", [](tCourse&, tCourseLesson& aLesson) {
        aLesson.SetSettingState(lpInstToneLadder, tControlSettingState::cssForcedOn);
    });
    tLessonIntroFrame& lFrame = Show();
    tVMLessonIntro& lModel = lFrame.Model();
    ASSERT_EQ(lModel.GetExampleInstrument(), tExampleInstrument::instToneLadder);
    EXPECT_TRUE(lFrame.ToneLadder().isVisible());
    EXPECT_FALSE(lFrame.Staff().isVisible());
    EXPECT_EQ(lFrame.LabelExampleDescription().text(), lModel.GetExampleDescription());
    // The kind's usual description is found by adding its ordinal to the base text ID; the tone
    // ladder must replace it with another.
    EXPECT_NE(lModel.GetExampleDescription(), Text(text::ExampleDescription + Ordinal(excMelodyImit)));
    EXPECT_FALSE(lModel.HasListOfExamples()) << "only chord lessons list their examples";
    EXPECT_FALSE(ExampleTones(lFrame).empty());
    lFrame.ButtonPlay().click();
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    test::SavePicture(*fWindow, "screens/lesson-intro-tone-ladder");

    // The staff comes back for the next lesson, which leaves the instrument free.
    ASSERT_TRUE(LoginUser()->CourseMode.SafeIncrementSelectedLesson(*gVelKernel->ExerciseCourse()));
    gVelKernel->ApplySetupFromCourse(false);
    lModel.PrepareToShow();
    ASSERT_EQ(lModel.Lesson()->Position(), (tModuleNLesson{0, 1}));
    // The example started above was never stopped by hand, so this shows that preparing the next
    // lesson ends it.
    EXPECT_EQ(lModel.PlayingButton(), 0);
    EXPECT_TRUE(lFrame.Staff().isVisible());
    EXPECT_FALSE(lFrame.ToneLadder().isVisible());
}

TEST_F(LessonIntro, BackAndBeginOnTheLastInstructionLeaveTheLessonForTheHomeScreen)
{
    ChooseCourse(excIntvalId);
    gVelKernel->SetMode(Ordinal(excIntvalId), true, true);
    // Sets the introduction as the window's current screen, so that wsHome below is a real change.
    fWindow->SetWindowShowing(tWindowShowing::wsLessonIntro);
    tLessonIntroFrame& lFrame = Show();
    ASSERT_TRUE(gVelKernel->Exercises().Selected());
    lFrame.Button_BackClick();
    test::Settle();
    EXPECT_FALSE(gVelKernel->Exercises().Selected());
    EXPECT_EQ(fWindow->GetWindowShowing(), tWindowShowing::wsHome);

    // Begin on the course's last lesson, which only instructs, goes the same way.
    LoginUser()->CourseMode.SetExSetupSourceCourse(smmSelect, excIntvalId, 1, 0, true);
    gVelKernel->SetMode(Ordinal(excIntvalId), true, true);
    fWindow->SetWindowShowing(tWindowShowing::wsLessonIntro);
    Show();
    ASSERT_TRUE(lFrame.Model().IsInstructionLesson() && lFrame.Model().IsLastLesson());
    ASSERT_TRUE(gVelKernel->Exercises().Selected());
    lFrame.ButtonBegin().click();
    test::Settle();
    EXPECT_FALSE(gVelKernel->Exercises().Selected());
    EXPECT_EQ(fWindow->GetWindowShowing(), tWindowShowing::wsHome);
}

TEST_F(LessonIntro, BeginWhileThePanelSlidesInStartsTheLessonAndASecondPressIsIgnored)
{
    ChooseCourse(excIntvalId);
    gVelKernel->SetMode(Ordinal(excIntvalId), true, true);
    fWindow->SetWindowShowing(tWindowShowing::wsLessonIntro);
    // Repeats the first steps of Show but leaves out FinishAnimations and SetAnimationFinished, so
    // the panel is caught halfway in.
    tLessonIntroFrame& lFrame = tLessonIntroFrame::CreateShow(fWindow->DropDown(), false);
    fWindow->SetDropDownContent(tWindowShowing::wsLessonIntro, &lFrame);
    fWindow->ShowExerciseLayer(true);
    test::Advance(10);
    ASSERT_TRUE(lFrame.ButtonBegin().isVisible());
    ASSERT_FALSE(lFrame.HtmlText().isVisible()) << "the panel is still coming in";
    tExerciseList& lExercises = gVelKernel->Exercises();
    ASSERT_NE(lExercises.SelectedState(), tExerciseState::esSelectedActive);

    lFrame.ButtonBegin().click();
    EXPECT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedActive) << "the student who clicks at once";

    // The slide-in ends while the panel already slides away: the text stays hidden and Begin does nothing more.
    lExercises.SetSelectedState(tExerciseState::esSelectedPaused);
    lFrame.SetAnimationFinished(true, "test");
    EXPECT_FALSE(lFrame.HtmlText().isVisible());
    lFrame.ButtonBegin().click();
    EXPECT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedPaused);
    test::Advance(20);
    fWindow->FinishAnimations();
    test::Settle();
    // The first click still takes the window to the exercise once the animations end, although the
    // slide-in's end was reported after it.
    EXPECT_EQ(fWindow->GetWindowShowing(), tWindowShowing::wsExercise);

    // Shown again, it takes Begin again.
    fWindow->SetWindowShowing(tWindowShowing::wsLessonIntro);
    Show();
    EXPECT_TRUE(lFrame.HtmlText().isVisible());
    lFrame.ButtonBegin().click();
    EXPECT_EQ(lExercises.SelectedState(), tExerciseState::esSelectedActive);
}

TEST_F(LessonIntro, PicturesOfTheLessonTextComeFromTheCoursesOwnAssetsOnly)
{
    // Size and colour serve as a fingerprint: 40 by 20 pixels of opaque red, which PNG stores
    // without loss, so the pixel can be compared exactly.
    QImage lPicture(40, 20, QImage::Format_ARGB32);
    lPicture.fill(0xFFC62828);
    QByteArray lPng;
    QBuffer lBuffer(&lPng);
    ASSERT_TRUE(lBuffer.open(QIODevice::WriteOnly) && lPicture.save(&lBuffer, "PNG"));
    // The same picture lies on disk outside the course, so if it were loaded from there it would
    // show up by its size.
    const QString lOutside = gPath.SharedRootFolder() + "outside.png";
    ASSERT_TRUE(lPicture.save(lOutside));
    ChooseCourse(excIntvalId, "items=m3,P5", [&](tCourse& aCourse, tCourseLesson& aLesson) {
        aCourse.Assets().Add(tAssetData("cadence.png", tAssetDataType::atPNG, {}, lPng));
        // One arg call fills both places marked %1, so the path is tried once plain and once with
        // the file scheme. Only cadence.png is added to the course's assets.
        aLesson.SetDescription(QString("<p>A cadence <img src=\"cadence.png\"> and a file <img src=\"%1\"> "
                                       "<img src=\"file://%1\"></p>")
                                   .arg(lOutside));
    });
    tLessonIntroFrame& lFrame = Show();
    QTextDocument& lDocument = *lFrame.HtmlText().document();
    const QImage lShown = lDocument.resource(QTextDocument::ImageResource, QUrl("cadence.png")).value<QImage>();
    EXPECT_EQ(lShown.size(), QSize(40, 20));
    EXPECT_EQ(lShown.pixel(5, 5), 0xFFC62828u);
    for (const QString& lFile : {lOutside, "file://" + lOutside}) {
        const QImage lBlank = lDocument.resource(QTextDocument::ImageResource, QUrl(lFile)).value<QImage>();
        // Whatever the document gives for such a file, even an empty image, is accepted as long as
        // it does not have the size of the real picture.
        EXPECT_NE(lBlank.size(), QSize(40, 20)) << "no file is read: " << lFile.toStdString();
    }
}

} // namespace
} // namespace velkora

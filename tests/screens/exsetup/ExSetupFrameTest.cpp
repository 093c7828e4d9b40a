/*
 * Shows the exercise setup screen in a host widget and works it by clicks, keys and direct calls,
 * then checks the edited setup, the presets, the kernel's exercises and the layout. The fixture
 * builds the artwork, the kernel and the contents form, and its helper selects an exercise in the
 * kernel before putting the shared frame into the host. From there a test opens a setting in the
 * master list, finds its controls by object name in the detail list, and changes them or the setup
 * behind them. Changes stay with the edited setup until Begin or the lesson information button
 * hands them to the exercise. A second fixture fills the question list with small scores for the
 * tests of its buttons, rows and keys.
 */
#include "screens/exsetup/ExSetupMainFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/inputs/ComboBox.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/ListBoxItem.h"
#include "controls/tables/PlayItem.h"
#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "instruments/artwork/InstArtwork.h"
#include "kernel/Kernel.h"
#include "library/database/SQLiteScoreLib.h"
#include "library/references/LessonScoreRefList.h"
#include "library/scores/LibScore.h"
#include "screens/TextIds.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupPresetsFrame.h"
#include "screens/library/ScoreRefEditFrame.h"
#include "screens/library/ScoresFrame.h"
#include "screens/library/ToneLibraryForm.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/tones/ToneDefinitionList.h"
#include "sound/midi/MidiMessage.h"
#include "sound/player/MidiPlayer.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/library/TestLibrary.h"
#include "support/screens/ScreensTest.h"
#include "support/setup/Tones.h"
#include "support/sound/SoundRig.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"

#include <QCheckBox>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <optional>

namespace velkora {
namespace {

using enum tExSetupSettingID;
using enum tExerciseID;

// Two tests walk this array to try the settings of each kind in it, so a new kind is covered there
// once it is added here.
constexpr std::array cAllKinds{excChordId,    excIntvalId,   excIntvalComp, excRhythmImit, excRhythmRead,
                               excRhythmCorr, excChordInv,   excScaleId,    excMelodyDict, excChordProg,
                               excRhythmDict, excIntvalSing, excMelodyRead, excMelodyImit};

class ExSetupScreen : public test::tScreensTest {
protected:
    ExSetupScreen()
    {
        // The artwork is made before the kernel and released after it.
        gInstArtwork = std::make_unique<tInstArtwork>();
        gVelKernel = std::make_unique<tVelKernel>();
        // The folder is made and the path set, but the library isn't opened here; a test that
        // writes scores opens it and closes it itself.
        QDir().mkpath(gPath.GetSongDatabaseFolder());
        gVelKernel->ScoreLibrary().SetPath(gPath.GetSongDatabaseFile());
        fForm = std::make_unique<tExerciseContentsForm>(gVelKernel->Exercises());
        // An empty callback takes the place of the microphone wizard, so that no dialog can
        // interrupt a test.
        gVelKernel->OnShowMicWizard = [](bool, bool, tMicWizardConfigMode) {};
        // 972 by 591: the smallest window, less the 52 of the main window's toolbar.
        fHost.resize(972, 643 - 52);
        fHost.setObjectName("Host");
    }
    ~ExSetupScreen() override
    {
        // The player is emptied while the screen that may be listening to it still exists. The
        // global can be null, hence the guard.
        if (gMidiPlayer)
            gMidiPlayer->ClearAll();
        // The frame is shared between calls of CreateShow and isn't owned by the fixture, so it is
        // deleted by hand; the next test then starts with a frame of its own. This runs before the
        // host, a member, is destroyed.
        delete tExSetupMainFrame::Instance();
        tToneLibraryForm::Release();
        // Index 0 means that no exercise is selected. The selection is dropped while the form
        // still exists; then form, kernel and artwork go in the reverse of the order in which they
        // were made.
        gVelKernel->Exercises().SetSelectedIndex(0);
        fForm.reset();
        gVelKernel.reset();
        gInstArtwork.reset();
    }

    tCustomExSetupPresets& Presets() { return LoginUser()->CustomExPresets(); }

    // Returns the shared frame, so a reference from an earlier call stays good after a later one,
    // and several tests rely on that. The kernel's selection is set first, because no kind is
    // passed to CreateShow: in this mode the screen takes it from there.
    tExSetupMainFrame& Show(tExerciseID aKind)
    {
        gVelKernel->Exercises().SetSelectedIndex(Ordinal(aKind));
        tExSetupMainFrame& lFrame = tExSetupMainFrame::CreateShow(fHost, tExSetupShowMode::exmCustomNew, &Presets(),
                                                                  nullptr, [this] { ++fSaves; });
        // The host has its size but isn't shown yet; the frame is told its place first and pending
        // events are run after showing, so that a test meets a finished layout.
        lFrame.ParentPositionChanged(fHost.rect());
        fHost.show();
        test::Settle();
        return lFrame;
    }
    tListBox& Master(tExSetupMainFrame& aFrame)
    {
        // Both lists are found by object name, so these names must go with those that the frame
        // gives them.
        return *aFrame.MainPanel().findChild<tListBox*>("ListBox_MasterList");
    }
    tListBox& Detail(tExSetupMainFrame& aFrame)
    {
        return *aFrame.MainPanel().findChild<tListBox*>("ListBox_DetailList");
    }
    // A failed ASSERT in here leaves this helper and not the test that called it. The name of the
    // setting is printed to show which one could not be opened.
    void Open(tExSetupMainFrame& aFrame, tExSetupSettingID aID)
    {
        ASSERT_TRUE(aFrame.Controller().SelectMasterItemByID(aID, false)) << cExSetupSettingNames.Name(aID);
        test::Settle();
    }
    // Gives the setup being edited, which differs from the one the exercise asks until Begin. A
    // change made through this reference goes round the controls, so a test that needs the rows to
    // follow calls PrepareToShow or opens a setting afterwards.
    tExSetupBaseLegacy& Edited(tExSetupMainFrame& aFrame)
    {
        return *aFrame.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup();
    }
    void Picture(tExSetupMainFrame& aFrame, const QString& aName)
    {
        aFrame.ParentPositionChanged(fHost.rect());
        test::Settle();
        test::SavePicture(fHost, "screens/exsetup-" + aName);
    }

    // The sound, tone library and users rigs are members, so they stand before the constructor
    // body makes the kernel and are still there when the destructor body takes it down.
    test::tSoundRig fSound;
    test::tScopedToneLibrary fTones;
    test::tUsersRig fUsers;
    std::unique_ptr<tExerciseContentsForm> fForm;
    QWidget fHost;
    // Counted by the callback that Show passes. Tests that call CreateShow themselves pass an
    // empty callback, and this stays unchanged for them.
    int fSaves = 0;
};

TEST_F(ExSetupScreen, EveryMasterRowOfEveryKindOpensItsOptions)
{
    for (const tExerciseID lKind : cAllKinds) {
        SCOPED_TRACE(Ordinal(lKind));
        tExSetupMainFrame& lFrame = Show(lKind);
        tListBox& lMaster = Master(lFrame);
        ASSERT_GT(lMaster.Count(), 2);
        // Walks a copy of the row pointers, so that a change to the list's own container during a
        // selection can't invalidate the loop.
        for (tListBoxItem* lRow : std::vector(lMaster.Items()))
            if (lRow->Selectable()) {
                // A selectable row carries the number of its setting in its tag; rows that can't
                // be selected are passed over.
                const auto lID = static_cast<tExSetupSettingID>(lRow->Tag());
                SCOPED_TRACE(cExSetupSettingNames.Name(lID));
                EXPECT_FALSE(lRow->Text().isEmpty());
                lMaster.SetSelected(lRow);
                test::Settle();
                EXPECT_GT(Detail(lFrame).Count(), 0);
            }
    }
}

TEST_F(ExSetupScreen, AChangedOptionReachesTheQuestionsAfterBegin)
{
    tExSetupMainFrame& lFrame = Show(excChordId);
    Open(lFrame, ecsQuestionCount);
    // The object name is the kind of control followed by the setting's name, which is how the
    // other tests find their steppers too.
    auto* lStepper = Detail(lFrame).findChild<tCtrlStepperBase*>("Stepper_ecsQuestionCount");
    ASSERT_TRUE(lStepper);
    lStepper->SetValue(9);
    // Opening another setting replaces the rows of the detail list, so the stepper isn't used
    // after this point and its 9 must have reached the setup.
    Open(lFrame, ecsPitchRange);
    // The number at the end of the name is the option's value: 1 picks two octaves, as the check
    // after Begin confirms.
    auto* lTwoOctaves = Detail(lFrame).findChild<QRadioButton*>("RadioButton_ecsPitchRange_1");
    ASSERT_TRUE(lTwoOctaves);
    lTwoOctaves->click();
    EXPECT_EQ(Master(lFrame).Count() > 0, true);
    lFrame.MainPanel().findChild<QPushButton*>("Button_Begin")->click();
    test::Settle();
    // Read from the kernel's selected exercise and not from the screen, so this proves that Begin
    // handed the edited values over.
    const tExSetupPtr& lAsked = gVelKernel->Exercises().Selected()->ExerciseSetup();
    ASSERT_TRUE(lAsked);
    EXPECT_EQ(lAsked->QuestionCount(), 9);
    EXPECT_EQ(lAsked->ToneRangeOption(), tToneRangeOption::tr2octaves);
    EXPECT_EQ(gVelKernel->Exercises().SelectedState(), tExerciseState::esSelectedActive);
}

TEST_F(ExSetupScreen, CheckingTheAscendingStyleInsertsItsFourOrdersOnce)
{
    tExSetupMainFrame& lFrame = Show(excChordId);
    // The style is switched off before its page opens, so that the click below turns it on
    // whatever the preset held.
    Edited(lFrame).SetSettingChecked(ecsExecAsc, false);
    Open(lFrame, ecsGRPExecution);
    const int lRows = Detail(lFrame).Count();
    auto* lAscending = Detail(lFrame).findChild<QCheckBox*>("CheckBox_ecsExecAsc");
    ASSERT_TRUE(lAscending);
    lAscending->click();
    // Checked without running events in between: the four rows must be there as soon as the click
    // returns. Their removal is checked after pending events have run.
    EXPECT_EQ(Detail(lFrame).Count(), lRows + 4);
    EXPECT_TRUE(Edited(lFrame).GetSettingChecked(ecsExecAsc));
    lAscending->click();
    test::Settle();
    EXPECT_EQ(Detail(lFrame).Count(), lRows);
}

TEST_F(ExSetupScreen, AnEmptyQuestionListRefusesBeginAndShowsTheList)
{
    tExSetupMainFrame& lFrame = Show(excMelodyRead);
    auto& lSetup = *Edited(lFrame).AsScoreLib();
    lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
    // The list counts for the questions just when the material comes from the score library, so
    // the source is set before the list is emptied. PrepareToShow then brings the screen in line
    // with both.
    lSetup.ScoreReferenceList().Clear();
    lFrame.Controller().PrepareToShow(false);
    test::ExpectReport(Text(text::NothingChosen));
    lFrame.MainPanel().findChild<QPushButton*>("Button_Begin")->click();
    test::Settle();
    // A refused Begin moves the settings to the question list, where the user can put it right,
    // and leaves the exercise paused.
    EXPECT_EQ(lFrame.Controller().SelectedMasterID(), ecsLibraryQuestionList);
    EXPECT_EQ(gVelKernel->Exercises().SelectedState(), tExerciseState::esSelectedPaused);
    Picture(lFrame, "questionlist");
}

TEST_F(ExSetupScreen, AddingToTheQuestionListOpensTheLibraryWithTheListsOwnConfiguration)
{
    for (const tExerciseID lKind : {excRhythmCorr, excMelodyRead}) {
        SCOPED_TRACE(Ordinal(lKind));
        tExSetupMainFrame& lFrame = Show(lKind);
        auto& lSetup = *Edited(lFrame).AsScoreLib();
        lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
        lFrame.Controller().PrepareToShow(false);
        const int lCount = lSetup.ScoreReferenceList().Count();
        // Stays empty unless the timer's lambda ran, so the assertion after the call shows that
        // the library form was really opened.
        std::optional<tScoreRefConfigSet> lAsked;
        tToneLibraryMode lMode = tToneLibraryMode::tlmLibrary;
        // The timer has to be queued before the call below. That call runs the library form to its
        // end, and the lambda works inside it: it reads the form's settings and then clicks
        // Cancel, which lets the call return.
        QTimer::singleShot(0, [&] {
            tToneLibraryForm& lForm = tToneLibraryForm::Instance();
            lAsked = lForm.ScoreRefConfig();
            lMode = lForm.Mode();
            lForm.CancelButton().click();
        });
        lFrame.Button_QuestionAddClick();
        ASSERT_TRUE(lAsked);
        EXPECT_EQ(*lAsked, lSetup.ScoreReferenceList().ScoreRefConfig());
        EXPECT_EQ(lMode, tToneLibraryMode::tlmChooseScore) << "the use is told apart from the set";
        // Melody reading must also ask for the evaluation of pitch; for rhythm correction the
        // comparison of the whole set above is enough.
        if (lKind == excMelodyRead) {
            EXPECT_TRUE(lAsked->Contains(tScoreRefConfig::tsrcPitchEvaluation));
        }
        EXPECT_EQ(lSetup.ScoreReferenceList().Count(), lCount) << "a cancelled choice adds nothing";
    }
}

TEST_F(ExSetupScreen, AScoreChosenInTheLibraryJoinsTheQuestionListAsThePresetsOwnCopy)
{
    tSQLiteScoreLib& lLibrary = gVelKernel->ScoreLibrary();
    ASSERT_TRUE(lLibrary.Open());
    ASSERT_TRUE(lLibrary.WriteScore(test::MakeScore("Greensleeves", {"A4/4 C5/2 | D5/4 E5/4 F5/4 | E5/2 D5/4"}), true));
    // Closed again before the screen is used, so the form has to open the database itself, and the
    // last check can tell that it closed it too.
    lLibrary.Close();
    tExSetupMainFrame& lFrame = Show(excMelodyDict);
    auto& lSetup = *Edited(lFrame).AsScoreLib();
    lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
    lSetup.ScoreReferenceList().Clear();
    lFrame.Controller().PrepareToShow(false);
    // Queued ahead of the click that opens the form, and run while the form is up. Next leads to
    // the page with the OK button, and OK ends the form.
    QTimer::singleShot(0, [&] {
        tToneLibraryForm& lForm = tToneLibraryForm::Instance();
        ASSERT_EQ(lForm.ScoresPanel().Rows().size(), 1u);
        EXPECT_TRUE(lForm.NextButton().isEnabled()) << "a single score is chosen at once";
        lForm.NextButton().click();
        EXPECT_TRUE(lForm.OkButton().isVisible());
        lForm.OkButton().click();
    });
    lFrame.Button_QuestionAddClick();

    ASSERT_EQ(lSetup.ScoreReferenceList().Count(), 1);
    const tLessonScoreReference& lReference = lSetup.ScoreReferenceList()[0];
    ASSERT_TRUE(lReference.Score());
    EXPECT_EQ(lReference.Score()->Title(), "Greensleeves");
    // The scores themselves are compared, not their titles, so an object shared with the library
    // would fail although its content is equal. An empty library list leaves nothing to share.
    EXPECT_TRUE(lLibrary.Scores().empty() || lLibrary.Scores().front() != lReference.Score())
        << "the preset keeps a copy of its own";
    EXPECT_FALSE(lLibrary.IsOpened()) << "the database is let go afterwards";
}

TEST_F(ExSetupScreen, EditOpensTheReferenceEditorAndKeepsItsChangeOnlyOnOK)
{
    // Four bars of four quarters, so that the end bar can be set to 4 below.
    const tLibScorePtr lScore =
        test::MakeScore("Ode", {"E4/4 E4/4 F4/4 G4/4 | G4/4 F4/4 E4/4 D4/4 | C4/4 C4/4 D4/4 E4/4 | E4/2 D4/2"});
    tExSetupMainFrame& lFrame = Show(excMelodyDict);
    auto& lSetup = *Edited(lFrame).AsScoreLib();
    lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
    lSetup.ScoreReferenceList().Clear();
    lSetup.ScoreReferenceList().Add(
        tLessonScoreReference::CreateFromScore(lScore, lSetup.ScoreReferenceList().ScoreRefConfig()));
    lFrame.Controller().PrepareToShow(false);
    Open(lFrame, ecsLibraryQuestionList);
    lFrame.ChooseQuestion(0);
    // Taken before either round, as the value that Cancel has to leave in place.
    const int lEndBefore = lSetup.ScoreReferenceList()[0].PositionEnd().BarNum();

    // Cancel goes first, while the reference is still untouched; after OK there would be no
    // telling a change that Cancel let through.
    for (const bool lConfirm : {false, true}) {
        SCOPED_TRACE(lConfirm ? "OK" : "Cancel");
        QTimer::singleShot(0, [&] {
            tToneLibraryForm& lForm = tToneLibraryForm::Instance();
            EXPECT_EQ(lForm.Mode(), tToneLibraryMode::tlmEditReference);
            EXPECT_TRUE(lForm.ScoreRefConfig().Contains(tScoreRefConfig::tsrcEditExisting));
            // The stepper counts bars from 1 and BarNum from 0, so a 4 entered here is read back
            // as 3, and the rows show the range as 1-4.
            lForm.ScoreRefEditor().EndBarStepper().SetValue(4);
            (lConfirm ? lForm.OkButton() : lForm.CancelButton()).click();
        });
        lFrame.Button_QuestionEditClick();
        EXPECT_EQ(lSetup.ScoreReferenceList()[0].PositionEnd().BarNum(), lConfirm ? 3 : lEndBefore);
    }
    EXPECT_EQ(lFrame.ChosenQuestion(), 0);
    EXPECT_EQ(lSetup.ScoreReferenceList()[0].PositionStartEndStr(), "1-4") << "the range reads as the rows show it";
}

TEST_F(ExSetupScreen, APresetChosenAfterAnotherExerciseWasSelectedShowsItsOwnKind)
{
    tExSetupMainFrame& lFrame = Show(excChordId);
    lFrame.SkinButton_PresetsClick();
    tExSetupPresetsFrame& lPanel = *lFrame.PresetsFrame();
    lPanel.FinishAnimation();
    const std::vector<tExSetupPresetPtr> lPresets = Presets().PresetsOf(excChordId);
    // Two are needed, because the second one is chosen below to make a real change of selection.
    ASSERT_GE(lPresets.size(), 2U);
    // As the kernel does when the rhythm imitation is chosen while the panel stays open.
    Presets().SetActiveExerciseID(excRhythmImit);

    // The active exercise now differs from the one whose presets are listed. Choosing a row must
    // follow the kind of the preset, or the chord screen would end up with a rhythm setup.
    lPanel.ChooseRow(*lPanel.RowOf(lPresets[1]));
    test::Settle();
    EXPECT_EQ(Presets().GetSelected(excChordId), lPresets[1]);
    EXPECT_EQ(Edited(lFrame).ExerciseID(), excChordId);
}

TEST_F(ExSetupScreen, APresetIsChangedSavedAsRenamedChosenAndDeleted)
{
    tExSetupMainFrame& lFrame = Show(excIntvalId);
    Open(lFrame, ecsQuestionCount);
    Detail(lFrame).findChild<tCtrlStepperBase*>("Stepper_ecsQuestionCount")->SetValue(12);
    const tExSetupPresetPtr lFactory = Presets().GetSelected(excIntvalId);
    ASSERT_TRUE(lFactory->IsFactory());
    // Moving the stepper marks the selected factory preset as modified, but its own values can't
    // be overwritten: Save stays disabled and the way on is Save as.
    EXPECT_TRUE(lFactory->IsModified());

    lFrame.SkinButton_PresetsClick();
    tExSetupPresetsFrame& lPanel = *lFrame.PresetsFrame();
    // The panel slides in; the animation is ended at once so that visibility, pictures and
    // geometry are those of the final state.
    lPanel.FinishAnimation();
    EXPECT_TRUE(lPanel.IsVisible());
    EXPECT_FALSE(lPanel.findChild<QWidget*>("SkinButton_Save")->isEnabled()) << "a factory preset is not overwritten";
    EXPECT_FALSE(lPanel.findChild<QWidget*>("SkinButton_Delete")->isEnabled());
    Picture(lFrame, "presets");

    lPanel.SaveAs();
    // A copy of the list, taken after Save as, so it counts the new preset, which stands last. The
    // size after the deletion is compared with it.
    const std::vector<tExSetupPresetPtr> lAll = Presets().PresetsOf(excIntvalId);
    const tExSetupPresetPtr lOwn = lAll.back();
    ASSERT_FALSE(lOwn->IsFactory());
    EXPECT_EQ(lOwn->ExSetupGetActive()->QuestionCount(), 12);
    // The change has moved to the new preset, which holds the 12, and the factory preset is back
    // to being unmodified.
    EXPECT_FALSE(lFactory->IsModified());
    auto* lEdit = lPanel.findChild<QLineEdit*>("Edit_PresetTitle");
    ASSERT_TRUE(lEdit) << "the new preset is named at once";
    Picture(lFrame, "presets-naming");
    EXPECT_GE(lEdit->height(), lEdit->sizeHint().height()) << "the box is as high as its style needs";
    lEdit->setText("Thirds only");
    // Leaving the edit mode is what takes the typed text over as the title.
    lPanel.RowOf(lOwn)->SetEditMode(false);
    EXPECT_EQ(lOwn->Title(), "Thirds only");

    lPanel.ChooseRow(*lPanel.RowOf(lOwn));
    test::Settle();
    EXPECT_EQ(Presets().GetSelected(excIntvalId), lOwn);
    EXPECT_EQ(Edited(lFrame).QuestionCount(), 12) << "the screen shows the chosen preset";
    EXPECT_TRUE(lPanel.findChild<QWidget*>("SkinButton_Delete")->isEnabled());
    Picture(lFrame, "presets-own");

    lPanel.Delete();
    test::Settle();
    // The deleted preset can't stay selected, so the selection must have moved to another one.
    EXPECT_NE(Presets().GetSelected(excIntvalId), lOwn);
    EXPECT_EQ(Presets().PresetsOf(excIntvalId).size(), lAll.size() - 1);
    EXPECT_GT(fSaves, 0) << "the presets were saved";
}

TEST_F(ExSetupScreen, PresetsLeftOpenAreClosedWhenTheScreenComesBack)
{
    // The screen outlives its visits, and a user who logs in meanwhile brings other presets: an open panel would go
    // on listing the ones that are gone.
    tExSetupMainFrame& lFrame = Show(excIntvalId);
    lFrame.SkinButton_PresetsClick();
    lFrame.PresetsFrame()->FinishAnimation();
    ASSERT_TRUE(lFrame.PresetsFrame()->IsVisible());
    lFrame.ReturnPanel();
    fHost.hide();

    // The result isn't needed: this is the same frame as above, shown again, and the checks go on
    // with the first reference.
    Show(excIntvalId);
    EXPECT_TRUE(lFrame.PresetsFrame()->isHidden());
    lFrame.SkinButton_PresetsClick();
    lFrame.PresetsFrame()->FinishAnimation();
    EXPECT_TRUE(lFrame.PresetsFrame()->IsVisible()) << "the star opens them again";
}

TEST_F(ExSetupScreen, TheOpenPresetsLeaveTheQuestionCountStepperFree)
{
    // The stepper stands at the right of its row, where the presets come in.
    for (const QSize lHost : {QSize(972, 643 - 52), QSize(1440, 900 - 52)}) {
        fHost.resize(lHost);
        tExSetupMainFrame& lFrame = Show(excIntvalId);
        Open(lFrame, ecsQuestionCount);
        lFrame.SkinButton_PresetsClick();
        lFrame.PresetsFrame()->FinishAnimation();
        test::Settle();
        const auto* lStepper = lFrame.MainPanel().findChild<QWidget*>("Stepper_ecsQuestionCount");
        ASSERT_NE(lStepper, nullptr);
        const QWidget& lPanel = *lFrame.PresetsFrame();
        ASSERT_TRUE(lFrame.PresetsFrame()->IsVisible());
        EXPECT_TRUE(lStepper->isVisible());
        // Stepper and panel have different parents, so both rectangles are brought into the host's
        // coordinates before they are compared.
        const QRect lStepperRect(lStepper->mapTo(&fHost, QPoint(0, 0)), lStepper->size());
        const QRect lPanelRect(lPanel.mapTo(&fHost, QPoint(0, 0)), lPanel.size());
        EXPECT_FALSE(lStepperRect.intersects(lPanelRect)) << lHost.width();
        // Here the stepper is mapped to the viewport's parent, because geometry() is given in the
        // parent's coordinates. A stepper that is partly scrolled or cut off fails, though it
        // would pass the test for overlap.
        EXPECT_TRUE(Detail(lFrame).viewport()->geometry().contains(
            QRect(lStepper->mapTo(Detail(lFrame).viewport()->parentWidget(), QPoint(0, 0)), lStepper->size())))
            << "the stepper is whole in the list";
        test::SavePicture(fHost,
                          QString("screens/exsetup-presets-questioncount") + (lHost.width() > 1000 ? "-1440" : ""));
        // The same button closes the panel. The options must then reach at least to the right edge
        // that the open panel had.
        lFrame.SkinButton_PresetsClick();
        lFrame.PresetsFrame()->FinishAnimation();
        test::Settle();
        const QRect lList(Detail(lFrame).mapTo(&fHost, QPoint(0, 0)), Detail(lFrame).size());
        EXPECT_GE(lList.right(), lPanelRect.right()) << "closed, the options have the whole width again";
        // The screen is left and the host hidden, so that the next size begins with a fresh show.
        lFrame.ReturnPanel();
        fHost.hide();
    }
}

TEST_F(ExSetupScreen, AChangedPresetIsSavedWhenTheScreenIsLeft)
{
    tExSetupMainFrame& lFrame = Show(excScaleId);
    Open(lFrame, ecsQuestionCount);
    Detail(lFrame).findChild<tCtrlStepperBase*>("Stepper_ecsQuestionCount")->SetValue(8);
    ASSERT_TRUE(lFrame.PresetsModified());
    EXPECT_EQ(fSaves, 0);
    lFrame.ReturnPanel();
    // Leaving the screen saves a modified preset and clears its mark; the second leave below finds
    // nothing modified and must not save again.
    EXPECT_EQ(fSaves, 1);
    EXPECT_FALSE(lFrame.PresetsModified());
    lFrame.ReturnPanel();
    EXPECT_EQ(fSaves, 1) << "nothing more to save";
}

TEST_F(ExSetupScreen, TheMasterListFollowsTheMaterialAndTheMode)
{
    // Looks for a setting among the rows by tag. Rows that can't be selected are ignored, so a
    // heading can't pass for a setting.
    const auto lHas = [this](tExSetupMainFrame& aFrame, tExSetupSettingID aID) {
        return std::ranges::any_of(Master(aFrame).Items(), [&](const tListBoxItem* aRow) {
            return aRow->Selectable() && aRow->Tag() == int(aID);
        });
    };
    tExSetupMainFrame& lRhythm = Show(excRhythmImit);
    // Bare pitches make no sense for a rhythm exercise. PrepareToShow is expected to correct the
    // source to a generated rhythm and then list the rows that belong to it.
    Edited(lRhythm).AsScoreLib()->SetMelodySource(tMelodySource::msGeneratedPitch);
    lRhythm.Controller().PrepareToShow(false);
    EXPECT_EQ(Edited(lRhythm).AsScoreLib()->GetMelodySource(), tMelodySource::msGeneratedRhythm)
        << "a rhythm exercise cannot ask bare pitches";
    EXPECT_TRUE(lHas(lRhythm, ecsNoteValues));

    tExSetupMainFrame& lMelody = Show(excMelodyDict);
    Edited(lMelody).AsScoreLib()->SetMelodySource(tMelodySource::msGeneratedPitch);
    lMelody.Controller().PrepareToShow(false);
    EXPECT_FALSE(lHas(lMelody, ecsBars));
    Open(lMelody, ecsGRPMusicalMaterial);
    std::vector<std::pair<tExSetupSettingID, int>> lChanges;
    // The change must be reported once, with the setting and its new value: choosing option 3
    // gives the single pair of the material setting and 3.
    lMelody.OnExSetupSettingChanged = [&](tExSetupSettingID aID, int aValue) { lChanges.emplace_back(aID, aValue); };
    Detail(lMelody).findChild<QRadioButton*>("RadioButton_ecsGRPMusicalMaterial_3")->click();
    EXPECT_TRUE(lHas(lMelody, ecsBars)) << "the rhythm's rows come with a rhythm";
    EXPECT_TRUE(lHas(lMelody, ecsTimeSignature));
    EXPECT_EQ(lChanges, (std::vector<std::pair<tExSetupSettingID, int>>{{ecsGRPMusicalMaterial, 3}}));
    // Cleared because the lambda holds a reference to a local, while the frame lives on until the
    // fixture is torn down.
    lMelody.OnExSetupSettingChanged = {};

    const tExSetupPtr lLesson = tExSetupBaseLegacy::CreateType(excChordId);
    // In the course editor the setup is handed in and no presets are used. The last check compares
    // the pointers: the editor works on the lesson's own setup and not on a copy.
    tExSetupMainFrame& lEditor =
        tExSetupMainFrame::CreateShow(fHost, tExSetupShowMode::exmCourseEditor, nullptr, lLesson, {});
    EXPECT_FALSE(lHas(lEditor, ecsQuestionCount)) << "the course editor sets the count elsewhere";
    EXPECT_FALSE(lEditor.MainPanel().findChild<QWidget*>("Rectangle_Topbar")->isVisibleTo(&lEditor.MainPanel()));
    EXPECT_EQ(lEditor.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup(), lLesson);
}

TEST_F(ExSetupScreen, SingingListsTheIntervalsInTwoColumnsAndSelectAllReachesBoth)
{
    tExSetupMainFrame& lFrame = Show(excIntvalSing);
    Open(lFrame, ecsMultipleChoice);
    const auto lBoxes = Detail(lFrame).findChildren<QCheckBox*>();
    const auto lList = Edited(lFrame).GetToneDefinitionList();
    EXPECT_EQ(lBoxes.size(), lList->Count());
    // Two intervals share a row, so there must be fewer rows than definitions although there is
    // one box for each definition.
    EXPECT_LT(Detail(lFrame).Count(), lList->Count()) << "two to a row";
    auto* lSelectAll = lFrame.MainPanel().findChild<QCheckBox*>("CheckBox_SelectAll");
    lSelectAll->click();
    // Counted in the setup, and the loop below looks at the boxes, so neither side can lag behind
    // the other.
    EXPECT_EQ(static_cast<int>(Edited(lFrame).AsChord()->CheckedIDlist().size()), lList->Count());
    for (const QCheckBox* lBox : lBoxes)
        EXPECT_TRUE(lBox->isChecked()) << lBox->text().toStdString();
    // Taking one interval away must clear the box for the whole selection and leave the count one
    // short.
    lBoxes.back()->click();
    EXPECT_FALSE(lSelectAll->isChecked());
    EXPECT_EQ(static_cast<int>(Edited(lFrame).AsChord()->CheckedIDlist().size()), lList->Count() - 1);
}

TEST_F(ExSetupScreen, OptionStepperAndComboLinesKeepTheirHeights)
{
    tExSetupMainFrame& lFrame = Show(excMelodyDict);
    // With both pitch and rhythm generated, the page of the melody generator and the bars setting
    // opened below are on offer.
    Edited(lFrame).AsScoreLib()->SetMelodySource(tMelodySource::msGeneratedPitchRhythm);
    lFrame.Controller().PrepareToShow(false);
    Open(lFrame, ecsGRPMelodyGenerator);
    const tListBoxItem& lScaleRow = Detail(lFrame).Item(0);
    // The row stacks an option line of 24 and a combo line of 29, 53 in all; the page of the bars
    // setting shows a stepper line of 29 alone.
    EXPECT_EQ(lScaleRow.Height(), 24 + 29) << "an option line and a combo line";
    const auto* lCombo = lFrame.MainPanel().findChild<tCtrlComboBox*>("ComboBox_ecsScale");
    ASSERT_NE(lCombo, nullptr);
    // bottom() in Qt is the last pixel inside, so 1 is added to get the edge. In the row of 53 the
    // combo box has to end at 47, leaving 6 below it.
    EXPECT_EQ(lCombo->geometry().bottom() + 1, lScaleRow.Height() - 6);
    EXPECT_EQ(lCombo->x(), 262);
    EXPECT_EQ(lCombo->width(), 160);
    EXPECT_EQ(lCombo->FontSize(), 15) << "the size of the option's own text";

    Open(lFrame, ecsBars);
    EXPECT_EQ(Detail(lFrame).Item(0).Height(), 29);
}

TEST_F(ExSetupScreen, PicturesOfTheKindsAndTheirPages)
{
    struct tPage {
        tExerciseID Kind;
        tExSetupSettingID Setting;
        QString Name;
    };
    // Holds the kind, the setting to open and the name of the picture. With the suffix for the
    // large window, chords-keys becomes chords-keys-1440, and Picture puts the common beginning in
    // front.
    const std::vector<tPage> lPages{
        {excChordId, ecsMultipleChoice, "chords-choices"},
        {excChordId, ecsGRPTransposition, "chords-keys"},
        {excChordId, ecsGRPExecution, "chords-execution"},
        {excChordId, ecsPitchRange, "chords-range"},
        {excChordId, ecsPlayTonic, "chords-tonic"},
        {excRhythmImit, ecsNoteValues, "rhythm-notevalues"},
        {excRhythmImit, ecsTimeSignature, "rhythm-metres"},
        {excRhythmImit, ecsGRPTimingModifiers, "rhythm-timing"},
        {excMelodyDict, ecsGRPMelodyGenerator, "melody-scale"},
        {excMelodyDict, ecsGRPMusicalMaterial, "melody-material"},
        {excMelodyDict, ecsTempo, "melody-tempo"},
        {excIntvalSing, ecsMultipleChoice, "singing-choices"},
    };
    // The smallest window, and a large one, less the main window's toolbar.
    for (const QSize lHost : {QSize(972, 643 - 52), QSize(1440, 900 - 52)}) {
        fHost.resize(lHost);
        const QString lSuffix = lHost.width() > 1000 ? "-1440" : "";
        for (const tPage& lPage : lPages) {
            tExSetupMainFrame& lFrame = Show(lPage.Kind);
            // Some pages show their full content under a certain setup: the keys need a specific
            // key, and the melody pages a generated melody with rhythm. The material page is left
            // as it is, since it is the page where that source is chosen.
            if (lPage.Setting == ecsGRPTransposition)
                Edited(lFrame).SetRootNKey(tRootNKeyFileV7::rnkSpecificKey);
            if (lPage.Kind == excMelodyDict && lPage.Setting != ecsGRPMusicalMaterial)
                Edited(lFrame).AsScoreLib()->SetMelodySource(tMelodySource::msGeneratedPitchRhythm);
            // The setup was changed behind the screen, so the master list is made anew before the
            // setting is looked up in it.
            lFrame.Controller().PrepareToShow(false);
            Open(lFrame, lPage.Setting);
            Picture(lFrame, lPage.Name + lSuffix);
        }
    }
}

/// A melody reading whose question list holds scores "S0", "S1", ... of two bars each, shown on the screen.
class QuestionList : public ExSetupScreen {
protected:
    // ShowList(3) fills the list with S0, S1 and S2. The titles carry the starting positions, so a
    // test can tell after a move or a deletion which question stands where.
    tExSetupMainFrame& ShowList(int aCount)
    {
        tExSetupMainFrame& lFrame = Show(excMelodyRead);
        auto& lSetup = *Edited(lFrame).AsScoreLib();
        lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
        lSetup.ScoreReferenceList().Clear();
        for (int i = 0; i < aCount; ++i)
            lSetup.ScoreReferenceList().Add(tLessonScoreReference::CreateFromScore(
                test::MakeScore(QString("S%1").arg(i)), lSetup.ScoreReferenceList().ScoreRefConfig()));
        // Rows are made here from the references added above, so without it the list on the screen
        // would not match the setup.
        lFrame.Controller().PrepareToShow(false);
        test::Settle();
        return lFrame;
    }
    tLessonScoreRefList& References(tExSetupMainFrame& aFrame)
    {
        return Edited(aFrame).AsScoreLib()->ScoreReferenceList();
    }
    QString TitleAt(tExSetupMainFrame& aFrame, int aIndex) { return References(aFrame)[aIndex].Score()->Title(); }
    /// A click on a button of the list's toolbar, with Ctrl held or not.
    void Click(tExSetupMainFrame& aFrame, const char* aButton, bool aCtrl = false)
    {
        auto* lButton = aFrame.MainPanel().findChild<QWidget*>(aButton);
        // A disabled button would swallow the click without a word; the check names it instead.
        ASSERT_TRUE(lButton && lButton->isEnabled()) << aButton;
        QTest::mouseClick(lButton, Qt::LeftButton, aCtrl ? Qt::ControlModifier : Qt::NoModifier,
                          lButton->rect().center());
        // Ctrl is let go again, so that it does not linger into the next click.
        QTest::keyRelease(lButton, Qt::Key_Control, Qt::NoModifier);
        test::Settle();
    }
    tCustomPlayListBoxItem& Row(tExSetupMainFrame& aFrame, int aIndex)
    {
        // The detail list has one row ahead of the questions, so question 0 stands on row 1. The
        // cast to a reference throws if the row is not one that can play.
        return dynamic_cast<tCustomPlayListBoxItem&>(Detail(aFrame).Item(aIndex + 1));
    }
};

TEST_F(QuestionList, CtrlClickCutsKeepsAndMovesFurtherOnlyWhereItMay)
{
    // The list starts with 12 questions in each case. Reported is the sum of the changes
    // announced: cutting adds 2 and gives 14, while deleting all but the first announces -11 and
    // leaves 1. Ctrl moves by ten places, stopped at either end: from 0 to 10, from 5 to 11 rather
    // than 15, and from 1 up to 0.
    const struct {
        const char* Button;
        int Chosen;
        bool Ctrl;
        bool PlayAccount;
        int Count;
        int Reported;
        int ChosenAfter;
        const char* TitleAtChosen;
    } cCases[] = {
        {"Button_QuestionClone", 3, true, true, 14, 2, 3, "S3"},  // cut into its two bars
        {"Button_QuestionClone", 3, true, false, 13, 1, 3, "S3"}, // a plain copy elsewhere
        {"Button_QuestionClone", 3, false, true, 13, 1, 3, "S3"},
        {"Button_QuestionDelete", 3, true, true, 1, -11, 0, "S0"}, // only the first is kept
        {"Button_QuestionDelete", 3, true, false, 11, -1, 3, "S4"},
        {"Button_QuestionDelete", 11, false, true, 11, -1, 10, "S10"},
        {"Button_QuestionMoveDown", 0, true, false, 12, 0, 10, "S0"},
        {"Button_QuestionMoveDown", 5, true, false, 12, 0, 11, "S5"}, // not beyond the end
        {"Button_QuestionMoveUp", 1, true, false, 12, 0, 0, "S1"},
        {"Button_QuestionMoveDown", 0, false, false, 12, 0, 1, "S0"},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(testing::Message() << lCase.Button << " on " << lCase.Chosen << (lCase.Ctrl ? " with Ctrl" : "")
                                        << (lCase.PlayAccount ? " on a play account" : ""));
        // Set before the screen is shown, because cutting a question and clearing the list apply
        // on a play account alone. It is a global state, so it is put back after the loop.
        gPath.SetCloudAccountLoggedIn(lCase.PlayAccount, "play", tCloudApiVersion::cavApi12);
        tExSetupMainFrame& lFrame = ShowList(12);
        int lReported = 0;
        lFrame.OnExSetupSettingChanged = [&](tExSetupSettingID aID, int aValue) {
            EXPECT_EQ(aID, ecsLibraryQuestionList);
            // Added up rather than stored, so a change may be announced in one call or in several.
            lReported += aValue;
        };
        lFrame.ChooseQuestion(lCase.Chosen);
        Click(lFrame, lCase.Button, lCase.Ctrl);
        // The lambda refers to a counter that ends with this round, so it is taken off the frame,
        // which goes on to the next case.
        lFrame.OnExSetupSettingChanged = {};
        EXPECT_EQ(References(lFrame).Count(), lCase.Count);
        EXPECT_EQ(lReported, lCase.Reported);
        EXPECT_EQ(lFrame.ChosenQuestion(), lCase.ChosenAfter);
        // Index and title are checked together: after a move the same question must still be
        // chosen, and after deleting 3 the choice stays at 3 but now holds S4.
        EXPECT_EQ(TitleAt(lFrame, lCase.ChosenAfter), lCase.TitleAtChosen);
        EXPECT_EQ(Detail(lFrame).Count(), lCase.Count + 1) << "the rows follow the list";
        // True for the first case alone. The two-bar question stays at 3 and its halves follow it
        // at 4 and 5, one bar long apiece.
        if (lCase.Ctrl && lCase.PlayAccount && lCase.Count == 14) {
            for (const int lPart : {4, 5}) {
                EXPECT_EQ(References(lFrame)[lPart].BarCount(), 1) << "part " << lPart;
            }
        }
    }
    gPath.SetCloudAccountLoggedIn(false);
}

TEST_F(QuestionList, AnExcerptFromTheLibraryIsAddedReorderedAndAskedInRhythmCorrectionAndMelodyDictation)
{
    tSQLiteScoreLib& lLibrary = gVelKernel->ScoreLibrary();
    ASSERT_TRUE(lLibrary.Open());
    ASSERT_TRUE(lLibrary.WriteScore(test::MakeScore("Greensleeves", {"A4/4 C5/2 | D5/4 E5/4 F5/4 | E5/2 D5/4"}), true));
    lLibrary.Close();
    for (const tExerciseID lKind : {excRhythmCorr, excMelodyDict}) {
        SCOPED_TRACE(Ordinal(lKind));
        tExSetupMainFrame& lFrame = Show(lKind);
        auto& lSetup = *Edited(lFrame).AsScoreLib();
        lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
        lSetup.ScoreReferenceList().Clear();
        // One question is there beforehand, so that the excerpt has something to change places
        // with.
        lSetup.ScoreReferenceList().Add(tLessonScoreReference::CreateFromScore(
            test::MakeScore("Ode"), lSetup.ScoreReferenceList().ScoreRefConfig()));
        lFrame.Controller().PrepareToShow(false);
        test::Settle();
        // Queued before the add button is clicked, since the lambda has to run inside the form
        // which that click opens. The one score is chosen at once, so Next and OK are enough.
        QTimer::singleShot(0, [&] {
            tToneLibraryForm& lForm = tToneLibraryForm::Instance();
            ASSERT_EQ(lForm.ScoresPanel().Rows().size(), 1u);
            lForm.NextButton().click();
            lForm.OkButton().click();
        });
        lFrame.Button_QuestionAddClick();
        test::Settle();
        ASSERT_EQ(References(lFrame).Count(), 2);
        // The test finds out where the new question was put instead of assuming that it stands
        // last.
        const int lAdded = TitleAt(lFrame, 0) == "Greensleeves" ? 0 : 1;
        ASSERT_EQ(TitleAt(lFrame, lAdded), "Greensleeves");

        // The excerpt from the library goes first, and is what the exercise asks.
        lFrame.ChooseQuestion(1);
        Click(lFrame, lAdded == 1 ? "Button_QuestionMoveUp" : "Button_QuestionMoveDown");
        EXPECT_EQ(TitleAt(lFrame, 0), lAdded == 1 ? "Greensleeves" : "Ode");
        const QString lFirst = TitleAt(lFrame, 0);
        lFrame.MainPanel().findChild<QPushButton*>("Button_Begin")->click();
        test::Settle();
        EXPECT_EQ(gVelKernel->Exercises().SelectedState(), tExerciseState::esSelectedActive);
        const tExSetupPtr& lAsked = gVelKernel->Exercises().Selected()->ExerciseSetup();
        ASSERT_TRUE(lAsked && lAsked->AsScoreLib());
        ASSERT_EQ(lAsked->AsScoreLib()->ScoreReferenceList().Count(), 2);
        // The order arranged on the screen must carry over to the setup that the exercise asks.
        EXPECT_EQ(lAsked->AsScoreLib()->ScoreReferenceList()[0].Score()->Title(), lFirst);
        // The exercise is running after Begin; it is paused before the loop shows the screen for
        // the next kind.
        gVelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    }
}

TEST_F(QuestionList, ARowPlaysItsScoreAndStopsAndItsButtonComesBackAtTheEnd)
{
    tExSetupMainFrame& lFrame = ShowList(3);
    lFrame.ChooseQuestion(0);
    tCustomPlayListBoxItem& lRow = Row(lFrame, 1);
    // Selecting the row of question 1 moves the play button to it; the row of question 0, chosen
    // just before, must then hide its own.
    Detail(lFrame).SetSelected(&lRow);
    test::Settle();
    ASSERT_EQ(lRow.PlayButtonState(), tPlayButtonState::pbsPlayTriangle) << "the chosen row offers to play";
    EXPECT_EQ(Row(lFrame, 0).PlayButtonState(), tPlayButtonState::pbsHidden);
    Picture(lFrame, "questionlist-rows");
    test::SavePicture(fHost, "screens/exsetup-questionlist-rows-x2", 2);
    // Drops what has been sent so far, so the notes found below come from this row's button.
    fSound.Midi.TakeSent();

    lRow.PlayButton()->Click();
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(lRow.PlayButtonState(), tPlayButtonState::pbsStopSquare);
    test::Advance(200);
    // In MIDI, 90 is a note-on on the first channel and 3C is hexadecimal for 60, middle C.
    EXPECT_TRUE(fSound.Midi.TakeSentHex().contains("90 3C")) << "the first note of the score, middle C, sounds";

    lRow.PlayButton()->Click();
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "stop stops";
    EXPECT_EQ(lRow.PlayButtonState(), tPlayButtonState::pbsPlayTriangle);

    lRow.PlayButton()->Click();
    // At most 100 steps of 100, so a player that fails to stop ends the loop and is caught by the
    // check below instead of hanging the test.
    for (int lStep = 0; lStep < 100 && gMidiPlayer->IsPlaying(); ++lStep)
        test::Advance(100);
    test::Settle();
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(lRow.PlayButtonState(), tPlayButtonState::pbsPlayTriangle) << "at the end it offers to play again";

    lFrame.ReturnPanel();
    // The player is global and outlives the visit, so leaving the screen must take its callback
    // away.
    EXPECT_FALSE(gMidiPlayer->OnPlayerNotification()) << "the hidden screen hears the player no more";
}

TEST_F(ExSetupScreen, AChordDeletedInTheLibraryLeavesThePresetsAndTheScreen)
{
    // A chord of the user's own is added before the screen is shown, so that the page of choices
    // includes a box for it, named after its ID.
    const auto lChords = gToneLibrary->GetToneDefinitionList(tToneDefinitionType::tdtChord);
    const int lID = lChords->NewCustomItem()->ChordID();
    lChords->SetCustomChord(lID, test::Definition("Cluster", {60, 61, 62}));
    tExSetupMainFrame& lFrame = Show(excChordId);
    Open(lFrame, ecsMultipleChoice);
    auto* lBox = Detail(lFrame).findChild<QCheckBox*>(QString("CheckBox_Definition_%1").arg(lID));
    ASSERT_TRUE(lBox);
    lBox->click();
    // The chord is checked both in the edited setup and in the selected preset, so the deletion
    // below has two places to clear.
    ASSERT_TRUE(Edited(lFrame).AsChord()->GetCheckedID(lID));
    ASSERT_TRUE(Presets().GetSelectedExSetup(excChordId)->AsChord()->GetCheckedID(lID));

    // The chord is deleted in the library itself; the call after it tells the screen that the
    // library was closed, which is when it drops what no longer exists.
    lChords->Delete(lID, false);
    lFrame.Button_ToneLibraryClosed();
    test::Settle();
    EXPECT_FALSE(Edited(lFrame).AsChord()->GetCheckedID(lID));
    EXPECT_FALSE(Presets().GetSelectedExSetup(excChordId)->AsChord()->GetCheckedID(lID));
    EXPECT_FALSE(Detail(lFrame).findChild<QCheckBox*>(QString("CheckBox_Definition_%1").arg(lID)));
    // Just the deleted chord goes: the others stay checked, so the exercise still has something to
    // ask.
    EXPECT_FALSE(Edited(lFrame).AsChord()->CheckedIDlist().empty());
}

TEST_F(ExSetupScreen, TheOptionsFitTheListFromTheFirstShowAndAfterAResize)
{
    // The default page of a generated rhythm is that of the note values, whose buttons are sized to the list.
    // As in the main window, the host shows only after the screen was put into it.
    gVelKernel->Exercises().SetSelectedIndex(Ordinal(excRhythmDict));
    // CreateShow is called directly, since the helper would also send the host's position, and
    // this test needs the layout to come right without that.
    tExSetupMainFrame& lFrame =
        tExSetupMainFrame::CreateShow(fHost, tExSetupShowMode::exmCustomNew, &Presets(), nullptr, {});
    fHost.show();
    test::Settle();
    ASSERT_EQ(lFrame.Controller().SelectedMasterID(), ecsNoteValues);
    // The button is looked up anew on each call, because the options may have been made again
    // after a resize. A missing button counts as width 0, which fails the check for 72 as well as
    // the one for more than 40.
    const auto lButtonWidth = [&] {
        // The quarter note.
        const auto* lButton = Detail(lFrame).findChild<tCtrlSkinBtnBase*>("SkinButton_4");
        return lButton ? lButton->width() : 0;
    };
    EXPECT_EQ(lButtonWidth(), 72) << "at full size on the first show";
    fHost.resize(640, 591);
    lFrame.ParentPositionChanged(fHost.rect());
    test::Settle();
    EXPECT_LT(lButtonWidth(), 72) << "smaller in a narrow host";
    EXPECT_GT(lButtonWidth(), 40);
}

TEST_F(ExSetupScreen, ViewingTheRunningExerciseAppliesTheSetupFromTheLessonInformationButton)
{
    gVelKernel->Exercises().SetSelectedIndex(Ordinal(excIntvalComp));
    tExSetupMainFrame& lFrame =
        tExSetupMainFrame::CreateShow(fHost, tExSetupShowMode::exmCustomView, &Presets(), nullptr, {});
    fHost.show();
    test::Settle();
    QWidget& lPanel = lFrame.MainPanel();
    // When a running exercise is viewed, Begin and Back give way to the lesson information button,
    // which is the way on.
    EXPECT_FALSE(lPanel.findChild<QWidget*>("Button_Begin")->isVisibleTo(&lPanel));
    EXPECT_FALSE(lPanel.findChild<QWidget*>("SkinButton_Back")->isVisibleTo(&lPanel));
    auto* lInfo = lPanel.findChild<tCtrlSkinBtnIcon*>("SkinButton_LessonInfo");
    ASSERT_TRUE(lInfo && lInfo->isVisibleTo(&lPanel));
    Open(lFrame, ecsQuestionCount);
    Detail(lFrame).findChild<tCtrlStepperBase*>("Stepper_ecsQuestionCount")->SetValue(7);
    Picture(lFrame, "view-running");
    lInfo->Click();
    test::Settle();
    // Read from the kernel's exercise: the click applied the edited count of 7 and set the
    // exercise going again.
    EXPECT_EQ(gVelKernel->Exercises().Selected()->ExerciseSetup()->QuestionCount(), 7);
    EXPECT_EQ(gVelKernel->Exercises().SelectedState(), tExerciseState::esSelectedActive);
}

TEST_F(ExSetupScreen, BackLeavesTheChosenExerciseForHome)
{
    tExSetupMainFrame& lFrame = Show(excScaleId);
    ASSERT_TRUE(gVelKernel->Exercises().Selected());
    std::vector<tExerciseScreenState> lShown;
    // Records the calls so that the last check can show that the exercise screen was told. It is
    // cleared at the end, since it refers to a local and the kernel outlives the test body.
    gVelKernel->OnShowExerciseScreen = [&](tExerciseScreenState aState) { lShown.push_back(aState); };
    auto* lBack = lFrame.MainPanel().findChild<tCtrlSkinBtnIcon*>("SkinButton_Back");
    ASSERT_TRUE(lBack && lBack->isVisibleTo(&lFrame.MainPanel()));
    lBack->Click();
    test::Settle();
    EXPECT_EQ(gVelKernel->Exercises().SelectedIndex(), 0) << "no exercise waits behind the home screen";
    EXPECT_FALSE(lShown.empty()) << "the exercise screen was told to go";
    gVelKernel->OnShowExerciseScreen = {};
}

TEST_F(ExSetupScreen, ReturnAndEscapeLeaveAsEachModesWayOutDoesAndAreTheCourseEditorsOwnThere)
{
    using enum tExSetupShowMode;
    // The expected state is compared just when an exercise remains selected. In the case that goes
    // home the index is 0, and the state listed there is not looked at.
    const struct {
        tExSetupShowMode Mode;
        bool Escape;
        tExerciseState State;
        int Selected;
    } cCases[] = {
        {exmCustomNew, false, tExerciseState::esSelectedActive, Ordinal(excScaleId)},  // Begin
        {exmCustomNew, true, tExerciseState::esNotSelected, 0},                        // back home
        {exmCustomView, false, tExerciseState::esSelectedActive, Ordinal(excScaleId)}, // on with the exercise
        {exmCustomView, true, tExerciseState::esSelectedActive, Ordinal(excScaleId)},
    };
    gVelKernel->OnShowExerciseScreen = [](tExerciseScreenState) {};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(lCase.Mode) << (lCase.Escape ? " Escape" : " Return"));
        // Selection and pause are set up again for each case, because the case before may have
        // gone home or set the exercise running.
        gVelKernel->Exercises().SetSelectedIndex(Ordinal(excScaleId));
        gVelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
        tExSetupMainFrame& lFrame = tExSetupMainFrame::CreateShow(fHost, lCase.Mode, &Presets(), nullptr, {});
        fHost.show();
        test::Settle();
        // Dismiss stands for Escape and PressDefault for Return; true means that the screen has
        // dealt with the key.
        EXPECT_TRUE(lCase.Escape ? lFrame.Dismiss() : lFrame.PressDefault());
        test::Settle();
        EXPECT_EQ(gVelKernel->Exercises().SelectedIndex(), lCase.Selected);
        if (lCase.Selected) {
            EXPECT_EQ(gVelKernel->Exercises().SelectedState(), lCase.State);
        }
    }

    // Open presets close first, and the screen stays.
    tExSetupMainFrame& lNew = Show(excScaleId);
    lNew.SkinButton_PresetsClick();
    lNew.PresetsFrame()->FinishAnimation();
    // With the presets open, Escape is used up by closing them, so the exercise is still selected
    // below.
    EXPECT_TRUE(lNew.Dismiss());
    lNew.PresetsFrame()->FinishAnimation();
    EXPECT_FALSE(lNew.PresetsFrame()->IsVisible());
    EXPECT_EQ(gVelKernel->Exercises().SelectedIndex(), Ordinal(excScaleId));

    gVelKernel->Exercises().SetSelectedIndex(0);
    tExSetupMainFrame& lFrame =
        tExSetupMainFrame::CreateShow(fHost, exmCourseEditor, nullptr, tExSetupBaseLegacy::CreateType(excChordId), {});
    // False passes the key on, so that the course editor around the screen can act on it and ask
    // before closing.
    EXPECT_FALSE(lFrame.Dismiss()) << "Escape closes the course editor, which asks first";
    EXPECT_FALSE(lFrame.PressDefault());
    gVelKernel->OnShowExerciseScreen = {};
}

TEST_F(ExSetupScreen, TheSettingsOpenOnTheirChosenRowAfterAnotherExercisesSettingsWereScrolled)
{
    // Both lists are longer than the screen is high; the second opens on its first row.
    tExSetupMainFrame& lFrame = Show(excMelodyDict);
    tListBox& lMaster = Master(lFrame);
    const int lEnd = lMaster.verticalScrollBar()->maximum();
    ASSERT_GT(lEnd, 0);
    // The list is shared between the kinds, so a scroll position left by the first would show the
    // second one at its end, with its chosen row out of view.
    lMaster.verticalScrollBar()->setValue(lEnd);
    test::Settle();

    Show(excMelodyImit);
    // The second list must be longer than the view as well; if it fitted, the chosen row would be
    // visible in any case and the test would prove nothing.
    ASSERT_GT(lMaster.verticalScrollBar()->maximum(), 0);
    const tListBoxItem* lChosen = lMaster.Selected();
    ASSERT_TRUE(lChosen);
    EXPECT_TRUE(lMaster.viewport()->rect().contains(lChosen->Bounds()))
        << "the chosen row spans " << lChosen->Bounds().top() << " to " << lChosen->Bounds().bottom() << " of a view "
        << lMaster.viewport()->height() << " high";
    Picture(lFrame, "opened-after-another-was-scrolled");
}

// The bars' drawn buttons are reached by Tab: back, the presets and help at the top, the lesson's button before Begin.
TEST_F(ExSetupScreen, TabReachesTheBarsDrawnButtons)
{
    Show(excChordId);
    test::ShowActive(fHost);
    // Focus starts in the list of settings, and the buttons at the top are reached after Tab has
    // wrapped round.
    fHost.findChild<QWidget*>("ListBox_MasterList")->setFocus(Qt::TabFocusReason);
    std::vector<QString> lRound;
    for (int lTab = 0; lTab < 40; ++lTab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        lRound.push_back(QApplication::focusWidget()->objectName());
    }
    // Gives the first place at which a name turned up. A name that was not reached gives the size
    // of the vector, so a place below the size means that Tab got there.
    const auto lAt = [&](const char* aName) { return std::ranges::find(lRound, aName) - lRound.begin(); };
    for (const char* lDrawn : {"SkinButton_Back", "SkinButton_Presets", "SkinButton_Help"})
        EXPECT_LT(lAt(lDrawn), static_cast<std::ptrdiff_t>(lRound.size())) << lDrawn;
    EXPECT_LT(lAt("SkinButton_Back"), lAt("SkinButton_Presets"));
    EXPECT_LT(lAt("SkinButton_Presets"), lAt("SkinButton_Help"));
    // The lesson's button isn't shown in each state of the screen; where it is, it must come
    // directly before Begin.
    if (fHost.findChild<QWidget*>("SkinButton_LessonInfo")->isVisible()) {
        EXPECT_EQ(lAt("SkinButton_LessonInfo") + 1, lAt("Button_Begin"));
    }
}

// The open presets' tool buttons are reached by Tab after their list, those that the chosen preset allows.
TEST_F(ExSetupScreen, TabReachesThePresetsToolButtons)
{
    tExSetupMainFrame& lFrame = Show(excChordId);
    test::ShowActive(fHost);
    lFrame.SkinButton_PresetsClick();
    tExSetupPresetsFrame& lPanel = *lFrame.PresetsFrame();
    lPanel.FinishAnimation();
    lPanel.findChild<QWidget*>("ListBox_Presets")->setFocus(Qt::TabFocusReason);
    std::vector<QString> lRound;
    for (int lTab = 0; lTab < 80; ++lTab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        lRound.push_back(QApplication::focusWidget()->objectName());
    }
    for (const char* lName : {"SkinButton_Save", "SkinButton_SaveAs", "SkinButton_Delete"}) {
        const auto& lButton = *lPanel.findChild<QWidget*>(lName);
        // Works both ways: an enabled button must be among the stops and a disabled one must not.
        EXPECT_EQ(std::ranges::count(lRound, lName) > 0, lButton.isEnabled()) << lName;
    }
    EXPECT_EQ(lRound.front(), "SkinButton_SaveAs") << "a preset of the program's own can only be saved as another";
}

/// The controls that Tab reaches, from the one that has the keyboard round to it again.
std::vector<QWidget*> TabRound()
{
    // The starting control is the first entry and isn't repeated when Tab comes back to it. After
    // 200 presses without a return the loop gives up with 201 entries, so the callers take a size
    // below 200 as proof that the round closes.
    std::vector<QWidget*> lRound{QApplication::focusWidget()};
    for (int lTab = 0; lTab < 200; ++lTab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == lRound.front())
            break;
        lRound.push_back(QApplication::focusWidget());
    }
    return lRound;
}

TEST_F(ExSetupScreen, TabGoesRoundTheScreenAsItReadsAfterTheOptionsAreMadeAgain)
{
    const struct {
        tExerciseID Kind;
        tExSetupSettingID Options;
        // The names must appear in this order, but other stops may lie between them.
        std::vector<const char*> InOrder;
    } cCases[] = {
        {excChordId,
         ecsMultipleChoice,
         {"SkinButton_Back", "SkinButton_Presets", "SkinButton_Help", "ListBox_MasterList", "CheckBox_SelectAll",
          "Button_ToneLibrary", "Button_Begin"}},
        {excChordId, ecsPitchRange, {"SkinButton_Back", "ListBox_MasterList", "Button_Begin"}},
        {excIntvalSing,
         ecsMultipleChoice,
         {"SkinButton_Help", "ListBox_MasterList", "CheckBox_SelectAll", "Button_Begin"}},
        {excChordId,
         ecsGRPTransposition,
         {"ListBox_MasterList", "SkinButton_KeyChoiceCW", "SkinButton_KeyChoiceCCW", "SkinButton_KeyChoiceRandom",
          "Button_Begin"}},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(testing::Message() << Ordinal(lCase.Kind) << " " << cExSetupSettingNames.Name(lCase.Options));
        tExSetupMainFrame& lFrame = Show(lCase.Kind);
        test::ShowActive(fHost);
        // The keys of the circle are chosen with its buttons for a key of the user's own choice.
        if (lCase.Options == ecsGRPTransposition)
            Edited(lFrame).SetSettingInteger(ecsGRPTransposition, 1);
        // Made again, as when the user comes back to them from another setting.
        Open(lFrame, ecsPitchRange == lCase.Options ? ecsMultipleChoice : ecsPitchRange);
        // The lines above leave the page for another one first. Opening it again creates its
        // controls anew, and they must still be placed between the settings and Begin and not at
        // the end of the chain.
        Open(lFrame, lCase.Options);
        lFrame.MainPanel().findChild<QWidget*>("SkinButton_Back")->setFocus(Qt::TabFocusReason);
        const std::vector<QWidget*> lRound = TabRound();
        ASSERT_LT(lRound.size(), 200U) << "Tab comes round";
        std::vector<QString> lNames;
        for (const QWidget* lStop : lRound)
            lNames.push_back(lStop->objectName());
        // Starts at -1 so that the first name may stand at place 0.
        std::ptrdiff_t lLast = -1;
        for (const char* lName : lCase.InOrder) {
            const auto lAt = std::ranges::find(lNames, lName) - lNames.begin();
            ASSERT_LT(lAt, std::ssize(lNames)) << lName;
            EXPECT_LT(lLast, lAt) << lName;
            lLast = lAt;
        }
        // The options' controls: after the settings and the toolbar and before Begin, as they read: the rows from the
        // top, each row's lines from the top and each line from the left.
        tListBox& lOptions = Detail(lFrame);
        // The furthest place of the settings and the toolbar controls. Not each page has the whole
        // toolbar, so names that are absent are skipped.
        std::ptrdiff_t lToolbarEnd = -1;
        for (const char* lBefore : {"ListBox_MasterList", "CheckBox_SelectAll", "Button_ToneLibrary"})
            if (const auto lAt = std::ranges::find(lNames, lBefore); lAt != lNames.end())
                lToolbarEnd = std::max(lToolbarEnd, lAt - lNames.begin());
        const auto lBegin = std::ranges::find(lNames, "Button_Begin") - lNames.begin();
        // Row, y and x are compared in that order. Within one row, a control at y 5 and x 200
        // comes before one at y 30 and x 10, since the line counts before the column. The starting
        // value lies below the first real place.
        std::tuple lPlace{-1, -1, -1};
        int lInRows = 0;
        for (std::ptrdiff_t i = 0; i < std::ssize(lRound); ++i) {
            if (!lOptions.viewport()->isAncestorOf(lRound[i]))
                continue;
            // Counted so that a page whose controls Tab missed altogether can't pass with no
            // comparison made.
            ++lInRows;
            EXPECT_TRUE(lToolbarEnd < i && i < lBegin) << lNames[i].toStdString() << " at " << i;
            const auto lRow = std::ranges::find_if(lOptions.Items(), [&](tListBoxItem* aRow) {
                return aRow->HasWidget() && aRow->Widget()->isAncestorOf(lRound[i]);
            });
            const QPoint lAt = lRound[i]->mapTo(lOptions.viewport(), QPoint());
            const std::tuple lHere{static_cast<int>(lRow - lOptions.Items().begin()), lAt.y(), lAt.x()};
            EXPECT_LT(lPlace, lHere) << lNames[i].toStdString();
            lPlace = lHere;
        }
        EXPECT_GT(lInRows, 1);
    }
}

// For every setting of every kind, as the user opens them one after another: Tab reaches every control of the options
// that takes it, after the settings and before Begin, as they read.
TEST_F(ExSetupScreen, TabReadsTheOptionsOfEverySettingOfEveryKindBeforeBegin)
{
    for (const tExerciseID lKind : cAllKinds) {
        tExSetupMainFrame& lFrame = Show(lKind);
        test::ShowActive(fHost);
        tListBox& lMaster = Master(lFrame);
        tListBox& lOptions = Detail(lFrame);
        // A copy again, since choosing a setting may change the list while the loop is running.
        for (tListBoxItem* lSetting : std::vector(lMaster.Items())) {
            if (!lSetting->Selectable())
                continue;
            SCOPED_TRACE(testing::Message()
                         << Ordinal(lKind) << " "
                         << cExSetupSettingNames.Name(static_cast<tExSetupSettingID>(lSetting->Tag())));
            lMaster.SetSelected(lSetting);
            test::Settle();
            lFrame.MainPanel().findChild<QWidget*>("SkinButton_Back")->setFocus(Qt::TabFocusReason);
            const std::vector<QWidget*> lRound = TabRound();
            ASSERT_LT(lRound.size(), 200U) << "Tab comes round";
            const auto lAt = [&lRound](const QWidget* aStop) {
                // A control that Tab did not reach gets the size of the round, which lies beyond
                // Begin, so it fails the check on the order below.
                return std::ranges::find(lRound, aStop) - lRound.begin();
            };
            const auto lSettings = lAt(&lMaster);
            const auto lBegin = lAt(lFrame.MainPanel().findChild<QWidget*>("Button_Begin"));
            ASSERT_LT(lBegin, std::ssize(lRound));
            for (QWidget* lControl : lOptions.viewport()->findChildren<QWidget*>()) {
                // Left out are controls that don't take Tab, that pass the focus to a proxy, or
                // that are hidden or disabled, since none of them is a stop of its own.
                if (!(lControl->focusPolicy() & Qt::TabFocus) || lControl->focusProxy() || !lControl->isVisible()
                    || !lControl->isEnabled())
                    continue;
                const auto lHere = lAt(lControl);
                EXPECT_TRUE(lSettings < lHere && lHere < lBegin)
                    << lControl->metaObject()->className() << " " << lControl->objectName().toStdString() << " at "
                    << lHere << " of " << lRound.size();
            }
            // The same reading order as in the test before: row first, then y, then x, rising
            // strictly from one stop to the next.
            std::tuple lPlace{-1, -1, -1};
            for (QWidget* lStop : lRound) {
                if (!lOptions.viewport()->isAncestorOf(lStop))
                    continue;
                const auto lRow = std::ranges::find_if(lOptions.Items(), [&](tListBoxItem* aRow) {
                    return aRow->HasWidget() && aRow->Widget()->isAncestorOf(lStop);
                });
                const QPoint lPoint = lStop->mapTo(lOptions.viewport(), QPoint());
                const std::tuple lHere{static_cast<int>(lRow - lOptions.Items().begin()), lPoint.y(), lPoint.x()};
                EXPECT_LT(lPlace, lHere) << lStop->objectName().toStdString();
                lPlace = lHere;
            }
        }
    }
}

TEST_F(QuestionList, TabGoesFromTheSettingsThroughTheOptionsToolbarToTheirControlsAndOnlyTheQuestionsListIsAStop)
{
    const auto lPress = [] {
        // The key goes to whichever control has the focus at that moment, so repeated calls walk
        // along the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        test::Settle();
    };
    const auto lFocused = [] { return QApplication::focusWidget()->objectName(); };
    tExSetupMainFrame& lFrame = Show(excChordId);
    test::ShowActive(fHost);
    tListBox& lOptions = Detail(lFrame);
    Master(lFrame).setFocus();
    // The toolbar above the options first, as it reads; Space presses its controls.
    lPress();
    ASSERT_EQ(lFocused(), "CheckBox_SelectAll");
    auto& lSelectAll = *qobject_cast<QCheckBox*>(QApplication::focusWidget());
    // The state before is kept, as the chosen preset decides whether Space checks or unchecks the
    // box.
    const bool lAllBefore = lSelectAll.isChecked();
    QTest::keyClick(&lSelectAll, Qt::Key_Space);
    test::Settle();
    EXPECT_NE(lSelectAll.isChecked(), lAllBefore);
    for (tListBoxItem* lRow : lOptions.Items()) {
        // Rows without a widget or without a box are passed over; the others must follow the box
        // of the toolbar.
        if (const auto* lBox = lRow->HasWidget() ? lRow->Widget()->findChild<QCheckBox*>() : nullptr) {
            EXPECT_EQ(lBox->isChecked(), lSelectAll.isChecked()) << lBox->objectName().toStdString();
        }
    }
    lPress();
    EXPECT_EQ(lFocused(), "Button_ToneLibrary");
    lPress();
    // No stop that shows nothing: the options' rows carry the controls that the keys act on.
    const auto* lFirst = qobject_cast<QCheckBox*>(QApplication::focusWidget());
    ASSERT_TRUE(lFirst) << lFocused().toStdString();
    EXPECT_TRUE(lOptions.viewport()->isAncestorOf(lFirst));
    // The stop after the toolbar is the first box of the first row, so neither the list nor an
    // empty row lies between.
    EXPECT_EQ(lFirst, lOptions.Item(0).Widget()->findChild<QCheckBox*>());

    // The rows of the question list have no controls; the list takes the keys and chooses with them.
    ShowList(3);
    ASSERT_EQ(lFrame.Controller().SelectedMasterID(), ecsLibraryQuestionList);
    Master(lFrame).setFocus();
    // Of the question buttons only those that can act now: a question is chosen for the others.
    for (const char* lName : {"CheckBox_RandomOrder", "CheckBox_FirstIsSample", "Button_QuestionAdd"}) {
        lPress();
        EXPECT_EQ(lFocused(), lName);
    }
    lPress();
    EXPECT_EQ(QApplication::focusWidget(), &lOptions);
    QTest::keyClick(&lOptions, Qt::Key_Down);
    QTest::keyClick(&lOptions, Qt::Key_Down);
    QTest::keyClick(&lOptions, Qt::Key_Space);
    test::Settle();
    // Questions are counted from 0, so this is the second one, on row 2 of the list, behind the
    // row that comes before the questions.
    EXPECT_EQ(lFrame.ChosenQuestion(), 1);
    Picture(lFrame, "question-chosen-by-keys");
    Master(lFrame).setFocus();
    std::vector<QString> lReached;
    // Now that a question is chosen, the five buttons that act on it are enabled, and each must
    // turn up exactly once in the round.
    for (const QWidget* lStop : TabRound())
        lReached.push_back(lStop->objectName());
    for (const char* lName : {"Button_QuestionEdit", "Button_QuestionClone", "Button_QuestionDelete",
                              "Button_QuestionMoveUp", "Button_QuestionMoveDown"})
        EXPECT_EQ(std::ranges::count(lReached, lName), 1) << lName;
}

TEST_F(ExSetupScreen, InTheMainWindowThePanelIsAsHighAsItsSettingsAndTheRoomAllow)
{
    // The panel's bars, 52 and 64, make 116, which is added to the rows to get the full height.
    constexpr int cBars = 52 + 64;
    // A height of -1 stands for the sum of the rows and the bars. In a host of 600 the margin of
    // ten leaves 590. In one of 1000 it leaves 990, of which the 290 above 700 count at 0.85:
    // 246.5, so 946.5 in all, cut to 946.
    const struct {
        tExerciseID Kind;
        int HostHeight;
        int Height;
    } cCases[] = {
        {excIntvalSing, 1000, -1},  // as high as its rows
        {excMelodyDict, 600, 590},  // all but a margin of ten
        {excMelodyDict, 1000, 946}, // above 700 only 0.85 of the room counts
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(testing::Message() << Ordinal(lCase.Kind) << " in " << lCase.HostHeight);
        fHost.resize(1000, lCase.HostHeight);
        tExSetupMainFrame& lFrame = Show(lCase.Kind);
        // The source with pitch and rhythm gives the melody the long list of settings that is
        // needed to run into the limits of the host.
        if (lCase.Kind == excMelodyDict) {
            Edited(lFrame).AsScoreLib()->SetMelodySource(tMelodySource::msGeneratedPitchRhythm);
            lFrame.Controller().PrepareToShow(false);
        }
        lFrame.ParentPositionChanged(fHost.rect());
        int lRows = 0;
        for (const tListBoxItem* lRow : Master(lFrame).Items())
            lRows += lRow->Height();
        // Where no height is given, it is worked out from the rows of the list as it stands, so a
        // setting added later doesn't break the test.
        EXPECT_EQ(lFrame.MainPanel().height(), lCase.Height < 0 ? lRows + cBars : lCase.Height);
        EXPECT_EQ(lFrame.MainPanel().y(), 0);
        EXPECT_EQ(lFrame.MainPanel().x(), (1000 - lFrame.MainPanel().width()) / 2) << "in the middle";
    }
}

TEST_F(ExSetupScreen, TheExamplesPlayButtonStaysBesideItsOptionWhenTheListScrolls)
{
    tExSetupMainFrame& lFrame = Show(excChordId);
    Open(lFrame, ecsPitchRange);
    tListBox& lList = Detail(lFrame);
    tListBoxItem& lLast = lList.Item(lList.Count() - 1);
    lList.SetSelected(&lLast);
    test::Settle();
    // Scrolled to the last option, whose row and play button must now stand at the same height.
    lList.ScrollToItem(lLast);
    test::Settle();
    // If the list fitted without scrolling, a button placed without regard to the scroll position
    // would pass unnoticed.
    ASSERT_GT(lList.verticalScrollBar()->value(), 0) << "the list is scrolled";
    auto* lPlay = lFrame.MainPanel().findChild<QWidget*>("Button_Play");
    ASSERT_TRUE(lPlay && lPlay->isVisibleTo(&lFrame.MainPanel()));
    // The button isn't compared within the list: both rectangles are mapped to the main panel, as
    // row and button may have different parents.
    const QRect lRow(lLast.Widget()->mapTo(&lFrame.MainPanel(), QPoint(0, 0)), lLast.Widget()->size());
    const QRect lButton(lPlay->mapTo(&lFrame.MainPanel(), QPoint(0, 0)), lPlay->size());
    EXPECT_TRUE(lRow.contains(lButton.center()))
        << "row " << lRow.top() << "-" << lRow.bottom() << ", button at " << lButton.center().y();

    lList.verticalScrollBar()->setValue(0);
    test::Settle();
    EXPECT_FALSE(lPlay->isVisibleTo(&lFrame.MainPanel())) << "its option has scrolled out of view";
}

TEST_F(ExSetupScreen, TheExamplesOfOptionsSoundFromThePlayButton)
{
    // The examples sound alike whether or not an exercise left the player collecting its events for a play cursor.
    const struct {
        tExerciseID Kind;
        tExSetupSettingID Setting;
        int Value;
        QStringList Heard; // the start of note-on messages
    } cCases[] = {
        {excMelodyDict, ecsLargestInterval, 1, {"90 3C", "90 3E"}}, // middle C and the whole tone above
        {excMelodyDict, ecsAmbit, 7, {"90 3C", "90 48"}},           // and the octave
        {excChordId, ecsMultipleChoice, 0, {"90 "}},                // the first chord of the list
        {excChordId, ecsPitchRange, 0, {"90 "}},                    // the ends of one octave
        {excChordId, ecsPlayTonic, 1, {"90 3C"}},                   // the root tones on middle C
    };
    for (const auto& lCase : cCases)
        for (const bool lUseEventList : {false, true}) {
            SCOPED_TRACE(testing::Message() << Ordinal(lCase.Kind) << " " << cExSetupSettingNames.Name(lCase.Setting)
                                            << (lUseEventList ? " with the event list" : ""));
            tExSetupMainFrame& lFrame = Show(lCase.Kind);
            if (lCase.Kind == excMelodyDict) {
                // With bare pitches as the source, the settings for the largest interval and the
                // range are on offer.
                Edited(lFrame).AsScoreLib()->SetMelodySource(tMelodySource::msGeneratedPitch);
                lFrame.Controller().PrepareToShow(false);
            }
            Open(lFrame, lCase.Setting);
            // Keeps the first row that fits. Rows that belong to another setting or have a
            // negative value are not options and are skipped.
            tListBoxItemSubControls* lRow = nullptr;
            for (tListBoxItem* lItem : Detail(lFrame).Items())
                if (auto* lOption = dynamic_cast<tListBoxItemExSetup*>(lItem);
                    lOption && lOption->SettingID() == lCase.Setting && lOption->EnumValue() >= 0 && !lRow
                    && (lCase.Setting == ecsMultipleChoice || lOption->EnumValue() == lCase.Value))
                    lRow = lOption;
            ASSERT_TRUE(lRow);
            Detail(lFrame).SetSelected(lRow);
            test::Settle();
            auto* lPlay = lFrame.MainPanel().findChild<tCtrlSkinBtnIcon*>("Button_Play");
            ASSERT_TRUE(lPlay && lPlay->isVisibleTo(&lFrame.MainPanel()));
            // Switched on after the row is chosen and off again once the example has ended,
            // because the player is global and the next round expects its plain state.
            gMidiPlayer->SetUseEventList(lUseEventList);
            fSound.Midi.TakeSent();
            lPlay->Click();
            // Ends after 50 steps of 100 at the latest, should the example not stop by itself.
            for (int lStep = 0; lStep < 50 && gMidiPlayer->IsPlaying(); ++lStep)
                test::Advance(100);
            gMidiPlayer->SetUseEventList(false);
            QStringList lMessages;
            std::map<int, int> lStruckAt; // the first note-on of each tone
            for (const test::tSentMidi& lSent : fSound.Midi.TakeSent()) {
                lMessages << lSent.Bytes.toHex(' ').toUpper();
                // try_emplace keeps the first time for a tone, so a later repeat doesn't change
                // which one was struck first.
                if (const tMidiData lData = lSent.Event(); lData.DataType() == tMidiType::mtNoteOn)
                    lStruckAt.try_emplace(lData.Note(), lSent.Time);
            }
            const QString lSent = lMessages.join(", ");
            for (const QString& lHeard : lCase.Heard) {
                EXPECT_TRUE(lSent.contains(lHeard)) << lHeard.toStdString() << " in " << lSent.left(200).toStdString();
            }
            if (lCase.Heard.size() == 2) {
                // Cuts off the status byte and reads the rest as hexadecimal: 90 3C leaves 3C,
                // which is 60.
                const int lFirst = lCase.Heard[0].mid(3).toInt(nullptr, 16);
                const int lSecond = lCase.Heard[1].mid(3).toInt(nullptr, 16);
                // Strictly earlier, so two tones struck together as a chord would fail.
                EXPECT_LT(lStruckAt[lFirst], lStruckAt[lSecond]) << "one tone after the other";
            }
        }
}

TEST_F(ExSetupScreen, TheKeysOfTheRootPianoAreNamed)
{
    tExSetupMainFrame& lFrame = Show(excChordId);
    Open(lFrame, ecsGRPTransposition);
    auto* lPiano = Detail(lFrame).findChild<QWidget*>("CtrlBtnPiano");
    ASSERT_TRUE(lPiano) << "the piano of the roots stands in the list";
    QStringList lNames;
    // Keys that are hidden in the piano are left out, so a name counts just when its key can be
    // seen.
    for (const tCtrlSkinBtnBase* lKey : lPiano->findChildren<tCtrlSkinBtnBase*>())
        if (lKey->isVisibleTo(lPiano))
            lNames << lKey->Text();
    // Black keys appear under both spellings, such as C# and Db. The list is searched for whole
    // entries, so C isn't satisfied by C#.
    for (const char* lName : {"C", "C#", "Db", "E", "F#", "Gb", "Bb", "B"}) {
        EXPECT_TRUE(lNames.contains(lName)) << lName << " in " << lNames.join(' ').toStdString();
    }
}

TEST_F(ExSetupScreen, TheTopBarShowsTheIconOfTheCustomisedExercises)
{
    tExSetupMainFrame& lFrame = Show(excScaleId);
    auto* lIcon = lFrame.MainPanel().findChild<QLabel*>("Image_CourseIcon");
    ASSERT_TRUE(lIcon);
    EXPECT_TRUE(lIcon->isVisibleTo(&lFrame.MainPanel()));
    // A label can be visible with no picture in it, so the pixmap is checked as well.
    EXPECT_FALSE(lIcon->pixmap().isNull());
    const QWidget* lTitle = lFrame.MainPanel().findChild<QWidget*>("Label_LessonTitle");
    EXPECT_LT(lIcon->geometry().right(), lTitle->geometry().left()) << "beside the title, not over it";
}

} // namespace
} // namespace velkora

/*
 * Drives the model of the exercise setup screen as a user would: a kind of exercise is shown, its
 * setup changed, Begin pressed, and the exercise list examined. The fixture builds the artwork and
 * the kernel as globals and a contents form on the kernel's exercise list. In the custom mode the
 * screen edits a copy, so the tests hand an edit to the login user's presets with Changed() before
 * BeginClicked(), while the course editor works on the very object it is given.
 */
#include "screens/exsetup/VMExSetupMain.h"

#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/texts/Texts.h"
#include "instruments/artwork/InstArtwork.h"
#include "kernel/Kernel.h"
#include "library/references/LessonScoreRefList.h"
#include "screens/TextIds.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/model/RhythmExSetup.h"
#include "sound/player/MidiPlayer.h"
#include "support/controls/ControlsTest.h"
#include "support/setup/Tones.h"
#include "support/sound/SoundRig.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/texts/EnumString.h"

namespace velkora {
namespace {

using enum tExSetupSettingID;
using enum tTimeSignatureIndex;

// The first test loops over this table, so a kind added to the enumeration is not covered until it
// is entered here too.
constexpr std::array cAllKinds{tExerciseID::excChordId,    tExerciseID::excIntvalId,   tExerciseID::excIntvalComp,
                               tExerciseID::excRhythmImit, tExerciseID::excRhythmRead, tExerciseID::excRhythmCorr,
                               tExerciseID::excChordInv,   tExerciseID::excScaleId,    tExerciseID::excMelodyDict,
                               tExerciseID::excChordProg,  tExerciseID::excRhythmDict, tExerciseID::excIntvalSing,
                               tExerciseID::excMelodyRead, tExerciseID::excMelodyImit};

// The members are built before the constructor body runs, so the sound, tone and user rigs stand
// before the kernel is created. They are destroyed after the destructor body, so the globals go
// while the rigs still exist.
class VMExSetup : public test::tControlsTest {
protected:
    VMExSetup()
    {
        gInstArtwork = std::make_unique<tInstArtwork>();
        gVelKernel = std::make_unique<tVelKernel>();
        fForm = std::make_unique<tExerciseContentsForm>(gVelKernel->Exercises());
        gVelKernel->OnShowMicWizard = [this](bool, bool, tMicWizardConfigMode) { ++fWizards; };
    }
    ~VMExSetup() override
    {
        if (gMidiPlayer)
            gMidiPlayer->ClearAll();
        gVelKernel->Exercises().SetSelectedIndex(0);
        // The globals go in the reverse order of their creation: the form was built on the
        // kernel's exercise list and must not outlive it.
        fForm.reset();
        gVelKernel.reset();
        gInstArtwork.reset();
    }

    tCustomExSetupPresets& Presets() { return LoginUser()->CustomExPresets(); }
    tExerciseList& List() { return gVelKernel->Exercises(); }

    /// Selects the kind and shows its setup, as the main window does for a customised exercise.
    tVMExSetupBase& Show(tExerciseID aKind, tExSetupShowMode aMode = tExSetupShowMode::exmCustomNew)
    {
        // The ordinal of the kind serves as its index in the list, which holds as long as the list
        // keeps the order of the enumeration.
        List().SetSelectedIndex(Ordinal(aKind));
        Presets().SetActiveExerciseID(aKind);
        // An ASSERT cannot stand in a function that returns a value. After a failure here the next
        // line still dereferences the active model.
        EXPECT_TRUE(fVM.PrepareToShow(Presets().GetSelectedExSetup(aKind), aMode));
        return *fVM.ActiveVMExSetup();
    }
    /// What the setup screen does after each change.
    void Changed() { Presets().DoSelectedExSetupChanged(fVM.ActiveVMExSetup()->ExerciseSetup()); }

    test::tSoundRig fSound;
    test::tScopedToneLibrary fTones;
    test::tUsersRig fUsers;
    std::unique_ptr<tExerciseContentsForm> fForm;
    int fWizards = 0;
    tVMExSetupMain fVM;
};

TEST_F(VMExSetup, EveryKindTakesAChangedQuestionCountToTheExerciseOnBegin)
{
    for (const tExerciseID lKind : cAllKinds) {
        SCOPED_TRACE(Ordinal(lKind));
        tVMExSetupBase& lVM = Show(lKind);
        ASSERT_TRUE(lVM.ExerciseSetup());
        EXPECT_NE(lVM.ExerciseSetup(), Presets().GetSelectedExSetup(lKind)) << "a copy is edited";
        EXPECT_FALSE(fVM.GetTitleStr().isEmpty());
        EXPECT_EQ(List().SelectedState(), tExerciseState::esSelectedPaused);
        lVM.ExerciseSetup()->SetQuestionCount(7);
        EXPECT_EQ(lVM.GetMasterListSettingStr(ecsQuestionCount), "7");
        Changed();
        // Starts as the opposite of the expected value, so the check below shows that BeginClicked
        // wrote it. The next test does the same with true.
        bool lLeave = false;
        EXPECT_EQ(fVM.BeginClicked(lLeave), tExSetupBeginResult::ebrStarted);
        EXPECT_TRUE(lLeave);
        ASSERT_TRUE(List().Selected()->ExerciseSetup());
        EXPECT_EQ(List().Selected()->ExerciseSetup()->QuestionCount(), 7);
    }
}

TEST_F(VMExSetup, AnEmptyQuestionListRefusesBegin)
{
    tVMExSetupBase& lVM = Show(tExerciseID::excMelodyRead);
    auto& lSetup = *lVM.ExerciseSetup()->AsScoreLib();
    // The reference list is what the questions come from once the source is the score library;
    // clearing it then leaves nothing to ask.
    lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
    lSetup.ScoreReferenceList().Clear();
    Changed();
    bool lLeave = true;
    EXPECT_EQ(fVM.BeginClicked(lLeave), tExSetupBeginResult::ebrScoreListEmpty);
    EXPECT_FALSE(lLeave);
    EXPECT_EQ(List().SelectedState(), tExerciseState::esSelectedPaused);
}

TEST_F(VMExSetup, BeginRepairsAnEmptyChoiceOfAnswers)
{
    // The cast is unchecked and rests on Show() having made the chord kind active.
    tVMExSetupChord& lVM = static_cast<tVMExSetupChord&>(Show(tExerciseID::excChordId));
    lVM.SetAllMultipleChoiceSelected(false);
    EXPECT_EQ(lVM.GetMasterListSettingStr(ecsMultipleChoice), "0");
    Changed();
    int lRepairs = 0;
    // Stands in for the screen's handler and passes the repaired setup on to the presets, as
    // Changed() does for an edit by hand. The checks below want the repair both in the setup on
    // show and in the one the exercise received.
    fVM.OnChoiceRepaired = [&](const tExSetupPtr& aSetup) {
        ++lRepairs;
        Presets().DoSelectedExSetupChanged(aSetup);
    };
    bool lLeave = false;
    EXPECT_EQ(fVM.BeginClicked(lLeave), tExSetupBeginResult::ebrStarted);
    EXPECT_EQ(lRepairs, 1);
    EXPECT_FALSE(lVM.ExSetupChord()->CheckedIDlist().empty());
    EXPECT_FALSE(List().Selected()->ExerciseSetup()->AsChord()->CheckedIDlist().empty())
        << "the exercise asks the repaired choice";

    lRepairs = 0;
    fVM.BeginClicked(lLeave);
    EXPECT_EQ(lRepairs, 0) << "a sound choice is left alone";
}

TEST_F(VMExSetup, ASingleMetreChangeKeepsTheSpeedAndSwingNeedsQuarterBeats)
{
    tVMExSetupScoreLib& lVM = static_cast<tVMExSetupScoreLib&>(Show(tExerciseID::excRhythmImit));
    tScoreLibExSetup& lSetup = *lVM.ExSetupScoreLib();
    // Starts from 4/4 alone, so that each later click is a change from one metre to another.
    lVM.TimeSignatureSelection().ItemClicked(*lVM.TimeSignatureSelection().GetTimeSignatureItem(ts4_4), true);
    lSetup.SetTempoFixed(90);
    lSetup.SetSwing8th(true);
    lVM.TimeSignatureSelection().ItemClicked(*lVM.TimeSignatureSelection().GetTimeSignatureItem(ts3_4), true);
    EXPECT_EQ(lSetup.TempoFixed(), 90);
    EXPECT_TRUE(lSetup.Swing8th());
    lVM.TimeSignatureSelection().ItemClicked(*lVM.TimeSignatureSelection().GetTimeSignatureItem(ts6_8), true);
    EXPECT_EQ(lSetup.TimeSignatures(), tTimeSignatureIndexSet{ts6_8});
    // The beat of 6/8 is the eighth. 90 quarters a minute are 180 eighths a minute, so the number
    // doubles and the music keeps its pace, while 4/4 to 3/4 above left it at 90.
    EXPECT_EQ(lSetup.TempoFixed(), 180) << "quarters become eighths";
    EXPECT_FALSE(lSetup.Swing8th());
    EXPECT_FALSE(lVM.AllowSwing());
    EXPECT_EQ(lVM.NoteValueSelection().TimeSignature(), ts6_8);
}

TEST_F(VMExSetup, NoteValueClicksReachTheSetupAtOnce)
{
    tVMExSetupScoreLib& lVM = static_cast<tVMExSetupScoreLib&>(Show(tExerciseID::excRhythmDict));
    tNoteValueSelectionItem& lHalf = *lVM.NoteValueSelection().NoteItem(tNoteType::ntNormal, tNoteValue::nvHalf, false);
    // Clicks the opposite of the present state and then compares the setup with the item, so the
    // test does not depend on whether the half note is chosen by default.
    lVM.NoteValueSelection().ItemClicked(lHalf, !lHalf.Selected());
    EXPECT_EQ(lVM.ExSetupScoreLib()->GetSelectedNoteValues(tNoteType::ntNormal).Contains(tNoteValue::nvHalf),
              lHalf.Selected());
}

TEST_F(VMExSetup, TheTranspositionTextNamesTheModeWhenTheKeysSayNothing)
{
    tVMExSetupBase& lVM = Show(tExerciseID::excChordId);
    tExSetupBaseLegacy& lSetup = *lVM.ExerciseSetup();
    lSetup.SetRootNKey(tRootNKeyFileV7::rnkSpecificKey);
    lSetup.SetChosenKeys({});
    const QString lMode = tEnumString::RootAndKey(tRootNKeyFileV7::rnkSpecificKey);
    EXPECT_EQ(lVM.GetMasterListSettingStr(ecsGRPTransposition), lMode);
    // Two keys are short enough to be listed. The single space counted below is the one between
    // their two names.
    lSetup.SetKeySignatureSetting(-1, true);
    lSetup.SetKeySignatureSetting(2, true);
    EXPECT_EQ(lVM.GetMasterListSettingStr(ecsGRPTransposition), lVM.GetKeySignatureList());
    EXPECT_EQ(lVM.GetKeySignatureList().count(' '), 1);
    // Sets twelve keys, -6 to 5, with the two from above among them. The list is then too long and
    // the text falls back to the name of the mode.
    for (int lKey = -6; lKey <= 5; ++lKey)
        lSetup.SetKeySignatureSetting(lKey, true);
    EXPECT_EQ(lVM.GetMasterListSettingStr(ecsGRPTransposition), lMode) << "too long to show";
}

TEST_F(VMExSetup, TheCourseEditorEditsTheLessonsOwnSetup)
{
    const tExSetupPtr lLesson = tExSetupBaseLegacy::CreateType(tExerciseID::excMelodyDict);
    ASSERT_TRUE(fVM.PrepareToShow(lLesson, tExSetupShowMode::exmCourseEditor));
    // The same pointer, not an equal copy: edits go straight into the lesson, and the model does
    // not own it.
    EXPECT_EQ(fVM.ActiveVMExSetup()->ExerciseSetup(), lLesson);
    EXPECT_FALSE(fVM.ActiveVMExSetup()->OwnsExerciseSetup());
    Show(tExerciseID::excMelodyDict);
    EXPECT_NE(fVM.ActiveVMExSetup()->ExerciseSetup(), lLesson) << "the custom modes take a copy again";
}

TEST_F(VMExSetup, HintsOfOptionRowsAndMainRows)
{
    tVMExSetupBase& lVM = Show(tExerciseID::excMelodyDict);
    EXPECT_EQ(lVM.GetHintProgStr(ecsGRPTransposition, 1), 6415);
    EXPECT_EQ(lVM.GetHintProgStr(ecsGRPMusicalMaterial, 2), 6405);
    EXPECT_EQ(lVM.GetHintProgStr(ecsPitchRange, 3), -1);
    // The second argument is the option row, and -1 asks for the main row. The same setting gives
    // 6409 for melody dictation and 6408 for chords, so the hint depends on the kind as well.
    EXPECT_EQ(lVM.GetHintProgStr(ecsQuestionCount, -1), 6409);
    EXPECT_EQ(Show(tExerciseID::excChordId).GetHintProgStr(ecsQuestionCount, -1), 6408);
    const auto lFirst = lVM.NextHelpHintPlacement();
    const auto lSecond = lVM.NextHelpHintPlacement();
    EXPECT_NE(lFirst.second, lSecond.second) << "neighbouring hints alternate";
}

} // namespace
} // namespace velkora

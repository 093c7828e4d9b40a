/*
 * Checks how the exercise list selects, pauses, activates and resets its exercises, and what each
 * change does to the shared resources, the instrument manager and the clock. The rig is built with
 * a factory that makes probe exercises for two kinds, so the tests see the list and the common
 * base at work without real questions. A selected exercise starts out paused and becomes active in
 * a second step. The fixture records every reported state change in order, and a test clears that
 * record when the steps before it do not matter.
 */
#include "ProbeKind.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "support/Reports.h"
#include "support/Rig.h"
#include "support/Time.h"
#include "support/exercises/ExerciseRig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tExerciseState;

class ExerciseList : public testing::Test {
protected:
    ExerciseList()
    {
        for (const tExerciseID lKind : {excMelodyDict, excRhythmDict})
            fRig.Customize(lKind, tExSetupBaseLegacy::CreateType(lKind));
        // Installed after the setups are in place, so the record starts with the first selection a
        // test makes.
        fRig.List().OnExerciseStateChanged = [this](tExcBase& aExercise) {
            fStates.push_back({aExercise.ExerciseID(), aExercise.ExerciseState()});
        };
    }

    test::tExerciseRig fRig{{excMelodyDict, excRhythmDict}, [](tExerciseID aExerciseID) -> std::unique_ptr<tExcBase> {
                                return tExcBase::Make<test::tProbeKind>(aExerciseID);
                            }};
    std::vector<std::pair<tExerciseID, tExerciseState>> fStates;
};

TEST_F(ExerciseList, HasAnEntryForEachKindAndNoneForTheRest)
{
    EXPECT_EQ(fRig.List().SelectedIndex(), -1);
    EXPECT_NE(fRig.List().Item(excMelodyDict), nullptr);
    EXPECT_EQ(fRig.List().Item(excChordId), nullptr);
    // Index 0 is a valid position that stands for no exercise, so it returns null, whereas -1 and
    // 15 lie outside the list and throw. The selected index starts at -1, which differs from
    // having chosen nothing.
    EXPECT_EQ(fRig.List().GetItem(0), nullptr);
    EXPECT_ANY_THROW(fRig.List().GetItem(15));
    EXPECT_ANY_THROW(fRig.List().GetItem(-1));
}

TEST_F(ExerciseList, SelectsNothingForIndexZero)
{
    fRig.List().SetSelectedIndex(0);
    EXPECT_EQ(fRig.List().Selected(), nullptr);
    EXPECT_EQ(fRig.List().SelectedExID(), excNone);
    EXPECT_EQ(fRig.List().SelectedState(), esNotSelected);
    test::ExpectReport("SelectedIndex out of range");
    EXPECT_ANY_THROW(fRig.List().SetSelectedIndex(15));
}

TEST_F(ExerciseList, PassesTheOldExerciseThroughPausedWhenAnotherIsSelected)
{
    fRig.Activate(excMelodyDict);
    // Drops the states passed on the way to active, leaving only those of the switch.
    fStates.clear();
    fRig.Select(excRhythmDict);
    // Selecting the same exercise again must change nothing, so the expected record has no further
    // entry.
    fRig.Select(excRhythmDict);
    EXPECT_THAT(fStates, testing::ElementsAre(std::pair{excMelodyDict, esSelectedPaused},
                                              std::pair{excMelodyDict, esNotSelected},
                                              std::pair{excRhythmDict, esSelectedPaused}));
    // The timers and other shared resources belong to one exercise at a time: the old one lets go
    // of them and the new one holds them.
    EXPECT_EQ(fRig.List().Item(excMelodyDict)->SharedRes().SharedRessource(), nullptr);
    EXPECT_EQ(fRig.List().Selected()->SharedRes().SharedRessource(), &fRig.List().ExSharedRes());
}

TEST_F(ExerciseList, PreparesAnExerciseOnceAndGivesItItsManager)
{
    tExcBase& lExercise = fRig.Select(excMelodyDict);
    tVoiceListQuestion* lScore = lExercise.VoiceList();
    ASSERT_NE(lScore, nullptr);
    EXPECT_NE(fRig.Manager(), nullptr);
    EXPECT_EQ(fRig.Manager()->Voices(), lScore);
    EXPECT_EQ(lExercise.GUIState().GetStringValue(egpInfoText), gProgStr.ExerciseName(excMelodyDict));
    fRig.List().SetSelectedIndex(0);
    fRig.Select(excMelodyDict);
    // The same pointer after deselecting and selecting again shows that the score was kept and not
    // built a second time.
    EXPECT_EQ(lExercise.VoiceList(), lScore);
}

TEST_F(ExerciseList, AsksTheKernelForMidiInputOnActivation)
{
    tExcBase& lExercise = fRig.Select(excMelodyDict);
    // The setting is made while the exercise is still paused, because the request to the kernel
    // goes out on activation.
    lExercise.ControlSettings().SetChecked(lsMidiIn, true);
    fRig.List().SetSelectedPaused(false);
    EXPECT_TRUE(fRig.Host.MidiInEnabled);
    EXPECT_TRUE(lExercise.GUIState().GetBooleanValue(egpMidiInEnabled));
    EXPECT_FALSE(fRig.Host.WaveRecording);
}

TEST_F(ExerciseList, TellsThatAPausedExerciseIsPaused)
{
    // The cast holds because the factory of the fixture makes nothing but probes.
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Select(excMelodyDict));
    fRig.Click(0);
    // The message appears only after pending events have run, so it cannot be read straight after
    // the click.
    test::Settle();
    EXPECT_THAT(test::Rig().User.TakeMessages(),
                testing::Contains(gProgStr.ExerciseName(excMelodyDict) + " is paused"));
    EXPECT_EQ(lProbe.Questions, 0);
    EXPECT_FALSE(lProbe.Stats().IsTiming());
}

TEST_F(ExerciseList, StopsTheClockAfterAMinuteWithoutActivity)
{
    tExcBase& lExercise = fRig.Activate(excMelodyDict);
    EXPECT_TRUE(lExercise.Stats().IsTiming());
    // After 55 seconds the clock still runs, and 5 more reach the full minute. The click
    // afterwards counts as activity and starts it again.
    test::Advance(55'000);
    EXPECT_TRUE(lExercise.Stats().IsTiming());
    test::Advance(5'000);
    EXPECT_FALSE(lExercise.Stats().IsTiming());
    fRig.Click(1);
    EXPECT_TRUE(lExercise.Stats().IsTiming());
}

TEST_F(ExerciseList, AnExerciseThatLeavesLeavesNoClockRunning)
{
    tExcBase& lExercise = fRig.Activate(excMelodyDict);
    fRig.List().SetSelectedState(tExerciseState::esSelectedPaused);
    // Activity that comes while it goes, as from a drag that its evaluation ends.
    lExercise.UserShowedActivity();
    // Deselecting has to stop the clock even if late activity started it again while the exercise
    // was paused.
    fRig.List().SetSelectedIndex(0);
    EXPECT_FALSE(lExercise.Stats().IsTiming());
    // As the kernel stops the clock of each exercise whose result it saves.
    lExercise.TimeStop();
}

TEST_F(ExerciseList, IgnoresEventsOfAManagerThatIsNotItsOwn)
{
    // Each event is turned away for its own reason: the first comes from a manager the exercise is
    // not registered with, the second from the right manager but with an empty data object.
    test::ExpectReport("Received an event from unregistered manager");
    test::ExpectReport("aDataObject not tMultipleChoiceOption");
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    tMngrBase lStranger;
    lProbe.ManagerEvent(lStranger, tManagerEvent::meRequestEvaluate, {}, 0);
    lProbe.ManagerEvent(*fRig.Manager(), tManagerEvent::meRequestEvaluate, {}, 0);
    EXPECT_EQ(lProbe.Evaluations, 0);
    fRig.Manager()->UnregisterExercise(&lProbe);
    EXPECT_EQ(lProbe.InstrumentManager(), nullptr);
    // The flow keeps a manager pointer of its own, which has to be cleared along with that of the
    // exercise.
    EXPECT_EQ(lProbe.Flow().InstrumentManager(), nullptr);
}

TEST_F(ExerciseList, DeselectsAnActiveExerciseWithAWarning)
{
    test::ExpectReport("you cannot go directly from Active to NonActive");
    tExcBase& lExercise = fRig.Activate(excMelodyDict);
    fRig.Click(0);
    // Switched on so that the test can see the change of state switch it off again.
    lExercise.SharedRes().SetAutoRepeatQuestionTimerEnabled(true);
    // Skips the paused state on purpose. The step is reported but still carried out, including the
    // cleanup that a regular deselection does.
    lExercise.SetExerciseState(esNotSelected);
    EXPECT_EQ(lExercise.ExerciseState(), esNotSelected);
    EXPECT_FALSE(lExercise.SharedRes().AutoRepeatQuestionTimerEnabled());
    EXPECT_EQ(lExercise.GUIState().FlowTimeSignature(), nullptr);
}

TEST_F(ExerciseList, NeedsASetupAgainAfterAReset)
{
    test::ExpectReport("UpdateExerciseFromExSetup: fExerciseSetup not tExSetupBaseLegacy");
    tExcBase& lExercise = *fRig.List().Item(excMelodyDict);
    lExercise.ResetExercise();
    EXPECT_EQ(lExercise.ExerciseSetup(), nullptr);
    // The reset dropped the setup that the fixture had given, so the update finds none, reports it
    // and returns.
    lExercise.UpdateExerciseFromExSetup();
}

TEST_F(ExerciseList, ResetsEveryExerciseAlsoThoseNeverPrepared)
{
    // No exercise has been selected yet, so neither has a score, and the reset must cope with
    // that.
    fRig.List().ResetExercises();
    fRig.List().ClearLessons();
    EXPECT_EQ(fRig.List().Item(excRhythmDict)->ExerciseSetup(), nullptr);
    EXPECT_EQ(fRig.List().Item(excRhythmDict)->VoiceList(), nullptr);
}

} // namespace
} // namespace velkora

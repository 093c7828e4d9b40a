/*
 * Tests what every manager does for its instruments and its exercise: passing events between them,
 * keeping one press exclusive, reporting failures, joining refreshes and letting go of whatever is
 * destroyed or replaced. The probes record what reaches them, and taking their events empties the
 * record. Tests that need an exercise call Start; the others work on the bare manager.
 */
#include "ManagerTest.h"
#include "score/choice/MultipleChoice.h"
#include "score/voice/UpdateScope.h"
#include "sound/player/MidiPlayer.h"

namespace velkora::test {

namespace {

using MngrBase = tManagerTest<tMngrBase>;

TEST_F(MngrBase, RefusesOtherInstrumentsWhileOneHoldsAPress)
{
    Start();
    // The staff's event serves only as a signal: it arrives at the exercise exactly once if the
    // manager lets the staff through. The record is cleared first so that earlier passes do not
    // count.
    const auto lStaffGetsThrough = [&] {
        fExercise.Events.clear();
        fStaff.SendInstEvent(ieStopPlaybackAnswer);
        return fExercise.Count(meStopPlaybackAnswer) == 1;
    };
    // The order matters, as nothing is undone between the passes: the probe is pressed while
    // hidden, then while disabled as well. Detaching it has to come last, since afterwards it
    // could not press on this manager.
    const std::function<void()> cEndsOfAPress[] = {
        [&] { fPiano.Release(); },
        [&] { fPiano.hide(); },
        [&] { fPiano.setEnabled(false); },
        [&] { fPiano.SetInstrumentManager(nullptr); },
    };
    // Qt sends no hide event to a widget that was not visible, so the piano must be shown before
    // hide() can end a press.
    fPiano.show();
    for (const auto& lEnd : cEndsOfAPress) {
        fPiano.Press(60);
        EXPECT_FALSE(lStaffGetsThrough());
        lEnd();
        EXPECT_TRUE(lStaffGetsThrough());
    }
}

// Three failures are reported in the order they happen: a payload of the wrong type, a missing
// payload, and an instrument that throws. The exception must not keep the refresh from the staff.
TEST_F(MngrBase, ReportsABadPayloadOrAFailingInstrumentAndGoesOn)
{
    fStaff.SendInstEvent(ieMidiNoteOn, tChordQualityInfo());
    fStaff.SendInstEvent(ieToneEnter);
    fPiano.OnEvent = [](auto&&...) { throw std::runtime_error("broken"); };
    fManager.Refresh();

    using testing::Truly;
    const auto lHas = [](const char* aPart) {
        return Truly([=](const QString& aText) { return aText.contains(aPart); });
    };
    EXPECT_THAT(TakeReports(),
                ElementsAre(lHas("aEvent: MidiNoteOn): aData not tMidiInputInfo"),
                            lHas("aData:nil): aData not assigned"), lHas("aEvent=CompleteRefresh, aReceiver=Piano")));
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("CompleteRefresh"));
}

// Setting the same bar twice is told once, and only to the staff. The selection also concerns the
// staff alone, the cursor both instruments, and the multiple choice neither of them.
TEST_F(MngrBase, TellsEachInstrumentOnlyWhatConcernsIt)
{
    Start();
    // Empties the records, so that events caused by Start do not count.
    fPiano.TakeEvents();
    fStaff.TakeEvents();
    fManager.SetBarPlaying(2);
    fManager.SetBarPlaying(2);
    fManager.RegenerateMultipleChoiceInstrument();
    fManager.NotifyAllInstruments(ieSelectedAdd, Note("x/4"));
    fManager.NotifyAllInstruments(ieStaffCursorUpdate, Note("x/4"));

    EXPECT_THAT(fPiano.TakeEvents(), ElementsAre("StaffCursorUpdate -1"));
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("BarPlayingUpdated", "SelectedAdd -1", "StaffCursorUpdate -1"));
}

TEST_F(MngrBase, RefreshesOnceAtTheEndOfAnUpdate)
{
    {
        // Declared first and so destroyed last: the end of the inner scope sends nothing yet. The
        // animation asked for by Refresh(true) comes before the refresh itself.
        const tUpdateScope lOuter(fManager);
        const tUpdateScope lInner(fManager);
        fManager.Refresh(true);
    }
    EXPECT_THAT(fStaff.TakeEvents(), ElementsAre("EvaluationAnimation", "CompleteRefresh"));
}

TEST_F(MngrBase, AChosenOptionIsEvaluatedOrElsePlayed)
{
    Start();
    tMultipleChoiceOption lOption;
    lOption.Elements.assign({{60}, {64}});
    fPiano.SendInstEvent(ieMultipleChoiceClickPrimary, &lOption);
    // Long enough for both tones to have been played to their end, so the silence shows that
    // evaluation takes the place of playing.
    Advance(10000);
    EXPECT_EQ(fExercise.Count(meRequestEvaluate), 1);
    EXPECT_EQ(TakeSounds(), "");

    fManager.SetMultipleChoiceDoEvaluate(false);
    gMidiPlayer->SetCallingExerciseID(tExerciseID::excChordId);
    fPiano.SendInstEvent(ieMultipleChoiceClickPrimary, &lOption);
    Advance(10000);
    // The count runs on from the first half, so 1 means that no second evaluation was requested.
    EXPECT_EQ(fExercise.Count(meRequestEvaluate), 1);
    EXPECT_EQ(TakeSounds(), "+60 -60 +64 -64");
    // Playing the option must leave the player's calling exercise as it was set before.
    EXPECT_EQ(gMidiPlayer->CallingExerciseID(), tExerciseID::excChordId);
}

TEST_F(MngrBase, LetsGoOfItsExerciseAndInstrumentsInAnyOrder)
{
    tProbeExercise lFirst;
    auto lManager = std::make_unique<tMngrBase>();
    fPiano.SetInstrumentManager(lManager.get());
    // The temporary guitar is destroyed at the end of this statement, still holding its press. The
    // manager must drop both, so only the piano is listed below.
    tProbeInstrument(instGuitar, lManager.get()).Press(60);
    lFirst.Register(*lManager, fScore);
    // A manager has one exercise at a time: registering the second tells the first that it is
    // unregistered.
    fExercise.Register(*lManager, fScore);
    EXPECT_THAT(lFirst.Events, ElementsAre(meManagerUnregister));
    EXPECT_THAT(lManager->InstList(), ElementsAre(&fPiano));

    // Here the manager goes before its piano and its exercise; both must be told, or they would
    // keep a pointer to a destroyed object.
    lManager.reset();
    EXPECT_THAT(fExercise.Events, ElementsAre(meManagerUnregister));
    EXPECT_EQ(fPiano.InstrumentManager(), nullptr);
}

TEST_F(MngrBase, AStandaloneManagerRefusesExercises)
{
    tMngrStandalone lManager;
    ExpectReport("RegisterExercise should not be used in tMngrStandalone");
    fExercise.Register(lManager, fScore);
    EXPECT_EQ(lManager.Voices(), nullptr);
}

} // namespace

} // namespace velkora::test

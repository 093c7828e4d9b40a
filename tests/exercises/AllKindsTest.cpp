/*
 * Runs the same promises against every kind of exercise, with the kind as the test parameter.
 * Start brings a kind into play in the shared rig, and the tests then click, let time pass with
 * Play and look at the player, the timers, the statistics and the MIDI messages sent. Two suites
 * inherit the fixture to run over fewer kinds, for settings that some kinds do not offer. A
 * separate test checks which instruments are sent when a kind begins. TakeSent hands over the
 * messages since the last call, so the moment it is called decides what a check sees.
 */
#include "exercises/list/ExerciseList.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/input/AudioInput.h"
#include "sound/midi/MidiMessage.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "support/Time.h"
#include "support/exercises/ExerciseRig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

namespace velkora {
namespace {

using enum tExerciseID;

/// Every kind with the setup that it starts with, asked as the kernel asks it.
class AllKinds : public testing::TestWithParam<tExerciseID> {
protected:
    // The exercise must be selected and have its setup before the interface is refreshed from it,
    // and only then is the pause lifted.
    tExcBase& Start()
    {
        tExcBase& lExercise = fRig.Select(GetParam());
        fRig.Customize(GetParam(), tExSetupBaseLegacy::CreateType(GetParam()));
        lExercise.UpdateGuiFromExSetup();
        fRig.List().SetSelectedPaused(false);
        // The kernel opens the microphone when asked to record.
        if (fRig.Host.WaveRecording) {
            // The test has to open the input itself here, and therefore also closes it at the end
            // of a round.
            EXPECT_TRUE(gAudioInput->Start(tAudioProcessingType::aptPitchRealTime));
        }
        return lExercise;
    }

    /// The notes that were switched on and are still sounding.
    std::set<std::pair<int, int>> HeldNotes()
    {
        // Only new messages are read, so fHeld carries notes over from one call to the next. A
        // note is keyed by channel and number, since the same number may sound on two channels.
        for (const test::tSentMidi& lSent : fRig.Midi().TakeSent()) {
            const tMidiData lEvent = lSent.Event();
            const tMidiStatus lStatus = MidiStatusOf(lEvent.Status());
            const auto lKey = std::pair{MidiChannelOf(lEvent.Status()), lEvent.Data1()};
            // In MIDI a note-on with velocity 0 means note-off, so it removes the note like a real
            // one.
            if (lStatus == tMidiStatus::msNoteOn && lEvent.Data2() > 0)
                fHeld.insert(lKey);
            else if (lStatus == tMidiStatus::msNoteOn || lStatus == tMidiStatus::msNoteOff)
                fHeld.erase(lKey);
        }
        return fHeld;
    }

    /// Nothing sounds, plays, records or waits behind the exercise.
    void ExpectLeftNothingBehind(tExcBase& aExercise)
    {
        EXPECT_FALSE(gMidiPlayer->IsPlaying());
        EXPECT_THAT(HeldNotes(), testing::IsEmpty());
        EXPECT_EQ(aExercise.Flow().IsPlaying(), tPlayItem::piNothing);
        EXPECT_EQ(aExercise.GUIState().GetIntegerValue(egpPlayingButtonIndex), -1) << "a stop icon stays";
        EXPECT_FALSE(fRig.Host.WaveRecording);
        tExerciseSharedRessources& lTimers = fRig.List().ExSharedRes();
        EXPECT_FALSE(lTimers.AutoRepeatQuestionTimer().Enabled());
        EXPECT_FALSE(lTimers.AutoNewQuestionTimer().Enabled());
        EXPECT_FALSE(lTimers.AnswerTimeLimitTimer().Enabled());
        // Nothing that was under way reaches the exercise later.
        const int lAnswered = aExercise.Stats().QuestionsAnswered();
        // The state may look quiet while something is still queued. Twenty seconds of playing time
        // plus the pending events give it the chance to show itself.
        fRig.Play(20'000);
        test::Settle();
        EXPECT_EQ(aExercise.Stats().QuestionsAnswered(), lAnswered);
        EXPECT_FALSE(gMidiPlayer->IsPlaying());
    }

    test::tExerciseRig fRig;
    std::set<std::pair<int, int>> fHeld;
};

TEST_P(AllKinds, PausingOrSwitchingMidPlaybackLeavesNothingBehind)
{
    for (const bool lSwitch : {false, true}) {
        SCOPED_TRACE(lSwitch ? "switched" : "paused");
        tExcBase& lExercise = Start();
        // With automatic new questions on, a timer left running would start the next question by
        // itself.
        lExercise.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
        fRig.Click(0);
        // The 700 milliseconds end while the question still sounds; the next check makes sure of
        // that, as otherwise there would be nothing to stop.
        fRig.Play(700);
        EXPECT_TRUE(gMidiPlayer->IsPlaying());
        if (lSwitch)
            fRig.Select(GetParam() == excChordId ? excIntvalId : excChordId);
        else
            fRig.List().SetSelectedPaused(true);
        ExpectLeftNothingBehind(lExercise);
        // Both rounds use the same rig, so the exercise is reset and the input closed before the
        // second begins.
        fRig.List().SetSelectedIndex(0);
        lExercise.ResetExercise();
        gAudioInput->Stop();
    }
}

TEST_P(AllKinds, BearAResetAndHidingTheAnswerBeforeTheyWereEverShown)
{
    fRig.List().ResetExercises();
    fRig.List().ClearLessons();
    // Taken straight from the list without Start, so no setup was applied and no question was
    // asked.
    tExcBase& lExercise = *fRig.List().Item(GetParam());
    for (const bool lValue : {true, false})
        lExercise.SetAnswered(lValue);
    // Melody reading has no answer to show.
    if (GetParam() != excMelodyRead)
        lExercise.SetShowAnswer(false);
    lExercise.ResetExercise();
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 0);
}

/// The kinds whose student may limit how often a question plays.
class PlayLimitedKinds : public AllKinds {};

TEST_P(PlayLimitedKinds, ThePlayLimitDisablesTheReplay)
{
    tExcBase& lExercise = Start();
    // Fails for a kind that does not offer the setting; such kinds are left out where the suite is
    // instantiated.
    ASSERT_TRUE(lExercise.ControlSettings().GetAvailable(lsMaxPlayQuestion));
    lExercise.ControlSettings().SetEnabled(lsMaxPlayQuestion, true);
    // The click on the first button uses up the single play. The question must still be open
    // afterwards, because the limit is tested on an unanswered one.
    lExercise.SetMaxPlayQuestion(1);
    fRig.Click(0);
    fRig.PlayToEnd();
    ASSERT_FALSE(lExercise.Answered());
    EXPECT_FALSE(lExercise.Flow().CheckAllowReplay());
    EXPECT_FALSE(lExercise.GUIState().ButtonSetting(1).Enabled);
}

/// The kinds whose answer may have a time limit.
class TimeLimitedKinds : public AllKinds {};

TEST_P(TimeLimitedKinds, TheTimeLimitEvaluatesWhatWasEntered)
{
    tExcBase& lExercise = Start();
    ASSERT_TRUE(lExercise.ControlSettings().GetAvailable(lsAnswerTimeLimit));
    lExercise.ControlSettings().SetEnabled(lsAnswerTimeLimit, true);
    lExercise.SetAnswerTimeLimit(3);
    fRig.Click(0);
    fRig.PlayToEnd();
    ASSERT_FALSE(lExercise.Answered());
    // The limit of 3 is in seconds and Play counts milliseconds, so 3'100 passes it by a tenth of
    // a second.
    fRig.Play(3'100);
    test::Settle();
    EXPECT_TRUE(lExercise.Answered());
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
    // Nothing was entered, so the evaluation cannot be a full score, but it has to count as one
    // answered question.
    EXPECT_LT(lExercise.Stats().LastResult(), 100);
    EXPECT_FALSE(lExercise.EvaluationText().isEmpty());
}

/// The programs that were sent, by channel.
std::map<int, int> ProgramChanges(test::tFakeMidiSystem& aMidi)
{
    // A later program on the same channel replaces the earlier one, so the map holds what is in
    // force at the end.
    std::map<int, int> lPrograms;
    for (const test::tSentMidi& lSent : aMidi.TakeSent())
        if (const tMidiData lEvent = lSent.Event(); MidiStatusOf(lEvent.Status()) == tMidiStatus::msProgramChange)
            lPrograms[MidiChannelOf(lEvent.Status())] = lEvent.Data1();
    return lPrograms;
}

TEST(ExerciseSounds, AreChosenForTheKindWhenItBegins)
{
    test::tExerciseRig lRig({excChordId, excRhythmRead});
    const auto lProgram = [](const tProfile& aProfile) { return std::pair{aProfile.Channel(), aProfile.Instrument()}; };
    // Discards what was sent while the rig was built, so that only the programs of the activation
    // remain.
    lRig.Midi().TakeSent();
    lRig.Activate(excChordId);
    const std::map<int, int> lChords = ProgramChanges(lRig.Midi());
    for (const tProfile* lProfile :
         std::initializer_list<const tProfile*>{&gProfiles->Piano(), &gProfiles->Strings(), &gProfiles->Chords()})
        EXPECT_THAT(lChords, testing::Contains(lProgram(*lProfile)));
    // A rhythm takes the clap and the metronome, which play on the percussion channel, and no program.
    ASSERT_EQ(gProfiles->Clap().Channel(), cPercussionChannel);
    ASSERT_EQ(gProfiles->Metronome().Channel(), cPercussionChannel);
    lRig.Activate(excRhythmRead);
    EXPECT_THAT(ProgramChanges(lRig.Midi()), testing::IsEmpty());
}

// The name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores and no duplicates.
std::string KindName(const testing::TestParamInfo<tExerciseID>& aInfo)
{
    return cExerciseShortNames.Name(aInfo.param).toStdString();
}

/// Every kind but those given.
std::vector<tExerciseID> AllKindsBut(std::initializer_list<tExerciseID> aLeftOut)
{
    std::vector<tExerciseID> lKinds;
    for (const tExerciseID lKind : cAllExercises)
        if (std::find(aLeftOut.begin(), aLeftOut.end(), lKind) == aLeftOut.end())
            lKinds.push_back(lKind);
    return lKinds;
}

// The empty prefix is allowed and keeps the test names short. With nothing left out, a new entry
// in cAllExercises is tested without a change here.
INSTANTIATE_TEST_SUITE_P(, AllKinds, testing::ValuesIn(AllKindsBut({})), KindName);
INSTANTIATE_TEST_SUITE_P(, PlayLimitedKinds,
                         testing::ValuesIn(AllKindsBut({excRhythmImit, excRhythmRead, excMelodyRead})), KindName);
// Melody imitation is left out here as well, although it does have the play limit.
INSTANTIATE_TEST_SUITE_P(, TimeLimitedKinds,
                         testing::ValuesIn(AllKindsBut({excRhythmImit, excRhythmRead, excMelodyRead, excMelodyImit})),
                         KindName);

} // namespace
} // namespace velkora

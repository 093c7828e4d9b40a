/*
 * Plays the part of a student who reads a rhythm and claps it, then checks the evaluation of the
 * notes, the result and the state of the buttons and texts. A test sets the control settings, asks
 * a known rhythm, starts it with button 1, plays on to the answer, claps, and plays to the end,
 * where the verdict is ready. Clap times are relative to the reference time stamp of the voice
 * list, so the flow has to reach the answer before the first clap.
 */
#include "exercises/TextIds.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "exercises/rhythm/ExcRhythmReading.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrClap.h"
#include "score/items/GenericItemList.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/platform/SoundPlatform.h"
#include "sound/player/MidiPlayer.h"
#include "support/Printers.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/exercises/ExerciseRig.h"
#include "support/score/VoiceText.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;
using enum tNoteEvaluation;
using enum tFlowSectionIdentifier;

class RhythmReading : public testing::Test {
protected:
    RhythmReading()
    {
        fRig.Customize(tExerciseID::excRhythmRead, tExSetupBaseLegacy::CreateType(tExerciseID::excRhythmRead));
        // The rig owns the exercise and fExercise merely points into it. The cast to a reference
        // throws if the rig made another type, so a test cannot start with a null exercise.
        fExercise = &dynamic_cast<tExcRhythmReading&>(fRig.Activate(tExerciseID::excRhythmRead));
    }

    tMngrClap& Claps() const { return dynamic_cast<tMngrClap&>(*fRig.Manager()); }
    tVoiceStaff& Question() const { return *fExercise->RhythmVoiceList()->QuestionVoiceSelected(); }
    /// A new question whose rhythm is known: one bar of the given notes.
    void AskRhythm(const QString& aRhythm)
    {
        // The click comes first because it makes the question voice; its notes are then
        // overwritten and the bar count is set to match the single bar written.
        fRig.Click(0);
        test::WriteVoice(Question(), aRhythm);
        fExercise->Flow().SetBarsInQuestion(1);
    }
    /// Lets the music play until the answer's first beat.
    void PlayToAnswer()
    {
        // The limit of 1000 steps ends the loop even if the flow never gets to the answer. The
        // caller therefore has to check afterwards that claps are accepted.
        for (int lStep = 0; lStep < 1000 && fExercise->Flow().CurrentSection() != fbiAnswerRecordStart; ++lStep)
            fRig.Play(10);
    }
    /// A clap from the keyboard, in milliseconds from the answer's first beat.
    void Clap(int aStart, int aEnd)
    {
        const int lReference = fExercise->RhythmVoiceList()->ReferenceTimeStamp();
        // The latency setting is taken off both stamps so that it drops out of the outcome:
        // Clap(-30, 500) is expected back as a Timing() of -30, whatever the setting holds.
        const int lLatency = gDeveloperSettings.GetLatencyCompensateInput(tAnswerInputMethod::aipKeyboard);
        Claps().ClapDown(lReference + aStart - lLatency, 0, tAnswerInputMethod::aipKeyboard);
        Claps().ClapUp(lReference + aEnd - lLatency);
    }

    test::tExerciseRig fRig{tExerciseSet{tExerciseID::excRhythmRead}};
    tExcRhythmReading* fExercise = nullptr;
};

TEST_F(RhythmReading, TheFirstQuestionWaitsForTheStudentToBegin)
{
    fRig.Click(0);
    // Asking alone starts no playback; button 1 has to be enabled for the student to begin.
    EXPECT_EQ(fExercise->Flow().IsPlaying(), tPlayItem::piNothing);
    EXPECT_TRUE(fExercise->GUIState().ButtonSetting(1).Enabled);
    EXPECT_EQ(fExercise->GUIState().GetStringValue(egpInfoText), Text(text::ClapTheRhythm));
    EXPECT_EQ(fExercise->GUIState().GetStringValue(egpFlowAnswerText), Text(text::ClapAlong)) << "the bar to clap in";
}

TEST_F(RhythmReading, WithoutCountInTheClapsAreTimedFromTheStartOfTheRecording)
{
    fExercise->ControlSettings().SetChecked(lsPlayCountIn, false);
    AskRhythm("x/2 x/4 x/4");
    fRig.Click(1);
    EXPECT_TRUE(fExercise->Flow().FirstSectionIs(fbiAnswerRecordStart));
    PlayToAnswer();
    // While the claps are read-only, the evaluations below would say nothing about timing, so the
    // test ends here.
    ASSERT_FALSE(Claps().IsReadOnly());
    // Two claps for three notes: one 30 ms before the first beat, one 30 ms after the second note.
    // Both are near enough to be correct, and the third note, left without a clap, is wrong.
    Clap(-30, 500);
    Clap(Question()[1].PlayedPositionTime() + 30, Question()[2].PlayedPositionTime());
    fRig.PlayToEnd();
    EXPECT_THAT(test::EachNote(Question(), &tNote::Evaluation), ElementsAre(neCorrect, neCorrect, neWrong));
    EXPECT_EQ(Question()[0].Timing(), -30);
}

TEST_F(RhythmReading, ClapsAfterTheCountInAreScoredMarkedAndPlayedBack)
{
    fExercise->ControlSettings().SetChecked(lsPlayCountIn, true);
    // Switched off before the recording, so that the true value of egpStaffShowClaps after the
    // answer comes from the verdict and not from this setting.
    fExercise->ControlSettings().SetChecked(lsShowClaps, false);
    AskRhythm("x/4 x/4 x/4 x/4");
    fRig.Click(1);
    EXPECT_EQ(fExercise->Flow().FlowSections().Item(0).SectionID, fbiCountInQuestion);
    PlayToAnswer();
    ASSERT_FALSE(Claps().IsReadOnly());
    EXPECT_FALSE(fExercise->GUIState().GetBooleanValue(egpStaffShowClaps));

    const auto lNote = [&](int aIndex) { return Question()[aIndex].PlayedPositionTime(); };
    // Three claps for four notes. The first is 20 ms late and still correct, the second is 120 ms
    // late, the third note gets none, and the last clap comes 100 ms early.
    Clap(20, lNote(1) - 50);
    Clap(lNote(1) + 120, lNote(2) - 50);
    Clap(lNote(3) - 100, lNote(3) + 300);
    fRig.PlayToEnd();

    ASSERT_TRUE(fExercise->Answered());
    EXPECT_THAT(test::EachNote(Question(), &tNote::Evaluation), ElementsAre(neCorrect, neLate, neWrong, neEarly));
    EXPECT_EQ(Question()[1].Timing(), 120);
    // Late and early notes count among the 3 right of 4, yet the result stays below 100.
    EXPECT_LT(fExercise->Stats().LastResult(), 100);
    EXPECT_EQ(fExercise->EvaluationText(), Text(text::NotesRightOfTotal, 3, 4));
    EXPECT_TRUE(Claps().IsReadOnly());
    EXPECT_TRUE(fExercise->GUIState().GetBooleanValue(egpStaffShowClaps)) << "the claps are shown with the verdict";
    EXPECT_EQ(fExercise->GUIState().ButtonSetting(1).ImageIndex, tCtrlBtnImageKind::cbiTryAgain);

    // The student's claps sound on the percussion channel, here without count-in and clicks
    fExercise->ControlSettings().SetChecked(lsPlayCountIn, false);
    fExercise->ControlSettings().SetChecked(lsPlayQuestionWithMetro, false);
    auto& lMidi = dynamic_cast<test::tFakeMidiSystem&>(MidiSystem());
    // The result is dropped: this call clears away what was sent during the recording, so the
    // later count covers the playback alone.
    lMidi.TakeSent();
    fRig.Beats.clear();
    fRig.Click(2);
    EXPECT_EQ(fExercise->Flow().IsPlaying(), tPlayItem::piUserAnswer);
    fRig.PlayToEnd();
    // Channels count from 0 here, so 9 is the tenth MIDI channel. With count-in and metronome off,
    // the note-ons left on it are the three claps.
    int lClapsHeard = 0;
    for (const test::tSentMidi& lSent : lMidi.TakeSent())
        if (lSent.Event().DataType() == tMidiType::mtNoteOn && lSent.Event().Channel() == 9)
            ++lClapsHeard;
    EXPECT_EQ(lClapsHeard, 3);
    EXPECT_EQ(fRig.Beats.last(), "end");
    EXPECT_TRUE(fExercise->GUIState().ButtonSetting(2).Enabled);
}

TEST_F(RhythmReading, WithAutomaticNewQuestionsTheNextRecordingStartsByItself)
{
    fExercise->ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    AskRhythm("x/1");
    fRig.Click(1);
    fRig.PlayToEnd();
    ASSERT_TRUE(fExercise->Answered());
    EXPECT_TRUE(fRig.List().ExSharedRes().AutoNewQuestionTimer().Enabled());

    // Playing for exactly the timer's interval is enough to set it off. The second question is
    // then asked and its recording runs without a further click.
    fRig.Play(fRig.List().ExSharedRes().AutoNewQuestionTimer().Interval());
    EXPECT_EQ(fExercise->Stats().QuestionsAsked(), 2);
    EXPECT_EQ(fExercise->Flow().IsPlaying(), tPlayItem::piQuestionRecordAnswer);
}

} // namespace
} // namespace velkora

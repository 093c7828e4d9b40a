/*
 * Takes the melodic exercises through whole questions by moving the rig's time on in slices: a
 * click starts the flow, the question sounds, the answer is recorded and evaluated, and the
 * statistics and texts are checked. Most answers do not pass through an instrument but are written
 * straight into the pitch list that belongs to the question's voice. The order is therefore fixed:
 * start the exercise, click, play up to the answer section, enter the tones, then play on so that
 * the flow evaluates them. The helpers share the exercise pointer, which has to be set first.
 */
#include "exercises/TextIds.h"
#include "exercises/evaluators/PitchEvaluator.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "exercises/melodic/ExcMelodicImitation.h"
#include "exercises/melodic/ExcMelodicReading.h"
#include "foundation/streams/Stream.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "instruments/managers/MngrPitch.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/model/MelodyExSetup.h"
#include "setuptext/SetupText.h"
#include "sound/audio/AudioDef.h"
#include "sound/midi/MidiMessage.h"
#include "sound/player/MidiPlayer.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/exercises/ExerciseRig.h"
#include "support/instruments/Probes.h"
#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tFlowSectionIdentifier;
using enum tPlayItem;

/// Runs a melodic real-time exercise answered from a MIDI keyboard, as the kernel and the exercise screen would.
class MelodicRealTime : public testing::Test {
protected:
    // Customizes the exercise before activating it and leaves it as the current one for the
    // helpers. Sound recording is switched off, so an answer consists of tones alone unless a test
    // turns lsWave on again.
    tExcMelodicRealTime& Start(tExerciseID aKind, const QString& aSetup)
    {
        tExcBase& lExercise = *fRig.List().Item(aKind);
        lExercise.ControlSettings().OnCtrlSettingsVisibleChanged = [] {};
        fRig.Customize(aKind, setuptext::Parse(aKind, aSetup));
        fExercise = &dynamic_cast<tExcMelodicRealTime&>(fRig.Activate(aKind));
        fExercise->ControlSettings().SetChecked(lsWave, false);
        fExercise->UpdateGuiFromExSetup();
        return *fExercise;
    }

    // Looked up anew on each call, because the exercise can move to another score with the next
    // question. Don't keep the reference across questions.
    tVoiceStaff& Question() const { return *fExercise->PitchVoiceList()->QuestionVoiceSelected(); }
    tVoiceListPitch& Score() const { return *fExercise->PitchVoiceList(); }

    void PlayUntil(const std::function<bool()>& aDone)
    {
        // At most 2000 slices of 10 ms, which is 20 seconds. Running out of slices is not
        // reported, so a caller that depends on the condition has to check it afterwards. If it
        // holds at the start, no time passes.
        for (int lStep = 0; lStep < 2000 && !aDone(); ++lStep)
            fRig.Play(10);
    }
    /// Until the answer's first beat has come.
    void PlayToAnswer()
    {
        // Beats noted before the call are dropped, so those of an earlier question can't end the
        // wait. The section is tested as well, since the question has beats of its own.
        fRig.Beats.clear();
        PlayUntil(
            [this] { return !fRig.Beats.isEmpty() && fExercise->Flow().CurrentSection() == fbiAnswerRecordStart; });
    }

    /// Plays every note of the question on the keyboard, shifted by that many semitones, as the pitch manager records
    /// it: in milliseconds from the answer's first beat.
    void PlayQuestionBack(int aSemitones)
    {
        // Reference and tempo are read from the score at the moment of the call, so the answer
        // must have begun, and any event that ends a wait must come first.
        const int lReference = Score().ReferenceTimeStamp();
        const int lTempo = Score().RecordedTempo();
        tVoiceItemPitchList& lList = *Score().GetRelatedPitchList(&Question());
        tListOfPitch& lPitches = lList.ListOfPitch();
        for (const tNotePtr& lNote : Question()) {
            // A rest adds no item; silence is simply the gap between two items.
            if (lNote->IsARest())
                continue;
            // At tempo 120, a quarter note on the second beat starts at 500 and lasts 500, so its
            // item begins at the reference plus 500.
            const int lStart = lNote->PlayedPositionTime();
            lPitches.Add(tPitchItem(lNote->Tone() + aSemitones, 0, lReference + lStart,
                                    static_cast<int>(lNote->GetDurationAtTempo(lTempo))));
        }
        // Called once, after all the tones are in the list, with the same reference they were
        // placed by.
        lList.ProcessNewPitches(lReference);
    }

    // The tests below take their exercises from this set; a test for another kind needs that kind
    // added here.
    test::tExerciseRig fRig{tExerciseSet{excMelodyRead, excMelodyImit, excMelodyDict, excRhythmDict}};
    // Not owned; it points to an exercise in the rig's list. Start sets it, or the test itself
    // where Start doesn't fit, and the helpers dereference it without a check.
    tExcMelodicRealTime* fExercise = nullptr;
};

TEST_F(MelodicRealTime, AMelodyPlayedAnOctaveLowScoresFullMarks)
{
    Start(excMelodyImit, "bars=1 tempo=120");
    fRig.Click(0);
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piQuestionRecordAnswer);
    PlayToAnswer();
    // Each tone lies twelve semitones below the one asked for, yet full marks are expected. The
    // second question repeats this with an octave above.
    PlayQuestionBack(-12);
    fRig.PlayToEnd();

    EXPECT_EQ(fExercise->Stats().QuestionsAnswered(), 1);
    EXPECT_EQ(fExercise->Stats().LastResult(), 100);
    EXPECT_EQ(fExercise->EvaluationText(), Text(text::VerdictPerfect));
    EXPECT_TRUE(fExercise->GUIState().ButtonSetting(1).Enabled);

    // The next question records afresh into the same score.
    fRig.Click(0);
    PlayToAnswer();
    PlayQuestionBack(12);
    fRig.PlayToEnd();
    EXPECT_EQ(fExercise->Stats().QuestionsAnswered(), 2);
    EXPECT_EQ(fExercise->Stats().LastResult(), 100);
}

TEST_F(MelodicRealTime, AWrongMelodyIsWordedByItsNotes)
{
    Start(excMelodyImit, "bars=1 tempo=120");
    fRig.Click(0);
    PlayToAnswer();
    // A semitone is not a whole octave, so the shift makes each note wrong and the verdict takes
    // the wording for no right note.
    PlayQuestionBack(1);
    fRig.PlayToEnd();
    EXPECT_EQ(fExercise->Stats().LastResult(), 0);
    EXPECT_EQ(fExercise->EvaluationText(), Text(text::NoNoteRight));
}

TEST_F(MelodicRealTime, AnUnmetredReadingWaitsForTheFirstTone)
{
    Start(excMelodyRead, "tones=3 tempo=120");
    // The first click only prepares the question, so nothing plays yet; the click on button 1
    // starts it.
    fRig.Click(0);
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piNothing) << "the first question waits for Begin";
    fRig.Click(1);
    PlayToAnswer();
    ASSERT_TRUE(Score().WaitingForAnswer());

    // Nobody sings: the metronome goes on, bar by bar, and nothing is evaluated.
    fRig.Play(20'000);
    // Twenty seconds without a tone must neither end the recording nor count as an answer.
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piQuestionRecordAnswer);
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(fExercise->Stats().QuestionsAnswered(), 0);

    // Stands for the first key pressed, stamped with the present time. It ends the wait, and has
    // to come before PlayQuestionBack, which places the tones by the reference the score holds
    // then.
    fExercise->ManagerEvent(*fRig.Manager(), tManagerEvent::meFirstPitchMidi, {}, OSGetTickCount());
    EXPECT_FALSE(Score().WaitingForAnswer());
    PlayQuestionBack(12);
    fRig.PlayToEnd();
    EXPECT_EQ(fExercise->Stats().QuestionsAnswered(), 1);
    EXPECT_EQ(fExercise->Stats().LastResult(), 100);
}

TEST_F(MelodicRealTime, AReadingWithoutRhythmScoresTonesHeldFromClickToClickAsTheHintAsks)
{
    Start(excMelodyRead, "tones=5 tempo=100");
    fRig.Click(0);
    fRig.Click(1);
    PlayToAnswer();
    ASSERT_TRUE(Score().WaitingForAnswer());
    EXPECT_THAT(fExercise->GUIState().GetStringValue(egpInfoTextSub).toStdString(),
                testing::HasSubstr("each tone until the next click"));

    // The student listens to the metronome while it waits, and begins on a click.
    fRig.Midi().TakeSent();
    fRig.Play(5000);
    std::vector<int> lClicks;
    // Keeps only the strokes on the percussion channel. In MIDI a note-on with velocity 0 means
    // note-off, hence the test of the second data byte.
    for (const test::tSentMidi& lSent : fRig.Midi().TakeSent())
        if (const tMidiData lEvent = lSent.Event(); MidiStatusOf(lEvent.Status()) == tMidiStatus::msNoteOn
                                                    && MidiChannelOf(lEvent.Status()) == cPercussionChannel
                                                    && lEvent.Data2() > 0)
            lClicks.push_back(lSent.Time);
    // A period can only be measured between two clicks.
    ASSERT_GE(lClicks.size(), 2U);
    // The spacing of the last two clicks predicts the next one. With clicks at 4200 and 4800 the
    // period is 600 and the answer starts at 5400.
    const int lPeriod = lClicks.back() - lClicks[lClicks.size() - 2];
    const int lStart = lClicks.back() + lPeriod;
    // Plays only the time left until that click, so the event's time stamp agrees with the clock.
    fRig.Play(lStart - OSGetTickCount());
    fExercise->ManagerEvent(*fRig.Manager(), tManagerEvent::meFirstPitchMidi, {}, lStart);
    tVoiceItemPitchList& lList = *Score().GetRelatedPitchList(&Question());
    // The tones are laid end to end, each one period long: with a period of 600 they begin at 0,
    // 600, 1200 and so on after the start. PlayQuestionBack would take the lengths from the notes
    // instead.
    for (int lIndex = 0; lIndex < Question().Count(); ++lIndex)
        lList.ListOfPitch().Add(tPitchItem(Question()[lIndex].Tone(), 0, lStart + lIndex * lPeriod, lPeriod));
    lList.ProcessNewPitches(Score().ReferenceTimeStamp());
    fRig.PlayToEnd();

    EXPECT_EQ(fExercise->Stats().QuestionsAnswered(), 1);
    EXPECT_EQ(fExercise->Stats().LastResult(), 100) << fExercise->EvaluationText().toStdString();
}

TEST_F(MelodicRealTime, AOneToneImitationRepeatsWhenNobodyStarts)
{
    Start(excMelodyImit, "tones=1 tempo=120");
    fRig.Click(0);
    // A single tone gets the wait without a time limit, whereas the tests with three tones expect
    // one counted in bars.
    ASSERT_EQ(Score().AnswerWaitTiming(), tAnswerWaitTiming::uatUntimedWait);
    fRig.PlayToEnd();
    EXPECT_FALSE(fRig.Manager()->IsReadOnly()) << "the student may start now";
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piQuestionRecordAnswer);

    // Playback has ended and no further click is made, so if the player starts again it is the
    // exercise that repeats the question.
    PlayUntil([this] { return gMidiPlayer->IsPlaying(); });
    ASSERT_TRUE(gMidiPlayer->IsPlaying()) << "the question is played again";
    // The repeat may open with the tonic tones before it reaches the question, so either section
    // is accepted.
    EXPECT_TRUE(fExercise->Flow().FirstSectionIs(fbiQuestionPlayStart)
                || fExercise->Flow().IsInSection({fbiPlayTonicTones, fbiQuestionPlayStart}));
    // The student's input is closed again for as long as the question sounds.
    EXPECT_TRUE(fRig.Manager()->IsReadOnly());
    EXPECT_EQ(fExercise->Stats().QuestionsAnswered(), 0);
}

TEST_F(MelodicRealTime, AnImitationThatNobodyAnswersTakesBackItsCallToBeginWhileTheQuestionRepeats)
{
    Start(excMelodyImit, "tones=3 tempo=120");
    fRig.Click(0);
    ASSERT_EQ(Score().AnswerWaitTiming(), tAnswerWaitTiming::uatTimedWaitForBars);
    const tExGuiState& lGUI = fExercise->GUIState();
    // The hint shown while the question sounds is kept, to be compared with the hint during the
    // repeat.
    const QString lWhileAsked = lGUI.GetStringValue(egpInfoTextSub);
    PlayToAnswer();
    EXPECT_EQ(lGUI.GetStringValue(egpInfoTextSub), Text(text::YourTurnToneEachBar));

    // Without an answer the flow goes from the recording section back to the question's start. The
    // call to begin must be gone there and return with the next answer section.
    PlayUntil([this] { return fExercise->Flow().CurrentSection() == fbiQuestionPlayStart; });
    ASSERT_EQ(fExercise->Flow().CurrentSection(), fbiQuestionPlayStart) << "the question is played again";
    EXPECT_EQ(lGUI.GetStringValue(egpInfoText), fExercise->Flow().QuestionPlayText());
    EXPECT_EQ(lGUI.GetStringValue(egpInfoTextSub), lWhileAsked);
    PlayToAnswer();
    EXPECT_EQ(lGUI.GetStringValue(egpInfoTextSub), Text(text::YourTurnToneEachBar));
}

TEST_F(MelodicRealTime, TheHintNamesHowOftenTheMelodyIsHeardAsTheSettingSays)
{
    Start(excMelodyImit, "tones=3 tempo=120");
    const tExGuiState& lGUI = fExercise->GUIState();
    // The limit is changed between questions, and the hint must follow at once, without a new
    // question.
    for (const int lLimit : {3, 0, 1}) {
        const QString lLine = Text(text::MelodyPlayCount, gProgStr.GetReplayQuestionLimit(lLimit));
        fExercise->SetMaxPlayQuestion(lLimit);
        // The line about beginning stands on top only while no question has been asked, so the
        // expected text is chosen in each round.
        EXPECT_EQ(lGUI.GetStringValue(egpInfoTextSub),
                  fExercise->NoQuestionAsked() ? Text(text::PressToBegin, Text(text::NewQuestion)) + '\n' + lLine
                                               : lLine)
            << lLimit;
        fRig.Click(0);
        EXPECT_EQ(lGUI.GetStringValue(egpInfoTextSub), lLine) << lLimit;
        // Stops the question so that the next limit is set while nothing is playing.
        fRig.Click(cStopButtonTag);
    }
}

/// A melody of several tones waits bar by bar, and those bars repeat it; the repeat timer is for one tone only.
TEST_F(MelodicRealTime, TheRepeatTimerLeavesAMelodyOfSeveralTonesToTheWaitingBars)
{
    Start(excMelodyImit, "tones=3 tempo=120");
    fRig.Click(0);
    PlayToAnswer();
    ASSERT_EQ(Score().AnswerWaitTiming(), tAnswerWaitTiming::uatTimedWaitForBars);
    tTimer& lTimer = fRig.List().ExSharedRes().AutoRepeatQuestionTimer();
    // With an interval of 100 ms the timer is sure to fall due within the 200 ms played below.
    lTimer.SetInterval(100);
    lTimer.SetEnabled(true);
    // The expectation has to be set before time moves on, because the report comes from the
    // timer's expiry.
    test::ExpectReport("Auto repeat of question does not make sense");
    fRig.Play(200);
    EXPECT_EQ(fExercise->Stats().QuestionRepeatedAsked(), 1);
    // The recording section is still current, so the timer has not sent the flow back to the
    // question.
    EXPECT_EQ(fExercise->Flow().CurrentSection(), fbiAnswerRecordStart);
}

TEST_F(MelodicRealTime, ARecordingWithoutSoundPlaysTheTonesThatWereHeard)
{
    Start(excMelodyImit, "bars=1 tempo=120");
    fRig.Click(0);
    PlayToAnswer();
    PlayQuestionBack(0);
    fRig.PlayToEnd();
    // Start switched sound recording off, so the playback of the answer has only the tones to go
    // by and uses the MIDI player.
    fRig.Click(2);
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piUserAnswer);
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    fRig.PlayToEnd();
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piNothing);
}

TEST_F(MelodicRealTime, ASungAnswerIsPlayedBackAsItWasRecorded)
{
    Start(excMelodyImit, "bars=1 tempo=120");
    // The value is set and the exercise then told of the change, both before the question starts.
    // This undoes what Start did to lsWave.
    fExercise->ControlSettings().SetChecked(lsWave, true);
    fExercise->ControlSettingChanged(lsWave, true);
    auto& lManager = dynamic_cast<tMngrPitch&>(*fRig.Manager());
    // Joined to the manager before the first click, so that it is in place when recording begins.
    test::tProbeInstrument lMicrophone(tInstrumentType::instAudioInput, &lManager);
    fRig.Click(0);
    PlayToAnswer();
    // Half a second of sound at each tone of the question.
    for (const tNotePtr& lNote : Question()) {
        // One item for each entry of the question, rests included, unlike PlayQuestionBack. The
        // length expected below relies on that: four entries make 2000 ms.
        tPitchItem lSung(lNote->Tone(), 0, OSGetTickCount(), 500);
        // Half the sample rate is the number of samples in 500 ms, the length given to the item:
        // at 44100 per second that is 22050.
        lSung.Audio.assign(static_cast<std::size_t>(tAudioDef::SampleRate() / 2), 0.25F);
        lSung.SetOption(tPitchItemOption::pioAudioTriggerOpen, true);
        tListOfPitch lItems;
        lItems.Add(std::make_shared<tPitchItem>(lSung));
        lMicrophone.SendInstEvent(tInstEvent::iePitchData, &lItems);
    }
    fRig.PlayToEnd();
    ASSERT_TRUE(fExercise->Answered());
    const int lLength = lManager.RecordedAudioDuration();
    ASSERT_EQ(lLength, 500 * Question().Count());

    fRig.Click(2);
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piUserAnswer);
    EXPECT_TRUE(lManager.RecordedAudioStreamIsPlaying());
    EXPECT_FALSE(gMidiPlayer->IsPlaying()) << "the sound itself, not its tones";
    EXPECT_EQ(fExercise->GUIState().GetIntegerValue(egpPlayingButtonIndex), 2);
    // Plays for just the length of the sound; after it the stream, the flow and the button mark
    // must all be back at rest.
    fRig.Play(lLength);
    test::Settle();
    EXPECT_FALSE(lManager.RecordedAudioStreamIsPlaying());
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piNothing);
    EXPECT_EQ(fExercise->GUIState().GetIntegerValue(egpPlayingButtonIndex), -1);
}

TEST_F(MelodicRealTime, TheOtherVoicesOfALibraryScoreAccompanyTheSinging)
{
    const tLibScorePtr lDuet = test::MakeScore("Duet", {"E4/1 | F4/1", "C4/1 | D4/1"});
    tExcBase& lExercise = *fRig.List().Item(excMelodyRead);
    lExercise.ControlSettings().OnCtrlSettingsVisibleChanged = [] {};
    // The setup text names its score, and the function passed here supplies it, returning the duet
    // whatever name is asked for. Start has no such parameter, so its steps are repeated in this
    // test.
    fRig.Customize(excMelodyRead, setuptext::Parse(excMelodyRead, R"(score="Duet" accompany=2)",
                                                   [&](const QString&) { return lDuet; }));
    fExercise = &dynamic_cast<tExcMelodicRealTime&>(fRig.Activate(excMelodyRead));
    fExercise->UpdateGuiFromExSetup();
    ASSERT_TRUE(Score().PolyphonicAnswering());
    fRig.Click(1);
    // Only the sung voice is muted; the other one is the accompaniment.
    EXPECT_TRUE(Question().Mute()) << "the sung voice is not played";
    PlayToAnswer();
    PlayQuestionBack(0);
    fRig.PlayToEnd();
    EXPECT_EQ(fExercise->Stats().LastResult(), 100);
}

TEST_F(MelodicRealTime, ContinuousImitationPreparesTheNextQuestionAndGoesOnWithoutAGap)
{
    Start(excMelodyImit, "bars=1 tempo=120");
    auto& lImitation = dynamic_cast<tExcMelodicImitation&>(*fExercise);
    // New questions follow by themselves and with no delay. Both settings are made before the
    // click that starts the first question.
    fExercise->ControlSettings().SetIntegerValue(lsAutoNewQuestion, Ordinal(tAutoNewQuestionType::anqAlways));
    fExercise->ControlSettings().SetIntegerValue(lsAutoNewQuestionDelay, 0);
    fRig.Click(0);
    PlayToAnswer();
    PlayQuestionBack(0);
    // The next question is made while the present one is still being answered, so the tones had to
    // be entered before this point.
    PlayUntil([&] { return lImitation.IsGeneratedInAdvance(); });
    ASSERT_TRUE(lImitation.IsGeneratedInAdvance()) << "in the last answer bar";
    PlayUntil([this] { return fExercise->Stats().QuestionsAnswered() == 1; });

    EXPECT_EQ(fExercise->Stats().LastResult(), 100);
    // Two asked but one answered: the question prepared in advance already counts as asked once
    // the first is evaluated.
    EXPECT_EQ(fExercise->Stats().QuestionsAsked(), 2);
    EXPECT_TRUE(gMidiPlayer->IsPlaying()) << "the playback goes on";
    EXPECT_EQ(fExercise->Flow().IsPlaying(), piQuestionRecordAnswer);
    // Compares addresses: a manager still holding the previous score would fail here.
    EXPECT_EQ(fRig.Manager()->Voices(), fExercise->VoiceList()) << "the manager follows the new score";
    EXPECT_FALSE(lImitation.IsGeneratedInAdvance());
}

TEST_F(MelodicRealTime, ContinuousImitationFollowsAChangeOfMetre)
{
    Start(excMelodyImit, "bars=1 tempo=120 meter=4/4");
    fExercise->ControlSettings().SetIntegerValue(lsAutoNewQuestion, Ordinal(tAutoNewQuestionType::anqAlways));
    fExercise->ControlSettings().SetIntegerValue(lsAutoNewQuestionDelay, 0);
    fRig.Click(0);
    std::vector<int> lBeatsInBar;
    std::vector<float> lScores;
    for (int lQuestion = 1; lQuestion <= 2; ++lQuestion) {
        PlayToAnswer();
        ASSERT_EQ(fExercise->Flow().CurrentSection(), fbiAnswerRecordStart) << lQuestion;
        // Noted before the setup is changed below, so the first entry is the 4/4 of the starting
        // setup and the second the 3/4 set in the first round.
        lBeatsInBar.push_back(Score().TimeSignature().BeatsInBar());
        // The address is compared, not the value: the screen must refer to the time signature of
        // the score now in use, also after the change of question.
        EXPECT_EQ(fExercise->GUIState().FlowTimeSignature(), &Score().TimeSignature()) << lQuestion;
        PlayQuestionBack(0);
        // The next question is in 3/4.
        fExercise->ExerciseSetup()->AsMelody()->SetTimeSignatures({tTimeSignatureIndex::ts3_4});
        // The generator is given the setup again after the change, while the answer is still
        // running, because the next question is generated before this one has been evaluated.
        fExercise->QuestionGenerator()->SetExerciseSetup(fExercise->ExerciseSetup());
        PlayUntil([&] { return fExercise->Stats().QuestionsAnswered() == lQuestion; });
        lScores.push_back(fExercise->Stats().LastResult());
    }
    EXPECT_THAT(lBeatsInBar, testing::ElementsAre(4, 3));
    EXPECT_THAT(lScores, testing::Each(100.0F));
    EXPECT_EQ(fRig.Manager()->Voices(), fExercise->VoiceList());
}

TEST_F(MelodicRealTime, StoresTheRecordedTonesWithTheAnswer)
{
    Start(excMelodyImit, "bars=1 tempo=120");
    fRig.Click(0);
    PlayToAnswer();
    PlayQuestionBack(0);
    fRig.PlayToEnd();
    const tAnswerDetails lDetails = fExercise->Stats().GetAnswerDetails(0);
    tVoiceListPitch lStored;
    // The stored stream is read into a fresh score, so the comparison covers what was written with
    // the answer, not the live list.
    tMemoryStream lStream(lDetails.VoiceListStream);
    bool lUnknown = false;
    ASSERT_TRUE(lStored.ReadStream(lStream, lUnknown));
    const tVoiceItemPitchList* lPitches = lStored.GetRelatedPitchList();
    ASSERT_TRUE(lPitches);
    EXPECT_EQ(lPitches->ListOfPitch().Count(), Score().GetRelatedPitchList()->ListOfPitch().Count());
    EXPECT_EQ(lDetails.EvaluationText, Text(text::VerdictPerfect));
}

TEST_F(MelodicRealTime, EachKindMakesAPlayableExampleAndCountsNoQuestion)
{
    for (const tExerciseID lKind : {excMelodyDict, excRhythmDict, excMelodyRead, excMelodyImit}) {
        tExcBase& lExercise = *fRig.List().Item(lKind);
        lExercise.ControlSettings().OnCtrlSettingsVisibleChanged = [] {};
        fRig.Customize(lKind, setuptext::Parse(lKind, {}));
        std::unique_ptr<tVoiceListQuestion> lExample;
        // The two dictations write their example into an editable score, the other two kinds into
        // one that holds pitches.
        if (lKind == excMelodyDict || lKind == excRhythmDict)
            lExample = std::make_unique<tVoiceListEdit>();
        else
            lExample = std::make_unique<tVoiceListPitch>();
        // Example mode surrounds only the making of the example; the statistics must still show no
        // question asked.
        lExercise.SetExampleMode(true);
        lExercise.MakeExample(*lExample, 0);
        lExercise.SetExampleMode(false);

        const tVoiceStaffPtr lQuestion = lExample->QuestionVoiceSelected();
        ASSERT_TRUE(lQuestion) << cExerciseShortNames.Name(lKind).toStdString();
        EXPECT_FALSE(lQuestion->IsEmpty());
        EXPECT_TRUE(lQuestion->Visible());
        EXPECT_GE(lExample->SheetParams().Staves().Count(), 1) << cExerciseShortNames.Name(lKind).toStdString();
        EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 0);
        gMidiPlayer->PlayVoiceList(*lExample);
        EXPECT_TRUE(gMidiPlayer->IsPlaying());
        // Empties the player, so that the next kind can't pass the playing check on the strength
        // of this example.
        gMidiPlayer->ClearAll();
    }
}

} // namespace
} // namespace velkora

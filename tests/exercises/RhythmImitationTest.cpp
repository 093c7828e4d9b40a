/*
 * Tests an exercise in which a rhythm is heard and then clapped back in time with the running
 * playback. Each test adjusts the setup, calls Start, and moves simulated time on until the flow
 * reaches a wanted section or result. Claps are timed from the score's reference stamp, so they
 * can be made only once the answer section has begun. The tests follow beat counts, tempi, timers
 * and the clap manager through automatic questions, play limits, waiting and pausing.
 */
#include "exercises/TextIds.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "exercises/rhythm/ExcRhythmImitation.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "instruments/managers/MngrClap.h"
#include "library/scores/LibScore.h"
#include "setup/model/RhythmExSetup.h"
#include "setuptext/SetupText.h"
#include "sound/player/MidiPlayer.h"
#include "support/Printers.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/exercises/ExerciseRig.h"
#include "support/score/TestScore.h"
#include "support/score/VoiceText.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tFlowSectionIdentifier;
using enum tPlayItem;

/// Rhythm imitation of one-bar rhythms without count-in, in a customised run of three questions.
class RhythmImitation : public testing::Test {
protected:
    RhythmImitation()
    {
        fSetup->SetBarCount(1);
        fSetup->SetTimeSignatures({tTimeSignatureIndex::ts4_4});
    }

    /// After the setup was changed.
    void Start()
    {
        fSetup->SetQuestionCount(3);
        fRig.Customize(tExerciseID::excRhythmImit, fSetupPtr);
        fExercise = &dynamic_cast<tExcRhythmImitation&>(fRig.Activate(tExerciseID::excRhythmImit));
        Settings().SetChecked(lsPlayCountIn, false);
        fExercise->SetMaxPlayQuestion(0);
    }

    tExControlSettings& Settings() const { return fExercise->ControlSettings(); }
    tMngrClap& Claps() const { return dynamic_cast<tMngrClap&>(*fRig.Manager()); }
    tExcImitationFlow& Flow() const { return fExercise->ImitationFlow(); }
    bool InAnswer() const
    {
        // The play item alone is not enough, as it can already be set for the whole playback; the
        // section tells that the answer's own bars have begun.
        return Flow().IsPlaying() == piQuestionRecordAnswer && Flow().CurrentSection() == fbiAnswerRecordStart;
    }

    /// Plays in steps of 10 ms until the condition holds, or a minute has passed.
    void PlayUntil(const std::function<bool()>& aCondition)
    {
        for (int lStep = 0; lStep < 6000 && !aCondition(); ++lStep)
            fRig.Play(10);
    }
    /// Claps every sounding note of the question on time, holding it for half its length.
    void ClapTheRhythm()
    {
        const tVoiceListRhythm& lList = *fExercise->RhythmVoiceList();
        const int lLatency = gDeveloperSettings.GetLatencyCompensateInput(tAnswerInputMethod::aipKeyboard);
        for (int lIndex = 0; const tNotePtr& lNote : *lList.QuestionVoiceSelected()) {
            // Rests and notes tied to the one before take no clap. The first note is clapped even
            // when tied backward, as no earlier note in the voice could hold it.
            if (!lNote->IsARest() && !(lIndex > 0 && lNote->IsTiedBackward())) {
                // The input latency is taken off in advance, so that the clap falls on the note
                // once it is compensated. With a reference of 10000, a note at 500 and a latency
                // of 30, the clap is made at 10470.
                const int lTime = lList.ReferenceTimeStamp() + lNote->PlayedPositionTime() - lLatency;
                Claps().ClapDown(lTime, 0, tAnswerInputMethod::aipKeyboard);
                Claps().ClapUp(lTime + 50);
            }
            ++lIndex;
        }
    }

    test::tExerciseRig fRig{tExerciseSet{tExerciseID::excRhythmImit}};
    tExSetupPtr fSetupPtr = tExSetupBaseLegacy::CreateType(tExerciseID::excRhythmImit);
    // Points into the object that fSetupPtr owns, so it must be fetched again whenever fSetupPtr
    // is given another setup.
    tRhythmExSetup* fSetup = dynamic_cast<tRhythmExSetup*>(fSetupPtr.get());
    tExcRhythmImitation* fExercise = nullptr;
};

TEST_F(RhythmImitation, AutomaticQuestionsFollowWithoutAGapAlsoInAnotherMetreAndEndWithTheLesson)
{
    Start();
    Settings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    fRig.Click(0);
    std::vector<float> lScores;
    std::vector<int> lFirstBeats;
    std::vector<int> lBeatsInBar;
    for (int lQuestion = 1; lQuestion <= 3; ++lQuestion) {
        PlayUntil([&] { return InAnswer(); });
        ASSERT_TRUE(InAnswer()) << lQuestion;
        lBeatsInBar.push_back(fExercise->VoiceList()->TimeSignature().BeatsInBar());
        // The current rhythm is clapped before the generator gets the new metre, which then
        // applies from the next question on.
        ClapTheRhythm();
        // From the second question on, the rhythms are in 3/4
        fSetup->SetTimeSignatures({tTimeSignatureIndex::ts3_4});
        fExercise->QuestionGenerator()->SetExerciseSetup(fSetupPtr);
        PlayUntil([&] { return fExercise->Stats().QuestionsAnswered() == lQuestion; });
        lScores.push_back(fExercise->Stats().LastResult());
        lFirstBeats.push_back(Flow().BeatCount());
    }

    EXPECT_THAT(lScores, testing::Each(100.0F));
    EXPECT_EQ(fExercise->Stats().GetAnswerDetails(2).InputMethods, tAnswerInputMethods{tAnswerInputMethod::aipKeyboard})
        << "the answer keeps how it was clapped";
    EXPECT_THAT(lBeatsInBar, testing::ElementsAre(4, 3, 3));
    // Each next question began on the beat after the answer, in the running playback
    EXPECT_THAT(lFirstBeats, testing::ElementsAre(8, 14, -1));
    EXPECT_EQ(fRig.Beats.count("end"), 1) << fRig.Beats.join(" ").toStdString();
    EXPECT_EQ(fRig.Beats.last(), "end") << "only the last answer ends the playback";
    EXPECT_EQ(fExercise->Stats().QuestionsAsked(), 3);
    EXPECT_EQ(Flow().IsPlaying(), piNothing);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_FALSE(fExercise->IsGeneratedInAdvance());
}

TEST_F(RhythmImitation, AClapHeldOverTheEndOfTheAnswerIsReleasedBeforeTheNextQuestion)
{
    Start();
    Settings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    fRig.Click(0);
    PlayUntil([&] { return InAnswer(); });
    ClapTheRhythm();
    // On the last beat of the answer a clap goes down, and stays down.
    PlayUntil([&] { return Flow().IsLastBeatOfBar(); });
    Claps().ClapDown(OSGetTickCount(), 0, tAnswerInputMethod::aipKeyboard);
    PlayUntil([&] { return fExercise->Stats().QuestionsAnswered() == 1; });
    ASSERT_EQ(Flow().IsPlaying(), piQuestionRecordAnswer) << "the next question follows";
    EXPECT_FALSE(Claps().ClapIsDown());
}

/// A score of the library with one bar of rhythm.
tLibScorePtr RhythmScore(tTimeSignatureIndex aMetre, const QString& aRhythm, int aTempo)
{
    test::tTestScore lMusic(aMetre);
    lMusic.Write(aRhythm);
    tLibScorePtr lScore = tLibScore::CreateNew("");
    lScore->AssignVoiceList(lMusic);
    lScore->SetTempo(aTempo);
    return lScore;
}

TEST_F(RhythmImitation, AQuestionInAnotherMetreAndTempoFollowsWithoutAGap)
{
    const tLibScorePtr lFast = RhythmScore(tTimeSignatureIndex::ts2_4, "C4/4 C4/4", 140);
    const tLibScorePtr lSlow = RhythmScore(tTimeSignatureIndex::ts3_4, "C4/4 C4/2", 60);
    // The callback resolves the two names in the text to the scores built above. They are asked in
    // the order written and then from the start again: fast, slow, fast.
    fSetupPtr = setuptext::Parse(tExerciseID::excRhythmImit, "score=fast score=slow tempo=score percussive",
                                 [&](const QString& aName) { return aName == "fast" ? lFast : lSlow; });
    // The setup made by the fixture has been replaced, so the old pointer must not be used any
    // more.
    fSetup = dynamic_cast<tRhythmExSetup*>(fSetupPtr.get());
    Start();
    Settings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    fRig.Click(0);
    std::vector<int> lTempi;
    std::vector<int> lFirstBeats;
    for (int lQuestion = 1; lQuestion <= 3; ++lQuestion) {
        PlayUntil([&] { return InAnswer(); });
        ASSERT_TRUE(InAnswer()) << lQuestion;
        lTempi.push_back(fExercise->RhythmVoiceList()->RecordedTempo());
        ClapTheRhythm();
        PlayUntil([&] { return fExercise->Stats().QuestionsAnswered() == lQuestion; });
        EXPECT_EQ(fExercise->Stats().LastResult(), 100.0F) << lQuestion;
        lFirstBeats.push_back(Flow().BeatCount());
    }
    // The kernel sets the first tempo; the player changes it where the next question begins
    EXPECT_THAT(fRig.Host.Tempi, testing::ElementsAre(140, 60, 140));
    EXPECT_THAT(lTempi, testing::ElementsAre(testing::_, 60, 140));
    // The fast score has 2 beats to hear and 2 to clap, so the slow one begins at beat 4; its 3 +
    // 3 beats put the third question at 10. The last answer ends playback, hence -1.
    EXPECT_THAT(lFirstBeats, testing::ElementsAre(4, 10, -1));
}

TEST_F(RhythmImitation, TheHintNamesHowOftenTheRhythmIsHeardAsTheSettingSays)
{
    Start();
    const tExGuiState& lGUI = fExercise->GUIState();
    for (const int lLimit : {3, 0, 1}) {
        const QString lLine = Text(text::RhythmPlayCount, gProgStr.GetReplayQuestionLimit(lLimit));
        fExercise->SetMaxPlayQuestion(lLimit);
        // In the first round no question has been asked yet, so the hint starts with the button to
        // press. After that click the later rounds expect the line about the plays alone.
        EXPECT_EQ(lGUI.GetStringValue(egpInfoTextSub),
                  fExercise->NoQuestionAsked() ? Text(text::PressToBegin, Text(text::NewQuestion)) + '\n' + lLine
                                               : lLine)
            << lLimit;
        fRig.Click(0);
        EXPECT_EQ(lGUI.GetStringValue(egpInfoTextSub), lLine) << lLimit;
        fRig.Click(cStopButtonTag);
    }
}

TEST_F(RhythmImitation, WithAPlayLimitTheRhythmIsPlayedThatOftenAndStoppingScoresWhatWasClapped)
{
    Start();
    fExercise->SetMaxPlayQuestion(3);
    // The rhythm has been heard three times by the time the answer section opens, and nothing is
    // clapped in it, so stopping there evaluates to 0.
    fRig.Click(0);
    PlayUntil([&] { return InAnswer(); });
    EXPECT_EQ(Flow().PlayQuestionCount(), 3);
    EXPECT_FALSE(Claps().IsReadOnly());

    fRig.Click(cStopButtonTag);
    EXPECT_TRUE(fExercise->Answered());
    EXPECT_EQ(fExercise->Stats().LastResult(), 0.0F);
    EXPECT_EQ(fExercise->Stats().GetAnswerDetails(0).QuestionPlayCount, 3) << "the plays are stored before they reset";
    EXPECT_EQ(Flow().IsPlaying(), piNothing);
    EXPECT_TRUE(fExercise->GUIState().ButtonSetting(2).Enabled);
}

TEST_F(RhythmImitation, SteadyQuarterNotesWaitForTheFirstClapAndRepeatAfterFourSilentBars)
{
    using enum tNoteType;
    fSetup->SetSelectedNoteValues(ntNormal, {tNoteValue::nvQuarter});
    for (const tNoteType lType : {ntNormal, ntDotted, ntTriplet, ntQuintuplet, ntSeptuplet}) {
        // The normal type keeps the quarter just selected. The other types lose their note values,
        // and every type loses its rests, so that together with the cleared patterns only steady
        // quarters can be generated.
        if (lType != ntNormal)
            fSetup->SetSelectedNoteValues(lType, {});
        fSetup->SetSelectedRestValues(lType, {});
    }
    fSetup->SetNvSpecialPatterns(0);
    Start();
    ASSERT_EQ(fExercise->RhythmVoiceList()->AnswerWaitTiming(), tAnswerWaitTiming::uatTimedWaitForBars);

    fRig.Click(0);
    PlayUntil([&] { return Flow().PlayQuestionCount() == 2; });
    ASSERT_EQ(Flow().PlayQuestionCount(), 2);
    // One bar of the question, then four bars of waiting
    EXPECT_EQ(Flow().BeatCount(), 4 + 4 * 4);
    EXPECT_EQ(Flow().BarsWaitedForAnswer(), 3);
    EXPECT_FALSE(fExercise->Answered());

    // The student starts after one more silent bar; the answer is timed from that bar line
    PlayUntil([&] { return InAnswer(); });
    const int lStart = Flow().BeatCount();
    // In 4/4 four more beats are exactly one silent bar. The 5 ms after them carry the time just
    // past the bar line, so that ClapTheRhythm reads the reference that belongs to the new bar.
    PlayUntil([&] { return Flow().BeatCount() == lStart + 4; });
    fRig.Play(5);
    ClapTheRhythm();
    PlayUntil([&] { return fExercise->Answered(); });
    EXPECT_EQ(fExercise->Stats().LastResult(), 100.0F);
}

TEST_F(RhythmImitation, PausingWhileRecordingLeavesNothingRunning)
{
    Start();
    Settings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    fRig.Click(0);
    PlayUntil([&] { return InAnswer(); });
    ASSERT_FALSE(Claps().IsReadOnly());

    // Pausing in mid-answer must close the recording, stop the player and both timers, and drop
    // any question made in advance, as each of these could otherwise go on in a paused exercise.
    fRig.List().SetSelectedPaused(true);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_TRUE(Claps().IsReadOnly());
    EXPECT_EQ(Flow().IsPlaying(), piNothing);
    EXPECT_EQ(fExercise->GUIState().GetIntegerValue(egpPlayingButtonIndex), -1);
    tExerciseSharedRessources& lTimers = fRig.List().ExSharedRes();
    EXPECT_FALSE(lTimers.AutoNewQuestionTimer().Enabled());
    EXPECT_FALSE(lTimers.AutoRepeatQuestionTimer().Enabled());
    EXPECT_FALSE(fExercise->IsGeneratedInAdvance());
}

TEST_F(RhythmImitation, ButtonThreeShowsTheRhythmAndThenPlaysItEvenWhenMuted)
{
    Start();
    fRig.Click(0);
    fRig.Click(cStopButtonTag);
    tExGuiState& lGUI = fExercise->GUIState();
    EXPECT_FALSE(lGUI.GetBooleanValue(egpTempGroupVisible));
    EXPECT_EQ(lGUI.ButtonSetting(3).ImageIndex, tCtrlBtnImageKind::cbiEvaluate);

    // The first click reveals the rhythm and turns the button into a play button, so the same
    // click further down plays instead of evaluating.
    fRig.Click(3);
    EXPECT_TRUE(lGUI.GetBooleanValue(egpTempGroupVisible));
    EXPECT_EQ(lGUI.ButtonSetting(3).ImageIndex, tCtrlBtnImageKind::cbiPlayQuestion);

    tVoiceStaff& lQuestion = *fExercise->RhythmVoiceList()->QuestionVoiceSelected();
    lQuestion.SetMute(true);
    fRig.Click(3);
    EXPECT_EQ(Flow().IsPlaying(), piQuestionCorrectAnswer);
    EXPECT_TRUE(lQuestion.Mute());
    // A track with a duration shows that the muted voice was handed to the player after all, while
    // its own mute setting is left as it was.
    EXPECT_GT(gMidiPlayer->GetLongestTrackDuration(), 0);
}

TEST_F(RhythmImitation, AnUntimedWaitOpensForTheAnswerOnlyAfterTheQuestion)
{
    Start();
    fRig.Click(0);
    fRig.Click(cStopButtonTag);
    // Set after a question has been asked and stopped, so that it acts on the score in use and the
    // generated rhythm does not matter.
    fExercise->RhythmVoiceList()->SetAnswerWaitTiming(tAnswerWaitTiming::uatUntimedWait);
    tExerciseSharedRessources& lTimers = fRig.List().ExSharedRes();

    // Playing the rhythm itself leaves the recording closed
    fExercise->PlayData(piQuestionCorrectAnswer);
    fRig.PlayToEnd();
    EXPECT_TRUE(Claps().IsReadOnly());
    EXPECT_FALSE(lTimers.AutoRepeatQuestionTimer().Enabled());

    // After the question the student may start at any time, and the question comes again after eight bars
    fRig.Click(1);
    // The player stops at the end of the question although the answer is still open: without
    // timing, no bars run while the student waits.
    PlayUntil([&] { return !gMidiPlayer->IsPlaying(); });
    EXPECT_FALSE(Claps().IsReadOnly());
    EXPECT_EQ(fExercise->GUIState().GetStringValue(egpInfoTextSub), Text(text::StartWhenReady));
    EXPECT_TRUE(lTimers.AutoRepeatQuestionTimer().Enabled());
    const tTimeSignature& lMetre = fExercise->VoiceList()->TimeSignature();
    EXPECT_EQ(lTimers.AutoRepeatQuestionTimer().Interval(),
              8 * lMetre.BarLengthAtTempo(fExercise->RhythmVoiceList()->RecordedTempo()));

    // The first clap starts the answer's bars
    Claps().ClapDown(0, 0, tAnswerInputMethod::aipKeyboard);
    EXPECT_FALSE(lTimers.AutoRepeatQuestionTimer().Enabled());
    EXPECT_TRUE(gMidiPlayer->IsPlaying());
    EXPECT_TRUE(Flow().FirstSectionIs(fbiAnswerRecordStart));
    fRig.PlayToEnd();
    EXPECT_TRUE(fExercise->Answered());
}

} // namespace
} // namespace velkora

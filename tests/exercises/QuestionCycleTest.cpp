/*
 * Drives the shared question cycle of the exercise base through button clicks and simulated time:
 * asking, replaying, scoring, time limits, automatic questions, pausing and the end of a lesson.
 * The fixture builds two probe exercises in a rig; a test activates one, clicks button 0 for a new
 * question, 1 for a replay or 3 to evaluate, and then reads the GUI state, Stats or the probe's
 * counters. Timers advance as the rig plays, so the order of settings, clicks and played time
 * decides each result.
 */
#include "ProbeKind.h"
#include "courses/model/CourseLesson.h"
#include "exercises/TextIds.h"
#include "foundation/texts/Texts.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/exercises/ExerciseRig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tExerciseState;

// The same probe class serves whatever exercise kind is asked for, which is what makes the cast in
// Probe valid.
tExerciseList::tExerciseFactory ProbeFactory()
{
    return [](tExerciseID aExerciseID) -> std::unique_ptr<tExcBase> {
        return tExcBase::Make<test::tProbeKind>(aExerciseID);
    };
}

/// Two probe exercises, customised unless a test gives a lesson.
class QuestionCycle : public testing::Test {
protected:
    QuestionCycle()
    {
        for (const tExerciseID lKind : {excMelodyDict, excRhythmDict})
            fRig.Customize(lKind, tExSetupBaseLegacy::CreateType(lKind));
    }

    test::tProbeKind& Probe(tExerciseID aKind = excMelodyDict)
    {
        return static_cast<test::tProbeKind&>(*fRig.List().Item(aKind));
    }

    /// Runs a lesson of that many questions, which counts an answer of 80 or more as correct.
    void UseLesson(int aQuestions, int aSupplemental = 0)
    {
        auto lLesson = std::make_shared<tCourseLesson>(excMelodyDict);
        lLesson->SetSettingInteger(tLessonPropertyID::lpQuestionCount, aQuestions);
        lLesson->SetSettingInteger(tLessonPropertyID::lpSupplementalCount, aSupplemental);
        Probe().SetLesson(lLesson);
    }

    /// A new question, heard to its end, answered and evaluated.
    void AnswerQuestion(const QString& aAnswer)
    {
        fRig.Click(0);
        // Playing to the end stops the question through StopQuestion, so a time limit that is
        // switched on is already running when the answer is written.
        fRig.PlayToEnd();
        Probe().Answer(aAnswer);
        fRig.Click(3);
    }

    test::tExerciseRig fRig{{excMelodyDict, excRhythmDict}, ProbeFactory()};
};

TEST_F(QuestionCycle, AsksPlaysAndScoresAQuestion)
{
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    fRig.Click(0);
    // Button 1 is the replay button. It is shown as playing even though button 0 started the
    // question, and -1 below means that no button is.
    EXPECT_EQ(lProbe.GUIState().GetIntegerValue(egpPlayingButtonIndex), 1);
    fRig.PlayToEnd();
    EXPECT_THAT(fRig.Beats, testing::ElementsAre("0.1", "0.2", "0.3", "0.4", "end"));
    EXPECT_EQ(lProbe.Flow().IsPlaying(), tPlayItem::piNothing);
    EXPECT_EQ(lProbe.Flow().PlayQuestionCount(), 1);
    EXPECT_EQ(lProbe.GUIState().GetIntegerValue(egpPlayingButtonIndex), -1);

    lProbe.Answer("C4/4 E4/4 G4/4 C5/4");
    fRig.Click(3);
    EXPECT_TRUE(lProbe.Answered());
    EXPECT_TRUE(lProbe.CorrectAnswer());
    EXPECT_EQ(lProbe.GUIState().GetIntegerValue(egpStarRating), 6);
    EXPECT_EQ(lProbe.GUIState().GetIntegerValue(egpQuestionProgSetResult), 2);
    EXPECT_THAT(lProbe.GUIState().GetStringValue(egpInfoTextSub).toStdString(), testing::StartsWith("4 right\n"));
    EXPECT_EQ(lProbe.Stats().QuestionsAnswered(), 1);
    EXPECT_FALSE(lProbe.Stats().GetAnswerDetails(0).VoiceListStream.isEmpty());
    EXPECT_EQ(lProbe.Stats().GetAnswerDetails(0).QuestionPlayCount, 1);
}

// Three of four notes score 75 in both halves. The customised exercise reports 1, almost correct,
// while the lesson, which wants 80, reports 0, wrong; a fully right answer gives 2.
TEST_F(QuestionCycle, CallsANearMissAlmostCorrectOnlyInACustomisedExercise)
{
    fRig.Activate(excMelodyDict);
    AnswerQuestion("C4/4 E4/4 G4/4 D5/4");
    EXPECT_EQ(Probe().GUIState().GetIntegerValue(egpQuestionProgSetResult), 1);

    UseLesson(5);
    AnswerQuestion("C4/4 E4/4 G4/4 D5/4");
    EXPECT_EQ(Probe().GUIState().GetIntegerValue(egpQuestionProgSetResult), 0);
}

TEST_F(QuestionCycle, FinishesALessonByTheNewQuestionButton)
{
    UseLesson(2);
    fRig.Activate(excMelodyDict);
    AnswerQuestion("C4/4 E4/4 G4/4 C5/4");
    // The hint for the next step is the last line of the information text, below the evaluation.
    const auto lNext = [&] { return Probe().GUIState().GetStringValue(egpInfoTextSub).section('\n', -1); };
    EXPECT_EQ(lNext(), Text(text::PressToContinue, Text(text::NewQuestion)));
    AnswerQuestion("C4/4 E4/4 G4/4 C5/4");
    EXPECT_EQ(Probe().GUIState().ButtonSetting(0).Caption, Text(text::Finish));
    EXPECT_EQ(lNext(), Text(text::PressToFinish)) << "the hint names the button as it reads";
    // The same button now ends the lesson, so this click reports to the host and does not reach
    // NewQuestion: the count of questions stays at 2.
    fRig.Click(0);
    EXPECT_EQ(fRig.Host.LessonsFinished, 1);
    EXPECT_EQ(Probe().Questions, 2);
}

TEST_F(QuestionCycle, FinishesALessonByTheAutomaticTimer)
{
    UseLesson(1);
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    lProbe.ControlSettings().SetEnabled(lsAutoNewQuestion, true);
    lProbe.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    AnswerQuestion("C4/4 E4/4 G4/4 C5/4");
    // Playing for exactly the timer's interval makes it fire once. With the lesson's single
    // question answered it finishes the lesson where it would otherwise ask a second question.
    fRig.Play(fRig.List().ExSharedRes().AutoNewQuestionTimer().Interval());
    EXPECT_EQ(fRig.Host.LessonsFinished, 1);
    EXPECT_EQ(lProbe.Questions, 1);
    EXPECT_FALSE(lProbe.SharedRes().AutoNewQuestionTimerEnabled());
}

TEST_F(QuestionCycle, KeepsTheTotalsWhenARepeatedQuestionIsAnsweredAgain)
{
    fRig.Activate(excMelodyDict);
    AnswerQuestion("C4/4 E4/4 G4/4 C5/4");
    fRig.Click(1);
    fRig.PlayToEnd();
    Probe().Answer("C4/4");
    // Only one of four notes is right this time, so the last result becomes 25, while the count of
    // 1 and the total of 100 still come from the first evaluation.
    Probe().EvaluateAnswer();
    EXPECT_EQ(Probe().Stats().QuestionsAnswered(), 1);
    EXPECT_EQ(Probe().Stats().TotalScore(), 100);
    EXPECT_EQ(Probe().Stats().LastResult(), 25);
}

TEST_F(QuestionCycle, StopsReplayingAtThePlayLimit)
{
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    lProbe.ControlSettings().SetEnabled(lsMaxPlayQuestion, true);
    // Both the first playing and the replay use up the limit of 2, so the text goes from one play
    // left to none.
    lProbe.SetMaxPlayQuestion(2);
    fRig.Click(0);
    fRig.PlayToEnd();
    EXPECT_EQ(lProbe.GUIState().GetStringValue(egpPlayQuestionLimitText), Text(text::PlaysLeft, 1));
    fRig.Click(1);
    fRig.PlayToEnd();
    EXPECT_FALSE(lProbe.Flow().CheckAllowReplay());
    EXPECT_EQ(lProbe.GUIState().GetStringValue(egpPlayQuestionLimitText), Text(text::PlaysLeft, 0));
    // The beats of the earlier plays are removed so that an empty list proves that the third click
    // played nothing: RepeatQuestion returns when CheckAllowReplay refuses.
    fRig.Beats.clear();
    fRig.Click(1);
    fRig.PlayToEnd();
    EXPECT_THAT(fRig.Beats, testing::IsEmpty());
    lProbe.Answer("C4/4");
    fRig.Click(3);
    // Evaluating lifts the limit, so an answered question can be heard again and the text about
    // remaining plays disappears.
    EXPECT_TRUE(lProbe.Flow().CheckAllowReplay());
    EXPECT_EQ(lProbe.GUIState().GetStringValue(egpPlayQuestionLimitText), "");
}

TEST_F(QuestionCycle, EvaluatesWhatWasEnteredWhenTheTimeIsUp)
{
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    lProbe.ControlSettings().SetEnabled(lsAnswerTimeLimit, true);
    lProbe.SetAnswerTimeLimit(10);
    fRig.Click(0);
    fRig.PlayToEnd();
    lProbe.Answer("C4/4 E4/4");
    // The limit of 10 seconds is passed in two halves: after 5000 ms the display reads 5 and
    // nothing is evaluated, after 5000 ms more the answer is scored as it stands. Two of four
    // notes give 50.
    fRig.Play(5000);
    EXPECT_EQ(lProbe.GUIState().GetStringValue(egpTimeLimitText), Text(text::SecondsShort, 5));
    EXPECT_EQ(lProbe.Evaluations, 0);
    fRig.Play(5000);
    EXPECT_EQ(lProbe.Evaluations, 1);
    EXPECT_EQ(lProbe.Stats().LastResult(), 50);
}

TEST_F(QuestionCycle, CountsTheTimeLimitDownWhileALessonIsPausedOnly)
{
    const auto lEvaluationsWhilePaused = [this] {
        test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
        lProbe.ControlSettings().SetEnabled(lsAnswerTimeLimit, true);
        lProbe.SetAnswerTimeLimit(3);
        fRig.Click(0);
        fRig.PlayToEnd();
        fRig.List().SetSelectedPaused(true);
        // 4000 ms is longer than the limit of 3 seconds, so a countdown that goes on during the
        // pause must have evaluated by now.
        fRig.Play(4000);
        return lProbe.Evaluations;
    };
    EXPECT_EQ(lEvaluationsWhilePaused(), 0);
    // Leaving and resetting the exercise gives the second run a fresh start under the lesson.
    // Evaluations is still 0 from the first run, so the 1 expected below comes from the second
    // alone.
    fRig.List().SetSelectedIndex(0);
    Probe().ResetExercise();
    UseLesson(5);
    EXPECT_EQ(lEvaluationsWhilePaused(), 1);
}

TEST_F(QuestionCycle, AsksNothingAutomaticallyOfAPausedOrDeselectedExercise)
{
    UseLesson(5);
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    lProbe.ControlSettings().SetEnabled(lsAutoNewQuestion, true);
    lProbe.ControlSettings().SetAutoNewQuestionType(tAutoNewQuestionType::anqAlways);
    lProbe.ControlSettings().SetEnabled(lsAnswerTimeLimit, true);
    lProbe.SetAnswerTimeLimit(2);

    // The time limit evaluates a paused lesson, but the next question waits for the student.
    fRig.Click(0);
    fRig.PlayToEnd();
    fRig.List().SetSelectedPaused(true);
    // Long enough for the limit of 2 seconds to run out. Automatic questions are set to follow
    // every answer, so the unchanged count of questions shows that the pause held the next one
    // back.
    fRig.Play(5000);
    EXPECT_EQ(lProbe.Evaluations, 1);
    EXPECT_EQ(lProbe.Questions, 1);

    // So does an evaluation at deselection.
    fRig.List().SetSelectedPaused(false);
    fRig.Click(0);
    fRig.PlayToEnd();
    // Selecting the other exercise evaluates the open question at once, without waiting for the
    // time limit. Neither exercise may then ask a question by itself in the time that follows.
    fRig.Select(excRhythmDict);
    EXPECT_EQ(lProbe.Evaluations, 2);
    fRig.Play(5000);
    EXPECT_EQ(lProbe.Questions, 2);
    EXPECT_EQ(Probe(excRhythmDict).Questions, 0);
}

TEST_F(QuestionCycle, AsksTheNextQuestionAutomaticallyAfterARightAnswer)
{
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    tExControlSettings& lSettings = lProbe.ControlSettings();
    lSettings.SetEnabled(lsAutoNewQuestion, true);
    lSettings.SetAutoNewQuestionType(tAutoNewQuestionType::anqIfAboveThreshold);
    lSettings.SetIntegerValue(lsAutoNewQuestionThreshold, 75);
    AnswerQuestion("C4/4 E4/4 G4/4 C5/4");
    EXPECT_TRUE(lProbe.CheckAutoNewQuestion());
    EXPECT_TRUE(lProbe.SharedRes().AutoNewQuestionTimerEnabled());
    // The delay is set in seconds and the timer runs 1 ms longer than that: a delay of 2 would
    // give 2001.
    const int lDelay = lSettings.AutoNewQuestionDelay() * 1000 + 1;
    EXPECT_EQ(fRig.List().ExSharedRes().AutoNewQuestionTimer().Interval(), lDelay);
    fRig.Play(lDelay);
    EXPECT_EQ(lProbe.Questions, 2);
    // A score at the threshold is enough, and one below it is not.
    fRig.PlayToEnd();
    // Three notes of four give 75, exactly the threshold, so a third question follows. Two of four
    // give 50 further down, and the count stays at 3.
    lProbe.Answer("C4/4 E4/4 G4/4");
    fRig.Click(3);
    fRig.Play(lDelay);
    EXPECT_EQ(lProbe.Questions, 3);
    fRig.PlayToEnd();
    lProbe.Answer("C4/4 E4/4");
    fRig.Click(3);
    fRig.Play(lDelay);
    EXPECT_EQ(lProbe.Questions, 3);
}

TEST_F(QuestionCycle, LeavesNothingPlayingWhenPausedMidPlayback)
{
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    fRig.Click(0);
    fRig.Play(1200);
    fRig.List().SetSelectedPaused(true);
    EXPECT_FALSE(gMidiPlayer->IsPlaying());
    EXPECT_EQ(lProbe.Flow().IsPlaying(), tPlayItem::piNothing);
    EXPECT_EQ(lProbe.GUIState().GetIntegerValue(egpPlayingButtonIndex), -1);
    EXPECT_FALSE(lProbe.SharedRes().AutoRepeatQuestionTimerEnabled());
}

TEST_F(QuestionCycle, DropsQueuedWorkOfAnEarlierQuestion)
{
    test::tProbeKind& lProbe = static_cast<test::tProbeKind&>(fRig.Activate(excMelodyDict));
    int lRuns = 0;
    // Queued work belongs to the question that is current when it is queued. This first piece is
    // dropped by the new question and only the second runs, which makes 1.
    lProbe.RunQueuedForQuestion([&] { ++lRuns; });
    fRig.Click(0);
    lProbe.RunQueuedForQuestion([&] { ++lRuns; });
    test::Settle();
    EXPECT_EQ(lRuns, 1);
    lProbe.RunQueuedForQuestion([&] { ++lRuns; });
    // Pausing also drops what is waiting, so the count does not move when the queue is settled
    // again.
    fRig.List().SetSelectedPaused(true);
    test::Settle();
    EXPECT_EQ(lRuns, 1);
}

} // namespace
} // namespace velkora

/*
 * Feeds scores into the statistics of one exercise and checks when a lesson ends, what is counted
 * and how time is summed. Answer pairs the two calls that make up a question, asked and then
 * answered; SetLessonValues comes first wherever the lesson's length or level matters.
 */
#include "exercises/base/ExcStatistics.h"
#include "support/Reports.h"
#include "support/Time.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

class Statistics : public testing::Test {
protected:
    void Answer(float aScore)
    {
        fStats.QuestionIsNowAsked(false);
        fStats.QuestionIsNowAnswered(1, 2, aScore);
    }

    tExerciseStatistics fStats{tExerciseID::excMelodyDict, true};
};

TEST_F(Statistics, EndsALessonAtTheCorrectLevelOrAfterTheSupplementalQuestions)
{
    // With 10 questions, 5 supplemental ones and a level of 80, a steady 85 ends the lesson after
    // 10 answers, while 70 misses the level and takes 10 + 5 = 15.
    for (const auto& [lScore, lAnswersNeeded] : {std::pair{85.0f, 10}, {70.0f, 15}}) {
        fStats.Clear();
        fStats.SetLessonValues(10, 5, 80, 50, {});
        int lAnswers = 0;
        // The limit of 20 lies above both expected counts, so a lesson that does not end fails the
        // check instead of looping forever.
        while (!fStats.IsLastQuestionAnswered() && lAnswers < 20) {
            Answer(lScore);
            ++lAnswers;
        }
        EXPECT_EQ(lAnswers, lAnswersNeeded) << lScore;
    }
}

TEST_F(Statistics, CountsOnlyTheFirstAnswerToAQuestion)
{
    fStats.SetLessonValues(5, 0, 90, 50, {});
    Answer(100);
    fStats.QuestionIsNowRepeated();
    // The second answer shows up as the last result but is not stored, so count and total stay as
    // the first answer left them.
    fStats.QuestionIsNowAnswered(1, 2, 20);
    EXPECT_FALSE(fStats.AnswerIsStored());
    EXPECT_EQ(fStats.LastResult(), 20);
    EXPECT_EQ(fStats.QuestionsAnswered(), 1);
    EXPECT_EQ(fStats.TotalScore(), 100);
}

TEST_F(Statistics, CountsRightAnswersAsTheSumOfTheScores)
{
    fStats.SetLessonValues(5, 0, 90, 50, {});
    for (const float lScore : {100.0f, 50.0f, 100.0f, 0.0f})
        Answer(lScore);
    // The scores add up to 250, which is 2.5 right answers, given as 2; the total is the mean, 250
    // / 4 = 62.5.
    EXPECT_EQ(fStats.CorrectAnswers(), 2);
    EXPECT_EQ(fStats.TotalScore(), 62.5f);
}

TEST_F(Statistics, GivesStarsByTheRoundedScore)
{
    fStats.SetLessonValues(20, 0, 90, 50, {});
    // The pairs sit on both sides of a rounding step: 99.6 rounds to 100 and gets six stars, 99.4
    // to 99 and gets five. A negative score still gets one.
    for (const auto& [lScore, lStars] :
         {std::pair{99.6f, 6}, {99.4f, 5}, {29.4f, 1}, {29.5f, 2}, {50.0f, 3}, {89.5f, 5}, {-1.0f, 1}}) {
        Answer(lScore);
        EXPECT_EQ(fStats.LastResultStars(), lStars) << lScore;
    }
}

TEST_F(Statistics, StoresNoMoreAnswersThanTheLessonHolds)
{
    test::AllowReports("QuestionsAnswered:");
    fStats.SetLessonValues(1, 0, 90, 50, {});
    Answer(100);
    Answer(0);
    EXPECT_EQ(fStats.QuestionsAnswered(), 1);
    EXPECT_EQ(fStats.TotalScore(), 100);
    EXPECT_EQ(fStats.Summary().AnswerDetails.size(), 1u);
}

TEST_F(Statistics, TimesOnlySpansWithinADay)
{
    fStats.TimeStart();
    test::Advance(90'000);
    fStats.TimeStop();
    EXPECT_NEAR(fStats.DurationSum(), 90, 0.01);
    fStats.TimeStart();
    // Now() counts in days, so this span lasts two days and adds nothing to the sum.
    test::SetNow(Now() + 2);
    fStats.TimeStop();
    EXPECT_NEAR(fStats.DurationSum(), 90, 0.01);
    fStats.Clear();
    EXPECT_EQ(fStats.DurationSum(), 0);
    // Clear empties the lesson's sum but not today's, which is kept in days and therefore
    // multiplied back to seconds.
    EXPECT_NEAR(fStats.GetTodaysDurationSum() * cSecondsPerDay, 90, 0.01);
}

TEST_F(Statistics, ThrowsForADetailOutsideTheLesson)
{
    test::AllowReports("tExerciseStatistics.GetAnswerDetails");
    fStats.SetLessonValues(2, 0, 90, 50, {});
    // Index 1 is within the lesson but unanswered, which is shown as -1; index 2 is past its end.
    EXPECT_EQ(fStats.GetAnswerDetails(1).Score, -1);
    EXPECT_ANY_THROW(fStats.GetAnswerDetails(2));
}

} // namespace
} // namespace velkora

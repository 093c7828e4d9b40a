/*
 * Checks the texts that tResultCalcValues derives from one result for each column. A result is
 * built by Attempt, turned into a course or customised one, handed to SetValues and then read back
 * column by column.
 */
#include "users/reports/ResultCalcValues.h"

#include "foundation/texts/Texts.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tResultColumnID;

// Ten questions are asked and answered in both cases; a lesson of 10 is thereby finished, while a
// lesson of 20 is only half done.
tResultInfo Attempt(bool aCompleted)
{
    tResultInfo lResult;
    lResult.InitNewResult(ExerciseIdToType(tExerciseID::excIntvalId),
                          {.ExerciseID = tExerciseID::excIntvalId,
                           .ExerciseBeginDateTime = EncodeDateTime(2026, 3, 4, 17, 5),
                           .DurationSum = 125,
                           .AnswerDurationSum = 25,
                           .QuestionsInLesson = aCompleted ? 10 : 20,
                           .QuestionsAsked = 10,
                           .QuestionsAnswered = 10,
                           .TotalScore = 70});
    return lResult;
}

TEST(ResultCalcValues, NameACourseResultByItsLessonAndCourse)
{
    tResultInfo lResult = Attempt(true);
    lResult.InitCourseResult(12, 0, 1, 10, "Ear basics", "Steps", "Seconds up");
    // Three empty pointers are enough here, as the attempts column shows just the size of the
    // list.
    const std::vector<tResultInfoPtr> lLesson(3);
    tResultCalcValues lValues;
    lValues.SetValues(lResult, &lLesson);
    EXPECT_EQ(lValues.GetTextValue(cidTitle), "Seconds up");
    EXPECT_EQ(lValues.GetTextValue(cidCourse), "Ear basics");
    EXPECT_EQ(lValues.GetTextValue(cidActivity), gProgStr.ExerciseName(tExerciseID::excIntvalId));
    EXPECT_EQ(lValues.GetTextValue(cidAttempts), "3");
    EXPECT_EQ(lValues.GetTextValue(cidScore), "70 %");
    EXPECT_EQ(lValues.GetTextValue(cidTime), "17:05");
    EXPECT_EQ(lValues.GetTextValue(cidDuration), "2m 5s");
    // 25 seconds of answering over 10 answers give 2.5 seconds each.
    EXPECT_EQ(lValues.GetTextValue(cidAvgAnswDuration), "2.5s");
    EXPECT_EQ(lValues.GetTextValue(cidDetailed), "");
}

TEST(ResultCalcValues, NameACustomisedResultByItsPreset)
{
    tResultInfo lResult = Attempt(false);
    lResult.InitCustomizedResult("Wide leaps");
    tResultCalcValues lValues;
    // Without a list of attempts the attempts column stays empty instead of showing 0.
    lValues.SetValues(lResult);
    EXPECT_EQ(lValues.GetTextValue(cidTitle), "Wide leaps");
    EXPECT_EQ(lValues.GetTextValue(cidCourse), "Custom exercises");
    EXPECT_EQ(lValues.GetTextValue(cidAttempts), "");
    EXPECT_EQ(lValues.fIsCompleted, lResult.IsCompleted());
}

} // namespace
} // namespace velkora

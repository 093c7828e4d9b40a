/*
 * Builds results from fixed statistics, so that a test names only the values it cares about.
 * InCourse changes the result it is given and returns the same pointer, so it can wrap a call of
 * MakeAttempt.
 */
#include "support/users/Results.h"

#include "foundation/core/Format.h"

namespace velkora::test {

tResultSummary MakeSummary(float aScore, int aAnswered, int aInLesson)
{
    tResultSummary lSummary;
    lSummary.ExerciseID = tExerciseID::excIntvalId;
    lSummary.UsesPercentScore = true;
    lSummary.DurationSum = 600;
    lSummary.AnswerDurationSum = 120;
    lSummary.QuestionsInLesson = aInLesson;
    lSummary.ResultCorrectLevel = 80;
    lSummary.ResultFailLevel = 50;
    // Asked and answered are equal: an aAnswered of 4 gives a lesson stopped after 4 of 10
    // questions.
    lSummary.QuestionsAsked = aAnswered;
    lSummary.QuestionsAnswered = aAnswered;
    lSummary.TotalScore = aScore;
    return lSummary;
}

tResultInfoPtr MakeAttempt(tDateTime aWhen, float aScore, int aAnswered, tExerciseID aExerciseID)
{
    tResultSummary lSummary = MakeSummary(aScore, aAnswered);
    // Replaces the interval ID from MakeSummary, before InitNewResult receives the summary.
    lSummary.ExerciseID = aExerciseID;
    lSummary.ExerciseBeginDateTime = aWhen;
    auto lResult = std::make_shared<tResultInfo>();
    lResult->InitNewResult(ExerciseIdToType(aExerciseID), lSummary);
    lResult->InitCustomizedResult("Thirds");
    lResult->SetUserID(1);
    return lResult;
}

tResultInfoPtr InCourse(tResultInfoPtr aResult, std::uint64_t aCourseID, int aModule, int aLesson)
{
    // Indexes count from 0: module 0, lesson 2 reads "Unit 1", "Step 3".
    aResult->InitCourseResult(aCourseID, aModule, aLesson, -1, "Old course", OSFormat("Unit %d", aModule + 1),
                              OSFormat("Step %d", aLesson + 1));
    return aResult;
}

} // namespace velkora::test

#pragma once

#include "users/results/ResultInfo.h"

namespace velkora::test {

/// The statistics of an attempt at an interval lesson of ten questions, correct from 80 and accepted from 50, that
/// took ten minutes.
tResultSummary MakeSummary(float aScore, int aAnswered = 10, int aInLesson = 10);
/// A result of a customised exercise, "Thirds", begun at that time.
tResultInfoPtr MakeAttempt(tDateTime aWhen, float aScore, int aAnswered = 10,
                           tExerciseID aExerciseID = tExerciseID::excIntvalId);
/// Gives it a place in a course, with the titles "Old course", "Unit <module + 1>" and "Step <lesson + 1>".
tResultInfoPtr InCourse(tResultInfoPtr aResult, std::uint64_t aCourseID, int aModule, int aLesson);

} // namespace velkora::test

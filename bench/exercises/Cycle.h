#pragma once

#include "exercises/base/ExcBase.h"

#include <functional>

namespace velkora::bench {

/// Writes an answer to the question that the exercise has just asked, as a student would, without evaluating it.
using tAnswerProc = std::function<void(tExcBase& aExercise)>;

/// Adds "exercises/cycle/<kind>": a new question, its answer and its evaluation, without the time that the music
/// plays. Each kind registers its row from a file of its own beside this one:
///
///     const bool cRegistered = bench::RegisterCycle(tExerciseID::excChordId, [](tExcBase& aExercise) { ... });
///
/// A kind for which the exercise factory makes no exercise is left out.
bool RegisterCycle(tExerciseID aExerciseID, tAnswerProc aAnswer);

} // namespace velkora::bench

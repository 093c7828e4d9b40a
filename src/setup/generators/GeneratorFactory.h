#pragma once

#include "foundation/types/ExerciseType.h"
#include "setup/generators/VoiceGenerator.h"

namespace velkora {

/// The generator of a kind of exercise, still without a setup. Null for `excNone`.
std::unique_ptr<tBasicVoiceGenerator> CreateVoiceGenerator(tExerciseID aExerciseID);

} // namespace velkora

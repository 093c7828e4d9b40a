#pragma once

#include "foundation/types/ExerciseType.h"
#include "foundation/types/Versions.h"
#include "library/scores/ScoreTypes.h"
#include "setup/model/SetupTypes.h"

#include <functional>

/// The readable form of an exercise setup, in which the built-in presets and courses are written. README.md has the
/// words. Intervals, chords and the like are looked up in the setup's list of definitions, so there must be a global
/// tone library unless the setup has its own list.
namespace velkora::setuptext {

/// Finds a score by the name that a text gives it; null when there is none.
using tScoreFinder = std::function<tLibScorePtr(const QString& aName)>;

/// Changes the settings that the text names, and leaves the rest. Throws a `tException` that quotes the offending word.
void Apply(tExSetupBaseLegacy& aSetup, const QString& aText, const tScoreFinder& aFindScore = {});

/// The default setup of a kind, changed by the text.
tExSetupPtr Parse(tExerciseID aExerciseID, const QString& aText, const tScoreFinder& aFindScore = {});

/// Throws when a finished setup has nothing to ask, or when a reader of that version would refuse it.
void Verify(tExSetupBaseLegacy& aSetup, tLessonVersion aLessonVersion);

} // namespace velkora::setuptext

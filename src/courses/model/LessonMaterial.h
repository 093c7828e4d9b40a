#pragma once

#include "courses/model/CourseTypes.h"
#include "setup/tones/ToneIDs.h"

namespace velkora {

class tChordExSetup;
class tLessonScoreReference;
class tToneLibrary;

// What lessons take from libraries, and a course therefore has to carry.

using tLessons = std::vector<tCourseLessonPtr>;

std::vector<tChordExSetup*> ChordSetupsOf(const tLessons& aLessons);
std::vector<tLessonScoreReference*> ScoreReferencesOf(const tLessons& aLessons);

/// The custom ids that the lessons ask, and those of the chords on which their inversions in that library are built.
tToneLibraryIDs CustomDefinitionsOf(const tLessons& aLessons, const tToneLibrary& aLibrary);
/// Those definitions of `gToneLibrary`, under the same ids and without the temporary mark.
std::unique_ptr<tToneLibrary> CopyCustomDefinitions(const tLessons& aLessons);
/// Merges the definitions that the lessons use into `gToneLibrary` as temporary ones, and renumbers the lessons to
/// match.
void LendCustomDefinitions(const tToneLibrary& aDefinitions, const tLessons& aLessons);

} // namespace velkora

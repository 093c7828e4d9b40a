#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <memory>

namespace velkora {

class tExSetupBaseLegacy;

/// Lessons, presets, exercises and generators share their setups.
using tExSetupPtr = std::shared_ptr<tExSetupBaseLegacy>;

enum class tExerciseSetupType : std::uint8_t { xstNone, xstChord, xstRhythm, xstMelody };
inline constexpr auto cExerciseSetupTypeNames = EnumNames<tExerciseSetupType>("None", "Chord", "Rhythm", "Melody");

enum class tExSetupValidationResult : std::uint8_t { evrOk, evrScoreListEmpty };

/// Whether the tempo is the student's alone, the setup's, or comes with each question.
enum class tExSetupTempoControl : std::uint8_t { tclNoTempo, tclFixedTempo, tclQuestionTempo };

enum class tExSetupRhythmType : std::uint8_t { ertNotSet, ertNoRhythm, ertRhythmSomeTimes, ertRhythmAlways };

// Setups store the rest by ordinal: never reorder them.

enum class tMelodySource : std::uint8_t { msScoreLibrary, msGeneratedPitch, msGeneratedRhythm, msGeneratedPitchRhythm };

enum class tTempoSourceFileV7 : std::uint8_t { tsScoreLib, tsFixed };

/// How the key or the root of a question is chosen. `rnkMelody` keeps a library score's key, but fits its octave.
enum class tRootNKeyFileV7 : std::uint8_t { rnkRandom, rnkSpecificKey, rnkMelody, rnkNoTranspose, rnkSpecificRoot };

/// The order in which the chosen keys are used: at random, or around the circle of fifths.
enum class tKeySignCycleFileV6 : std::uint8_t { ksRandom, ksCyclicCW, ksCyclicCCW };

/// Which tones may be the root of a question. A setup cannot store the last two; generators derive them.
enum class tChordRootOptions : std::uint8_t {
    crAllTones,
    crScaleTones,
    crStep145,
    crDiatonicInterval,
    crRootOfKey,
    crDiatonicTriad,
    crDiatonic4Notes
};

enum class tCommonToneOptionsFileV6 : std::uint8_t { ctolFirstTone, ctolFirstLastTone, ctolNearbyTones };

enum class tChordExSetupOption : std::uint8_t {
    olCommonTone,
    olChordProg_AddDeepRoot,
    olIntvComp_ShowIntervalNames,
    olChordProg_Remove5th,
    olRandomFirstIsRoot
};
using tChordExSetupOptions = tEnumSet<tChordExSetupOption>;

enum class tMelodyGeneratedTypeFileV6 : std::uint8_t { mgtScale, mgtChordProg, mgtCustomScale };

/// A melody begins or ends on the root, or on the root, third or fifth.
enum class tFirstLastToneLimits : std::uint8_t { fltFirstToneRoot, fltFirstTone135, fltLastToneRoot, fltLastTone135 };

} // namespace velkora

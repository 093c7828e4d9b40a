#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>
#include <vector>

namespace velkora {

enum class tExerciseID : std::uint8_t {
    excNone,
    excChordId,
    excIntvalId,
    excIntvalComp,
    excRhythmImit,
    excRhythmRead,
    excRhythmCorr,
    excChordInv,
    excScaleId,
    excMelodyDict,
    excChordProg,
    excRhythmDict,
    excIntvalSing,
    excMelodyRead,
    excMelodyImit
};
using tExerciseSet = tEnumSet<tExerciseID>;
using tExerciseArray = std::vector<tExerciseID>;

inline constexpr tExerciseID cLastExerciseID = tExerciseID::excMelodyImit;
/// The fourteen kinds, without `excNone`.
inline constexpr auto cAllExercises = tExerciseSet::Range(tExerciseID::excChordId, cLastExerciseID);
/// The order in which lists show the kinds.
inline constexpr std::array cExerciseDisplayOrder = {
    tExerciseID::excIntvalComp, tExerciseID::excIntvalId,   tExerciseID::excIntvalSing, tExerciseID::excChordId,
    tExerciseID::excChordInv,   tExerciseID::excChordProg,  tExerciseID::excScaleId,    tExerciseID::excRhythmRead,
    tExerciseID::excRhythmImit, tExerciseID::excRhythmDict, tExerciseID::excRhythmCorr, tExerciseID::excMelodyRead,
    tExerciseID::excMelodyImit, tExerciseID::excMelodyDict};
/// As course texts and course languages write them.
inline constexpr auto cExerciseShortNames = EnumNames<tExerciseID>(
    "Mixed", "ChordId", "IntvalId", "IntvalComp", "RhythmImit", "RhythmRead", "RhythmCorr", "ChordInv", "ScaleId",
    "MelodyDict", "ChordProg", "RhythmDict", "IntvalSing", "MelodyRead", "MelodyImit");

enum class tExerciseGroup : std::uint8_t { egIntervals, egChords, egScales, egRhythms, egMelodies };

/// Where the material of a question comes from.
enum class tExSourceMaterial : std::uint8_t {
    esmNotSet,
    esmAnyRhythm,
    esmAnyPitch,
    esmGenPitch,
    esmGenRhythm,
    esmGenPitchRhythm,
    esmLibScore,
    esmLibInterval,
    esmLibIntervalDirection,
    esmLibChord,
    esmLibChordInv,
    esmLibChordProg,
    esmLibScale
};
inline constexpr auto cExSourceMaterialNames = EnumNames<tExSourceMaterial>(
    "NotSet", "AnyRhythm", "AnyPitch", "GenPitch", "GenRhythm", "GenPitchRhythm", "LibScore", "LibInterval",
    "LibIntervalDirection", "LibChord", "LibChordInv", "LibChordProg", "LibScale");

/// How the material is altered.
enum class tExSourceModifier : std::uint8_t { exmNotSet, exmNoModification, exmPickTwo, exmAddRhythmErrors };

enum class tExQuestionPresentation : std::uint8_t {
    eqpNotSet,
    eqpPlayContent,
    eqpShowContent,
    eqpShowLibName,
    eqpPlayShowVariants
};

/// What the student does.
enum class tExAnswerType : std::uint8_t {
    eatNotSet,
    eatIdentifyLibItem,
    eatReproduceLibItem,
    eatCompare,
    eatReproduceFull,
    eatReproduceRhythm,
    eatNotatePitchRhythm,
    eatNotateRhythm
};

/// An exercise described by its four properties. Several descriptions may stand for one kind.
struct tExerciseType {
    tExSourceMaterial fSourceMaterial = tExSourceMaterial::esmNotSet;
    tExSourceModifier fSourceModifier = tExSourceModifier::exmNotSet;
    tExQuestionPresentation fQuestionPresentation = tExQuestionPresentation::eqpNotSet;
    tExAnswerType fAnswerType = tExAnswerType::eatNotSet;

    /// Whether both stand for the same kind, or both for none.
    bool IsSame(const tExerciseType& aOther) const;
    bool SourceIsMelodic() const;
    bool SourceIsRhythmic() const;

    bool operator==(const tExerciseType&) const = default;
};

/// The description of a kind, with another source material if one is given.
tExerciseType ExerciseIdToType(tExerciseID aExerciseID,
                               tExSourceMaterial aOverrideSourceMaterial = tExSourceMaterial::esmNotSet);
/// `excNone` when the description fits no kind.
tExerciseID ExerciseTypeToId(const tExerciseType& aType);

} // namespace velkora

/*
 * Translates between a kind of exercise and its description by four properties. One table holds
 * the standard description of each kind, and both directions read it: `ExerciseIdToType` copies a
 * row, and `ExerciseTypeToId` searches for the row that fits. The search also accepts related
 * source materials, which is why several descriptions can lead to one kind.
 */
#include "foundation/types/ExerciseType.h"

namespace velkora {

namespace {

using enum tExSourceMaterial;
using enum tExSourceModifier;
using enum tExQuestionPresentation;
using enum tExAnswerType;

// Indexed by `tExerciseID`, so the rows must keep the order of that enum. No two rows may be
// alike, even after a change to a related source, or the search could not tell their kinds apart.
constexpr tEnumArray<cLastExerciseID, tExerciseType> cExerciseTypes{{{
    {esmNotSet, exmNotSet, eqpNotSet, eatNotSet},                                      // excNone
    {esmLibChord, exmNoModification, eqpPlayContent, eatIdentifyLibItem},              // excChordId
    {esmLibInterval, exmNoModification, eqpPlayContent, eatIdentifyLibItem},           // excIntvalId
    {esmLibInterval, exmPickTwo, eqpPlayContent, eatCompare},                          // excIntvalComp
    {esmAnyRhythm, exmNoModification, eqpPlayContent, eatReproduceRhythm},             // excRhythmImit
    {esmAnyRhythm, exmNoModification, eqpShowContent, eatReproduceRhythm},             // excRhythmRead
    {esmAnyRhythm, exmAddRhythmErrors, eqpPlayShowVariants, eatCompare},               // excRhythmCorr
    {esmLibChordInv, exmNoModification, eqpPlayContent, eatIdentifyLibItem},           // excChordInv
    {esmLibScale, exmNoModification, eqpPlayContent, eatIdentifyLibItem},              // excScaleId
    {esmAnyPitch, exmNoModification, eqpPlayContent, eatNotatePitchRhythm},            // excMelodyDict
    {esmLibChordProg, exmNoModification, eqpPlayContent, eatIdentifyLibItem},          // excChordProg
    {esmAnyRhythm, exmNoModification, eqpPlayContent, eatNotateRhythm},                // excRhythmDict
    {esmLibIntervalDirection, exmNoModification, eqpShowLibName, eatReproduceLibItem}, // excIntvalSing
    {esmAnyPitch, exmNoModification, eqpShowContent, eatReproduceFull},                // excMelodyRead
    {esmAnyPitch, exmNoModification, eqpPlayContent, eatReproduceFull},                // excMelodyImit
}}};

// `esmGenPitchRhythm` and `esmLibScore` are in both sets, so such a source counts as rhythmic and
// melodic at once.
constexpr tEnumSet cRhythmicSources{esmAnyRhythm, esmGenRhythm, esmGenPitchRhythm, esmLibScore};
constexpr tEnumSet cMelodicSources{esmAnyPitch, esmGenPitch, esmGenPitchRhythm, esmLibScore};

/// The sources that may stand in for the one that the table gives a kind.
constexpr tEnumSet<tExSourceMaterial> SourcesLike(tExSourceMaterial aSource)
{
    // Library sources other than a score have no substitutes and match just themselves.
    switch (aSource) {
    case esmAnyRhythm: return cRhythmicSources;
    case esmAnyPitch: return cMelodicSources;
    default: return {aSource};
    }
}

} // namespace

// Two descriptions that fit no kind both give `excNone` and so count as the same, even if their
// properties differ.
bool tExerciseType::IsSame(const tExerciseType& aOther) const
{
    return ExerciseTypeToId(*this) == ExerciseTypeToId(aOther);
}

bool tExerciseType::SourceIsMelodic() const
{
    return cMelodicSources.Contains(fSourceMaterial);
}

bool tExerciseType::SourceIsRhythmic() const
{
    return cRhythmicSources.Contains(fSourceMaterial);
}

tExerciseType ExerciseIdToType(tExerciseID aExerciseID, tExSourceMaterial aOverrideSourceMaterial)
{
    tExerciseType lType = cExerciseTypes[aExerciseID];
    // Whether the source suits the kind is not checked: `excScaleId` with `esmLibChord` gives the
    // description of `excChordId`.
    if (aOverrideSourceMaterial != esmNotSet)
        lType.fSourceMaterial = aOverrideSourceMaterial;
    return lType;
}

tExerciseID ExerciseTypeToId(const tExerciseType& aType)
{
    // The row takes on the source of `aType` before the comparison, so that the other three
    // properties decide. For `esmLibScore` with `eqpPlayContent` and no modification,
    // `eatReproduceRhythm` leads to `excRhythmImit` and `eatReproduceFull` to `excMelodyImit`.
    for (const tExerciseID lKind : cAllExercises)
        if (SourcesLike(cExerciseTypes[lKind].fSourceMaterial).Contains(aType.fSourceMaterial)
            && ExerciseIdToType(lKind, aType.fSourceMaterial) == aType)
            return lKind;
    return tExerciseID::excNone;
}

} // namespace velkora

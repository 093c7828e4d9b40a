/*
 * Answers which settings an exercise kind supports, forces on or allows as the only instrument.
 * Kinds are first grouped into sets by union and difference at compile time, and each table row
 * then pairs a setting with the kinds it applies to. `PermissionProfile` turns these rows round:
 * it asks each of five tables about one kind and collects the settings. The tables are read
 * independently, so a setting can be forced on without being supported.
 */
#include "setup/permissions/PermissionProfiles.h"

namespace velkora {

using enum tExerciseID;

namespace {

constexpr tExerciseSet cIdentification{excChordId, excIntvalId, excChordInv, excScaleId};
constexpr tExerciseSet cToneLibraryKinds = cIdentification | tExerciseSet{excIntvalComp, excChordProg, excIntvalSing};
constexpr tExerciseSet cClapping{excRhythmImit, excRhythmRead};
constexpr tExerciseSet cRhythmKinds = cClapping | tExerciseSet{excRhythmCorr, excRhythmDict};
constexpr tExerciseSet cSinging{excMelodyRead, excMelodyImit};
constexpr tExerciseSet cMelodyKinds = cSinging | tExerciseSet{excMelodyDict};

// This set and the next overlap in the melody kinds, which have both pitch and metre.
constexpr tExerciseSet cWithPitch = cToneLibraryKinds | cMelodyKinds;
constexpr tExerciseSet cWithMetre = cRhythmKinds | cMelodyKinds;
constexpr tExerciseSet cRealTime = cClapping | cSinging;
// Defined by subtraction, so a kind newly added to `cAllExercises` counts as untimed until it is
// put into `cRealTime`.
constexpr tExerciseSet cUntimed = cAllExercises - cRealTime;
/// Answered with tones, at the student's own pace.
constexpr tExerciseSet cToneEntry = cIdentification | tExerciseSet{excMelodyDict, excIntvalSing};

struct tSupportRow {
    tControlledSetting Setting;
    tExerciseSet Kinds;
};

// Each setting has a single row that names all its kinds. Do not split one over two rows:
// `SettingsOf` would set it twice, and the later row could undo the earlier.
constexpr tSupportRow cSupport[] = {
    {lsMultipleChoice, cToneLibraryKinds - tExerciseSet{excIntvalSing}},
    {lsPiano, cWithPitch - tExerciseSet{excChordProg}},
    {lsGuitar, cWithPitch - tExerciseSet{excChordProg}},
    {lsStaff, cAllExercises},
    {lsSolfege, cWithPitch},
    {lsInstToneNames, cSinging},
    {lsInstToneLadder, cSinging},
    {lsClap, cClapping},
    {lsMidiIn, cToneEntry | cRealTime | tExerciseSet{excChordProg}},
    {lsWave, cToneEntry | cRealTime},
    {lsShowClaps, cClapping},
    {lsShowPitchCurve, cSinging},
    {lsPlayFirstTone, cSinging},
    {lsShowFirstTone, cToneEntry},
    {lsEvaluateLength, cClapping | tExerciseSet{excRhythmDict}},
    {lsPlayToneOnClick, cToneEntry | cSinging | tExerciseSet{excChordProg, excRhythmDict}},
    {lsAutoNewQuestion, cAllExercises},
    {lsPlayQuestionWithMetro, cWithMetre},
    {lsPlayCountIn, cWithMetre},
    {lsCountInBars, cWithMetre},
    {lsCountInPos, {excRhythmImit, excMelodyImit}},
    {lsShowEvalEachQuestion, cAllExercises},
    {lsTransposingInstrument, cWithPitch},
    {lsTempo, cAllExercises},
    {lsVoiceSoloing, cWithMetre - tExerciseSet{excRhythmCorr}},
    {lsAutoReplayQuestion, cUntimed},
    {lsMaxPlayQuestion, cAllExercises - tExerciseSet{excRhythmRead, excMelodyRead}},
    {lsAnswerTimeLimit, cUntimed},
    {lsNoteArticulation, cToneLibraryKinds},
    {lsToneNaming, cWithPitch},
    {lsAutoAnswer, cToneEntry | tExerciseSet{excChordProg}},
    {lsMetronome, cWithMetre},
    {lsAutoNewQuestionThreshold, cWithMetre},
    {lsAutoNewQuestionDelay, cAllExercises - tExerciseSet{excRhythmImit, excMelodyImit}},
    {lsAutoReplayQuestionDelay, cUntimed},
    {lsNoteArticulationSustained, cToneLibraryKinds - tExerciseSet{excScaleId, excIntvalSing}},
};

constexpr tSupportRow cForcedOn[] = {
    {lsMultipleChoice, {excIntvalComp}},
    {lsStaff, cRhythmKinds | tExerciseSet{excMelodyDict, excChordProg}},
    // Not supported there, and so never offered, but a clap must be heard.
    {lsPlayToneOnClick, cClapping},
};

constexpr tSupportRow cForcedOnOrOff[] = {{lsPlayCountIn, {excRhythmRead, excMelodyRead}}};

// `lsStaff` stands in `cForcedOn` for this kind as well, so its profile has the setting in both
// sets.
constexpr tSupportRow cDynamicForcedOn[] = {{lsStaff, {excMelodyDict}}};

constexpr tSupportRow cAllowedAsLowerOnly[] = {
    {lsMultipleChoice, cToneLibraryKinds - tExerciseSet{excIntvalSing}},
    {lsPiano, cIdentification},
    {lsGuitar, cIdentification},
    {lsSolfege, cIdentification},
    {lsWave, {excIntvalSing}},
};

// Goes through the whole table and keeps the rows whose set contains the kind. With `cForcedOn`
// and `excRhythmCorr` only `lsStaff` is set, since that kind is neither `excIntvalComp` nor one of
// `cClapping`.
tControlledSettings SettingsOf(std::span<const tSupportRow> aTable, tExerciseID aExerciseID)
{
    tControlledSettings lSettings;
    for (const tSupportRow& lRow : aTable)
        lSettings.Set(lRow.Setting, lRow.Kinds.Contains(aExerciseID));
    return lSettings;
}

} // namespace

tPermissionProfile PermissionProfile(tExerciseID aExerciseID)
{
    // Designated initializers must follow the order in which the struct declares its members.
    return {.Supported = SettingsOf(cSupport, aExerciseID),
            .ForcedOn = SettingsOf(cForcedOn, aExerciseID),
            .ForcedOnOrOff = SettingsOf(cForcedOnOrOff, aExerciseID),
            .DynamicForcedOn = SettingsOf(cDynamicForcedOn, aExerciseID),
            .AllowedAsLowerOnly = SettingsOf(cAllowedAsLowerOnly, aExerciseID)};
}

} // namespace velkora

/*
 * Converts keys, tone range, tonic, note values, rhythm patterns and swing between the setup's
 * types and their stored codes. Version 6 lacks some of the choices, so these are written as a
 * near equivalent and, where the record allows it, recognised again on reading. Version 7 stores
 * the ordinals of keys and tone ranges directly. The functions keep no state; how a bad value is
 * met depends on the `tStoredValues` that the caller passes.
 */
#include "setup/records/SharedFields.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "library/scores/ScoreTypes.h"

namespace velkora {

using enum tRootNKeyFileV7;
using enum tToneRangeOption;

namespace {

constexpr int cFirstKey = tKeySignaturesFileV7::cFirstDistinctKey;
constexpr int cLastKey = tKeySignaturesFileV7::cLastDistinctKey;

/// By their codes in version 6.
constexpr tToneRangeOption cToneRangesV6[] = {tr1octave,    tr2octaves,     tr3octaves, trCustom, trUserVoice,
                                              trSoprano,    trAlto,         trTenor,    trBass,   trMezzoSoprano,
                                              trContraAlto, trCounterTenor, trBaritone};
// Version 6 has no codes for these. They are stored as a custom range with the instrument's
// pitches, and found again by comparing pitches.
constexpr tToneRangeOption cInstrumentRanges[] = {trInstPiano, trInstGuitar, trInstBass};

// The upper half of the tonic's byte is its type, the lower half says whether it is played.
constexpr int cTonicTypeShift = 4;
constexpr int cTonicEnabledMask = 0x0F;

} // namespace

tRootsNkeySettingsFileV6 KeySettingsToV6(const tExSetupBaseLegacy& aSetup)
{
    tRootsNkeySettingsFileV6 lSettings;
    // Index 0 of the array is `cFirstKey`, so the same offset is subtracted here and in
    // `TakeKeySettingsV6`.
    for (int lKey = cFirstKey; lKey <= cLastKey; ++lKey)
        lSettings.SignsEnable[lKey - cFirstKey] = aSetup.GetKeySignatureSetting(lKey);
    lSettings.KeySignCycle = Ordinal(aSetup.KeySignatureCycle());
    // `RootNKeyToV6` writes a specific root as a specific key, and this flag tells the two apart
    // on reading.
    lSettings.FixedRootTone = aSetup.RootNKey() == rnkSpecificRoot;
    return lSettings;
}

tRootsNkeySettingsFileV7 KeySettingsToV7(const tExSetupBaseLegacy& aSetup)
{
    return {aSetup.ChosenKeys(), static_cast<std::uint8_t>(aSetup.KeySignatureCycle())};
}

// A specific root is recovered later through `FixedRootTone`. No such flag exists for
// `rnkNoTranspose`, which comes back as `rnkMelody`.
std::uint8_t RootNKeyToV6(tRootNKeyFileV7 aRootNKey)
{
    switch (aRootNKey) {
    case rnkSpecificRoot: return Ordinal(rnkSpecificKey);
    case rnkNoTranspose: return Ordinal(rnkMelody);
    default: return Ordinal(aRootNKey);
    }
}

void TakeKeySettingsV6(tExSetupBaseLegacy& aSetup, const tRootsNkeySettingsFileV6& aSettings, int aRootNKey,
                       const tStoredValues& aStored)
{
    tKeySignaturesFileV7 lKeys;
    for (int lKey = cFirstKey; lKey <= cLastKey; ++lKey)
        lKeys.Set(lKey, aSettings.SignsEnable[lKey - cFirstKey]);
    aSetup.SetChosenKeys(lKeys);
    aSetup.SetKeySignatureCycle(aStored.Choice("KeySignCycle", aSettings.KeySignCycle, tKeySignCycleFileV6::ksCyclicCCW,
                                               tKeySignCycleFileV6::ksRandom));
    const tRootNKeyFileV7 lRootNKey = aStored.Choice("RootNkey", aRootNKey, rnkMelody, rnkRandom);
    // The flag counts only together with `rnkSpecificKey`; with another code it is ignored.
    aSetup.SetRootNKey(lRootNKey == rnkSpecificKey && aSettings.FixedRootTone ? rnkSpecificRoot : lRootNKey);
}

void TakeKeySettingsV7(tExSetupBaseLegacy& aSetup, const tRootsNkeySettingsFileV7& aSettings, int aRootNKey)
{
    aSetup.SetChosenKeys(aSettings.SignsEnable);
    aSetup.SetKeySignatureCycle(static_cast<tKeySignCycleFileV6>(aSettings.KeySignCycle));
    aSetup.SetRootNKey(static_cast<tRootNKeyFileV7>(aRootNKey));
}

tStoredToneRange ToneRangeToV6(tToneRangeOption aOption, tPitchRangeFileV6 aCustom)
{
    // Calls itself once with `trCustom`, which is not an instrument range, so it goes no deeper.
    // The pitches of the instrument take the place of the setup's own custom range.
    if (IsIn(cInstrumentRanges, aOption))
        return ToneRangeToV6(trCustom, GetToneRangeOptionRange(aOption));
    // `trAltoCclef` has no code either. It is written as `trAlto`, code 6, and reads back as that.
    const int lCode = IndexIn(cToneRangesV6, aOption == trAltoCclef ? trAlto : aOption);
    Check(lCode >= 0, "_WARNINTERNAL_tExSetupBaseLegacy.GetToneRangeAsV6: unsupported fToneRangeOption:%d", aOption);
    // An option without a code is written as 0, which is `tr1octave`, so the byte is still a valid
    // index on reading.
    return {static_cast<std::uint8_t>(std::max(lCode, 0)), aCustom};
}

tStoredToneRange ToneRangeToV7(tToneRangeOption aOption, tPitchRangeFileV6 aCustom)
{
    const bool lIsKnown =
        Check(aOption <= trInstBass,
              "_WARNINTERNAL_tExSetupBaseLegacy.GetToneRangeAsV7: unsupported fToneRangeOption:%d", aOption);
    // The ordinal itself is the code, so the order of `tToneRangeOption` is part of the version 7
    // format.
    return {static_cast<std::uint8_t>(lIsKnown ? aOption : tr1octave), aCustom};
}

tToneRangeOption ToneRangeOptionFromV6(const tStoredToneRange& aRange, tToneRangeOption aPresent,
                                       const tStoredValues& aStored)
{
    // The code must pass this test before it serves as an index below. A refused one keeps the
    // option that the caller has now.
    if (!aStored.Accepts("ToneRangeOption", aRange.Option, IsValidIndex(cToneRangesV6, aRange.Option)))
        return aPresent;
    const tToneRangeOption lOption = cToneRangesV6[aRange.Option];
    // Undoes the replacement in `ToneRangeToV6`. A custom range that happens to have exactly an
    // instrument's pitches reads as that instrument too.
    if (lOption == trCustom)
        for (const tToneRangeOption lInstrument : cInstrumentRanges)
            if (aRange.Custom == GetToneRangeOptionRange(lInstrument))
                return lInstrument;
    return lOption;
}

tToneRangeOption ToneRangeOptionFromV7(const tStoredToneRange& aRange)
{
    RequireSupported(aRange.Option <= Ordinal(trInstBass),
                     OSFormat("Pitch: unsupported aToneRangeV7:%d", aRange.Option));
    return static_cast<tToneRangeOption>(aRange.Option);
}

tPitchRangeFileV6 CheckedCustomRange(tPitchRangeFileV6 aCustom, tToneRangeOption aOption, const tStoredValues& aStored)
{
    const bool lIsValid =
        aCustom.Lo >= cSelectableToneRange.Lo && InRange(aCustom.Hi, aCustom.Lo, cSelectableToneRange.Hi);
    // The range matters only when the option is `trCustom`. A refused one is replaced whole by the
    // default, not trimmed to fit.
    return aStored.Accepts("CustomToneRange", aCustom.Lo, lIsValid, aOption == trCustom) ? aCustom
                                                                                         : cDefaultCustomToneRange;
}

std::uint8_t TonicToV6(bool aEnabled, tTonicType aType)
{
    // A type with ordinal 2 gives 0x21 when enabled and 0x20 when not, so the type is kept while
    // the tonic is off.
    return Ordinal(aType) << cTonicTypeShift | int{aEnabled};
}

void TakeTonicV6(tExSetupBaseLegacy& aSetup, std::uint8_t aByte, const tStoredValues& aStored)
{
    // Any value but 0 in the lower half counts as on, although 1 is what `TonicToV6` writes.
    aSetup.SetPlayTonic((aByte & cTonicEnabledMask) != 0);
    aSetup.SetPlayTonicType(
        aStored.Choice("PlayTonic", aByte >> cTonicTypeShift, tTonicType::tncScale, tTonicType::tncRootTones));
}

tNoteValueSetFileV6 NoteValueSetToV6(tNoteValueSet aSet)
{
    // Collected as a set of file values, because the stored bits follow `tNoteValueFileV6` and not
    // the setup's own enumeration.
    tEnumSet<tNoteValueFileV6> lStored;
    for (const tNoteValue lValue : aSet)
        lStored.Include(NoteValueToV6(lValue));
    return static_cast<tNoteValueSetFileV6>(lStored.Bits());
}

tNoteValueSet NoteValueSetFromV6(tNoteValueSetFileV6 aSet)
{
    tNoteValueSet lSet;
    for (const tNoteValueFileV6 lValue : tEnumSet<tNoteValueFileV6>::FromBits(aSet))
        lSet.Include(NoteValueFromV6(lValue));
    // What an unknown value reads as, after its warning. No note can be made of it.
    lSet.Exclude(tNoteValue::nvNotSet);
    return lSet;
}

tRhythmPatternsEnabledFileV5 RhythmPatternsToV5(tRhythmPatternSet aPatterns)
{
    tRhythmPatternsEnabledFileV5 lFlags{};
    // Bit n of the set is flag n of the array: a set of 0b101 turns on flags 0 and 2.
    for (int lIndex = 0; lIndex < CountOf(lFlags); ++lIndex)
        lFlags[lIndex] = (aPatterns >> lIndex) & 1;
    return lFlags;
}

tRhythmPatternSet RhythmPatternsFromV5(const tRhythmPatternsEnabledFileV5& aPatterns, const tStoredValues& aStored)
{
    tRhythmPatternSet lPatterns = 0;
    // A cleared flag is passed over without a test. A set one at or beyond `cRhythmPatternCount`
    // stands for no known pattern, and goes to `Accepts` as a bad value.
    for (int lIndex = 0; lIndex < CountOf(aPatterns); ++lIndex)
        if (aPatterns[lIndex] && aStored.Accepts("RhythmPatterns", lIndex, lIndex < cRhythmPatternCount))
            lPatterns |= 1 << lIndex;
    return lPatterns;
}

// Each swing has its own mask, so the byte can turn on both, either or neither.
void TakeSwingV5(tRhythmGenerateExSetup& aSetup, std::uint8_t aSwing)
{
    aSetup.SetSwing8th(aSwing & cSwingEighths);
    aSetup.SetSwing16th(aSwing & cSwingSixteenths);
}

std::uint16_t PermissionsAddition(const tExPermissions& aPermissions, tLessonVersion aLessonVersion)
{
    // Version 7.0 has zeros in this place, which `SetAsFileV71Add` reads as the defaults. What the
    // addition would hold, such as the count-in's length, is therefore not kept in such a lesson.
    return aLessonVersion == tLessonVersion::lv70 ? 0 : aPermissions.GetAsFileV71Add();
}

} // namespace velkora

/*
 * Stores the building blocks of a generated rhythm: metres, bar count, note and rest values by
 * type, fixed patterns, ties and swing. Patterns are kept as a bit set; PatternBit turns an index
 * into its bit, and the table of patterns turns the index into notes. Derived setups start from
 * the defaults here and use the protected methods to copy and compare.
 */
#include "setup/model/RhythmGenerateExSetup.h"

#include "foundation/core/Lists.h"

namespace velkora {

using enum tNoteValue;
using enum tTimeSignatureIndex;

namespace {

constexpr int cPatternSetSize = std::numeric_limits<tRhythmPatternSet>::digits;

/// `nvNotSet` after the last note.
constexpr std::array<tNoteValue, 4> cRhythmPatterns[cRhythmPatternCount] = {
    {nvEighth, nvEighth},
    {nvEighth, nvEighth, nvEighth},
    {nv16th, nv16th},
    {nv16th, nv16th, nv16th},
    {nv16th, nv16th, nv16th, nv16th},
    {nv32nd, nv32nd},
    {nv32nd, nv32nd, nv32nd, nv32nd},
    {nvEighth, nvQuarter, nvEighth},
};

tRhythmPatternSet PatternBit(int aIndex)
{
    // Index 2 gives 4. An index outside 0 to 15 gives 0, so a lookup answers false and setting or
    // clearing changes nothing.
    return InRange(aIndex, 0, cPatternSetSize - 1) ? 1 << aIndex : 0;
}

} // namespace

tNoteValue GetSmallestNoteValue(tNoteValueSet aSet)
{
    // nvNotSet must go, or it could be taken for the shortest value. Taking the first member
    // relies on the set running from short to long: eighth and quarter give the eighth.
    aSet.Exclude(nvNotSet);
    return aSet.IsEmpty() ? nvWhole : *aSet.begin();
}

void tRhythmGenerateExSetup::SetDefaultMaterial()
{
    tExSetupBaseLegacy::SetDefaultMaterial();
    // Empties all types first; only the normal notes are then filled again.
    fNoteValues = fNoteValuesRest = {};
    fNoteValues[tNoteType::ntNormal] = {nvEighth, nvQuarter, nvHalf};
    fNvSpecialPatterns = 0;
    fBarCount = 1;
    fTimeSignatures = {ts4_4};
    fSwing8th = fSwing16th = fTies = false;
}

void tRhythmGenerateExSetup::AssignMaterial(const tRhythmGenerateExSetup& aSource)
{
    tExSetupBaseLegacy::AssignMaterial(aSource);
    fNoteValues = aSource.fNoteValues;
    fNoteValuesRest = aSource.fNoteValuesRest;
    fNvSpecialPatterns = aSource.fNvSpecialPatterns;
    fBarCount = aSource.fBarCount;
    fTimeSignatures = aSource.fTimeSignatures;
    fSwing8th = aSource.fSwing8th;
    fSwing16th = aSource.fSwing16th;
    fTies = aSource.fTies;
}

bool tRhythmGenerateExSetup::HasEqualMaterial(const tRhythmGenerateExSetup& aOther) const
{
    // Compares just the switches on top of the base material. Metres, bars, note values and
    // patterns are left out, so true does not by itself mean equal rhythms.
    return tExSetupBaseLegacy::HasEqualMaterial(aOther) && fSwing8th == aOther.fSwing8th
           && fSwing16th == aOther.fSwing16th && fTies == aOther.fTies;
}

bool tRhythmGenerateExSetup::GetSettingChecked(tExSetupSettingID aID) const
{
    switch (aID) {
    case ecsTies: return fTies;
    case ecsSwing8: return fSwing8th;
    case ecsSwing16: return fSwing16th;
    default: return tExSetupBaseLegacy::GetSettingChecked(aID);
    }
}

void tRhythmGenerateExSetup::SetSettingChecked(tExSetupSettingID aID, bool aValue)
{
    switch (aID) {
    case ecsTies: fTies = aValue; break;
    case ecsSwing8: fSwing8th = aValue; break;
    case ecsSwing16: fSwing16th = aValue; break;
    default: tExSetupBaseLegacy::SetSettingChecked(aID, aValue);
    }
}

tTimeSignatureIndex tRhythmGenerateExSetup::GetTimeSignature() const
{
    // Members outside this span of the enum are ignored, and tsNotSet is returned if none is left.
    const tTimeSignatureIndexSet lMetres = fTimeSignatures & tTimeSignatureIndexSet::Range(ts2_2, ts3_1);
    return lMetres.IsEmpty() ? tsNotSet : *lMetres.begin();
}

tEnumSet<tNoteType> tRhythmGenerateExSetup::NoteTypesInUse() const
{
    tEnumSet<tNoteType> lTypes;
    // A type with rests alone counts as used, but chosen patterns do not count.
    for (const tNoteType lType : cNoteTypeNames.Values())
        lTypes.Set(lType, !(fNoteValues[lType] | fNoteValuesRest[lType]).IsEmpty());
    return lTypes;
}

bool tRhythmGenerateExSetup::GetSelectedPattern(int aIndex) const
{
    return (fNvSpecialPatterns & PatternBit(aIndex)) != 0;
}

void tRhythmGenerateExSetup::SetSelectedPattern(int aIndex, bool aOn)
{
    fNvSpecialPatterns = aOn ? fNvSpecialPatterns | PatternBit(aIndex) : fNvSpecialPatterns & ~PatternBit(aIndex);
}

tNoteValueArray tRhythmGenerateExSetup::GetRhythmPattern(int aIndex)
{
    const auto& lPattern = At(cRhythmPatterns, aIndex);
    // Shorter patterns are padded with zero values, which must equal nvNotSet for the search to
    // stop. Pattern 0 yields two notes; pattern 4 fills all four places, so the search reaches the
    // end and the whole array is copied.
    return {lPattern.begin(), std::ranges::find(lPattern, nvNotSet)};
}

tNoteValueSet tRhythmGenerateExSetup::NoteValuesOfPatterns(tRhythmPatternSet aPatterns)
{
    tNoteValueSet lValues;
    // Bits from cRhythmPatternCount upwards are ignored. A set of 5 holds patterns 0 and 2 and
    // gives eighth and 16th.
    for (int lIndex = 0; lIndex < cRhythmPatternCount; ++lIndex)
        if (aPatterns & PatternBit(lIndex))
            for (const tNoteValue lValue : GetRhythmPattern(lIndex))
                lValues.Include(lValue);
    return lValues;
}

tNoteValue tRhythmGenerateExSetup::ShortestNoteValueOfPatterns(tRhythmPatternSet aPatterns)
{
    // For that same set the result is nv16th, and without any pattern it is nvWhole.
    return GetSmallestNoteValue(NoteValuesOfPatterns(aPatterns));
}

} // namespace velkora

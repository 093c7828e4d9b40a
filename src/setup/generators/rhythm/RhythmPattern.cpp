/*
 * Turns the notes, rests and figures chosen in a setup into patterns that rhythms are built from,
 * and works out which lengths these patterns can fill. The list is built in a fixed order: figures
 * and syncopations come first, because they record which rests they can supply, and single rests
 * are added only where that record has a gap. The shortest lengths are worked out last, from the
 * finished list.
 */
#include "setup/generators/rhythm/RhythmPattern.h"

#include "foundation/core/Lists.h"
#include "music/metre/TimeSignatureList.h"
#include "setup/model/RhythmGenerateExSetup.h"

namespace velkora {

using enum tNoteType;
using enum tNoteValue;
using enum tRestDefinition;
using enum tTimeSignatureIndex;

namespace {

constexpr int cTicksPerHalf = 2 * cTicksPerQuarter;

// A note may turn into a rest only when the same value is also chosen as a rest of the same type.
tSetupNote ChosenNote(const tRhythmMaterial& aMaterial, tNoteValue aValue, tNoteType aType = ntNormal)
{
    return {aValue, aType, aMaterial.RestValues[aType].Contains(aValue) ? rdfMayBecomeRest : rdfRestNotAllow};
}

} // namespace

tRhythmPattern::tRhythmPattern(std::vector<tSetupNote> aNotes)
    : fNotelist(std::move(aNotes))
{
    for (const tSetupNote& lNote : fNotelist)
        fLength += lNote.LengthTicks();
}

tNoteValue tRhythmPattern::ShortestNoteValue() const
{
    // Compares written values and ignores the type, so a dotted or triplet eighth counts as an
    // eighth. It relies on the note values being numbered from short to long.
    return std::ranges::min(fNotelist, {}, &tSetupNote::Note).Note;
}

tRhythmMaterial tRhythmMaterial::FromSetup(const tRhythmGenerateExSetup& aSetup)
{
    tRhythmMaterial lMaterial{.BarCount = aSetup.BarCount(),
                              .Ties = aSetup.Ties(),
                              .Swing8th = aSetup.Swing8th(),
                              .Swing16th = aSetup.Swing16th()};
    // When no metre in this range is chosen, the default of 4/4 stays. That keeps the list from
    // being empty, as front() and the random draw of a metre need.
    if (const auto lMetres = aSetup.TimeSignatures() & tTimeSignatureIndexSet::Range(ts2_2, tsNoTime);
        !lMetres.IsEmpty())
        lMaterial.TimeSignatures.assign(lMetres.begin(), lMetres.end());
    for (const tNoteType lType : EnumRange(ntNormal, ntSeptuplet)) {
        lMaterial.NoteValues[lType] = aSetup.GetSelectedNoteValues(lType);
        lMaterial.RestValues[lType] = aSetup.GetSelectedRestValues(lType);
    }
    for (int lIndex = 0; lIndex < cRhythmPatternCount; ++lIndex)
        if (aSetup.GetSelectedPattern(lIndex))
            lMaterial.Figures.push_back(tRhythmGenerateExSetup::GetRhythmPattern(lIndex));
    return lMaterial;
}

bool HasHalfBars(tTimeSignatureIndex aMetre)
{
    return IsAnyOf(aMetre, ts2_2, ts2_4, ts4_4, ts4_2, ts4_8);
}

tRhythmPatternList::tRhythmPatternList(const tRhythmMaterial& aMaterial)
{
    AddFigures(aMaterial);
    AddSyncopations(aMaterial);
    for (const tNoteType lType : {ntNormal, ntDotted})
        for (const tNoteValue lValue : EnumRange(nv32nd, nvWhole))
            AddNoteRest(lValue, lType, aMaterial.NoteValues[lType].Contains(lValue),
                        aMaterial.RestValues[lType].Contains(lValue));
    for (const tNoteType lType : {ntTriplet, ntQuintuplet, ntSeptuplet})
        AddTuplets(aMaterial, lType);
    FindShortestNotes();
}

void tRhythmPatternList::Add(std::vector<tSetupNote> aNotes)
{
    // The first note never becomes a rest.
    for (std::size_t lIndex = 1; lIndex < aNotes.size(); ++lIndex)
        if (const tSetupNote& lNote = aNotes[lIndex]; lNote.RestDefinition == rdfMayBecomeRest)
            fPossibleRestValues[lNote.NoteType].Include(lNote.Note);
    fPatternList.emplace_back(std::move(aNotes));
}

void tRhythmPatternList::AddFigures(const tRhythmMaterial& aMaterial)
{
    for (const tNoteValueArray& lFigure : aMaterial.Figures) {
        std::vector<tSetupNote> lNotes;
        for (const tNoteValue lValue : lFigure)
            lNotes.push_back(ChosenNote(aMaterial, lValue));
        Add(std::move(lNotes));
    }
}

/// Only as parts of these, which fill a bar, do notes run across its middle.
void tRhythmPatternList::AddSyncopations(const tRhythmMaterial& aMaterial)
{
    const tTimeSignatureIndex lMetre = aMaterial.TimeSignatures.front();
    if (!HasHalfBars(lMetre))
        return;
    const tNoteValue lHalfBar = tTimeSignatureList::GetHalfBarNoteValue(lMetre);
    // One step down in the note values halves the length. In 4/4 the half bar is a half note and
    // the short note a quarter, so the patterns below are quarter, half, quarter, or a dotted half
    // with a quarter after or before it: four quarters each time.
    const tSetupNote lShort = ChosenNote(aMaterial, static_cast<tNoteValue>(Ordinal(lHalfBar) - 1));
    if (!aMaterial.NoteValues[ntNormal].Contains(lShort.Note))
        return;
    // The long note is given without ChosenNote and so stays a note even where its value is chosen
    // as a rest; a rest there would leave nothing sounding across the middle.
    if (aMaterial.NoteValues[ntNormal].Contains(lHalfBar))
        Add({lShort, {lHalfBar}, lShort});
    if (aMaterial.NoteValues[ntDotted].Contains(lHalfBar)) {
        Add({lShort, {lHalfBar, ntDotted}});
        Add({{lHalfBar, ntDotted}, lShort});
    }
}

void tRhythmPatternList::AddNoteRest(tNoteValue aValue, tNoteType aType, bool aAsNote, bool aAsRest)
{
    // A value chosen only as a rest becomes a pattern of its own unless a longer pattern can
    // supply it. With eighth rests but no eighth notes chosen, a figure of two eighths already
    // allows a rest on its second note, so no single eighth rest is added.
    if (aAsNote)
        Add({{aValue, aType, aAsRest ? rdfMayBecomeRest : rdfRestNotAllow}});
    else if (aAsRest && !fPossibleRestValues[aType].Contains(aValue))
        Add({{aValue, aType, rdfDefinedAsRest}});
}

void tRhythmPatternList::AddTuplets(const tRhythmMaterial& aMaterial, tNoteType aType)
{
    // The group goes in as one pattern so that it enters a rhythm whole: a chosen triplet eighth
    // gives three of them, together a quarter long.
    for (const tNoteValue lValue : aMaterial.NoteValues[aType] & tNoteValueSet::Range(nv32nd, nvWhole))
        Add(std::vector(TupletGroupSize(aType), ChosenNote(aMaterial, lValue, aType)));
}

/// The shortest length, the shortest that is no multiple of it, and what the two add up to within a half note.
void tRhythmPatternList::FindShortestNotes()
{
    std::vector<int> lLengths;
    std::ranges::transform(fPatternList, std::back_inserter(lLengths), &tRhythmPattern::LengthTicks);
    if (lLengths.empty())
        return;
    // Lengths serve as divisors here and in FitsShortestNotes, so a pattern has to be longer than
    // zero ticks. If this one divides all the others, as an eighth divides a quarter, it is the
    // only entry.
    const int lFirst = fShortestNotes.emplace_back(std::ranges::min(lLengths));
    std::erase_if(lLengths, [=](int aLength) { return aLength % lFirst == 0; });
    if (lLengths.empty())
        return;
    const int lSecond = fShortestNotes.emplace_back(std::ranges::min(lLengths));
    // With a dotted eighth and a quarter, counted in sixteenths, the two lengths are 3 and 4.
    // Their sum 7 is below the 8 of a half note and a multiple of neither, so it is added, while 5
    // remains a length that does not fit. The test reads the list as it grows, which keeps out
    // multiples of sums found earlier.
    for (int lBase = lSecond; lBase < cTicksPerHalf; lBase += lSecond)
        for (int lSum = lBase + lFirst; lSum < cTicksPerHalf; lSum += lFirst)
            if (!FitsShortestNotes(lSum))
                fShortestNotes.push_back(lSum);
}

bool tRhythmPatternList::FitsShortestNotes(int aTicks) const
{
    // Without patterns nothing fits, not even zero ticks; with at least one, zero fits.
    return std::ranges::any_of(fShortestNotes, [=](int aLength) { return aTicks % aLength == 0; });
}

tNoteValue tRhythmPatternList::ShortestNoteValue() const
{
    tNoteValue lShortest = nvWhole;
    for (const tRhythmPattern& lPattern : fPatternList)
        lShortest = std::min(lShortest, lPattern.ShortestNoteValue());
    return lShortest;
}

} // namespace velkora

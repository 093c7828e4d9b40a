/*
 * Answers questions about bars, beats, groups and metronome clicks for one metre, from the table
 * row of its current index. Positions are ticks, and most group questions go through Locate, which
 * finds the group around a position. Click questions first pass through GetEffectiveClickType,
 * which fits the requested type to the metre. The last methods turn the metre into lengths for
 * scale and tonic tones.
 */
#include "music/metre/TimeSignature.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "music/metre/MetreTable.h"
#include "music/notes/Note.h"

#include <bit>

namespace velkora {

using enum tMetronomeClickTypeFileV6;
using enum tNoteValue;
using enum tTimeSignatureIndex;

const tTimeSignatureData& tTimeSignature::Data() const
{
    return TimeSignatureData(fTimeSignatureIndex);
}

void tTimeSignature::SetTimeSignatureIndex(tTimeSignatureIndex aIndex)
{
    const bool lIsKnown =
        Check(aIndex <= tsNoTime, "_WARNINTERNAL_tTimeSignature.SetTimeSignatureIndex: fBeatsInBar=0");
    // An unknown index would make the table lookup throw, so tsNotSet takes its place; its row has
    // the numbers of 4/4.
    fTimeSignatureIndex = lIsKnown ? aIndex : tsNotSet;
}

bool tTimeSignature::IsEven() const
{
    // Asks whether bars fit evenly into two whole notes. In 4/4, 8 % 4 is 0, so it is even; in
    // 6/8, 16 % 6 is 4, so it is not, and rests may be dotted.
    return 2 * BeatNoteNumber() % BeatsInBar() == 0;
}

QString tTimeSignature::ToStr(tTimeSignatureIndex aTimeSignature)
{
    return aTimeSignature == tsNoTime ? "-" : cTimeSignatureNames.Name(aTimeSignature);
}

QString tTimeSignature::ToStr(int aBeatUp, int aBeatDown)
{
    return OSFormat("%d/%d", aBeatUp, aBeatDown);
}

int tTimeSignature::BeatsInBar() const
{
    return Data().BeatUp;
}

int tTimeSignature::BeatNoteNumber() const
{
    return Data().BeatDown;
}

int tTimeSignature::BeatNoteNumber(tNoteValue aNoteValue)
{
    // Each step down from the whole note doubles the number: a quarter is two steps down and gives
    // 1 << 2 = 4. Values outside the range give 0.
    return InRange(aNoteValue, nv32nd, nvWhole) ? 1 << (Ordinal(nvWhole) - Ordinal(aNoteValue)) : 0;
}

tNoteValue tTimeSignature::BeatNoteValue() const
{
    // The reverse of the function above. It needs a power of two, as each lower number in the
    // table is: 8 has three trailing zeros, so the value is three steps below a whole note.
    return static_cast<tNoteValue>(Ordinal(nvWhole) - std::countr_zero(static_cast<unsigned>(BeatNoteNumber())));
}

int tTimeSignature::BeatLength() const
{
    return Data().BeatLength();
}

int tTimeSignature::BarLength() const
{
    return Data().BarLength();
}

int tTimeSignature::BarLengthAtTempo(int aTempoQPM) const
{
    return Round(TicksToMilliseconds(BarLength(), aTempoQPM));
}

int tTimeSignature::GetBarNum(int aPosition) const
{
    // Bars count from 0. The division rounds towards zero, so the position must not be negative.
    return aPosition / BarLength();
}

tNotePosition tTimeSignature::GetNotePosition(int aPosition) const
{
    tNotePosition lPosition(GetBarNum(aPosition), aPosition % BarLength());
    lPosition.SetBeatInBar(0);
    return lPosition;
}

bool tTimeSignature::IsBeginningOfBar(int aPosition) const
{
    return aPosition % BarLength() == 0;
}

bool tTimeSignature::IsBeginningOfBeat(int aPosition) const
{
    return aPosition % BeatLength() == 0;
}

int tTimeSignature::GetEmptySpaceInBar(int aPosition) const
{
    // On a bar line this is a full bar, not 0.
    return BarLength() - aPosition % BarLength();
}

float tTimeSignature::PercentOfBar(int aPosition) const
{
    return static_cast<float>(aPosition % BarLength()) / static_cast<float>(BarLength());
}

bool tTimeSignature::IsFirstBeatOfBar(int aBeat) const
{
    return aBeat % BeatsInBar() == 0;
}

bool tTimeSignature::IsLastBeatOfBar(int aBeat) const
{
    return aBeat % BeatsInBar() == BeatsInBar() - 1;
}

int tTimeSignature::GroupCount() const
{
    // Unused places in the array are 0 and do not count.
    return static_cast<int>(std::ranges::count_if(Data().BeatsInGroups, [](int aBeats) { return aBeats > 0; }));
}

tTimeSignatureGroup tTimeSignature::GetGroups(int aIndex) const
{
    if (!InRange(aIndex, 0, GroupCount() - 1))
        return {};
    return {Data().BeatsInGroups[aIndex], Data().SplitGroupInParts};
}

int tTimeSignature::GetGroupLength(int aIndex) const
{
    // An unset metre gives -1 although its row has groups; an index without a group gives 0.
    return fTimeSignatureIndex == tsNotSet ? -1 : GetGroups(aIndex).BeatsInGroup * BeatLength();
}

tTimeSignature::tPlaceInGroup tTimeSignature::Locate(int aPosition) const
{
    const auto lLengthOf = [this](int aGroup) { return Data().BeatsInGroups[aGroup] * BeatLength(); };
    int lGroup = 0;
    int lOffset = Mod(aPosition, BarLength());
    // In 7/8, an offset of five eighths passes two groups of two and stops in group 2 with an
    // offset of one eighth and a length of three. The offset is below the bar length, which the
    // groups add up to, so the walk ends in time.
    while (lOffset >= lLengthOf(lGroup))
        lOffset -= lLengthOf(lGroup++);
    return {lGroup, lOffset, lLengthOf(lGroup)};
}

int tTimeSignature::GetCurrentGroup(int aPosition) const
{
    return Locate(aPosition).Group;
}

int tTimeSignature::GetCurrentGroupLength(int aPosition) const
{
    return GetGroupLength(GetCurrentGroup(aPosition));
}

int tTimeSignature::GetPositionInGroup(int aPosition) const
{
    return Locate(aPosition).Offset;
}

int tTimeSignature::GetEmptySpaceInGroup(int aPosition) const
{
    const tPlaceInGroup lPlace = Locate(aPosition);
    return lPlace.Length - lPlace.Offset;
}

bool tTimeSignature::IsBeginningOfGroup(int aPosition) const
{
    return GetPositionInGroup(aPosition) == 0;
}

bool tTimeSignature::IsBeginningOfSubGroup(int aPosition) const
{
    const tPlaceInGroup lPlace = Locate(aPosition);
    // In 2/2 a group is a half note with two parts, so sub-groups begin at each quarter. With one
    // part, this is the same as the beginning of the group.
    return lPlace.Offset % (lPlace.Length / Data().SplitGroupInParts) == 0;
}

bool tTimeSignature::GetNoteRsnip(int aPositionBefore, int aPositionAfter) const
{
    // Tries ever finer grids, from the beat to its 16th part, and the first position to lie on one
    // decides. With the position before a quarter into the beat and the one after at its half, the
    // grid of halves gives false. A tie goes to the position before.
    for (const int lPartsOfBeat : {1, 2, 4, 8, 16}) {
        const int lGrid = BeatLength() / lPartsOfBeat;
        if (aPositionBefore % lGrid == 0)
            return true;
        if (aPositionAfter % lGrid == 0)
            return false;
    }
    return true;
}

bool tTimeSignature::AllowSkipGroupShift(const tNote* aPrevNote, const tNote* aNote, const tNote* aNextNote,
                                         const tNote* aNextNextNote) const
{
    const auto lIsHalfABeat = [this](const tNote* aCandidate) {
        return aCandidate && aCandidate->NoteType() == tNoteType::ntNormal
               && BeatNoteNumber(aCandidate->NoteValue()) == 2 * BeatNoteNumber();
    };
    // Four plain values of half a beat, eighths in 4/4, must start on the first or third beat. The
    // inner two must sound, while the outer two may be rests. The test of the four comes before
    // the notes are used, because it also turns down null.
    return IsAnyOf(fTimeSignatureIndex, ts4_4, ts4_8)
           && std::ranges::all_of(std::array{aPrevNote, aNote, aNextNote, aNextNextNote}, lIsHalfABeat)
           && IsAnyOf(aPrevNote->PositionInBar(), 0, 2 * BeatLength()) && !aNote->IsARest() && !aNextNote->IsARest();
}

tMetronomeClickTypeFileV6 tTimeSignature::GetEffectiveClickType(tMetronomeClickTypeFileV6 aClickType) const
{
    using enum tTimeSignatureInherentClickType;
    switch (aClickType) {
    // A metre without compound groups cannot click in them, so every beat clicks instead.
    case mcCompound: return Data().InherentClickType == tsicAll ? mcAll : mcCompound;
    case mcAll: return Data().InherentClickType == tsicAlwaysCompound ? mcCompound : mcAll;
    // mcNone and mcV6UserChosen end here too, so the result does not tell silence from a click on
    // the first beat.
    default: return mcFirstBeat;
    }
}

bool tTimeSignature::ClicksInGroups(tMetronomeClickTypeFileV6 aClickType) const
{
    return GetEffectiveClickType(aClickType) == mcCompound;
}

bool tTimeSignature::IsBeatOnClick(int aBeat, tMetronomeClickTypeFileV6 aClickType) const
{
    switch (GetEffectiveClickType(aClickType)) {
    case mcAll: return true;
    case mcCompound: return IsBeginningOfGroup(aBeat * BeatLength());
    // Here the beat must be counted within its bar, as it is not reduced first.
    default: return aBeat == 0;
    }
}

bool tTimeSignature::IsBeatOnLastClick(int aBeat, tMetronomeClickTypeFileV6 aClickType) const
{
    // The last click starts its own length before the bar line: in 6/8 with group clicks on beat 6
    // - 3 = 3, with single beats on 5.
    return aBeat % BeatsInBar() == BeatsInBar() - GetClickBeats(GetClickCount(aClickType) - 1, aClickType);
}

int tTimeSignature::GetClickCount(tMetronomeClickTypeFileV6 aClickType) const
{
    return ClicksInGroups(aClickType) ? GroupCount() : BeatsInBar();
}

int tTimeSignature::GetClickBeats(int aClickIndex, tMetronomeClickTypeFileV6 aClickType) const
{
    // The index wraps, so a caller may go on counting clicks past the bar.
    return ClicksInGroups(aClickType) ? GetGroups(Mod(aClickIndex, GroupCount())).BeatsInGroup : 1;
}

int tTimeSignature::GetClickLengths(int aClickIndex, tMetronomeClickTypeFileV6 aClickType) const
{
    return BeatLength() * GetClickBeats(aClickIndex, aClickType);
}

void tTimeSignature::SetNoTimeTempoIsDouble(bool aIsDouble)
{
    fNoTimeTempoBaseBeat = aIsDouble ? nvWhole : nvHalf;
}

int tTimeSignature::GetNoteLength(int aNoteLength) const
{
    // Converts from tempo base beats to beats of the metre: with a quarter as the base, 3 becomes
    // 3 * 8 / 4 = 6 in an eighth metre. Multiplying first keeps the integer division from losing
    // more than it must. -1 is passed on unchanged.
    return aNoteLength == -1 ? -1 : aNoteLength * BeatNoteNumber() / BeatNoteNumber(GetTempoBaseBeat());
}

int tTimeSignature::GetTonicToneLength(tTimesignTonictoneValueIndex aValueIndex) const
{
    // Turned away here because the table lookup would throw.
    if (aValueIndex > tTimesignTonictoneValueIndex::ttvAscendingChordToneTimeAfter)
        return -1;
    return TonicToneLength(fTimeSignatureIndex, aValueIndex);
}

std::vector<int> tTimeSignature::GetScaleToneLengths(int aToneCount) const
{
    if (aToneCount <= 0)
        return {};
    // The first tone takes two beats, and the last at least two and whatever is left of its bar.
    const int lBars = (aToneCount + 1) / BeatsInBar() + 1;
    // Eight tones in 4/4 take 9 / 4 + 1 = 3 bars, which leaves 4 spare beats. One goes to the
    // first tone and three to the last, so the lengths are 2, six times 1, and 4: twelve beats.
    const int lSpareBeats = lBars * BeatsInBar() - aToneCount;
    std::vector<int> lLengths(aToneCount, BeatLength());
    lLengths.front() += BeatLength();
    lLengths.back() += (lSpareBeats - 1) * BeatLength();
    // One more entry than there are tones: a full bar after the last.
    lLengths.push_back(BarLength());
    return lLengths;
}

std::vector<int> tTimeSignature::GetScale5ToneLengths(int aToneCount) const
{
    if (aToneCount <= 0)
        return {};
    // The first tone of each run of four is held so that the run ends on a bar line.
    constexpr int cShortTones = 3;
    const int lBeat = BeatLength();
    // In 4/4 the held tone lasts 4 - 3 = 1 beat and the run fills one bar. In 3/4 it lasts 3 - 0 =
    // 3 beats and the run fills two.
    const int lHeld = lBeat * (BeatsInBar() - cShortTones % BeatsInBar());
    return {lHeld, lBeat, lBeat, lBeat, lHeld, lBeat, lBeat, lBeat, BarLength(), BarLength()};
}

} // namespace velkora

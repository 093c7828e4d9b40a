/*
 * Fills a span of ticks with plain and dotted note values, for a given metre. The constructor
 * walks from start to end, taking a whole bar at once where a whole note fits it and otherwise the
 * rest of the current beat group. AddNoteInsertsInGroup splits each such piece into values, and
 * CheckSumLength finally compares the total with the span and empties the list if they differ.
 */
#include "music/metre/NoteInsertList.h"

#include "foundation/core/Check.h"
#include "music/metre/TimeSignature.h"

namespace velkora {

using enum tNoteType;
using enum tNoteValue;

namespace {

// The length of a 32nd, the shortest value used here.
constexpr int cNoteLengthMin = cTicksPerQuarter / 8;

/// Never shorter than a 32nd, even if that is too long.
tNoteValue LongestValueWithin(int aTicks)
{
    for (const tNoteValue lValue : {nvWhole, nvHalf, nvQuarter, nvEighth, nv16th})
        if (GetLengthTicks(ntNormal, lValue) <= aTicks)
            return lValue;
    return nv32nd;
}

} // namespace

int tNoteInsert::GetLengthTicks() const
{
    // The qualifier is needed, as the member's own name hides the free function.
    return velkora::GetLengthTicks(NoteType, NoteValue);
}

tNoteInsertList::tNoteInsertList(const tTimeSignature& aTimeSignature, int aStartPosition, int aEndPosition)
{
    const int lBarLength = aTimeSignature.BarLength();
    // True in 4/4 and 2/2, for example, but not in 3/4 or 4/8, where bars are filled group by
    // group.
    const bool lWholeNoteIsABar = GetLengthTicks(ntNormal, nvWhole) == lBarLength;

    for (int lPosition = aStartPosition; lPosition < aEndPosition;) {
        const int lTicksLeft = aEndPosition - lPosition;
        if (lWholeNoteIsABar && aTimeSignature.IsBeginningOfBar(lPosition) && lTicksLeft >= lBarLength) {
            fItems.push_back({.NoteValue = nvWhole, .GroupEndPosition = lBarLength});
            lPosition += lBarLength;
        } else {
            // The empty space is at least one tick, even on a group's boundary, so the loop moves
            // forward each time.
            const int lLength = std::min(lTicksLeft, aTimeSignature.GetEmptySpaceInGroup(lPosition));
            AddNoteInsertsInGroup(aTimeSignature, lPosition, lLength);
            lPosition += lLength;
        }
    }
    CheckSumLength(aEndPosition - aStartPosition);
}

void tNoteInsertList::AddNoteInsertsInGroup(const tTimeSignature& aTimeSignature, int aPosition, int aLength)
{
    const int lFrom = aTimeSignature.GetPositionInGroup(aPosition);
    tNoteInsert lInsert{.Pos = aPosition % aTimeSignature.BarLength(),
                        .GroupIndex = aTimeSignature.GetCurrentGroup(aPosition),
                        .GroupStartPosition = lFrom,
                        .GroupEndPosition = lFrom + aLength};

    // What a tuplet leaves over is no sum of plain values, so the count can pass zero without meeting it.
    for (int lTicksLeft = aLength; lTicksLeft > 0; lTicksLeft -= lInsert.GetLengthTicks()) {
        Check(lTicksLeft >= cNoteLengthMin,
              "_WARNINTERNAL_tNoteInsertList.AddNoteInsertsInGroup: error lTicksLeft:%d < cNoteLengthMin:%d",
              lTicksLeft, cNoteLengthMin);
        // Longest first: three 16ths left in a quarter group of 4/4 become an eighth and a 16th.
        lInsert.NoteValue = LongestValueWithin(lTicksLeft);
        // A dot is used only if it fills the piece exactly. A group of three eighths in 6/8
        // becomes one dotted quarter.
        const bool lIsDotted = !aTimeSignature.IsEven() && GetLengthTicks(ntDotted, lInsert.NoteValue) == lTicksLeft;
        lInsert.NoteType = lIsDotted ? ntDotted : ntNormal;
        fItems.push_back(lInsert);
        lInsert.Pos += lInsert.GetLengthTicks();
    }
}

void tNoteInsertList::CheckSumLength(int aLength)
{
    int lSum = 0;
    for (const tNoteInsert& lInsert : fItems)
        lSum += lInsert.GetLengthTicks();
    // One and a half 32nds, for example, yield two 32nds, so the sum is too long and the list is
    // cleared. An empty span passes with a sum of 0.
    if (!Check(lSum == aLength, "_WARNINTERNAL_tNoteInsertList.CheckSumLength: error: Length:%d Sum:%d", aLength, lSum))
        fItems.clear();
}

} // namespace velkora

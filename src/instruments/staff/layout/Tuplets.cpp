/*
 * Finds the tuplets of a voice and adds a numbered bracket for each complete one to the row of its
 * first note. AddTuplets walks through the notes, EndOfTuplet looks for the end, and
 * AddTupletBracket measures the notes and picks the side. Tuplets whose start or end is not found
 * are reported through CheckTuplet and get no bracket.
 */
#include "foundation/core/Check.h"
#include "instruments/staff/layout/Passes.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

// In hundredths of a gap.
constexpr int cHook = 30;
constexpr int cBelowNotes = 50;
constexpr int cBelowStave = 20;
constexpr int cDownToNumber = 180;
constexpr int cAboveNotes = 40;
constexpr int cAboveStave = 30;
constexpr int cUpToNumber = 20;
constexpr int cTowardsUpStems = 30;

// The lower of two limits wins, so the bracket clears both notes and stave. With a gap of 10,
// notes down to 60 and a stave down to 50, the hooks start at 65, the line lies at 68 and the
// number at 86.
tTupletBracket BracketBelow(const tEngraving& aEngraving, const tRect& aNotes, const tRect& aStave)
{
    const int lHookY =
        std::max(aNotes.Bottom + aEngraving.Scale(cBelowNotes), aStave.Bottom + aEngraving.Scale(cBelowStave));
    const int lY = lHookY + aEngraving.Scale(cHook);
    return {.Line = {{aNotes.Left, lHookY}, {aNotes.Left, lY}, {aNotes.Right, lY}, {aNotes.Right, lHookY}},
            .NumberPosition = {aNotes.Center().x(), lY + aEngraving.Scale(cDownToNumber)}};
}

tTupletBracket BracketAbove(const tEngraving& aEngraving, const tRect& aNotes, const tRect& aStave)
{
    // Moves the bracket 0.3 of a gap to the right, and the number with it, since stems that point
    // up stand at the right of their heads.
    const tRect lSpan = aNotes.Translated(aEngraving.Scale(cTowardsUpStems), 0);
    const int lHookY = std::min(aNotes.Top - aEngraving.Scale(cAboveNotes), aStave.Top - aEngraving.Scale(cAboveStave));
    const int lY = lHookY - aEngraving.Scale(cHook);
    return {.Line = {{lSpan.Left, lHookY}, {lSpan.Left, lY}, {lSpan.Right, lY}, {lSpan.Right, lHookY}},
            .NumberPosition = {lSpan.Center().x(), lY - aEngraving.Scale(cUpToNumber)}};
}

/// The bracket stands on the side of the stems, and ends with its row.
void AddTupletBracket(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tNoteIndexRange aNotes, tRows& aRows)
{
    const tNote& lFirst = aVoice[aNotes.First];
    const int lRow = aEngraving.RowOf(lFirst);
    tRect lBounds;
    const tNote* lFirstWithStem = nullptr;
    // Notes in a later row are left out of the bounds, which would otherwise stretch over both
    // rows.
    for (const int lIndex : aNotes.Indexes())
        if (const tNote& lNote = aVoice[lIndex]; aEngraving.RowOf(lNote) == lRow) {
            lBounds = lBounds.United(lNote.NoteRect());
            if (!lFirstWithStem && lNote.HasStem())
                lFirstWithStem = &lNote;
        }

    // The first stem found in the row decides; a tuplet without stems gets its bracket above.
    const bool lIsBelow = lFirstWithStem && lFirstWithStem->StemDirection() == tStemDirection::sdDown;
    const tRect lStave = aEngraving.StaveRectOf(lFirst);
    tTupletBracket lBracket = (lIsBelow ? BracketBelow : BracketAbove)(aEngraving, lBounds, lStave);
    lBracket.Number = lFirst.GetTupletLength();
    lBracket.IsGrayed = aVoice.IsTupletGrayed(aNotes.First);
    aRows[lRow].Tuplets.push_back(std::move(lBracket));
}

// Places count from 1, so the last note of a triplet has place 3.
bool IsAtLastPlace(const tNote& aNote)
{
    return aNote.PosInTuplet() == aNote.GetTupletLength();
}

/// The last note of the chord at the tuplet's last place; the count of the notes when the voice ends before it.
int EndOfTuplet(const tVoiceStaff& aVoice, int aFirst)
{
    int lIndex = aFirst;
    // For a triplet with places 1, 2, 3, 3 from index 4, this loop stops at 6 and the next moves
    // on to 7, the other note of the chord. A note outside a tuplet also stops it.
    while (aVoice.HasIndex(lIndex) && aVoice[lIndex].GetIsTuplet() && !IsAtLastPlace(aVoice[lIndex]))
        ++lIndex;
    while (aVoice.HasIndex(lIndex + 1) && IsAtLastPlace(aVoice[lIndex]) && IsAtLastPlace(aVoice[lIndex + 1]))
        ++lIndex;
    return lIndex;
}

// Hands the condition back for use in tests. The note at aFirst is read even when the condition
// holds, so that index must be valid.
bool CheckTuplet(bool aCondition, const char* aEnd, const tVoiceStaff& aVoice, int aFirst)
{
    return Check(aCondition,
                 "_WARNINTERNAL_tInstStaff.DrawTuplets: error expected %s of tuplet not found: Start:%d "
                 "(PosInTuplet:%d) TupletLength:%d voice Count:%d",
                 aEnd, aFirst, aVoice[aFirst].PosInTuplet(), aVoice[aFirst].GetTupletLength(), aVoice.Count());
}

} // namespace

void AddTuplets(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tRows& aRows)
{
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = aVoice[lIndex];
        if (!lNote.GetIsTuplet() || !CheckTuplet(lNote.GetIsTupletFirstNote(), "start", aVoice, lIndex))
            continue;
        const int lLast = EndOfTuplet(aVoice, lIndex);
        // The index is tested first, because lLast equals the count when the voice ends too early.
        if (CheckTuplet(aVoice.HasIndex(lLast), "end", aVoice, lIndex) && IsAtLastPlace(aVoice[lLast]))
            AddTupletBracket(aEngraving, aVoice, {lIndex, lLast}, aRows);
        // Continues after the tuplet, so its inner notes are not reported as tuplets without a
        // start.
        lIndex = lLast;
    }
}

} // namespace velkora

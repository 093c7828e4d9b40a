/*
 * Gives each note of a voice the rectangle in which a click hits it. Chord symbols get a fixed
 * size; other notes fill the height of the row and reach sideways by a share of the bar in free
 * time, or of the note widths around them in metre. Bars, rows and x positions must be settled
 * first, and the notes are taken in order because each looks at the one before.
 */
#include "instruments/staff/layout/NoteSpacing.h"
#include "instruments/staff/layout/Passes.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

// In gaps.
constexpr int cChordSymbolWidth = 5;
constexpr int cChordSymbolHeight = 3;

/// How far a note's column reaches to either side of it. What is left between two columns is where a note is inserted.
struct tExtent {
    int Left = 0;
    int Right = 0;
};

// In a bar 300 wide, a note after the first reaches 60 to the left and 100 to the right.
tExtent ExtentInFreeTime(const tRect& aBar, const tNote& aNote, bool aIsFirst)
{
    return {(aIsFirst ? aNote.XPos() - aBar.Left : aBar.Width()) / 5, aBar.Width() / 3};
}

tExtent ExtentInMetre(const tEngraving& aEngraving, const tRect& aBar, const tNote& aNote, const tNote* aPrevious)
{
    const bool lStartsBar = !aPrevious || aPrevious->BarNum() != aNote.BarNum();
    const bool lEndsBar = aNote.LastIn() != tLastIn::liNone;
    // Within a bar, two neighbours each take a quarter of the same width, that of the earlier
    // note, so about half of it stays free between them.
    const int lBefore = lStartsBar ? aNote.XPos() - aBar.Left : CalcNoteWidth(aEngraving, aPrevious->Length());
    const int lAfter = lEndsBar ? aBar.Right - aNote.XPos() : CalcNoteWidth(aEngraving, aNote.Length());
    return {lBefore / 4, lAfter / 4};
}

tRect ClickRect(const tEngraving& aEngraving, const tVoiceStaff& aVoice, const tNote& aNote, const tNote* aPrevious)
{
    const tStaffBar& lBar = aEngraving.Bars()[aNote.BarNum()];
    const tRect lRow = aEngraving.Staves().GetGrandRowRect(aNote.DestStave(), lBar.RowIndex);
    if (aVoice.IsLeadSheetChordVoice())
        return tRect::FromSize(aNote.XPos(), lRow.Top, cChordSymbolWidth * aEngraving.Gap(),
                               cChordSymbolHeight * aEngraving.Gap());

    const tExtent lExtent = aEngraving.Voices.TimeSignature().HasRhythm()
                                ? ExtentInMetre(aEngraving, lBar.BarRect, aNote, aPrevious)
                                : ExtentInFreeTime(lBar.BarRect, aNote, !aPrevious);
    // The extra pixel on each side keeps the rectangle from collapsing when both extents round
    // down to 0.
    return {aNote.XPos() - lExtent.Left - 1, lRow.Top, aNote.XPos() + lExtent.Right + 1, lRow.Bottom};
}

} // namespace

void CalculateClickRects(const tEngraving& aEngraving, const tVoiceStaff& aVoice)
{
    const tNote* lPrevious = nullptr;
    for (const tNotePtr& lNote : aVoice) {
        lNote->SetClickRect(ClickRect(aEngraving, aVoice, *lNote, lPrevious));
        lPrevious = lNote.get();
    }
}

} // namespace velkora

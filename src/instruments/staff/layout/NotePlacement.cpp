/*
 * Gives notes their x, y, width and rectangle. PlaceNotesInBars sets x and width from the offsets,
 * and PlaceChords has to follow it, because the rectangles are built around x. For each chord,
 * PlaceChords first sets the notes on their staves, then sorts them from foot to tip, and last
 * moves heads that stand too close to the other side of the stem. SetNotePositionRect also works
 * for a single note, given a stave rectangle and a stem direction.
 */
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "instruments/staff/layout/Passes.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

using enum tStemDirection;

namespace {

// In hundredths of a gap.
constexpr int cHalfGap = 50;
constexpr int cRoomBeyondHead = 80;
constexpr int cRoomBeyondStem = 40;

// In pixels, so unlike the room around a head it does not grow with the gap.
constexpr int cPixelsBelowRest = 21;
constexpr int cBarFillingIndentShare = 8;

/// With near-even spacing, a note that has a bar to itself looks better away from the bar line.
bool IndentsBarFillingNotes(const tEngraving& aEngraving)
{
    using enum tStaffTimeNotationMode;
    // Only for a single visible voice, since the indent would pull a note away from those that
    // start with it in another voice.
    return IsAnyOf(aEngraving.TimeNotationMode, tnPropFixed1, tnPropFixed2)
           && aEngraving.HasOption(tSheetParamsOption::soShowBarlines) && aEngraving.Voices.VisibleItems().size() == 1;
}

/// A rest's y lies half a gap above the middle line.
int YOnStave(const tEngraving& aEngraving, const tStave& aStave, const tNote& aNote)
{
    // A stave 41 high has its middle line at 20, and with a gap of 10 a rest gets 15. A note
    // without a tone goes on the middle line itself.
    const int lMiddleLine = (aStave.StaveHeight() - 1) / 2;
    if (aNote.IsARest())
        return lMiddleLine - aEngraving.Scale(cHalfGap);
    return aNote.Tone() > 0 ? aStave.CalculateNoteY(aNote.NotationMidiTone()) : lMiddleLine;
}

tRect NoteRect(const tEngraving& aEngraving, const tNote& aNote, tStemDirection aStem)
{
    // A note whose value is not set is measured as a whole note.
    const tNoteValue lValue = aNote.NoteValue() == tNoteValue::nvNotSet ? tNoteValue::nvWhole : aNote.NoteValue();
    const int lWidth = Round(aEngraving.TTF.GetNoteHeadWidth(lValue, tNoteHeadStyle::nhsNormal, aNote.IsARest()));
    const int lLeft = aNote.XPos() - lWidth / 2;
    const int lY = aNote.YPos();
    if (aNote.IsARest())
        return {lLeft, lY - aEngraving.Gap(), lLeft + lWidth, lY + cPixelsBelowRest};

    const int lStemSide =
        aEngraving.Scale(aEngraving.TTF.GetStemLength(lValue, aStem != sdDown)) + aEngraving.Scale(cRoomBeyondStem);
    const int lHeadSide = aEngraving.Scale(cRoomBeyondHead);
    // Without a stem direction the rectangle is that of a stem pointing up.
    return aStem == sdDown ? tRect{lLeft, lY - lHeadSide, lLeft + lWidth, lY + lStemSide}
                           : tRect{lLeft, lY - lStemSide, lLeft + lWidth, lY + lHeadSide};
}

void MoveToOtherSideOfStem(const tEngraving& aEngraving, tNote& aNote, bool aStemPointsUp)
{
    // One stem thickness less than the width of the head, so that the heads on both sides touch
    // the stem. A head 12 wide and a stem of 1 give 11, to the right for stems up and to the left
    // for stems down.
    const int lShift = (aNote.NoteRect().Width() - aEngraving.TTF.StemThickness()) * (aStemPointsUp ? 1 : -1);
    aNote.OffsetNote(lShift);
    // Takes the shift back out of the stem's origin, which stays at the shared stem while the head
    // moves.
    aNote.SetStemOriginOffset(aNote.StemOriginOffset() - tPoint(lShift, 0));
}

void SeparateSeconds(const tEngraving& aEngraving, const tChord& aChord)
{
    // The foot is never moved, because stems and beams start from its stem origin. Comparing
    // neighbours is enough, as the notes are sorted by height.
    for (int lIndex = 1; lIndex < CountOf(aChord.Notes); ++lIndex) {
        const tNote& lBefore = *aChord.Notes[lIndex - 1];
        tNote& lNote = *aChord.Notes[lIndex];
        if (HeadsCollide(aEngraving, lNote, lBefore))
            MoveToOtherSideOfStem(aEngraving, lNote, aChord.StemPointsUp());
    }
}

} // namespace

// Takes one offset for each note of the voice, counted from the left margin of the note's bar.
void PlaceNotesInBars(const tEngraving& aEngraving, const tVoiceStaff& aVoice, std::span<const int> aOffsets)
{
    const bool lIndents = IndentsBarFillingNotes(aEngraving);
    const int lMargin = aEngraving.Sheet().BarMarginLeft();
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNote& lNote = aVoice[lIndex];
        const tRect& lBar = aEngraving.Bars()[lNote.BarNum()].BarRect;
        lNote.SetXPos(lBar.Left + lMargin + aOffsets[lIndex]);
        // In a bar 320 wide with a gap of 10, the indent is 40 + 5 = 45. The note's width comes
        // from the offsets alone and does not shrink with it.
        if (lIndents && lNote.GetOption(tNoteOption::opFillsBar))
            lNote.SetXPos(lNote.XPos() + lBar.Width() / cBarFillingIndentShare + aEngraving.Scale(cHalfGap));

        const bool lHasNextInBar = aVoice.HasIndex(lIndex + 1) && aVoice[lIndex + 1].BarNum() == lNote.BarNum();
        const int lBarEnd = lBar.Width() - lMargin - aEngraving.Sheet().BarMarginRight();
        // Reaches to the next note in the bar, or else to the right margin. In a bar 300 wide with
        // margins of 10, a last note at offset 200 gets 80.
        lNote.SetWidth((lHasNextInBar ? aOffsets[lIndex + 1] : lBarEnd) - aOffsets[lIndex]);
    }
}

void SetNotePositionRect(const tEngraving& aEngraving, tNote& aNote, const tRect& aStaveRect, tStemDirection aStem)
{
    const tSystem& lStaves = aEngraving.Staves();
    // If the stave does not exist, the note keeps the y and the rectangle it had.
    if (!Check(lStaves.HasIndex(aNote.DestStave()),
               "_WARNINTERNAL_tInstStaff.SetNotePositionRect: Note.DestStave:%d Staves.Count:%d", aNote.DestStave(),
               lStaves.Count()))
        return;

    const tStave& lStave = lStaves[aNote.DestStave()];
    const bool lIsHalfNote = aNote.NoteValue() == tNoteValue::nvHalf;
    // Comes before NoteRect, which reads the y back from the note.
    aNote.SetYPos(aStaveRect.Top + YOnStave(aEngraving, lStave, aNote));
    // A note without a tone stands on the middle line and so counts as on a line.
    aNote.SetIsOnStaveLine(aNote.Tone() <= 0 || lStave.IsOnAStaveLine(aNote.NotationMidiTone()));
    aNote.SetStemOriginOffset(aEngraving.TTF.GetStemStartpointOffsetScaled(
        lIsHalfNote ? tNoteHeadStyle::nhsHalfNote : tNoteHeadStyle::nhsNormal, aStem));
    aNote.SetNoteRect(NoteRect(aEngraving, aNote, aStem));
}

void PlaceChords(const tEngraving& aEngraving, tChordedVoice& aVoice)
{
    for (tChord& lChord : aVoice.Chords) {
        // All notes take the direction of the chord, which can differ from their own when a beam
        // has decided it.
        for (tNote* lNote : lChord.Notes)
            SetNotePositionRect(aEngraving, *lNote, aEngraving.StaveRectOf(*lNote), lChord.Direction);
        // For stems up y counts as negative, so of heads at 100 and 120 the lower one, at 120,
        // becomes the foot; for stems down it is the one at 100. Before this, Foot() is merely the
        // first note in the order of the voice.
        std::ranges::sort(lChord.Notes, {}, [&](const tNote* aNote) { return aNote->YPos() * lChord.TowardsTip(); });
        SeparateSeconds(aEngraving, lChord);
    }
}

} // namespace velkora

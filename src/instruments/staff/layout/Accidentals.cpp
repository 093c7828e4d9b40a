/*
 * Decides which accidentals are drawn and where they stand, in three passes that depend on each
 * other's results. CalculateDrawnAccidentals settles the signs of a voice, NumberAccidentalColumns
 * gives them columns, and ArrangeAccidentals places those of one time slot clear of heads and of
 * each other. AccidentalOffset changes its meaning on the way: a column number before
 * ArrangeAccidentals, a distance in gaps after it. So the columns have to be numbered afresh
 * before a slot is arranged again.
 */
#include "instruments/staff/layout/Passes.h"
#include "music/keys/CurrentAccidentals.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

bool RepeatsToneOfChord(const tVoiceStaff& aVoice, int aIndex)
{
    if (aIndex == 0)
        return false;
    // Looks only at the note just before, so a repeated tone is noticed only if the two are
    // neighbours in the voice.
    const tNote& lNote = aVoice[aIndex];
    const tNote& lBefore = aVoice[aIndex - 1];
    return lBefore.Position().IsEqual(lNote.Position()) && lBefore.Tone() == lNote.Tone()
           && lBefore.NotationMidiTone() == lNote.NotationMidiTone();
}

/// Column by column from the heads outwards, each from the top down.
std::vector<tNote*> NotesWithAccidentals(const tTimeSlot& aSlot)
{
    std::vector<tNote*> lNotes;
    for (const tChord* lChord : aSlot)
        for (tNote* lNote : lChord->Notes)
            if (!lChord->Voice->HiddenNotes() && lNote->DrawnAccidental().Code() != cNoAccidental)
                lNotes.push_back(lNote);
    // The order is fixed here, before ArrangeAccidentals overwrites the offsets it is based on.
    std::ranges::sort(lNotes, {},
                      [](const tNote* aNote) { return std::pair(aNote->AccidentalOffset(), aNote->YPos()); });
    return lNotes;
}

bool ShowsAccidental(const tNote& aNote)
{
    return aNote.DrawnAccidental().Code() != cNoAccidental || aNote.DrawnAccidental().DrawExtraNatural();
}

/// The column of a block chord's sign, counted from the head: each sign within three gaps of the one before it
/// stands one column further out than that one, up to the third column, and one more after a double flat.
float ColumnOfChordSign(const tEngraving& aEngraving, const tVoiceStaff& aVoice, int aIndex, int aSlotStart)
{
    // Marks a note without a sign, which the test on the note two before relies on.
    constexpr float cNone = -1;
    constexpr float cFurthestShared = 2;
    const tNote& lNote = aVoice[aIndex];
    if (!ShowsAccidental(lNote))
        return cNone;
    const auto lIsNear = [&](const tNote& aOther) {
        return std::abs(aOther.YPos() - lNote.YPos()) < 3 * aEngraving.Gap();
    };
    // Reads the offset already given to earlier notes, so notes must be numbered in rising index
    // order. Four close signs get columns 0, 1, 2 and 0: after column 2 the count starts again at
    // the head. If the sign in column 1 is a double flat, the next gets 3.
    if (aIndex > aSlotStart) {
        const tNote& lBefore = aVoice[aIndex - 1];
        if (lIsNear(lBefore) && lBefore.AccidentalOffset() < cFurthestShared)
            return lBefore.AccidentalOffset() + 1 + (lBefore.DrawnAccidental().Value() == cDoubleFlat ? 1 : 0);
    }
    // If the neighbour shows no sign, the one before it may still be near enough to collide.
    if (aIndex > aSlotStart + 1) {
        const tNote& lTwoBefore = aVoice[aIndex - 2];
        if (aVoice[aIndex - 1].AccidentalOffset() < 0 && lIsNear(lTwoBefore)
            && lTwoBefore.AccidentalOffset() < cFurthestShared)
            return lTwoBefore.AccidentalOffset() + 1;
    }
    return 0;
}

/// An accidental stands clear of the heads near it, and of a stem that passes it.
int LeftEdgeOfHeads(const tTimeSlot& aSlot, const tNote& aNote, const QRectF& aSign)
{
    int lLeft = aNote.NoteRect().Left;
    for (const tChord* lChord : aSlot)
        for (const tNote* lOther : lChord->Notes) {
            // Only heads on the same stave whose height overlaps the sign's push it outwards;
            // rests and hidden voices do not.
            const tRect& lRect = lOther->NoteRect();
            if (!lChord->Voice->HiddenNotes() && !lOther->IsARest() && lOther->DestStave() == aNote.DestStave()
                && lRect.Top < aSign.bottom() && lRect.Bottom > aSign.top())
                lLeft = std::min(lLeft, lRect.Left);
        }
    return lLeft;
}

} // namespace

void CalculateDrawnAccidentals(const tEngraving& aEngraving, const tVoiceStaff& aVoice)
{
    if (aVoice.HiddenNotes() || aEngraving.Staves()[aVoice.StaffDestStave()].IsPercussive())
        return;

    const tKey& lKey = aEngraving.Voices.Key();
    const bool lHasBarLines = aEngraving.HasOption(tSheetParamsOption::soShowBarlines);
    // Holds, for each written tone, the accidental in force at the current note, starting from the
    // key signature.
    tCurrentAccidentals lInForce(lKey);
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNote& lNote = aVoice[lIndex];
        if (lNote.Tone() > 0) {
            const int lWritten = lNote.NotationMidiTone();
            // The note is compared with what was in force before it, so SetCurrent has to come
            // afterwards. A second F sharp then finds the first one's sharp in force.
            lNote.CalculateDrawnAccidental(lInForce.GetCurrent(lWritten), RepeatsToneOfChord(aVoice, lIndex));
            lInForce.SetCurrent(lWritten, lNote.AbsoluteAccidental().Code());
        }
        // The reset follows the note, so the last one in a bar is still judged by that bar's
        // signs, and it happens after a rest too. Without bar lines, signs hold to the end of the
        // voice.
        if (lHasBarLines && lNote.LastIn() != tLastIn::liNone)
            lInForce.ResetToKeySignature(lKey);
    }
}

void NumberAccidentalColumns(const tEngraving& aEngraving, const tVoiceStaff& aVoice)
{
    int lSlotStart = 0;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNote& lNote = aVoice[lIndex];
        // A new position starts a new slot, so that columns are never counted on from the previous
        // chord.
        if (lIndex > 0 && !lNote.Position().IsEqual(aVoice[lIndex - 1].Position()))
            lSlotStart = lIndex;
        if (lNote.Tone() > 0)
            lNote.SetAccidentalOffset(
                aVoice.StaffBlockChords() ? ColumnOfChordSign(aEngraving, aVoice, lIndex, lSlotStart) : 0);
    }
}

void ArrangeAccidentals(const tEngraving& aEngraving, const tTimeSlot& aSlot)
{
    const double lClearance = aEngraving.ScaleByGap(cBetweenAccidentalColumns);
    std::vector<QRectF> lPlaced;
    for (tNote* lNote : NotesWithAccidentals(aSlot)) {
        const tAccidental& lAccidental = lNote->DrawnAccidental();
        const double lWidth = aEngraving.TTF.AccidentalWidth(lAccidental) + lClearance;
        const auto [lAbove, lBelow] = aEngraving.TTF.AccidentalInkHeight(lAccidental);
        // The left edge of 0 is provisional: moveRight sets the place and keeps the width. The
        // clearance is shared between top and bottom.
        QRectF lSign(0, lNote->YPos() - lAbove - lClearance / 2, lWidth, lAbove + lBelow + lClearance);
        const double lColumn = std::max(lNote->AccidentalOffset(), 0.0F) * aEngraving.Gap();
        // The further left of two limits wins. With the note's left edge at 200, a gap of 10 and
        // column 2, the column gives 180; heads reaching to 195 change nothing.
        lSign.moveRight(std::min<double>(LeftEdgeOfHeads(aSlot, *lNote, lSign), lNote->NoteRect().Left - lColumn));

        // A sign that would run into one that is placed moves past it. Those that are placed run from right to left,
        // so that one walk passes them all.
        for (const QRectF& lOther : lPlaced)
            if (lOther.intersects(lSign))
                lSign.moveRight(lOther.left());
        // Keeps the right edges in falling order, which the walk above depends on.
        lPlaced.insert(std::ranges::upper_bound(lPlaced, lSign.right(), std::greater(), &QRectF::right), lSign);
        // Stored relative to the note's left edge: a right edge moved to 168 from a note at 200
        // gives 3.2 gaps of 10.
        lNote->SetAccidentalOffset(static_cast<float>((lNote->NoteRect().Left - lSign.right()) / aEngraving.Gap()));
    }
}

} // namespace velkora

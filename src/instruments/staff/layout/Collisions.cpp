/*
 * Moves apart what the chords of one time slot would draw over each other. ArrangeNotes shifts
 * heads sideways and ArrangeRests moves rests up or down, while DotShift only returns an offset
 * and changes nothing. Hidden voices and skipped rests take no part. Among heads, later chords
 * yield to earlier ones; a rest yields to whatever stands in its way on the same stave.
 */
#include "foundation/core/Ranges.h"
#include "instruments/staff/layout/Passes.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

/// A range of heights.
struct tReach {
    int Top = 0;
    int Bottom = 0;

    // Reaches that only touch do not overlap, such as 0 to 10 and 10 to 20.
    bool Overlaps(const tReach& aOther) const { return Top < aOther.Bottom && aOther.Top < Bottom; }
};

bool IsDrawn(const tChord& aChord)
{
    return !aChord.Voice->HiddenNotes() && !aChord.Foot().GetOption(tNoteOption::opSkipRest);
}

bool HasHeads(const tChord& aChord)
{
    return IsDrawn(aChord) && !aChord.IsARest();
}

void ResolveHeadCollision(const tEngraving& aEngraving, const tChord& aChord, const tChord& aEarlier)
{
    // The largest shift that a colliding pair needs goes to the whole chord, so that its heads
    // keep their places around the stem. If one pair needs 6 and another 12, all move by 12.
    int lShift = 0;
    for (const tNote* lNote : aChord.Notes)
        for (const tNote* lOther : aEarlier.Notes)
            if (HeadsCollide(aEngraving, *lNote, *lOther))
                lShift = std::max(lShift, lOther->NoteRect().Right - lNote->NoteRect().Left);
    for (tNote* lNote : aChord.Notes)
        lNote->OffsetNote(lShift);
}

tReach ReachOf(const tEngraving& aEngraving, const tChord& aChord)
{
    // In hundredths of a gap from the y of a rest, by `tNoteValue`.
    constexpr tEnumArray<tNoteValue::nvWhole, tReach> cRests = {
        {{{-50, 10}, {-120, 250}, {-20, 250}, {-20, 150}, {-100, 200}, {-10, 50}, {-50, 10}}}};
    constexpr int cHalfHead = 70;

    // Whether foot or tip is higher depends on the stem, hence the minmax. With a gap of 10, heads
    // at 100 and 120 reach from 93 to 127; the stem is not counted.
    const auto [lTop, lBottom] = std::minmax({aChord.Foot().YPos(), aChord.Tip().YPos()});
    const tReach lAround = aChord.IsARest() ? cRests[aChord.Foot().NoteValue()] : tReach{-cHalfHead, cHalfHead};
    return {lTop + aEngraving.Scale(lAround.Top), lBottom + aEngraving.Scale(lAround.Bottom)};
}

/// Two voices that rest alike share one rest.
bool StandsInTheWay(const tChord& aChord, const tChord& aRest)
{
    const tNote& lNote = aChord.Foot();
    const tNote& lRest = aRest.Foot();
    // Also true of a rest compared with itself, which keeps it from standing in its own way.
    const bool lIsSameRest = aChord.IsARest() && lNote.NoteValue() == lRest.NoteValue()
                             && lNote.NoteType() == lRest.NoteType() && lNote.YPos() == lRest.YPos();
    return IsDrawn(aChord) && lNote.DestStave() == lRest.DestStave() && !lIsSameRest;
}

/// A rest keeps away from the stem of what it gives way to. Failing that, the earlier voice is the upper one.
bool GivesWayUpwards(const tChord& aRest, const tChord& aOther)
{
    return aOther.HasStem() ? !aOther.StemPointsUp() : aRest.Foot().VoiceIndex() < aOther.Foot().VoiceIndex();
}

void MoveRestAside(const tEngraving& aEngraving, const tChord& aRest, const tTimeSlot& aSlot)
{
    const auto lIsHit = [&](const tChord* aOther) {
        return StandsInTheWay(*aOther, aRest) && ReachOf(aEngraving, *aOther).Overlaps(ReachOf(aEngraving, aRest));
    };
    const auto lFirstHit = std::ranges::find_if(aSlot, lIsHit);
    if (lFirstHit == aSlot.end())
        return;

    // Whole gaps keep the rest's place among the lines.
    const int lStep = GivesWayUpwards(aRest, **lFirstHit) ? -aEngraving.Gap() : aEngraving.Gap();
    tNote& lRest = aRest.Foot();
    // The test reads the current y of the rest, so each step is checked against the whole slot
    // again, not just the first hit.
    while (std::ranges::any_of(aSlot, lIsHit)) {
        lRest.SetYPos(lRest.YPos() + lStep);
        lRest.NoteRectOffset(0, lStep);
    }
}

} // namespace

bool HeadsCollide(const tEngraving& aEngraving, const tNote& aNote, const tNote& aOther)
{
    // With a gap of 10, a unison at distance 0 and a second at 5 collide, but a third at 10 does
    // not, even if rounding makes it 9.
    return aNote.DestStave() == aOther.DestStave() && aNote.XPos() == aOther.XPos()
           && std::abs(aNote.YPos() - aOther.YPos()) < aEngraving.Gap() - 1;
}

void ArrangeNotes(const tEngraving& aEngraving, const tTimeSlot& aSlot)
{
    for (int lLater = 1; lLater < CountOf(aSlot); ++lLater)
        for (int lEarlier = 0; lEarlier < lLater; ++lEarlier)
            if (HasHeads(*aSlot[lLater]) && HasHeads(*aSlot[lEarlier]))
                ResolveHeadCollision(aEngraving, *aSlot[lLater], *aSlot[lEarlier]);
}

tPoint DotShift(const tEngraving& aEngraving, const tTimeSlot& aSlot, const tNote& aNote)
{
    tPoint lShift;
    if (aNote.NoteType() != tNoteType::ntDotted)
        return lShift;
    for (const tChord* lChord : aSlot)
        for (const tNote* lOther : lChord->Notes) {
            const int lAbove = aNote.YPos() - lOther->YPos();
            if (!HasHeads(*lChord) || std::abs(lAbove) > aEngraving.Gap())
                continue;
            // Puts the dot beside the rightmost head within a gap. The shift starts at 0, so it
            // never goes left.
            lShift.setX(std::max(lShift.x(), lOther->XPos() - aNote.XPos()));
            // A dot for a head on a line usually stands in the space above. With a gap of 10, a
            // dotted head at 95 already has its dot there when this one is at 100, so this dot
            // goes down by 10.
            if (aNote.IsOnStaveLine() && lOther->NoteType() == tNoteType::ntDotted && lAbove > 0
                && lAbove < aEngraving.Gap())
                lShift.setY(aEngraving.Gap());
        }
    return lShift;
}

void ArrangeRests(const tEngraving& aEngraving, const tTimeSlot& aSlot)
{
    // From the last voice up, so that of two rests the main voice's stays in its place.
    for (const tChord* lChord : Reversed(aSlot))
        if (lChord->IsARest() && IsDrawn(*lChord))
            MoveRestAside(aEngraving, *lChord, aSlot);
}

} // namespace velkora

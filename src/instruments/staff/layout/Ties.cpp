/*
 * Turns the links between tied notes of a voice into ties to draw, stored with the rows they
 * belong to. AddTies looks from each note back to its partner; AddTie then makes one curve, or two
 * pieces when the notes stand in different rows.
 */
#include "instruments/staff/layout/Passes.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

/// A note that was taken out of the voice may still be linked to one in it. The partner stands close by, so the search
/// runs backwards.
const tNote* TiedFrom(const tVoiceStaff& aVoice, int aIndex)
{
    const tNotePtr lPartner = aVoice[aIndex].NoteLinks().TiedPrevNote();
    if (!lPartner || lPartner->IsARest())
        return nullptr;
    // A reverse iterator refers to the element before its base, so for index 3 the search visits
    // 2, 1 and 0, never the note itself.
    const auto lEarlier = std::make_reverse_iterator(aVoice.begin() + aIndex);
    const auto lFirst = std::make_reverse_iterator(aVoice.begin());
    return std::find(lEarlier, lFirst, lPartner) != lFirst ? lPartner.get() : nullptr;
}

void AddTie(const tEngraving& aEngraving, const tNote& aFrom, const tNote& aTo, tRows& aRows)
{
    const tStaffBar& lFromBar = aEngraving.Bars()[aFrom.BarNum()];
    const tStaffBar& lToBar = aEngraving.Bars()[aTo.BarNum()];
    // The earlier note decides the direction only if both are beamed; otherwise the later one
    // does.
    const tStemDirection lDirection = (aFrom.IsBeamed() && aTo.IsBeamed() ? aFrom : aTo).TieDirection();
    const bool lIsGrayed = aFrom.IsGrayed() || aTo.IsGrayed();
    std::vector<tTie>& lTies = aRows[lFromBar.RowIndex].Ties;
    if (lFromBar.RowIndex == lToBar.RowIndex) {
        lTies.push_back({aFrom.XPos(), aTo.XPos(), aFrom.YPos(), lDirection, lIsGrayed, aFrom.IsOnStaveLine()});
        return;
    }
    // Across rows, the first piece runs to the right edge of its bar with the earlier note's own
    // direction and height; the second starts at the left edge of the later note's bar, at that
    // note's height.
    lTies.push_back(
        {aFrom.XPos(), lFromBar.BarRect.Right, aFrom.YPos(), aFrom.TieDirection(), lIsGrayed, aFrom.IsOnStaveLine()});
    aRows[lToBar.RowIndex].Ties.push_back(
        {lToBar.BarRect.Left, aTo.XPos(), aTo.YPos(), lDirection, lIsGrayed, aTo.IsOnStaveLine()});
}

} // namespace

void AddTies(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tRows& aRows)
{
    for (int lIndex = 1; lIndex < aVoice.Count(); ++lIndex)
        if (const tNote* lFrom = TiedFrom(aVoice, lIndex))
            AddTie(aEngraving, *lFrom, aVoice[lIndex], aRows);
}

} // namespace velkora

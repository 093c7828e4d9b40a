/*
 * Works out the bar and the x position of the two handles that bound the sub-bar range. For each
 * side it takes the outermost note among the enabled voices, then puts the handle midway to the
 * nearest shown note beyond, or at a fixed distance if that note is in another row or there is
 * none.
 */
#include "foundation/core/Numbers.h"
#include "instruments/staff/layout/Passes.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

// In pixels, for a note without a neighbour in its row.
constexpr int cBeforeFirstNote = 15;
constexpr int cAfterLastNote = 20;

// LiesBeyond compares these values directly with the result of Compare, so they must stay -1 and
// 1.
enum class tSide { Before = -1, After = 1 };

/// Whether the note lies further to that side in time than the other.
bool LiesBeyond(const tNote& aNote, const tNote& aOther, tSide aSide)
{
    return aNote.Position().Compare(aOther.Position()) == static_cast<int>(aSide);
}

// Null when no voice has a note at its index. Of notes at the same position, the one from the
// earlier voice stays.
const tNote* OutermostNote(const tStaffVoiceArray& aVoices, tSide aSide)
{
    const tNote* lOutermost = nullptr;
    for (const tVoiceStaffPtr& lVoice : aVoices) {
        const int lIndex = aSide == tSide::Before ? lVoice->NoteIndexStart() : lVoice->NoteIndexEnd();
        if (lVoice->HasIndex(lIndex) && (!lOutermost || LiesBeyond((*lVoice)[lIndex], *lOutermost, aSide)))
            lOutermost = &(*lVoice)[lIndex];
    }
    return lOutermost;
}

const tNote* Neighbour(const tEngraving& aEngraving, const tStaffVoiceArray& aVoices, const tNote& aNote, tSide aSide)
{
    const tNote* lNearest = nullptr;
    for (const tVoiceStaffPtr& lVoice : aVoices)
        for (const tNotePtr& lOther : *lVoice) {
            const bool lIsShown = lVoice->ShowPickupRests() || !lOther->GetOption(tNoteOption::opPickupRest);
            // A candidate must lie beyond the note but nearer than the best so far: looking after
            // beat 1, a note on beat 2 replaces one on beat 3.
            if (lIsShown && LiesBeyond(*lOther, aNote, aSide) && (!lNearest || LiesBeyond(*lNearest, *lOther, aSide)))
                lNearest = lOther.get();
        }
    return lNearest && aEngraving.RowOf(*lNearest) == aEngraving.RowOf(aNote) ? lNearest : nullptr;
}

// For a note from x 120 to 130, a left neighbour ending at 100 puts the handle before it at 110;
// without neighbours the handles stand at 105 and 150.
tNotePosition PlaceHandle(const tEngraving& aEngraving, const tStaffVoiceArray& aVoices, tSide aSide)
{
    const tNote* lNote = OutermostNote(aVoices, aSide);
    if (!lNote)
        return {};
    const tRect& lRect = lNote->NoteRect();
    const tNote* lOutside = Neighbour(aEngraving, aVoices, *lNote, aSide);
    if (aSide == tSide::Before)
        return {lNote->BarNum(),
                lOutside ? Round((lOutside->NoteRect().Right + lRect.Left) / 2.0) : lRect.Left - cBeforeFirstNote};
    return {lNote->BarNum(),
            lOutside ? Round((lRect.Right + lOutside->NoteRect().Left) / 2.0) : lRect.Right + cAfterLastNote};
}

} // namespace

tSubBarHandles PlaceSubBarHandles(const tEngraving& aEngraving)
{
    if (!aEngraving.Voices.HasSubBarPositions())
        return {};
    const tStaffVoiceArray lVoices =
        aEngraving.Voices.Voices().Where([](const tVoiceStaff& aVoice) { return aVoice.IsSubBarEnabled(false); });
    return {PlaceHandle(aEngraving, lVoices, tSide::Before), PlaceHandle(aEngraving, lVoices, tSide::After)};
}

} // namespace velkora

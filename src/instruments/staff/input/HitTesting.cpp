/*
 * Turns a point on the sheet into the stave, cursor place or note found there. The search for a
 * note narrows in steps: the bar at the point, the voice's notes in that bar, the time slot whose
 * column covers the point, then a head or click rectangle in that slot. DetectVoiceNote runs this
 * for one voice after another until a note is hit, while DetectNearestVoiceNote compares
 * horizontal distances alone. All of it reads positions and rectangles held by the notes and
 * staves, so the answers fit the layout as it stands.
 */
#include "instruments/staff/input/HitTesting.h"

#include "instruments/staff/layout/Cursors.h"
#include "score/chords/VoiceChordQuality.h"

namespace velkora {

namespace {

// Unlike StaveAndRowAt, this keeps the lower stave of a grand staff as it is and passes false as
// the last argument.
int StaveAt(const tEngraving& aEngraving, tPoint aPoint)
{
    tStaveAndRow lPlace;
    aEngraving.Sheet().GetStaveAndRow(aPoint.x(), aPoint.y(), lPlace.Stave, lPlace.Row, false);
    return lPlace.Stave;
}

// A bar in which the voice has no notes gives {-1, -1}, and the last index is then not looked up.
tNoteIndexRange NotesInBar(const tVoiceStaff& aVoice, int aBarNum)
{
    const int lFirst = aVoice.FirstNoteIndexInBar(aBarNum);
    return {lFirst, lFirst < 0 ? -1 : aVoice.LastNoteIndexInBar(aBarNum, lFirst)};
}

tNoteIndexRange TimeSlotFrom(const tVoiceStaff& aVoice, int aFirst)
{
    // Looks forward only, so aFirst has to be the first note of its slot. If notes 4, 5 and 6
    // share a position and 7 stands later, 4 gives {4, 6}.
    int lLast = aFirst;
    while (aVoice.HasIndex(lLast + 1) && aVoice[lLast + 1].Position().IsEqual(aVoice[aFirst].Position()))
        ++lLast;
    return {aFirst, lLast};
}

bool IsHiddenPickupRest(const tVoiceStaff& aVoice, int aIndex)
{
    return !aVoice.ShowPickupRests() && aVoice[aIndex].GetOption(tNoteOption::opPickupRest);
}

tRect ColumnOf(const tVoiceStaff& aVoice, tNoteIndexRange aSlot)
{
    tRect lColumn;
    for (const int lIndex : aSlot.Indexes())
        lColumn = lColumn.United(aVoice[lIndex].ClickRect());
    return lColumn;
}

/// All four edges of a click rectangle belong to it.
int FirstInColumn(const tVoiceStaff& aVoice, tNoteIndexRange aSlot, tPoint aPoint, bool aIncludeRests)
{
    for (const int lIndex : aSlot.Indexes()) {
        const tRect& lRect = aVoice[lIndex].ClickRect();
        const bool lIsInside = tRect{lRect.Left, lRect.Top, lRect.Right + 1, lRect.Bottom + 1}.Contains(aPoint);
        if (lIsInside && (aIncludeRests || !aVoice[lIndex].IsARest()))
            return lIndex;
    }
    return -1;
}

// The distance must be less than the reach: with a reach of 10, a head 6 to the side and 8 below
// is exactly 10 away and gives -1. Of equally near heads the lower index wins. The slot must not
// be empty, as std::ranges::min needs an element.
int NearestHead(const tVoiceStaff& aVoice, tNoteIndexRange aSlot, tPoint aPoint, int aReach)
{
    const auto lDistance = [&](int aIndex) {
        return std::hypot(aVoice[aIndex].XPos() - aPoint.x(), aVoice[aIndex].YPos() - aPoint.y());
    };
    const int lNearest = std::ranges::min(aSlot.Indexes(), {}, lDistance);
    return lDistance(lNearest) < aReach ? lNearest : -1;
}

int NoteInSlot(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tNoteIndexRange aSlot, tPoint aPoint,
               bool aIsStrict)
{
    // In a chord voice a note is hit by its click rectangle, and rests are passed over; in other
    // voices a head has to be within one gap. Only the lenient search falls back to the rectangles
    // with rests included.
    const int lIndex = IsChordVoice(aVoice) ? FirstInColumn(aVoice, aSlot, aPoint, false)
                                            : NearestHead(aVoice, aSlot, aPoint, aEngraving.Gap());
    return lIndex >= 0 || aIsStrict ? lIndex : FirstInColumn(aVoice, aSlot, aPoint, true);
}

} // namespace

tStaveAndRow StaveAndRowAt(const tEngraving& aEngraving, tPoint aPoint)
{
    tStaveAndRow lPlace;
    aEngraving.Sheet().GetStaveAndRow(aPoint.x(), aPoint.y(), lPlace.Stave, lPlace.Row, true);
    // With a grand staff on staves 0 and 1, a point on stave 1 gives stave 0, but the row is kept.
    if (lPlace.Stave > 0 && aEngraving.Staves()[lPlace.Stave].GroupType() == tStaveGroupType::sgtGrandStaffEnd)
        --lPlace.Stave;
    return lPlace;
}

bool IsOnMarking(const tEngraving& aEngraving, tStaveAndRow aPlace, tPoint aPoint)
{
    const tSystem& lStaves = aEngraving.Staves();
    return lStaves.HasIndex(aPlace.Stave)
           && lStaves[aPlace.Stave].GetRowRectMarkingClickRect(aPlace.Row).Contains(aPoint);
}

bool IsOnTonicTones(const tEngraving& aEngraving, tStaveAndRow aPlace, tPoint aPoint)
{
    // On a grand staff they may stand on the lower stave.
    const int lStave = aEngraving.Sheet().ShowsTonicOnStave();
    // The place only has to be on some stave; the rectangle comes from the stave that shows the
    // tonic, in the row of the point.
    return aPlace.Stave >= 0 && aEngraving.Staves().HasIndex(lStave)
           && aEngraving.HasOption(tSheetParamsOption::soIsShowingTonic)
           && aEngraving.Voices.Key().TonicType() != tTonicType::tncNone
           && aEngraving.Staves()[lStave].GetRowRectTonicTonesClickRect(aPlace.Row).Contains(aPoint);
}

bool IsOnCountIn(const tEngraving& aEngraving, tStaveAndRow aPlace, tPoint aPoint)
{
    return aEngraving.HasCountInPosition() && CountInRect(aEngraving, aPlace.Stave).Contains(aPoint);
}

tCursorHit DetectInputCursorPosition(const tEngraving& aEngraving, tPoint aPoint, const tVoiceStaff* aVoice,
                                     bool aIsStrict, bool aIsBeforeAllowed)
{
    // Where standing before a note is not allowed, this turns each "before" into "on", so the
    // branches below need not ask.
    const auto lCursor = [&](int aIndex, bool aIsBefore) {
        return tInputCursor(aIndex, aIsBefore && aIsBeforeAllowed, aIsBeforeAllowed);
    };
    const int lBarNum = aEngraving.Bars().GetBarAtPoint(aPoint.x(), aPoint.y());
    if (lBarNum < 0 || !aVoice)
        return {lCursor(-1, true)};
    const tNoteIndexRange lBar = NotesInBar(*aVoice, lBarNum);
    if (lBar.IsEmpty())
        return {lCursor(0, true)};

    // Goes from left to right and stops at the first column that does not end left of the point.
    // With columns 100 to 112 and 140 to 152, x = 120 gives a cursor before the second slot and x
    // = 152 one in it; x = 160 runs past the loop.
    for (int lIndex = lBar.First; lIndex <= lBar.Last;) {
        const tNoteIndexRange lSlot = TimeSlotFrom(*aVoice, lIndex);
        const tRect lColumn = ColumnOf(*aVoice, lSlot);
        // A hidden pickup rest is skipped wherever the point is, so the cursor cannot land on it
        // here.
        if (IsHiddenPickupRest(*aVoice, lSlot.Last) || aPoint.x() > lColumn.Right) {
            lIndex = lSlot.Last + 1;
        } else if (aPoint.x() < lColumn.Left) {
            // Inside a tuplet the cursor can stand before a note only while PosInTuplet is below
            // 2; further in, it goes onto the note.
            const tNote& lNote = (*aVoice)[lIndex];
            return {lCursor(lIndex, !lNote.GetIsTuplet() || lNote.PosInTuplet() < 2)};
        } else {
            // A miss still places the cursor, on the first note of the slot, but IsOnNote stays
            // false.
            const int lHit = NoteInSlot(aEngraving, *aVoice, lSlot, aPoint, aIsStrict);
            return {lCursor(lHit >= 0 ? lHit : lIndex, false), lHit >= 0};
        }
    }
    // Right of the last column the cursor goes one past the bar's last note, or onto that note if
    // "before" is not allowed.
    return {lCursor(aIsBeforeAllowed ? lBar.Last + 1 : lBar.Last, true)};
}

tVoiceNoteIndex DetectVoiceNote(const tEngraving& aEngraving, tPoint aPoint, tSpecificVoiceProperty aVoices,
                                bool aIsStrict)
{
    const int lStave = StaveAt(aEngraving, aPoint);
    if (lStave < 0)
        return {};

    // A voice on a grand staff belongs to the upper stave, also where its notes stand on the lower.
    for (const int lOwnStave : {lStave, StaveAndRowAt(aEngraving, aPoint).Stave})
        for (const int lVoice : aEngraving.Voices.GetSpecificVoices(aVoices, lOwnStave)) {
            // The first hit wins, so the order of the voices decides where notes overlap. "Before"
            // is not allowed here, because the index has to be that of the note hit.
            const tCursorHit lHit =
                DetectInputCursorPosition(aEngraving, aPoint, &aEngraving.Voices.Voice(lVoice), aIsStrict, false);
            if (lHit.IsOnNote)
                return {lVoice, lHit.Cursor.Index()};
        }
    return {};
}

tVoiceNoteIndex DetectNearestVoiceNote(const tEngraving& aEngraving, tPoint aPoint, tSpecificVoiceProperty aVoices)
{
    const int lBarNum = aEngraving.Bars().GetBarAtPoint(aPoint.x(), aPoint.y());
    if (lBarNum < 0 || StaveAt(aEngraving, aPoint) < 0)
        return {};

    tVoiceNoteIndex lNearest;
    int lLeastDistance = std::numeric_limits<int>::max();
    for (const int lVoiceIndex : aEngraving.Voices.GetSpecificVoices(aVoices)) {
        const tVoiceStaff& lVoice = aEngraving.Voices.Voice(lVoiceIndex);
        for (const int lIndex : NotesInBar(lVoice, lBarNum).Indexes()) {
            const int lDistance = std::abs(lVoice[lIndex].XPos() - aPoint.x());
            // Height plays no part, and a tie keeps the note found first: at x = 100, notes at 94
            // and 106 are both 6 away, and the one met first stays.
            if (lDistance < lLeastDistance && !IsHiddenPickupRest(lVoice, lIndex)) {
                lLeastDistance = lDistance;
                lNearest = {lVoiceIndex, lIndex};
            }
        }
    }
    return lNearest;
}

} // namespace velkora

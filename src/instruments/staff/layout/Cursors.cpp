/*
 * Finds the rectangles of the input cursor and the play cursor from the places that the layout has
 * given to notes, bars and the time signature. The input cursor covers a note's click rectangle or
 * the room beside it. The play cursor is a thin line through the middle of a column, for which
 * several candidates are tried in turn. An empty rectangle means that there is no place for the
 * cursor.
 */
#include "instruments/staff/layout/Cursors.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "score/edit/VoiceEdit.h"

namespace velkora {

namespace {

constexpr int cEmptyCursorExtraWidth = 10; // Pixels.
constexpr double cPlayCursorHeight = 1.2;  // Gaps.

tRect Between(const tRect& aRow, int aLeft, int aRight)
{
    return {aLeft, aRow.Top, aRight, aRow.Bottom};
}

tRect CursorOfEmptyVoice(const tEngraving& aEngraving, const tVoiceStaff& aVoice)
{
    const tStaffBars& lBars = aEngraving.Bars();
    if (!Check(lBars.Count() > 0, "_WARNINTERNAL_tInstStaff.GetInputCursorRect: BarCount:%d", lBars.Count()))
        return {};
    const int lLeft = lBars[0].BarRect.Left + aEngraving.Sheet().BarMarginLeft();
    return Between(aEngraving.Staves().GetGrandRowRect(aVoice.StaffDestStave(), 0), lLeft,
                   lLeft + aEngraving.Gap() + cEmptyCursorExtraWidth);
}

/// Up to the next note, or to the bar line when none follows in the row.
tRect CursorAfter(const tEngraving& aEngraving, const tNote& aNote, const tNote* aNext)
{
    const int lLeft = aNote.ClickRect().Right + 1;
    // A next note in a lower row normally starts further left, fails this test and leaves the
    // cursor to end at the bar line. Click rectangles that end at 120 and start at 150 give a
    // cursor from 121 to 149.
    const bool lEndsAtNext = aNext && aNext->ClickRect().Left - 1 > lLeft;
    return Between(aNote.ClickRect(), lLeft,
                   lEndsAtNext ? aNext->ClickRect().Left - 1 : aEngraving.Bars()[aNote.BarNum()].BarRect.Right);
}

tVoiceStaffPtr PlayCursorVoice(const tEngraving& aEngraving)
{
    for (const tVoiceStaffPtr& lVoice : {aEngraving.SelectedVoice(), aEngraving.Voices.EvaluatedVoiceFirst()})
        if (lVoice && lVoice->Visible())
            return lVoice;
    return aEngraving.Voices.GetVisibleRealVoiceFirst(false);
}

QRectF CursorThrough(const tEngraving& aEngraving, int aBarNum, const tRect& aColumn)
{
    // Only the x comes from the column; top and height come from the sheet's rectangle for the
    // bar.
    const QRectF lBar = aEngraving.Sheet().GetPlayCursorRect(aBarNum);
    return {aColumn.ToQRectF().center().x(), lBar.top(), 1, lBar.height()};
}

} // namespace

tRect GetInputCursorRect(const tEngraving& aEngraving, const tVoiceStaff& aVoice, const tInputCursor& aCursor)
{
    const int lIndex = aCursor.Index();
    // An index equal to the count is the place after the last note.
    if (!InRange(lIndex, 0, aVoice.Count()))
        return {};
    // Has to come before the next test, which would read the note at -1 in an empty voice.
    if (aVoice.IsEmpty())
        return CursorOfEmptyVoice(aEngraving, aVoice);
    if (lIndex == aVoice.Count())
        return CursorAfter(aEngraving, aVoice[lIndex - 1], nullptr);

    const tNote& lNote = aVoice[lIndex];
    if (!aCursor.IsBefore())
        return lNote.ClickRect();
    if (lIndex > 0)
        return CursorAfter(aEngraving, aVoice[lIndex - 1], &lNote);
    // Before the first note there is no click rectangle to start from, so the left edge of the bar
    // takes its place.
    return Between(lNote.ClickRect(), aEngraving.Bars()[lNote.BarNum()].BarRect.Left, lNote.ClickRect().Left - 1);
}

QRectF PlayCursorRect(const tEngraving& aEngraving, tVoiceNoteIndex aSelectedNote, int aBarNum)
{
    // A selected note wins over the count-in and needs no visible voice.
    if (const tNotePtr lNote = aEngraving.Voices.GetVoiceNoteIndexNote(aSelectedNote))
        return CursorThrough(aEngraving, lNote->BarNum(), lNote->NoteRect());

    const tVoiceStaffPtr lVoice = PlayCursorVoice(aEngraving);
    if (!lVoice)
        return {};
    if (aEngraving.HasCountInPosition())
        return CursorThrough(aEngraving, 0, CountInRect(aEngraving, lVoice->StaffDestStave()));
    // A negative bar number is taken as the first bar.
    if (const tNotePtr lNote = lVoice->FirstNoteInBar(std::max(aBarNum, 0)))
        return CursorThrough(aEngraving, lNote->BarNum(), lNote->NoteRect());

    const auto* lEdited = dynamic_cast<const tVoiceEdit*>(lVoice.get());
    // The bars are counted here too, so that a sheet without bars gives an empty rectangle and
    // does not set off the Check in CursorOfEmptyVoice.
    if (lEdited && lEdited->IsEmpty() && lEdited->InputCursorVisible() && aEngraving.Bars().Count() > 0)
        return CursorThrough(aEngraving, 0, CursorOfEmptyVoice(aEngraving, *lEdited));
    return {};
}

int PlayCursorExtent(const tEngraving& aEngraving)
{
    return Round(aEngraving.ScaleByGap(cPlayCursorHeight));
}

tRect CountInRect(const tEngraving& aEngraving, int aStaveIndex)
{
    const tSheetParams& lSheet = aEngraving.Sheet();
    return Between(lSheet.Staves().GetGrandRowRect(aStaveIndex, 0), lSheet.TimeSignatureLeft,
                   lSheet.TimeSignatureLeft + lSheet.TimeSignatureWidth);
}

} // namespace velkora

/*
 * Converts between the control's logical units and the sheet's scaled, scrolled pixels, and moves
 * the view for dragging, the wheel and playback. The scroller's top is the one scroll position
 * they share. Code that looks up a bar's place updates the layout first, since rows and bar
 * rectangles may be out of date.
 */
#include "foundation/core/Numbers.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "instruments/staff/InstStaff.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListStaff.h"

#include <QWheelEvent>

namespace velkora {

tRect tInstStaff::VisibleRect() const
{
    // At a scale of 1.5, a client area of 800 by 400 shows 1200 by 600 sheet pixels from the
    // scroll position down.
    const tRect lClient = ViewArea(FrameRects().frClient);
    return tRect::FromSize(0, fScroller.Top(), Round(lClient.Width() * fScaleFactor),
                           Round(lClient.Height() * fScaleFactor));
}

bool tInstStaff::ShowsMusicAt(QPoint aControlPoint) const
{
    // The band of a docked toolbar hides the music below the view.
    return rect().contains(aControlPoint)
           && (ReservedBottom() <= 0 || aControlPoint.y() < ViewArea(FrameRects().frClient).Bottom);
}

tPoint tInstStaff::ToSheet(QPointF aControlPoint) const
{
    return {XToBitmap(aControlPoint.x()), YToBitmap(aControlPoint.y()) + fScroller.Top()};
}

QPointF tInstStaff::FromSheet(QPointF aSheetPoint) const
{
    // Takes off the scroll position while still in sheet pixels, then divides by the scale and
    // adds the frame's offset.
    return (aSheetPoint - VisibleRect().TopLeft()) / fScaleFactor + FrameRects().frClient.TopLeft();
}

void tInstStaff::ScrollToStart()
{
    UpdateLayout();
    const tVoiceListStaff* lVoices = GetVoices();
    const int lBarNum = fPlayCursorPosition.BarNum();
    // Bar 0 takes the other branch, so the start of the score shows from the very top of the
    // sheet.
    if (fPlayCursorEnabled && lVoices && lBarNum > 0 && lVoices->SheetParams().Bars().HasIndex(lBarNum))
        fScroller.SetTop(lVoices->SheetParams().Bars()[lBarNum].BarRect.Top);
    else
        ScrollToTop();
}

bool tInstStaff::IsBeingEdited() const
{
    if (dynamic_cast<const tMngrEditVoice*>(InstrumentManager()) && InstrumentManager()->IsReadOnly())
        return false;
    const auto lVoice = std::dynamic_pointer_cast<tVoiceEdit>(GetStaffSelectedVoice());
    // Without a scroll bar there is nothing to drag, so the staff counts as being edited and
    // SetScrollValues leaves it alone.
    return !IsScrollbarVisible() || (lVoice && !lVoice->IsReadOnly());
}

void tInstStaff::SetScrollValues(QPointF aDelta, bool aOnlyWhenNotEditing)
{
    if (aOnlyWhenNotEditing && IsBeingEdited())
        return;
    // A drag must begin with a null delta, which stores the starting position. Later deltas count
    // from that start and not from the last move: from 300, a delta of 40 at scale 1 gives 260.
    if (aDelta.isNull())
        fScrollBeginScrollPos = fScroller.Top();
    else
        fScroller.SetTop(fScrollBeginScrollPos - Round(aDelta.y() * fScaleFactor));
}

void tInstStaff::wheelEvent(QWheelEvent* aEvent)
{
    constexpr double cWheelUnitsPerPixel = 10;
    // An event that is not accepted goes on to the parent widget, which can then scroll instead.
    aEvent->setAccepted(IsScrollbarVisible());
    fScroller.SetTop(fScroller.Top() - Round(aEvent->angleDelta().y() / cWheelUnitsPerPixel));
}

void tInstStaff::SetBarPlaying(int aBarNum)
{
    // Repeated reports of the same bar must not restart the roll.
    if (std::exchange(fBarPlaying, aBarNum) == aBarNum)
        return;
    const tVoiceListStaff* lVoices = GetVoices();
    if (aBarNum < 0 || !lVoices || !lVoices->SheetParams().GetOption(tSheetParamsOption::soShowBarPlaying)) {
        fScroller.StopFollowing();
    } else if (isVisible() && lVoices->SheetParams().GetOption(tSheetParamsOption::soEnsureBarPlayingIsVisible)) {
        UpdateLayout();
        fScroller.Follow(*lVoices, aBarNum, VisibleRect().ToQRect().size());
    }
}

} // namespace velkora

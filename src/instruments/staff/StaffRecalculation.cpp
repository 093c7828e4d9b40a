#include "controls/base/ScrollBarWidth.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/time/Deferred.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/staff/ZoomButtons.h"
#include "instruments/staff/layout/Layout.h"

namespace velkora {

using enum tCalcNeeded;

namespace {

constexpr int cFloatingBarHeight = 70; // Logical units.

} // namespace

void tInstStaff::SetRecalculate(tCalcNeeded aCalcNeeded)
{
    fCalcNeeded = std::min(fCalcNeeded, aCalcNeeded);
    ScheduleLayout();
    InvalidateAll();
}

/// A layout may show the scroll bar, move the toolbar and change the zoom, none of which may happen inside a paint.
void tInstStaff::ScheduleLayout()
{
    if (!isVisible() || std::exchange(fLayoutIsScheduled, true))
        return;
    RunQueued(this, [this] {
        fLayoutIsScheduled = false;
        UpdateLayout();
        if (fDoAutoZoom && fCalcNeeded == cnNone && ApplyAutoZoomTwoRows())
            UpdateLayout();
    });
}

void tInstStaff::UpdateLayout()
{
    FollowScreenScale();
    DoRecalculate();
    if (fCalcNeeded == cnNone || !GetVoices())
        FitToSheet();
}

void tInstStaff::DoRecalculate()
{
    const auto lEngraving = Engraving();
    if (fCalcNeeded == cnNone || !lEngraving || lEngraving->Voices.IsUpdating() || VisibleRect().IsEmpty())
        return;

    Guarded("tInstStaff.PrepareSheet", [&] {
        // A note's place follows from the spacing, so that runs again even when only notes have changed.
        if (fCalcNeeded <= cnNoteChange)
            PrepareSheet(*lEngraving);
        UpdateInputCursor(*lEngraving);
    });
    fCalcNeeded = cnNone;
    fBitmapIsStale = true;
}

void tInstStaff::PrepareSheet(const tEngraving& aEngraving)
{
    std::optional<tStaffLayout> lLayout =
        LayOutScore(aEngraving, {.Width = UsableWidth(),
                                 .MinimumSideMargin = Round(SafeSideMargin() * fScaleFactor),
                                 .KeepsStaveMargins = GetVoicesEdit() && IsPressed(GetDragState()),
                                 .HasPlayCursor = fPlayCursorEnabled,
                                 .IsAnswered = IsAnswered()});
    if (!lLayout)
        return;
    fLayout = std::move(*lLayout);
    fPitchCurve.Clear();
    if (fShowPitchCurve)
        fPitchCurve.Trace(aEngraving);
}

void tInstStaff::FitToSheet()
{
    const tVoiceListStaff* lVoices = GetVoices();
    const int lSheetHeight = lVoices ? lVoices->SheetParams().ScoreRect().Height() : 0;
    fScroller.SetExtent(lSheetHeight, VisibleRect().Height());
    if (!lVoices || lVoices->SheetParams().Staves().Count() == 0 || !OnFitFloatingBar)
        return;

    const bool lLeavesRoom = lSheetHeight < VisibleRect().Height();
    const std::pair lPlace(lLeavesRoom ? Round(lSheetHeight / fScaleFactor) - cFloatingBarHeight : -1,
                           IsScrollbarVisible() ? cScrollBarThickness : 0);
    if (std::exchange(fFloatingBarPlace, lPlace) != lPlace)
        Fire(OnFitFloatingBar, lPlace.first, lPlace.second);
}

/// The room of the scroll bar is always kept free, so that showing it never changes the rows.
int tInstStaff::UsableWidth() const
{
    return VisibleRect().Width() - Round(tStaffScroller::cRoom * fScaleFactor);
}

void tInstStaff::Resized()
{
    tInstOffscreenBase::Resized();
    fScroller.Place(LocalRect());
    fZoomButtons->Place();
    SetRecalculate(cnSizeChange);
}

void tInstStaff::showEvent(QShowEvent* aEvent)
{
    tInstOffscreenBase::showEvent(aEvent);
    // Claps and pitches that arrived while the staff was hidden have no place yet.
    SetRecalculate();
}

} // namespace velkora

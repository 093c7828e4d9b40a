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
        if (fDoAutoZoomOneRow && fCalcNeeded == cnNone)
            ApplyAutoZoomOneRow();
        FitRowToView();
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
    const tSheetParams* lSheet = lVoices ? &lVoices->SheetParams() : nullptr;
    const int lSheetHeight = lSheet ? lSheet->ScoreRect().Height() : 0;
    const bool lHasStaves = lSheet && lSheet->Staves().Count() > 0;
    // The toolbar floats in the sheet's bottom margin, but never over the last row, whose margin holds the cursors.
    const int lRowsBottom = lHasStaves && lSheet->RowCount() > 0 ? lSheet->SystemRowRects().back().Bottom : 0;
    const int lNeeded = std::max(lSheetHeight, lRowsBottom + Round(cFloatingBarHeight * fScaleFactor));
    const bool lLeavesRoom = lNeeded < Round(FrameRects().frClient.Height() * fScaleFactor);
    const bool lHasTools = lHasStaves && OnFitFloatingBar && fToolbarRoom > 0;
    DockToolbar(lHasTools && !lLeavesRoom);
    // The sheet keeps room below its rows for a toolbar floating there. Without tools, or with the toolbar in its
    // band, that room holds nothing, and is not scrolled to.
    const int lMusicHeight = lHasStaves && lSheet->RowCount() > 0
                                 ? lRowsBottom + lSheet->GetScaled(lSheet->SystemMarginsScaled().Bottom)
                                 : lSheetHeight;
    fMusicHeight = lHasTools && !fToolbarDocked ? lSheetHeight : std::min(lSheetHeight, lMusicHeight);
    // Rows that end in the view need no scrolling for the few pixels of margin that a zoom at its least still cuts.
    const int lViewHeight = VisibleRect().Height();
    fScroller.SetExtent(lRowsBottom <= lViewHeight ? std::min(fMusicHeight, lViewHeight) : fMusicHeight, lViewHeight);
    if (!lHasStaves || !OnFitFloatingBar)
        return;

    const std::pair lPlace(lLeavesRoom ? Round(lNeeded / fScaleFactor) - cFloatingBarHeight : -1,
                           IsScrollbarVisible() ? cScrollBarThickness : 0);
    if (std::exchange(fFloatingBarPlace, lPlace) != lPlace)
        Fire(OnFitFloatingBar, lPlace.first, lPlace.second);
}

void tInstStaff::SetToolbarRoom(int aRoom)
{
    if (std::exchange(fToolbarRoom, std::max(aRoom, 0)) != fToolbarRoom)
        SetRecalculate(cnSizeChange);
}

/// Music taller than the view would pass under a toolbar at the bottom, where its clefs and notes could not be read:
/// then the view ends above the toolbar, and the rest is reached by scrolling.
void tInstStaff::DockToolbar(bool aDocked)
{
    if (std::exchange(fToolbarDocked, aDocked) == aDocked)
        return;
    tInstOffscreenBase::Resized();
    fBitmapIsStale = true;
    InvalidateAll();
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
    fSizeChanged = true;
    SetRecalculate(cnSizeChange);
}

void tInstStaff::showEvent(QShowEvent* aEvent)
{
    tInstOffscreenBase::showEvent(aEvent);
    // Claps and pitches that arrived while the staff was hidden have no place yet.
    SetRecalculate();
}

} // namespace velkora

#include "controls/base/ScreenScale.h"
#include "foundation/core/Format.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/staff/ZoomButtons.h"
#include "instruments/staff/layout/Layout.h"
#include "instruments/staff/layout/NoteSpacing.h"

namespace velkora {

namespace {

constexpr double cNormalZoom = 100;

// The staff gap at the normal zoom, in logical units.
constexpr int cNormalGap = 10;
constexpr int cGapOnSmallScreen = 7;

double DownToZoomStep(double aZoom)
{
    return tZoomButtons::cZoomStep * std::floor(aZoom / tZoomButtons::cZoomStep);
}

std::optional<double> ZoomForTwoRows(const tSheetParams& aSheet, double aZoom, int aHeight)
{
    const int lNeeded = 2 * aSheet.RowHeight() + aSheet.SystemMargins().Top;
    if (lNeeded <= aHeight)
        return std::nullopt;
    return DownToZoomStep(aZoom * aHeight / lNeeded);
}

std::optional<double> ZoomForTwoBars(const tSheetParams& aSheet, double aZoom, int aWidth)
{
    if (aSheet.Bars().GetLastBarInRow(0) != 0)
        return std::nullopt;
    const tRect& lBar = aSheet.Bars()[0].BarRect;
    return DownToZoomStep(aZoom * aWidth / (lBar.Right + lBar.Width() + aSheet.SystemMargins().Right));
}

} // namespace

double tInstStaff::GapAtNormalZoom() const
{
    return fScaleFactor * (IsSmallSize() ? cGapOnSmallScreen : cNormalGap);
}

double tInstStaff::Zoom() const
{
    return fTTF->Lineheight() * cNormalZoom / GapAtNormalZoom();
}

void tInstStaff::SetZoom(double aZoom, bool aNotify)
{
    FollowScreenScale();
    fZoomIsHeld = true;
    fChosenZoom.reset();
    if (ApplyZoom(aZoom) && aNotify)
        Fire(OnZoomChanged, Zoom());
}

int tInstStaff::GapAt(double aZoom) const
{
    return Round(Clamp(aZoom, cMinZoom, cMaxZoom) * GapAtNormalZoom() / cNormalZoom);
}

bool tInstStaff::ApplyZoom(double aZoom)
{
    const int lGap = GapAt(aZoom);
    if (lGap == fTTF->Lineheight())
        return false;
    fTTF->SetLineheight(lGap);
    SetRecalculate(tCalcNeeded::cnSizeChange);
    return true;
}

void tInstStaff::FollowScreenScale()
{
    if (fScaleFactor == gScreenScale.ScaleFactor())
        return;
    const double lZoom = Zoom();
    fScaleFactor = gScreenScale.ScaleFactor();
    FollowLeastTextSize();
    ApplyZoom(lZoom);
    Resized();
}

void tInstStaff::FollowLeastTextSize()
{
    fTTF->SetLeastTextSize(fScaleFactor * cLeastTextSize);
}

QString tInstStaff::ZoomStr() const
{
    return OSFormat("%d%%", Round(Zoom()));
}

void tInstStaff::SetZoomButtonSkinBtnHost(const tSkinBtnHost* aSkin)
{
    fZoomButtons->SetSkinBtnHost(aSkin);
}

double tInstStaff::GetMinimumStaffWidth(int aBarCount)
{
    const auto lEngraving = Engraving();
    if (!lEngraving)
        return 0;
    CalculateFirstBarElements(*lEngraving);
    const int lMusic = lEngraving->Sheet().FirstBarLeft + aBarCount * NarrowestBarWidth(*lEngraving);
    const int lFrame = Frames() ? Frames()->LeftWidth() + Frames()->RightWidth() : 0;
    return lMusic / fScaleFactor + tStaffScroller::cRoom + lFrame;
}

void tInstStaff::AutoAdjustZoom(int aBarCount)
{
    Guarded("tInstStaff.AutoAdjustZoom", [&] {
        SetZoom(cNormalZoom);
        // The smallest zoom ends the search by changing nothing.
        for (double lBefore = 0; Zoom() != lBefore && GetMinimumStaffWidth(aBarCount) > width();) {
            lBefore = Zoom();
            SetZoom(lBefore - tZoomButtons::cZoomStep);
        }
    });
}

/// With the toolbar floating below the row or docked below the view, the row is read whole when it ends in the view.
/// A single row needs no scrolling at all.
bool tInstStaff::ShowsFirstRowWhole() const
{
    const tVoiceListStaff* lVoices = GetVoices();
    if (!lVoices || lVoices->SheetParams().SystemRowRects().empty())
        return true;
    const tSheetParams& lSheet = lVoices->SheetParams();
    return lSheet.RowCount() == 1 ? fMusicHeight <= VisibleRect().Height()
                                  : lSheet.SystemRowRects().front().Bottom <= VisibleRect().Height();
}

void tInstStaff::FitRowToView()
{
    const tVoiceListStaff* lVoices = GetVoices();
    if (!fKeepsRowInView || !lVoices || fCalcNeeded != tCalcNeeded::cnNone)
        return;
    const int lStaves = lVoices->SheetParams().Staves().Count();
    const bool lChanged = std::exchange(fStavesFitted, lStaves) != lStaves || std::exchange(fSizeChanged, false);
    if (lChanged)
        fZoomIsHeld = false;
    // A row still cut at the smallest zoom is as readable as it gets: fitting it again would lay it out anew at every
    // layout, for ever.
    const bool lIsSmallest = fTTF->Lineheight() <= GapAt(cMinZoom);
    if (fZoomIsHeld || (!lChanged && (lIsSmallest || ShowsFirstRowWhole())))
        return;

    const double lChosen = fChosenZoom.value_or(Zoom());
    if (ApplyZoom(lChosen))
        UpdateLayout();
    // A pixel of gap at a time, and a layout at each, for the margins follow from the notes and the bars may flow
    // into fewer rows.
    while (!ShowsFirstRowWhole() && ApplyZoom((fTTF->Lineheight() - 1) * cNormalZoom / GapAtNormalZoom()))
        UpdateLayout();
    fChosenZoom = Zoom() < lChosen ? std::optional(lChosen) : std::nullopt;
}

void tInstStaff::ApplyAutoZoomOneRow()
{
    fDoAutoZoomOneRow = false;
    // Each step lays the sheet out, for a bar's width follows from its notes.
    const tVoiceListStaff* lVoices = GetVoices();
    // A bar longer than the row stands alone in it, and runs on past the staff's edge.
    const auto lFits = [&] {
        const tSheetParams& lSheet = lVoices->SheetParams();
        return lSheet.RowCount() <= 1
               && (lSheet.Bars().Count() == 0 || lSheet.SystemRowRects().empty()
                   || lSheet.Bars()[lSheet.Bars().Count() - 1].BarRect.Right <= lSheet.SystemRowRects().front().Right);
    };
    for (double lBefore = 0; lVoices && !lFits() && Zoom() != lBefore;) {
        lBefore = Zoom();
        SetZoom(lBefore - tZoomButtons::cZoomStep);
        UpdateLayout();
    }
}

bool tInstStaff::ApplyAutoZoomTwoRows()
{
    fDoAutoZoom = false;
    const tVoiceListStaff* lVoices = GetVoices();
    if (!lVoices || lVoices->SheetParams().RowCount() < 2)
        return false;

    const std::optional<double> lForRows = ZoomForTwoRows(lVoices->SheetParams(), Zoom(), VisibleRect().Height());
    const std::optional<double> lForBars = ZoomForTwoBars(lVoices->SheetParams(), Zoom(), UsableWidth());
    // A second bar in the row is not worth notes that are smaller than normal.
    const std::optional<double> lZoom =
        lForBars >= cNormalZoom && (!lForRows || lForRows > lForBars) ? lForBars : lForRows;
    if (lZoom)
        SetZoom(*lZoom, false);
    return lZoom.has_value();
}

} // namespace velkora

/*
 * Runs the staff's vertical scroll bar and moves it along with the bar being played. Follow first
 * jumps to the row if the bar is out of view, then may start a timer that rolls one row further in
 * small steps. Every move goes through the scroll bar's value, whose change signal fires OnScroll.
 */
#include "instruments/staff/StaffScroller.h"

#include "instruments/staff/layout/VisibleRows.h"
#include "score/lists/VoiceListRealTime.h"

#include <QScrollBar>

namespace velkora {

namespace {

constexpr int cRollInterval = 40; // Milliseconds.
constexpr int cSingleStep = 10;

bool NeedsNextRow(const tStaffBars& aBars, int aBarNum, int aRow, const tStaffVisibleRows& aVisible)
{
    // A bar number past the end is never below the view, so the last bars start no roll.
    const auto lIsBelowView = [&](int aBar) {
        return aBars.HasIndex(aBar) && aBars[aBar].RowIndex > aVisible.BottomVisibleRowFull;
    };
    // Rolling starts a bar early where that does not take the playing row out of view.
    return (lIsBelowView(aBarNum + 2) && aRow > aVisible.TopVisibleRowFull) || lIsBelowView(aBarNum + 1);
}

} // namespace

tStaffScroller::tStaffScroller(QWidget& aStaff)
    : fScrollBar(new QScrollBar(Qt::Vertical, &aStaff))
    , fBarPlayingScrollTimer(cRollInterval, [this] { BarPlayingScrollTimerEvent(); })
{
    tScrollBarHack::SetStyleWidth(*fScrollBar, cScrollBarThickness);
    fScrollBar->setSingleStep(cSingleStep);
    fScrollBar->setMaximum(0);
    fScrollBar->setCursor(Qt::ArrowCursor);
    fScrollBar->hide();
    QObject::connect(fScrollBar, &QScrollBar::valueChanged, &aStaff, [this] { Fire(OnScroll); });
}

void tStaffScroller::Place(const tRect& aStaffBounds)
{
    fScrollBar->setGeometry(aStaffBounds.Right - cScrollBarThickness, aStaffBounds.Top, cScrollBarThickness,
                            aStaffBounds.Height());
}

void tStaffScroller::SetExtent(int aSheetHeight, int aViewHeight)
{
    // A sheet of 900 in a view of 600 gives a maximum of 300. A sheet that fits gives 0, which
    // hides the bar and brings the value back to the top.
    fScrollBar->setMaximum(std::max(aSheetHeight - aViewHeight, 0));
    fScrollBar->setPageStep(aViewHeight);
    fScrollBar->setVisible(fScrollBar->maximum() > 0);
}

bool tStaffScroller::IsScrollbarVisible() const
{
    // Unlike isVisible, this does not turn false merely because the staff itself is hidden.
    return !fScrollBar->isHidden();
}

int tStaffScroller::Top() const
{
    return fScrollBar->value();
}

void tStaffScroller::SetTop(int aTop)
{
    // Qt limits the value to the bar's range, so callers may pass positions beyond either end.
    fScrollBar->setValue(aTop);
}

void tStaffScroller::Follow(const tVoiceListStaff& aVoices, int aBarNum, QSize aViewSize)
{
    const tSheetParams& lSheet = aVoices.SheetParams();
    if (!IsScrollbarVisible() || lSheet.RowCount() == 0)
        return;
    const auto lVisibleRows = [&] {
        return CalculateVisibleRows(lSheet, tRect::FromSize(0, Top(), aViewSize.width(), aViewSize.height()));
    };

    const int lLastRow = lSheet.RowCount() - 1;
    const int lRow = lSheet.Bars().HasIndex(aBarNum) ? lSheet.Bars()[aBarNum].RowIndex : lLastRow;
    const tStaffVisibleRows lVisible = lVisibleRows();
    const bool lIsInView = aBarNum > lVisible.FirstFullBar && aBarNum <= lVisible.LastFullBar;
    // A running roll is left to finish, as a jump would fight with it.
    if (!lIsInView && !fBarPlayingScrollTimer.Enabled() && lRow > 0)
        SetTop(At(lSheet.SystemRowRects(), lRow).Top);

    const auto* lRealTime = dynamic_cast<const tVoiceListRealTime*>(&aVoices);
    // The visible rows are worked out again, because the jump may have moved the view.
    if (!lRealTime || !NeedsNextRow(lSheet.Bars(), aBarNum, lRow, lVisibleRows()))
        return;
    const int lBarDuration = aVoices.TimeSignature().BarLengthAtTempo(lRealTime->RecordedTempo());
    if (lRow < lLastRow && lBarDuration > 0)
        RollOneRow(lSheet.RowHeight(), lBarDuration);
    else
        StopFollowing();
}

void tStaffScroller::RollOneRow(int aRowHeight, int aMilliseconds)
{
    // A row of 200 pixels and a bar of 2000 ms give 200 * 40 / 2000 + 1 = 5 pixels a tick, so the
    // roll takes 40 ticks, or 1600 ms. The added 1 makes up for the rounding down and keeps the
    // step above zero. The duration must be positive, which Follow checks.
    fBarPlayingScrollDelta = aRowHeight * cRollInterval / aMilliseconds + 1;
    fBarPlayingScrollTarget = Top() + aRowHeight;
    fBarPlayingScrollTimer.SetEnabled(true);
}

void tStaffScroller::BarPlayingScrollTimerEvent()
{
    // The target may lie beyond the end of the sheet. Without this limit the roll would never
    // arrive and the timer would keep running.
    const int lEnd = std::min(fBarPlayingScrollTarget, fScrollBar->maximum());
    const int lTop = std::min(Top() + fBarPlayingScrollDelta, lEnd);
    if (lTop == lEnd)
        StopFollowing();
    SetTop(lTop);
}

} // namespace velkora

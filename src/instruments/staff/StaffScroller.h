#pragma once

#include "controls/base/ScrollBarWidth.h"
#include "foundation/core/Geometry.h"
#include "foundation/time/Timer.h"

class QWidget;

namespace velkora {

class tVoiceListStaff;

/// The scroll bar of a staff, and the scrolling that follows a score as it plays. It counts in the sheet's pixels.
class tStaffScroller {
public:
    /// What the staff leaves free at its right edge, in logical units.
    static constexpr int cRoom = cScrollBarThickness + 2;

    /// The scroll bar becomes a child of the staff.
    explicit tStaffScroller(QWidget& aStaff);

    /// In logical units.
    void Place(const tRect& aStaffBounds);
    /// Shows the scroll bar when the sheet is taller than the view.
    void SetExtent(int aSheetHeight, int aViewHeight);
    bool IsScrollbarVisible() const;

    int Top() const;
    void SetTop(int aTop);

    /// Jumps to a bar that is out of view. In a score that is answered in time, also rolls the next row in during the
    /// bar, so that the student can read ahead.
    void Follow(const tVoiceListStaff& aVoices, int aBarNum, QSize aViewSize);
    void StopFollowing() { fBarPlayingScrollTimer.Stop(); }

    tNotifyEvent OnScroll;

private:
    void RollOneRow(int aRowHeight, int aMilliseconds);
    void BarPlayingScrollTimerEvent();

    QScrollBar* fScrollBar;
    tTimer fBarPlayingScrollTimer;
    int fBarPlayingScrollDelta = 0;
    int fBarPlayingScrollTarget = 0;
};

} // namespace velkora

/*
 * Draws a faint ring with a bright arc on it, which a timer moves on while the control is shown.
 * Hiding stops the timer but keeps the angle, so the arc resumes where it stood.
 */
#include "controls/meters/BusyIndicator.h"

#include "controls/painting/Shapes.h"

namespace velkora {
namespace {

constexpr int cFrameMs = 30;
// At 30 ms a frame, a full turn takes 36 frames or about 1.1 seconds.
constexpr int cDegreesPerFrame = 10;
constexpr int cFullTurn = 360;
constexpr int cArcDegrees = 100;
/// Qt counts angles in sixteenths of a degree.
constexpr int cQtDegree = 16;
constexpr QRgb cTrackColor = 0x40FFFFFF;

} // namespace

tBusyIndicator::tBusyIndicator(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
    , fTimer(cFrameMs, [this] { Change(fAngle, (fAngle + cDegreesPerFrame) % cFullTurn); })
{
    resize(tBusyIndicator::sizeHint());
}

void tBusyIndicator::showEvent(QShowEvent*)
{
    fTimer.Start();
}

void tBusyIndicator::hideEvent(QHideEvent*)
{
    fTimer.Stop();
}

void tBusyIndicator::InternalPaint(QPainter& aPainter)
{
    const double lSide = std::min(width(), height());
    const double lThickness = lSide / 10;
    QRectF lRing(0, 0, lSide - 2 * lThickness, lSide - 2 * lThickness);
    lRing.moveCenter(TargetRect().center());

    aPainter.setPen(QPen(QColor::fromRgba(cTrackColor), lThickness));
    aPainter.drawEllipse(lRing);
    aPainter.setPen(QPen(QColor(color::cText), lThickness, Qt::SolidLine, Qt::RoundCap));
    // Qt's angles grow counterclockwise, so the negated start angle makes the arc turn clockwise.
    aPainter.drawArc(lRing, -fAngle * cQtDegree, cArcDegrees * cQtDegree);
}

} // namespace velkora

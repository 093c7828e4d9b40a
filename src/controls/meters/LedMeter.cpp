/*
 * Paints a stack of segments from the value alone: those below it take their own colours, and the
 * rest are grey.
 */
#include "controls/meters/LedMeter.h"

#include "glyphs/Painting.h"

namespace velkora {
namespace {

constexpr QSize cDefaultSize(20, 332);
constexpr QRgb cUnlitColor = 0xFFA9A9A9;
// Entry 0 belongs to the lowest segment.
constexpr QRgb cSegmentColors[tCtrlLedMeter::cSegmentCount] = {
    0xFF2870C8, 0xFF2779CA, 0xFF2583CC, 0xFF248DCE, 0xFF2397D0, 0xFF21A1D1, 0xFF20ACD3, 0xFF1EB8D5,
    0xFF1DC3D7, 0xFF1CCFD9, 0xFF1ADBDA, 0xFF19DDD1, 0xFF17DFC8, 0xFF16E1BE, 0xFF15E3B4, 0xFF13E5AA,
    0xFF12E79F, 0xFF10E994, 0xFF0FEB89, 0xFF0DED7D, 0xFF0CEF70, 0xFF0AF164, 0xFF09F357, 0xFF08F549,
    0xFF06F73B, 0xFF05F92D, 0xFF03FB1E, 0xFF02FD0F, 0xFF00FF00, 0xFF2AFF00, 0xFF55FF00, 0xFF80FF00,
    0xFFAAFF00, 0xFFD4FF00, 0xFFFFFF00, 0xFFFFD500, 0xFFFFAA00, 0xFFFF8000, 0xFFFF5500, 0xFFFF2B00};

} // namespace

tCtrlLedMeter::tCtrlLedMeter(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
{
    resize(cDefaultSize);
}

QSize tCtrlLedMeter::sizeHint() const
{
    return cDefaultSize;
}

void tCtrlLedMeter::InternalPaint(QPainter& aPainter)
{
    // Whole pixels keep the segments equally high. At the default height of 332 the pitch is 8, so
    // the stack takes 320 from the top and the remainder stays free below it.
    const int lPitch = height() / cSegmentCount;
    aPainter.setPen(FlatPen(Qt::black));
    for (int lSegment = 0; lSegment < cSegmentCount; ++lSegment) {
        // A value of 3 lights segments 0 to 2. Zero or less lights none, and 40 or more lights
        // them all.
        aPainter.setBrush(QColor::fromRgba(lSegment < fValue ? cSegmentColors[lSegment] : cUnlitColor));
        // The outline runs through the middle of the pixels, and neighbours share it.
        aPainter.drawRect(QRectF(0.5, (cSegmentCount - 1 - lSegment) * lPitch + 0.5, width() - 1, lPitch));
    }
}

} // namespace velkora

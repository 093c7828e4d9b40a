/*
 * Draws elided text, polygons, polylines and borders on top of the basic painting functions. The
 * functions that change the pen or brush do so within a `tPainterScope`, and the border passes its
 * pen directly to the stroke.
 */
#include "controls/painting/Shapes.h"

#include <QFontMetricsF>

namespace velkora {

void DrawElidedText(QPainter& aPainter, const QRectF& aBox, const QString& aText, const tTextFont& aFont, QRgb aColor,
                    Qt::Alignment aAlignment)
{
    const QFont lWholeSizeFont = aFont.ToQFont();
    const QFontMetricsF lMetrics(lWholeSizeFont);
    // The metrics belong to a font of whole pixel size, so the room is converted to that size.
    // With a size of 12.5 measured at 13 pixels, a box 100 wide gives a room of 104.
    const double lRoom = aBox.width() * lWholeSizeFont.pixelSize() / aFont.Size;
    QStringList lLines = aText.split('\n');
    for (QString& lLine : lLines)
        lLine = lMetrics.elidedText(lLine, Qt::ElideRight, lRoom);
    DrawText(aPainter, aBox, lLines.join('\n'), aFont, aColor, aAlignment);
}

void FillPolygon(QPainter& aPainter, const QPolygonF& aPoints, QRgb aColor)
{
    const tPainterScope lScope(aPainter);
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(QColor::fromRgba(aColor));
    aPainter.drawPolygon(aPoints);
}

void DrawPolyline(QPainter& aPainter, const QPolygonF& aPoints, QRgb aColor, double aThickness)
{
    const tPainterScope lScope(aPainter);
    aPainter.setPen(QPen(QColor::fromRgba(aColor), aThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    aPainter.drawPolyline(aPoints);
}

void DrawRoundedBorder(QPainter& aPainter, const QRectF& aRect, double aRadius, QRgb aColor, double aThickness)
{
    const tPainterScope lScope(aPainter);
    // A stroke lies half on each side of its path. With thickness 2 and radius 5, the path runs 1
    // inside with radius 4, which puts the outer edge on the rectangle with radius 5.
    const double lInset = aThickness / 2;
    const QRectF lMiddle = aRect.adjusted(lInset, lInset, -lInset, -lInset);
    aPainter.strokePath(RoundedRect(lMiddle, aRadius - lInset, aRadius - lInset),
                        FlatPen(QColor::fromRgba(aColor), aThickness));
}

} // namespace velkora

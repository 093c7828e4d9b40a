/*
 * Provides the shared drawing helpers for text, rounded and dashed rectangles, and pictures.
 * Drawing and measuring text go through the same flags, so a measured box fits the text that is
 * drawn later with the same arguments. The picture functions end in one overload, which skips
 * empty input, combines opacities and chooses between direct drawing and smooth scaling
 * beforehand.
 */
#include "controls/painting/Drawing.h"

#include <algorithm>

namespace velkora {
namespace {

int TextFlags(Qt::Alignment aAlignment, tTextWrap aWrap)
{
    return static_cast<int>(aAlignment) | (aWrap == tTextWrap::Words ? Qt::TextWordWrap : 0);
}

} // namespace

void DrawText(QPainter& aPainter, const QRectF& aBox, const QString& aText, const tTextFont& aFont, QRgb aColor,
              Qt::Alignment aAlignment, tTextWrap aWrap)
{
    aFont.Draw(aPainter, aBox, aText, QColor::fromRgba(aColor), TextFlags(aAlignment, aWrap));
}

QRectF MeasureText(const QRectF& aBox, const QString& aText, const tTextFont& aFont, Qt::Alignment aAlignment,
                   tTextWrap aWrap)
{
    return aFont.TextRect(aBox, aText, TextFlags(aAlignment, aWrap));
}

QPainterPath RoundedRect(const QRectF& aRect, double aXRadius, double aYRadius, tCorners aCorners)
{
    QPainterPath lPath;
    if (aRect.isEmpty())
        return lPath;

    // The corner ovals cannot outgrow the rectangle: a radius of 30 in a width of 40 gives an oval
    // 40 wide, and the two upper corners meet in the middle. A zero or negative radius leaves the
    // oval empty, which makes the corners square.
    const QSizeF lOval(std::clamp(2 * aXRadius, 0.0, aRect.width()), std::clamp(2 * aYRadius, 0.0, aRect.height()));
    const double lOvalRight = aRect.right() - lOval.width();
    const double lOvalBottom = aRect.bottom() - lOval.height();
    const auto lTurn = [&](bool aIsRounded, QPointF aCorner, QPointF aOvalOrigin, double aStartAngle) {
        // arcTo first draws a line from the current point to the start of the arc, and this line
        // forms the straight edge between corners. The sweep of -90 runs clockwise.
        if (aIsRounded && !lOval.isEmpty())
            lPath.arcTo({aOvalOrigin, lOval}, aStartAngle, -90);
        else
            lPath.lineTo(aCorner);
    };

    // Starting halfway up the left edge lets the first corner be treated like the others, whether
    // it is rounded or square. Closing the path then draws the lower half of that edge.
    lPath.moveTo(aRect.left(), aRect.center().y());
    lTurn(aCorners.TopLeft, aRect.topLeft(), aRect.topLeft(), 180);
    lTurn(aCorners.TopRight, aRect.topRight(), {lOvalRight, aRect.top()}, 90);
    lTurn(aCorners.BottomRight, aRect.bottomRight(), {lOvalRight, lOvalBottom}, 0);
    lTurn(aCorners.BottomLeft, aRect.bottomLeft(), {aRect.left(), lOvalBottom}, -90);
    lPath.closeSubpath();
    return lPath;
}

void FillRoundedRect(QPainter& aPainter, const QRectF& aRect, double aRadius, const QBrush& aBrush, tCorners aCorners)
{
    const tPainterScope lScope(aPainter);
    aPainter.fillPath(RoundedRect(aRect, aRadius, aRadius, aCorners), aBrush);
}

void FillRoundedRect(QPainter& aPainter, const QRectF& aRect, double aRadius, QRgb aColor, tCorners aCorners)
{
    FillRoundedRect(aPainter, aRect, aRadius, QBrush(QColor::fromRgba(aColor)), aCorners);
}

void DrawDashedRect(QPainter& aPainter, const QRectF& aRect, QRgb aColor, double aThickness)
{
    const tPainterScope lScope(aPainter);
    QPen lPen = FlatPen(QColor::fromRgba(aColor), aThickness);
    lPen.setStyle(Qt::DashLine);
    aPainter.setPen(lPen);
    aPainter.setBrush(Qt::NoBrush);
    // The stroke lies inside the rectangle, which puts it on whole pixels.
    const double lInset = aThickness / 2;
    aPainter.drawRect(aRect.adjusted(lInset, lInset, -lInset, -lInset));
}

QSizeF LogicalSize(const QImage& aPicture)
{
    return QSizeF(aPicture.size()) * cPictureScale;
}

void DrawPicture(QPainter& aPainter, const QRectF& aTarget, const QImage& aPicture, double aOpacity)
{
    DrawPicture(aPainter, aTarget, aPicture, aPicture.rect(), aOpacity);
}

void DrawPicture(QPainter& aPainter, const QRectF& aTarget, const QImage& aPicture, const QRectF& aSource,
                 double aOpacity)
{
    // Callers rely on this for pictures that were not set and for a glow of 0.
    if (aPicture.isNull() || aTarget.isEmpty() || aSource.isEmpty() || aOpacity <= 0)
        return;

    const tPainterScope lScope(aPainter);
    // The opacity multiplies the one already set on the painter, so 0.5 within 0.8 gives 0.4.
    // Values above 1 count as 1.
    aPainter.setOpacity(aPainter.opacity() * std::min(aOpacity, 1.0));
    // The painter blends only neighbouring pixels, so below half size it would skip some and the edges would fray.
    const QSize lDeviceSize = aPainter.deviceTransform().mapRect(aTarget).size().toSize().expandedTo({1, 1});
    // The added pixel keeps a target of about half size on the direct path despite rounding. For a
    // source 100 wide, a target of 49 is still drawn directly, and one of 48 is scaled first.
    const bool lSkipsPixels =
        lDeviceSize.width() + 1 < aSource.width() / 2 || lDeviceSize.height() + 1 < aSource.height() / 2;
    if (lSkipsPixels) {
        // Cutting out the source first keeps pixels from outside it from blending into the edges.
        const QImage lPart = aPicture.copy(aSource.toRect());
        // The size is in device pixels, so the painter then maps the result about one to one, also
        // on a scaled display.
        aPainter.drawImage(aTarget, lPart.scaled(lDeviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        aPainter.drawImage(aTarget, aPicture, aSource);
    }
}

} // namespace velkora

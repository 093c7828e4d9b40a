#include "instruments/base/Rectangles.h"

#include <QPainter>

namespace velkora {

namespace {

tRect Moved(const tRect& aOuter, const tRect& aInner, int aX, int aY)
{
    return aOuter.IsEmpty() || aInner.IsEmpty() ? aInner : aInner.Translated(aX, aY);
}

} // namespace

tRect CenterRectHorz(const tRect& aOuter, const tRect& aInner)
{
    return Moved(aOuter, aInner, aOuter.Left + (aOuter.Width() - aInner.Width()) / 2 - aInner.Left, 0);
}

tRect CenterRectVert(const tRect& aOuter, const tRect& aInner)
{
    return Moved(aOuter, aInner, 0, aOuter.Top + (aOuter.Height() - aInner.Height()) / 2 - aInner.Top);
}

tRect CenterRect(const tRect& aOuter, const tRect& aInner)
{
    return CenterRectVert(aOuter, CenterRectHorz(aOuter, aInner));
}

tRect AlignRectBottom(const tRect& aOuter, const tRect& aInner)
{
    return Moved(aOuter, aInner, 0, aOuter.Bottom - aInner.Bottom);
}

void DrawTiledBitmap(QPainter& aPainter, const QRectF& aRect, const QImage& aBitmap)
{
    if (aBitmap.isNull())
        return;
    QBrush lTiles(aBitmap);
    lTiles.setTransform(QTransform::fromTranslate(aRect.left(), aRect.top()));
    aPainter.fillRect(aRect, lTiles);
}

} // namespace velkora

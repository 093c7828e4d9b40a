/*
 * Places one rectangle relative to another, tiles pictures and finds out whether a picture is
 * opaque. The moving functions work out an offset and leave the test for empty rectangles to
 * Moved. The opacity test keeps its answers in a static map without a lock.
 */
#include "instruments/base/Rectangles.h"

#include <QPainter>

#include <algorithm>
#include <unordered_map>

namespace velkora {

namespace {

tRect Moved(const tRect& aOuter, const tRect& aInner, int aX, int aY)
{
    return aOuter.IsEmpty() || aInner.IsEmpty() ? aInner : aInner.Translated(aX, aY);
}

} // namespace

tRect CenterRectHorz(const tRect& aOuter, const tRect& aInner)
{
    // An outer rectangle from 0 to 100 and an inner one at 10 with width 20 give an offset of 0 +
    // 80 / 2 - 10 = 30, so the inner one ends up at 40.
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
    // A brush pattern starts at the painter's origin, not at the filled rectangle, so it is
    // shifted there.
    lTiles.setTransform(QTransform::fromTranslate(aRect.left(), aRect.top()));
    aPainter.fillRect(aRect, lTiles);
}

bool IsOpaqueImage(const QImage& aImage)
{
    if (aImage.isNull())
        return false;
    if (!aImage.hasAlphaChannel())
        return true;
    // A picture keeps its key until it changes, and the same few are asked about at each paint.
    constexpr std::size_t cMostRemembered = 16;
    static std::unordered_map<qint64, bool> sKnown;
    if (const auto lFound = sKnown.find(aImage.cacheKey()); lFound != sKnown.end())
        return lFound->second;
    // Emptying the map also drops the keys of pictures that have since changed or gone. Those
    // still in use are scanned once more.
    if (sKnown.size() >= cMostRemembered)
        sKnown.clear();
    const QImage lPixels = aImage.convertToFormat(QImage::Format_ARGB32);
    bool lIsOpaque = true;
    for (int lY = 0; lY < lPixels.height() && lIsOpaque; ++lY) {
        const auto* lLine = reinterpret_cast<const QRgb*>(lPixels.constScanLine(lY));
        lIsOpaque = std::all_of(lLine, lLine + lPixels.width(), [](QRgb aPixel) { return qAlpha(aPixel) == 255; });
    }
    return sKnown[aImage.cacheKey()] = lIsOpaque;
}

} // namespace velkora

#include "glyphs/notation/GlyphImages.h"

#include <QPainter>

#include <cmath>
#include <functional>

namespace velkora {

namespace {

/// Enough for every symbol of a few sizes and colours; a painter that keeps placing symbols at new positions within a
/// pixel starts the collection over rather than growing it.
constexpr std::size_t cMostPictures = 2048;

bool PictureCanStandIn(const QPainter& aPainter)
{
    return aPainter.deviceTransform().type() <= QTransform::TxTranslate && aPainter.device()
           && aPainter.device()->devicePixelRatio() == 1 && aPainter.brush().style() == Qt::SolidPattern
           && aPainter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

std::size_t tGlyphImages::tKeyHash::operator()(const tKey& aKey) const
{
    std::size_t lHash = std::hash<const void*>()(aKey.Path);
    for (const std::size_t lPart : {std::hash<double>()(aKey.Scale), std::hash<QRgb>()(aKey.Color),
                                    std::hash<double>()(aKey.FractionX), std::hash<double>()(aKey.FractionY)})
        lHash ^= lPart + 0x9e3779b97f4a7c15U + (lHash << 6) + (lHash >> 2);
    return lHash;
}

void tGlyphImages::Fill(QPainter& aPainter, const QPainterPath& aPath, double aScale, QPointF aOrigin) const
{
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing);
    if (!PictureCanStandIn(aPainter)) {
        aPainter.translate(aOrigin);
        aPainter.scale(aScale, aScale);
        aPainter.fillPath(aPath, aPainter.brush());
        aPainter.restore();
        return;
    }

    const QPointF lDeviceOrigin = aPainter.deviceTransform().map(aOrigin);
    const QPointF lWhole(std::floor(lDeviceOrigin.x()), std::floor(lDeviceOrigin.y()));
    const tKey lKey{&aPath, aScale, aPainter.brush().color().rgba(), lDeviceOrigin.x() - lWhole.x(),
                    lDeviceOrigin.y() - lWhole.y()};
    auto lFound = fPictures.find(lKey);
    if (lFound == fPictures.end()) {
        if (fPictures.size() >= cMostPictures)
            fPictures.clear();
        lFound = fPictures.emplace(lKey, Render(lKey)).first;
    }
    // What remains after the reset is the offset of a widget within its window, in whole pixels.
    aPainter.resetTransform();
    const QPointF lRemaining = aPainter.deviceTransform().map(QPointF());
    aPainter.drawImage(lWhole - lRemaining + lFound->second.Offset, lFound->second.Image);
    aPainter.restore();
}

tGlyphImages::tPicture tGlyphImages::Render(const tKey& aKey) const
{
    const QPointF lFraction(aKey.FractionX, aKey.FractionY);
    const QRectF lBounds = aKey.Path->boundingRect();
    const QRectF lInk(lBounds.topLeft() * aKey.Scale + lFraction, lBounds.size() * aKey.Scale);
    // A pixel of room on each side, for the smoothing.
    const QRect lPixels = lInk.toAlignedRect().adjusted(-1, -1, 1, 1);

    tPicture lPicture{QImage(lPixels.size(), QImage::Format_ARGB32_Premultiplied), lPixels.topLeft()};
    lPicture.Image.fill(Qt::transparent);
    QPainter lPainter(&lPicture.Image);
    lPainter.setRenderHint(QPainter::Antialiasing);
    lPainter.translate(lFraction - QPointF(lPixels.topLeft()));
    lPainter.scale(aKey.Scale, aKey.Scale);
    lPainter.fillPath(*aKey.Path, QColor::fromRgba(aKey.Color));
    return lPicture;
}

} // namespace velkora

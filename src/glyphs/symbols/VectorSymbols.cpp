/*
 * Paints the layers of an icon with a QPainter, either in their own colours or with a tint, and
 * can render an icon into an image of its own. Every drawing method ends up in DrawLayers, which
 * takes the outlines from the shared table and maps them from icon units to pixels.
 */
#include "glyphs/symbols/VectorSymbols.h"

#include "glyphs/Painting.h"
#include "glyphs/symbols/VectorSymbol.h"

namespace velkora {
namespace {

using tTint = std::optional<QRgb>;

QBrush FillBrush(const tSymbolFill& aFill, tTint aTint)
{
    const QRgb lColor = aTint.value_or(aFill.Color);
    return aFill.BottomColor ? VerticalGradient(lColor, *aFill.BottomColor) : QBrush(QColor::fromRgba(lColor));
}

QPen StrokePen(const tSymbolStroke& aStroke, tTint aTint)
{
    return {QColor::fromRgba(aTint.value_or(aStroke.Color)), aStroke.Thickness, Qt::SolidLine, Qt::RoundCap,
            Qt::RoundJoin};
}

void DrawLayers(QPainter& aPainter, QPointF aOrigin, double aScale, tVectorSymbolID aSymbol, tTint aTint)
{
    const tPainterScope lScope(aPainter);
    const QTransform lPlacement = QTransform::fromTranslate(aOrigin.x(), aOrigin.y()).scale(aScale, aScale);
    for (const tSymbolLayer& lLayer : VectorSymbol(aSymbol).Layers) {
        // Mapping the path instead of scaling the painter keeps the pen's thickness in pixels. The
        // fill is painted first, because it would otherwise cover the inner half of the stroke.
        const QPainterPath lPath = lPlacement.map(lLayer.Path);
        if (lLayer.Paint.Fill)
            aPainter.fillPath(lPath, FillBrush(*lLayer.Paint.Fill, aTint));
        if (lLayer.Paint.Stroke)
            aPainter.strokePath(lPath, StrokePen(*lLayer.Paint.Stroke, aTint));
    }
}

} // namespace

void tVectorSymbols::Draw(QPainter& aPainter, double aXpos, double aYpos, double aScale, tVectorSymbolID aSymbol)
{
    DrawLayers(aPainter, {aXpos, aYpos}, aScale, aSymbol, std::nullopt);
}

void tVectorSymbols::DrawColor(QPainter& aPainter, double aXpos, double aYpos, double aScale, tVectorSymbolID aSymbol,
                               QRgb aColor)
{
    DrawLayers(aPainter, {aXpos, aYpos}, aScale, aSymbol, aColor);
}

QRectF tVectorSymbols::Bounds(tVectorSymbolID aSymbol)
{
    // Uniting with a null rectangle returns the other one, so the first layer sets the bounds;
    // vsNone keeps them null. The result is in icon units and leaves out the width of strokes.
    QRectF lBounds;
    for (const tSymbolLayer& lLayer : VectorSymbol(aSymbol).Layers)
        lBounds |= lLayer.Path.boundingRect();
    return lBounds;
}

QImage tVectorSymbols::GetRenderedBitmap(int aBitmapWidth, int aBitmapHeight, double aXpos, double aYpos, double aScale,
                                         tVectorSymbolID aSymbol)
{
    QImage lBitmap(aBitmapWidth, aBitmapHeight, QImage::Format_ARGB32_Premultiplied);
    // A size that is not positive, or a failed allocation, gives a null image, which is returned
    // as it is.
    if (!lBitmap.isNull()) {
        // A new QImage has undefined contents, so it must be cleared before anything is blended
        // onto it. The painter ends with this block, before the image is returned.
        lBitmap.fill(Qt::transparent);
        QPainter lPainter(&lBitmap);
        Draw(lPainter, aBitmapWidth * 0.5 + aXpos, aBitmapHeight * 0.5 + aYpos, aScale, aSymbol);
    }
    return lBitmap;
}

void tInstVectorSymbols::DrawSymbol(QPainter& aPainter, double aXpos, double aYpos, tVectorSymbolID aSymbol) const
{
    Draw(aPainter, aXpos, aYpos, fScaling, aSymbol);
}

} // namespace velkora

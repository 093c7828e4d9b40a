#pragma once

#include "glyphs/symbols/VectorSymbolID.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace velkora {

/// Draws the built-in icons. The icon's origin lands on the given point. The scale enlarges the outline but not the
/// strokes. The painter's pen and brush are neither used nor changed.
class tVectorSymbols {
public:
    /// In the symbol's own colours.
    static void Draw(QPainter& aPainter, double aXpos, double aYpos, double aScale, tVectorSymbolID aSymbol);
    /// In one colour, except that a gradient keeps its bottom colour.
    static void DrawColor(QPainter& aPainter, double aXpos, double aYpos, double aScale, tVectorSymbolID aSymbol,
                          QRgb aColor);
    /// The outline at scale 1, about the symbol's origin, without the strokes' width. Some symbols stand on their
    /// origin rather than round it.
    static QRectF Bounds(tVectorSymbolID aSymbol);
    /// The symbol on a transparent picture. The position counts from the picture's centre.
    static QImage GetRenderedBitmap(int aBitmapWidth, int aBitmapHeight, double aXpos, double aYpos, double aScale,
                                    tVectorSymbolID aSymbol);
};

/// The icons at the scale of one instrument.
class tInstVectorSymbols : public tVectorSymbols {
public:
    double Scaling() const { return fScaling; }
    void SetScaling(double aScaling) { fScaling = aScaling; }

    void DrawSymbol(QPainter& aPainter, double aXpos, double aYpos, tVectorSymbolID aSymbol) const;

private:
    double fScaling = 1;
};

} // namespace velkora

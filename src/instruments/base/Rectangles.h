#pragma once

#include "foundation/core/Geometry.h"

class QImage;
class QPainter;

namespace velkora {

/// A key, a string or a fret: a part of an instrument's surface and its tone.
struct tRectObject {
    tRect Rect;
    int MidiTone = -1;

    int Left() const { return Rect.Left; }
    int Top() const { return Rect.Top; }
    int Width() const { return Rect.Width(); }
    int Height() const { return Rect.Height(); }
    /// These two keep the size.
    void SetLeft(int aLeft) { Rect = Rect.Translated(aLeft - Rect.Left, 0); }
    void SetTop(int aTop) { Rect = Rect.Translated(0, aTop - Rect.Top); }
    void SetWidth(int aWidth) { Rect.Right = Rect.Left + aWidth; }
    void SetHeight(int aHeight) { Rect.Bottom = Rect.Top + aHeight; }
};

// These move the inner rectangle. It stays where it is when either is empty.
tRect CenterRectHorz(const tRect& aOuter, const tRect& aInner);
tRect CenterRectVert(const tRect& aOuter, const tRect& aInner);
tRect CenterRect(const tRect& aOuter, const tRect& aInner);
tRect AlignRectBottom(const tRect& aOuter, const tRect& aInner);

/// Repeats a picture, unscaled, from the rectangle's top left corner.
void DrawTiledBitmap(QPainter& aPainter, const QRectF& aRect, const QImage& aBitmap);
/// Whether every pixel of a picture that is not null is fully opaque. Main thread only.
bool IsOpaqueImage(const QImage& aImage);

} // namespace velkora

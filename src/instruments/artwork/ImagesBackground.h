#pragma once

#include "foundation/core/Geometry.h"

#include <QImage>

class QPainter;

namespace velkora {

/// A background picture, or a plain colour while there is none.
struct tImagesBackground {
    QImage Picture;
    bool Stretched = false;
    QRgb Color = 0xFF00FFFF;

    /// Unless it is stretched, the picture is taken from the top left corner of `aSrcRect` on.
    void Draw(QPainter& aPainter, const tRect& aSrcRect, const tRect& aDstRect) const;
    void Draw(QPainter& aPainter, const tRect& aRect) const { Draw(aPainter, aRect, aRect); }
    /// Whether `Draw` covers the whole destination with opaque paint.
    bool IsOpaque() const;
};

} // namespace velkora

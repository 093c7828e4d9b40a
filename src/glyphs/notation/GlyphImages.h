#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRgb>

#include <unordered_map>

class QPainter;

namespace velkora {

/// Fills outlines through pictures of them, so that a symbol that recurs at one size, in one colour and at one
/// position within a pixel is rasterised only once. A picture covers the pixels that filling the outline there would,
/// with the same coverage. Where a picture cannot stand in for the fill (a painter that scales or rotates, a brush
/// that is not a plain colour, another way of blending), the outline is filled as usual.
class tGlyphImages {
public:
    /// Fills `aPath`, which must live as long as this, scaled by `aScale` and with its origin at `aOrigin`, with the
    /// painter's brush, smoothed.
    void Fill(QPainter& aPainter, const QPainterPath& aPath, double aScale, QPointF aOrigin) const;

private:
    struct tKey {
        const QPainterPath* Path;
        double Scale;
        QRgb Color;
        /// Where the origin falls within its device pixel.
        double FractionX;
        double FractionY;
        bool operator==(const tKey&) const = default;
    };
    struct tKeyHash {
        std::size_t operator()(const tKey& aKey) const;
    };
    struct tPicture {
        QImage Image;
        /// From the device pixel that holds the origin to the picture's top left corner.
        QPoint Offset;
    };

    tPicture Render(const tKey& aKey) const;

    mutable std::unordered_map<tKey, tPicture, tKeyHash> fPictures;
};

} // namespace velkora

#pragma once

#include <QImage>

class QPainter;

namespace velkora {

/// A grid of equally sized pictures in one image.
struct tImageList {
    QImage Image;
    /// The size of a cell, in pixels at scale 1.
    int Width = 16;
    int Height = 16;
    double Scale = 1;

    QImage GetSubImage(int aRow, int aColumn) const;
    /// Draws a cell of the first row without its last row and column of pixels, ignoring `Scale`.
    void Draw(QPainter& aPainter, int aXpos, int aYpos, int aIndex) const;
};

} // namespace velkora

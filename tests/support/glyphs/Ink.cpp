/*
 * Draws on a picture in memory and finds where the ink fell, so that tests can check drawing code
 * without a window.
 */
#include "support/glyphs/Ink.h"

#include "glyphs/Painting.h"

namespace velkora::test {

QImage Drawn(QSize aSize, const std::function<void(QPainter&)>& aDraw, QColor aPaper)
{
    QImage lImage(aSize, QImage::Format_ARGB32_Premultiplied);
    lImage.fill(aPaper);
    QPainter lPainter(&lImage);
    SetInk(lPainter, 0xFF000000);
    aDraw(lPainter);
    // The painter has to let go of the picture before it is handed on.
    lPainter.end();
    return lImage;
}

tRect InkBounds(const QImage& aImage)
{
    tRect lBounds;
    for (int lY = 0; lY < aImage.height(); ++lY)
        for (int lX = 0; lX < aImage.width(); ++lX)
            if (qAlpha(aImage.pixel(lX, lY)) >= 128)
                lBounds = lBounds.United(tRect::FromSize(lX, lY, 1, 1));
    return lBounds;
}

} // namespace velkora::test

/*
 * Places a picture within the top and bottom margins of the control, shrinking one that is too
 * high, and paints it there.
 */
#include "instruments/base/CtrlImage.h"

#include "controls/painting/Drawing.h"

namespace velkora {

void tCtrlImage::SetImage(const QImage& aImage)
{
    fImage = aImage;
    update();
}

QRectF tCtrlImage::ImageRect() const
{
    const QRectF lRoom = contentsRect();
    QRectF lRect({}, LogicalSize(fImage));
    // In a room 100 high, a picture 300 high becomes 100 high with fluid resizing and 150 without.
    if (!fImage.isNull() && lRect.height() > lRoom.height())
        lRect.setSize(lRect.size() * (fFluidResize ? lRoom.height() / lRect.height() : 0.5));
    lRect.moveCenter({width() / 2.0, lRoom.center().y()});
    return lRect;
}

void tCtrlImage::InternalPaint(QPainter& aPainter)
{
    DrawPicture(aPainter, ImageRect(), fImage);
}

} // namespace velkora

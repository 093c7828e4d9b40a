/*
 * Keeps a picture for each state and paints the current one from the top left corner.
 */
#include "controls/meters/InfoIcon.h"

#include "controls/painting/Drawing.h"

namespace velkora {

void tCtrlInfoIcon::SetImage(tInfoIconState aState, const QImage& aImage)
{
    fImages[aState] = aImage;
    FullRepaint();
}

void tCtrlInfoIcon::SetIconState(tInfoIconState aState)
{
    Change(fIconState, aState);
    setVisible(aState != tInfoIconState::iiNothing);
}

void tCtrlInfoIcon::InternalPaint(QPainter& aPainter)
{
    // A state without a picture gets a null image here, which DrawPicture skips.
    const QImage& lImage = fImages[fIconState];
    DrawPicture(aPainter, QRectF(0, 0, lImage.width() - 1, lImage.height() - 1), lImage);
}

} // namespace velkora

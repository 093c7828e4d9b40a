#include "instruments/artwork/ImagesBackground.h"

#include <QPainter>

namespace velkora {

void tImagesBackground::Draw(QPainter& aPainter, const tRect& aSrcRect, const tRect& aDstRect) const
{
    if (aDstRect.IsEmpty())
        return;
    if (Picture.isNull())
        aPainter.fillRect(aDstRect.ToQRect(), QColor::fromRgba(Color));
    else if (Stretched)
        aPainter.drawImage(aDstRect.ToQRect(), Picture);
    else
        aPainter.drawImage(aDstRect.TopLeft(), Picture, {aSrcRect.TopLeft(), aDstRect.ToQRect().size()});
}

} // namespace velkora

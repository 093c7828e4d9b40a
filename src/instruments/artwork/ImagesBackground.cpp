#include "instruments/artwork/ImagesBackground.h"

#include "instruments/base/Rectangles.h"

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

bool tImagesBackground::IsOpaque() const
{
    // A picture that is not stretched covers only as much as it has pixels.
    return Picture.isNull() ? qAlpha(Color) == 255 : Stretched && IsOpaqueImage(Picture);
}

} // namespace velkora

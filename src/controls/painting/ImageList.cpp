/*
 * Cuts cells out of a grid image, either as a scaled copy by row and column or painted straight
 * from the first row.
 */
#include "controls/painting/ImageList.h"

#include "foundation/core/Numbers.h"

#include <QPainter>

namespace velkora {

QImage tImageList::GetSubImage(int aRow, int aColumn) const
{
    const double lWidth = Scale * Width;
    const double lHeight = Scale * Height;
    // The finished product is rounded, not the cell size, so rounding errors do not add up along
    // the grid.
    return Image.copy(Round(lWidth * aColumn), Round(lHeight * aRow), Round(lWidth), Round(lHeight));
}

void tImageList::Draw(QPainter& aPainter, int aXpos, int aYpos, int aIndex) const
{
    aPainter.drawImage(aXpos, aYpos, Image, aIndex * Width, 0, Width - 1, Height - 1);
}

} // namespace velkora

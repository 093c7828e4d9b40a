/*
 * Places and paints one section of a collection: a header bar with a grid of tiles under it.
 * Arrange has to run before painting, because it writes the Bounds that both Paint methods and
 * TitleFontSize read. It answers the top for the next section, so sections can be stacked by
 * passing that value on as aTop.
 */
#include "controls/collection/CollectionSection.h"

#include "controls/painting/Shapes.h"
#include "foundation/core/Lists.h"

namespace velkora {
namespace {

constexpr int cColumnGap = 10;
constexpr int cRowGap = 7;

constexpr QRgb cSelectedTint = 0x3CFFFFFF;
constexpr QPointF cIconOrigin(44, 6);
constexpr int cLargestTitle = 18;
constexpr int cSmallestTitle = 8;
constexpr int cTitleTop = 61;
constexpr int cTitleHeight = 32;
constexpr QRgb cDescriptionColor = 0xFFC6C6C6;
constexpr int cDescriptionSize = 10;
constexpr int cDescriptionIndent = 10;
constexpr int cDescriptionTop = 82;
constexpr int cDescriptionHeight = 45;

} // namespace

double tCtrlCollectionItem::TitleFontSize() const
{
    tTextFont lFont{cLargestTitle};
    // Tries 18, 16 and so on down to 8. The 8 is taken without measuring, and a title still too
    // wide is left to the elided drawing in Paint.
    while (lFont.Size > cSmallestTitle && lFont.TextWidth(ActivityTitle) >= Bounds.Width())
        lFont.Size -= 2;
    return lFont.Size;
}

void tCtrlCollectionItem::Paint(QPainter& aPainter, bool aIsSelected) const
{
    const tPainterScope lScope(aPainter);
    if (aIsSelected)
        aPainter.fillRect(Bounds.ToQRectF(), QColor::fromRgba(cSelectedTint));
    // The tint is filled in content coordinates, so it has to come before this shift; what follows
    // is measured from the tile's own corner.
    aPainter.translate(Bounds.TopLeft());

    const int lWidth = Bounds.Width();
    DrawPicture(aPainter, {cIconOrigin, LogicalSize(ImageActivityIcon)}, ImageActivityIcon);
    DrawElidedText(aPainter, QRectF(0, cTitleTop, lWidth, cTitleHeight), ActivityTitle, {TitleFontSize()}, color::cText,
                   Qt::AlignCenter);
    DrawText(aPainter, QRectF(cDescriptionIndent, cDescriptionTop, lWidth - 2 * cDescriptionIndent, cDescriptionHeight),
             ActivityDescription, {cDescriptionSize}, cDescriptionColor, Qt::AlignCenter, tTextWrap::Words);
}

void tCtrlCollectionHeader::Paint(QPainter& aPainter, const tCtrlCollectionOptions& aOptions) const
{
    aPainter.fillRect(Bounds.ToQRectF(), QColor::fromRgba(aOptions.SectionHeaderBackgroundColor));
    DrawText(aPainter, Bounds.ToQRectF(), Text, {aOptions.SectionHeaderFontSize, QFont::Light}, color::cText,
             Qt::AlignCenter, tTextWrap::Words);
}

int tCtrlCollectionSection::Arrange(int aLeft, int aTop, int aWidth, const tCtrlCollectionOptions& aOptions)
{
    Header.Bounds = tRect::FromSize(aLeft, aTop, aWidth, aOptions.SectionHeaderHeight);

    // The last column needs no gap after it, so one gap is added to the width. With a width of 320
    // and tiles of 100, 330 / 110 gives 3 columns of 110, and each tile stands 5 inside its cell.
    const int lRoom = aWidth + cColumnGap;
    const int lColumns = std::max(lRoom / (std::max(aOptions.ItemWidth, 0) + cColumnGap), 1);
    const int lCellWidth = lRoom / lColumns;
    const int lCellHeight = aOptions.ItemHeight + cRowGap;
    const QPoint lOrigin(aLeft + std::max(lCellWidth - aOptions.ItemWidth, 0) / 2, Header.Bounds.Bottom + cRowGap);
    for (int lIndex = 0; lIndex < CountOf(Items); ++lIndex)
        Items[lIndex].Bounds =
            tRect::FromSize(lOrigin.x() + lIndex % lColumns * lCellWidth, lOrigin.y() + lIndex / lColumns * lCellHeight,
                            aOptions.ItemWidth, aOptions.ItemHeight);

    // Rounds up: 7 tiles in 3 columns take 3 rows. An empty section still keeps the height of one
    // row.
    const int lRows = std::max((CountOf(Items) + lColumns - 1) / lColumns, 1);
    return lOrigin.y() + lRows * lCellHeight + cRowGap;
}

} // namespace velkora

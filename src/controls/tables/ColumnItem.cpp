/*
 * Paints a table row from three lists of cells, each placed by asking the shared column layout for
 * a rectangle at paint time. The ground comes first, then bars, texts and symbols, so a later kind
 * covers an earlier one. Cells in hidden columns are skipped. The expandable row paints all this
 * first and then lays its triangle on top. Links to sub-rows are weak pointers, used here only to
 * pass repaints down.
 */
#include "controls/tables/ColumnItem.h"

#include "controls/painting/Shapes.h"
#include "foundation/core/Lists.h"
#include "glyphs/symbols/VectorSymbols.h"

namespace velkora {
namespace {

// The alpha of 0x18, about 9 %, lets the row's own background show through.
constexpr QRgb cMarkTint = 0x181E90FF;
constexpr QRgb cMarkStripe = 0xFF1E90FF;
constexpr int cMarkStripeWidth = 6;

/// From the right edge of the first column to the middle of the disclosure triangle.
constexpr int cTriangleInset = 8;

} // namespace

tCustomListBoxItem::tCustomListBoxItem(tListBox& aList, tListBoxColumnsPtr aColumns)
    : tListBoxItem(aList)
    , fColumns(std::move(aColumns))
{
    // Reads the member, since the parameter has been moved from by now.
    SetHeight(fColumns->RowHeight());
}

void tCustomListBoxItem::SetSubItemCount(int aCount)
{
    // A negative count becomes 0. Growing adds null entries, and shrinking only forgets the rows
    // without deleting them.
    fSubItems.resize(std::max(aCount, 0));
}

tCustomListBoxItem* tCustomListBoxItem::GetSubItem(int aIndex) const
{
    return At(fSubItems, aIndex);
}

void tCustomListBoxItem::SetSubItem(int aIndex, tCustomListBoxItem* aItem)
{
    At(fSubItems, aIndex) = aItem;
}

// Goes down through all levels, so a row must never be placed under itself, directly or through
// others. Entries that are unset or whose row is gone are skipped.
void tCustomListBoxItem::RepaintWithSubItems()
{
    Repaint();
    for (tCustomListBoxItem* lItem : fSubItems)
        if (lItem)
            lItem->RepaintWithSubItems();
}

void tCustomListBoxItem::Paint(QPainter& aPainter) const
{
    PaintGround(aPainter);

    for (const tItemProcentBar& lBar : ProcentBars)
        if (fColumns->GetColumnVisible(lBar.Column))
            lBar.Draw(aPainter, fColumns->GetColumnRect(lBar.Column));

    for (const tItemTextField& lField : TextFields) {
        // Compares addresses to find the first field of the vector, whatever its column. If that
        // field is empty, no other text is lit in its place.
        const bool lIsLit = AllowHover && IsSelected() && &lField == &TextFields.front();
        if (!lField.Text.isEmpty() && fColumns->GetColumnVisible(lField.Column))
            PaintText(aPainter, lField, lIsLit ? color::cAccent : lField.Color);
    }

    for (const tItemVectorSymbol& lSymbol : VectorSymbols) {
        if (!fColumns->GetColumnVisible(lSymbol.Column))
            continue;
        const QPointF lPoint = lSymbol.GetSymbolPoint(fColumns->GetColumnRect(lSymbol.Column));
        tVectorSymbols::Draw(aPainter, lPoint.x(), lPoint.y(), lSymbol.Scale, lSymbol.VectorSymbolID);
    }
}

void tCustomListBoxItem::PaintGround(QPainter& aPainter) const
{
    aPainter.fillRect(LocalRect(), QColor::fromRgba(BackgroundColor));
    // The layout checks this index at every paint, so it must name an existing column even in a
    // row without cells.
    const double lLineLeft = fColumns->GetColumnRect(DividerLineColumnLeft).left();
    aPainter.fillRect(LocalRect().adjusted(lLineLeft, Height() - 1, 0, 0),
                      QColor::fromRgba(fColumns->RowSeperatorColor));
    if (fIsMarked) {
        aPainter.fillRect(LocalRect(), QColor::fromRgba(cMarkTint));
        // One pixel shorter than the row, so that the stripe leaves the line at the bottom
        // visible. The tint above covers that line as well.
        aPainter.fillRect(0, 0, cMarkStripeWidth, Height() - 1, QColor::fromRgba(cMarkStripe));
    }
}

void tCustomListBoxItem::PaintText(QPainter& aPainter, const tItemTextField& aField, QRgb aColor) const
{
    // Vertical centring is added here, so a field's HorizAlign should carry only the horizontal
    // part.
    DrawElidedText(aPainter, fColumns->GetColumnRectWithMargins(aField.Column, aField.ColumnSpan, aField.Margins),
                   aField.Text, {aField.FontSize, aField.Weight, aField.Italic}, aColor,
                   aField.HorizAlign | Qt::AlignVCenter);
}

void tCustomExpandListBoxItem::Paint(QPainter& aPainter) const
{
    tCustomListBoxItem::Paint(aPainter);
    if (!CanExpand())
        return;
    const QRectF lCell = Columns().GetColumnRect(0);
    // Both shapes are centred on the origin: the expanded one points down, the collapsed one
    // points right.
    const QPolygonF lTriangle =
        IsExpanded() ? QPolygonF{{0, 3}, {6, -3}, {-6, -3}} : QPolygonF{{3, 0}, {-3, 6}, {-3, -6}};
    FillPolygon(aPainter, lTriangle.translated(lCell.right() - cTriangleInset, lCell.center().y()), color::cSecondText);
}

} // namespace velkora

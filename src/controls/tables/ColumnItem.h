#pragma once

#include "controls/lists/ListBoxItem.h"
#include "controls/tables/Cells.h"

namespace velkora {

/// A row of a table, as high as its layout says. It paints its cells into the layout's visible columns.
class tCustomListBoxItem : public tListBoxItem {
public:
    tCustomListBoxItem(tListBox& aList, tListBoxColumnsPtr aColumns);

    tListBoxColumns& Columns() const { return *fColumns; }

    /// Drawn with a blue tint and a stripe.
    bool IsMarked() const { return fIsMarked; }
    void SetIsMarked(bool aValue) { Change(fIsMarked, aValue); }

    /// The rows that belong under this one. An index outside the count throws; a destroyed row reads as null.
    int SubItemCount() const { return static_cast<int>(fSubItems.size()); }
    void SetSubItemCount(int aCount);
    tCustomListBoxItem* GetSubItem(int aIndex) const;
    void SetSubItem(int aIndex, tCustomListBoxItem* aItem);
    void RepaintWithSubItems();

    // Call `Repaint` after changing these in a row that is on the screen.
    std::vector<tItemTextField> TextFields;
    std::vector<tItemProcentBar> ProcentBars;
    std::vector<tItemVectorSymbol> VectorSymbols;
    QRgb BackgroundColor = 0;
    /// The column at which the line under the row starts.
    int DividerLineColumnLeft = 0;
    /// The first text turns orange while the row is selected.
    bool AllowHover = true;

protected:
    void Paint(QPainter& aPainter) const override;

private:
    void PaintGround(QPainter& aPainter) const;
    void PaintText(QPainter& aPainter, const tItemTextField& aField, QRgb aColor) const;

    tListBoxColumnsPtr fColumns;
    std::vector<QPointer<tCustomListBoxItem>> fSubItems;
    bool fIsMarked = false;
};

enum class tExpandValue : std::uint8_t { evaNone, evaCollapsed, evaExpanded };

/// A table row with a disclosure triangle in its first column. The owner adds and removes the rows under it.
class tCustomExpandListBoxItem : public tCustomListBoxItem {
public:
    using tCustomListBoxItem::tCustomListBoxItem;

    void SetExpandValue(tExpandValue aValue) { Change(fExpandValue, aValue); }
    bool CanExpand() const { return fExpandValue != tExpandValue::evaNone; }
    bool IsExpanded() const { return fExpandValue == tExpandValue::evaExpanded; }
    /// Also makes the row one that can expand.
    void SetIsExpanded(bool aValue) { SetExpandValue(aValue ? tExpandValue::evaExpanded : tExpandValue::evaCollapsed); }

protected:
    void Paint(QPainter& aPainter) const override;

private:
    tExpandValue fExpandValue = tExpandValue::evaNone;
};

} // namespace velkora

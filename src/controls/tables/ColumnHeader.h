#pragma once

#include "controls/tables/ColumnItem.h"

#include <QStringList>

namespace velkora {

/// The row of a table's titles. Dragging a boundary resizes a column, and clicking a title sorts by it.
/// It takes the titles that the layout has when it is created, and cannot be selected.
class tColumnHeaderListBoxItem : public tCustomListBoxItem {
public:
    /// Detail titles need a `tListBoxDetailColumns`. The extra height is added to the row height, and may be negative.
    tColumnHeaderListBoxItem(tListBox& aList, tListBoxColumnsPtr aColumns, const QStringList& aDetailTitles = {},
                             int aExtraHeight = 0);

    void SetDetailItems(const QStringList& aDetailTitles);
    /// Of all columns, the detail columns included.
    int MaximumWidth() const { return Columns().GetMaximumWidth(fDetailColumnCount); }

    /// Makes the rows as wide as the widest of these layouts and of the list's headers, and stores that width in the
    /// list's tag. Call it after filling a table, after changing widths and in the list's `OnResize`.
    static void UpdateListBoxMaxWidth(tListBox& aList, const std::vector<tListBoxColumnsPtr>& aLayouts = {});

    tHelpTopicDataArray GetHelpTopics() const override;

protected:
    void Paint(QPainter& aPainter) const override;
    void MouseDown(QPoint aPoint) override;
    void MouseMove(QPoint aPoint) override;
    void MouseUp(QPoint aPoint) override;
    Qt::CursorShape CursorAt(QPoint aPoint) const override;

private:
    void AddTitle(int aColumn, const QString& aText);
    void AddDetailTitles(const QStringList& aTitles);
    int EdgeAt(int aX) const;
    std::optional<int> ClickableTitleAt(int aX) const;
    void PaintDividers(QPainter& aPainter) const;
    void PaintSortMark(QPainter& aPainter) const;

    int fDetailColumnCount = 0;
    int fDragColumn = -1;
    /// The x of the press, less the width of the dragged column.
    int fMouseDownReferenceX = 0;
};

} // namespace velkora

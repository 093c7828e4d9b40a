/*
 * Turns a table's column layout into a header row: one text field per title, plus dividers and a
 * sort mark painted over them. Pointer input is judged by two tests, first for a boundary that can
 * be dragged and then for a title that can be clicked, and the cursor uses the same order.
 * Dragging writes the new width into the layout, and a click hands the column to the layout, which
 * keeps the sorting state and fires the event. Rows that share the layout take the change when
 * they are next painted. After a width changes, the static width update has to run so that the
 * item width follows.
 */
#include "controls/tables/ColumnHeader.h"

#include "controls/lists/ListBox.h"
#include "controls/lists/ViewSize.h"
#include "controls/painting/Shapes.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

namespace velkora {
namespace {

constexpr QRgb cBackground = 0xFF484848;
constexpr QRgb cSortMarkColor = 0xFFEEEEEE;
/// From the right edge of the column to the middle of the mark.
constexpr int cSortMarkInset = 9;
// Dividers end this far above the bottom of the row.
constexpr int cDividerBottomGap = 2;
// From the left edge of the column to the x given to its help topic.
constexpr int cHelpCircleIndent = 28;

} // namespace

tColumnHeaderListBoxItem::tColumnHeaderListBoxItem(tListBox& aList, tListBoxColumnsPtr aColumns,
                                                   const QStringList& aDetailTitles, int aExtraHeight)
    : tCustomListBoxItem(aList, std::move(aColumns))
{
    // The height has to be set before any title is added, because AddTitle derives its margin from
    // Height().
    SetHeight(Columns().RowHeight() + aExtraHeight);
    SetSelectable(false);
    BackgroundColor = cBackground;
    AllowHover = false;

    // With detail titles, the last column is only the template for the repeated ones and gets no
    // title of its own. Four columns and three detail titles give titles at 0 to 2, then details
    // at 3, 4 and 5.
    const int lTitleCount = Columns().Count() - (aDetailTitles.isEmpty() ? 0 : 1);
    for (int lColumn = 0; lColumn < lTitleCount; ++lColumn)
        AddTitle(lColumn, Columns().GetColumnTitle(lColumn));
    AddDetailTitles(aDetailTitles);
}

void tColumnHeaderListBoxItem::SetDetailItems(const QStringList& aDetailTitles)
{
    // Keeps the titles before the template column and drops the rest. This relies on the
    // constructor having added one field per column in order, with nothing else put in front.
    TextFields.resize(Columns().Count() - 1);
    AddDetailTitles(aDetailTitles);
    Repaint();
}

void tColumnHeaderListBoxItem::AddTitle(int aColumn, const QString& aText)
{
    // A cell is only as high as the layout's row, so the bottom margin stretches it to the
    // header's height. With a row height of 24 and an extra height of 10, the text is centred in
    // 34. A negative extra height shrinks the box in the same way.
    const double lExtraHeight = Height() - Columns().RowHeight();
    TextFields.push_back({.Column = aColumn, .Text = aText, .Margins = {.Bottom = lExtraHeight}});
}

void tColumnHeaderListBoxItem::AddDetailTitles(const QStringList& aTitles)
{
    fDetailColumnCount = CountOf(aTitles);
    // The first detail title takes the index of the template column, and the following ones go
    // past Count(), which only a detail layout accepts.
    for (int lColumn = Columns().Count() - 1; const QString& lTitle : aTitles)
        AddTitle(lColumn++, lTitle);
}

void tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(tListBox& aList, const std::vector<tListBoxColumnsPtr>& aLayouts)
{
    const int lListWidth = ViewSize(aList).width();
    int lWidest = 0;
    // The list's width is stored in every layout met, since a floating last column stretches to
    // it. A layout met twice, in aLayouts and through its header, does no harm.
    const auto lInclude = [&](tListBoxColumns& aLayout, int aWidth) {
        aLayout.ListBoxWidth = lListWidth;
        lWidest = std::max(lWidest, aWidth);
    };
    for (const tListBoxColumnsPtr& lLayout : aLayouts)
        lInclude(*lLayout, lLayout->GetMaximumWidth());
    // Headers are asked themselves because only they know how many detail columns they show.
    for (const tListBoxItem* lItem : aList.Items())
        if (const auto* lHeader = dynamic_cast<const tColumnHeaderListBoxItem*>(lItem))
            lInclude(lHeader->Columns(), lHeader->MaximumWidth());

    aList.SetTag(lWidest);
    // With a view 600 wide, a widest layout of 720 sets 720, while one of 550 passes 0. The tag
    // holds the true width in both cases.
    aList.SetItemWidth(lWidest > lListWidth ? lWidest : 0);
}

tHelpTopicDataArray tColumnHeaderListBoxItem::GetHelpTopics() const
{
    tHelpTopicDataArray lTopics;
    // Runs over the layout's own columns, so repeated detail columns share the one topic of their
    // template.
    for (int lIndex = 0; lIndex < Columns().Count(); ++lIndex) {
        const tColumnItem& lColumn = Columns().GetItem(lIndex);
        if (lColumn.Visible && lColumn.HelpTopicStrID > 0)
            lTopics.emplace_back().SetData(lColumn.HelpTopicStrID, lColumn.LeftEdge() + cHelpCircleIndent,
                                           Round(Columns().RowHeight() / 2.0), rpsTopLeft);
    }
    return lTopics;
}

int tColumnHeaderListBoxItem::EdgeAt(int aX) const
{
    // A detail layout finds boundaries at every multiple of its template's width without end, so
    // the search is cut off after the last detail column shown.
    return aX <= MaximumWidth() ? Columns().GetColumnEdgeAtX(aX) : -1;
}

std::optional<int> tColumnHeaderListBoxItem::ClickableTitleAt(int aX) const
{
    return aX <= MaximumWidth() ? Columns().GetClickableColumnAtX(aX) : std::nullopt;
}

Qt::CursorShape tColumnHeaderListBoxItem::CursorAt(QPoint aPoint) const
{
    if (EdgeAt(aPoint.x()) >= 0)
        return Qt::SizeHorCursor;
    return ClickableTitleAt(aPoint.x()) ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

void tColumnHeaderListBoxItem::MouseDown(QPoint aPoint)
{
    // Stays -1 when the press is not on a boundary, which makes MouseMove do nothing and lets
    // MouseUp treat the release as a click.
    fDragColumn = EdgeAt(aPoint.x());
    if (fDragColumn >= 0)
        fMouseDownReferenceX = aPoint.x() - Columns().GetItem(fDragColumn).Width;
}

void tColumnHeaderListBoxItem::MouseMove(QPoint aPoint)
{
    if (fDragColumn < 0)
        return;
    // A column 80 wide that is pressed at x 200 gives the reference 120, so moving to 215 makes it
    // 95 wide. Moving to 120 or less asks for a width that the layout ignores.
    Columns().SetColumnWidth(fDragColumn, aPoint.x() - fMouseDownReferenceX);
    UpdateListBoxMaxWidth(List());
}

void tColumnHeaderListBoxItem::MouseUp(QPoint aPoint)
{
    // A release that ends a drag never sorts, even if the pointer did not move.
    if (std::exchange(fDragColumn, -1) >= 0)
        return;
    if (const std::optional<int> lColumn = ClickableTitleAt(aPoint.x())) {
        // Other headers of the list may share the layout, and so the mark.
        List().viewport()->update();
        // Comes last, since the handler it fires may rebuild the list and this row with it. The
        // update above only schedules painting, so the mark is drawn with the new state.
        Columns().SetSortingColumnID(*lColumn);
    }
}

void tColumnHeaderListBoxItem::Paint(QPainter& aPainter) const
{
    tCustomListBoxItem::Paint(aPainter);
    PaintDividers(aPainter);
    PaintSortMark(aPainter);
}

void tColumnHeaderListBoxItem::PaintDividers(QPainter& aPainter) const
{
    // Without detail columns, the last column gets no divider. With four columns and three details
    // the end is 6, so the last detail column at index 5 gets one too.
    const int lEnd = Columns().Count() - 1 + fDetailColumnCount;
    for (int lColumn = Columns().LeadingLockedColumnCount(); lColumn < lEnd; ++lColumn)
        if (Columns().GetColumnVisible(lColumn))
            aPainter.fillRect(QRectF(Columns().GetColumnRect(lColumn).right() - 1, 0, 1, Height() - cDividerBottomGap),
                              QColor::fromRgba(Columns().RowSeperatorColor));
}

void tColumnHeaderListBoxItem::PaintSortMark(QPainter& aPainter) const
{
    const int lColumn = Columns().SortingColumnID();
    if (lColumn < 0 || !Columns().GetColumnVisible(lColumn))
        return;
    // y grows downwards, so 3.5 puts the tip below the base and the mark points down; in reversed
    // order it points up.
    const double lTip = Columns().SortingReversed() ? -3.5 : 3.5;
    const QPolygonF lMark{{0, lTip}, {4, -lTip}, {-4, -lTip}};
    FillPolygon(aPainter, lMark.translated(Columns().GetColumnRect(lColumn).right() - cSortMarkInset, Height() / 2.0),
                cSortMarkColor);
}

} // namespace velkora

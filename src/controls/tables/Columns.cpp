/*
 * Keeps the widths, visibility and sorting state of a table's columns and answers where each
 * column lies and what is at a given x. Right edges are running sums over the visible columns,
 * recomputed after each change made through the layout's setters, and the geometry queries read
 * them. Events fire last, so a handler sees the finished state. The detail variant overrides the
 * queries to repeat its last column to the right, using the base class for real columns and
 * arithmetic for the others.
 */
#include "controls/tables/Columns.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"

namespace velkora {
namespace {

constexpr int cTextIndent = 6;
/// How far from a boundary the pointer still grips it.
constexpr int cEdgeReach = 2;

} // namespace

tListBoxColumns::tListBoxColumns(const std::vector<int>& aWidths, int aLeadingLockedColumnCount, bool aAllowClick,
                                 int aRowHeight)
    : fLeadingLockedColumnCount(aLeadingLockedColumnCount)
    , fRowHeight(aRowHeight)
{
    for (const int lWidth : aWidths)
        fItems.push_back({.Width = lWidth, .AllowClick = aAllowClick});
    UpdateRightEdges();
}

void tListBoxColumns::CheckIndex(int aIndex, const char* aMethod) const
{
    Check(IsValidIndex(fItems, aIndex), "tListBoxColumns.%s: column %d of %d", aMethod, aIndex, Count());
}

// A hidden column takes no room and keeps its old edge. Widths of 50, 30 and 40 with the middle
// one hidden give edges of 50 and 90 for the visible two.
void tListBoxColumns::UpdateRightEdges()
{
    int lEdge = 0;
    for (tColumnItem& lColumn : fItems)
        if (lColumn.Visible)
            lColumn.RightEdge = lEdge += lColumn.Width;
}

tColumnItem& tListBoxColumns::GetItem(int aIndex)
{
    CheckIndex(aIndex, "GetItem");
    return fItems[aIndex];
}

const tColumnItem& tListBoxColumns::GetItem(int aIndex) const
{
    CheckIndex(aIndex, "GetItem");
    return fItems[aIndex];
}

QString tListBoxColumns::GetColumnTitle(int aIndex) const
{
    CheckIndex(aIndex, "GetColumnTitle");
    return fItems[aIndex].Text;
}

void tListBoxColumns::SetColumnTitle(int aIndex, const QString& aText)
{
    CheckIndex(aIndex, "SetColumnTitle");
    fItems[aIndex].Text = aText;
}

bool tListBoxColumns::GetColumnVisible(int aIndex) const
{
    CheckIndex(aIndex, "GetColumnVisible");
    return fItems[aIndex].Visible;
}

void tListBoxColumns::SetColumnVisible(int aIndex, bool aVisible)
{
    CheckIndex(aIndex, "SetColumnVisible");
    fItems[aIndex].Visible = aVisible;
    UpdateRightEdges();
}

void tListBoxColumns::SetColumnWidth(int aIndex, int aWidth)
{
    CheckIndex(aIndex, "SetColumnWidth");
    // A drag past the column's left edge ends here, leaving the last width in place and firing
    // nothing.
    if (aWidth <= 0)
        return;
    fItems[aIndex].Width = aWidth;
    UpdateRightEdges();
    Fire(OnColumnWidthChanged);
}

void tListBoxColumns::SetColumnWidthArray(const std::vector<int>& aWidths)
{
    // The array may be shorter or longer than the layout. With {120, 0, 80}, columns 0 and 2
    // change and column 1 keeps its width.
    for (int lIndex = 0; lIndex < std::min(CountOf(aWidths), Count()); ++lIndex)
        if (aWidths[lIndex] > 0)
            fItems[lIndex].Width = aWidths[lIndex];
    UpdateRightEdges();
    Fire(OnColumnWidthChanged);
}

// Hidden columns are included, so the positions match what SetColumnWidthArray expects.
std::vector<int> tListBoxColumns::GetColumnWidthArray() const
{
    std::vector<int> lWidths;
    for (const tColumnItem& lColumn : fItems)
        lWidths.push_back(lColumn.Width);
    return lWidths;
}

QRectF tListBoxColumns::GetColumnRect(int aIndex, int aSpan) const
{
    const int lLast = aIndex + aSpan - 1;
    CheckIndex(aIndex, "GetColumnRect");
    CheckIndex(lLast, "GetColumnRect");

    // The edges of a hidden column are stale, so a span ends with the last of its columns that is shown.
    int lLastShown = lLast;
    // A span over columns 1 to 3 with 3 hidden ends at the right edge of 2. If all the others are
    // hidden, it ends with the first column itself.
    while (lLastShown > aIndex && !fItems[lLastShown].Visible)
        --lLastShown;
    int lRight = fItems[lLastShown].RightEdge;
    // Tests the requested last column, not the last shown. The cell only grows: an edge of 400
    // becomes 600 in a list 600 wide, but stays 400 in one 300 wide.
    if (LastColumnFloats && lLast == Count() - 1)
        lRight = std::max(lRight, ListBoxWidth);
    return {QPointF(fItems[aIndex].LeftEdge(), 0), QPointF(lRight, fRowHeight)};
}

QRectF tListBoxColumns::GetColumnRectWithMargins(int aIndex, int aSpan, const tCellMargins& aMargins) const
{
    // GetColumnRect is virtual, so this also serves detail columns. A left margin of 10 starts the
    // text 16 from the cell's edge.
    return aMargins.AddedTo(GetColumnRect(aIndex, aSpan).adjusted(cTextIndent, 0, 0, 0));
}

int tListBoxColumns::GetMaximumWidth(int) const
{
    // Searches from the end, since the edge of the last visible column is the total width. The
    // detail count matters only to the override.
    const auto lLast = std::ranges::find_if(fItems.rbegin(), fItems.rend(), &tColumnItem::Visible);
    return lLast == fItems.rend() ? 0 : lLast->RightEdge;
}

int tListBoxColumns::GetColumnEdgeAtX(int aX) const
{
    // An edge at 100 is gripped from 98 to 102. Where two edges are both in reach, the left one
    // wins.
    for (int lIndex = fLeadingLockedColumnCount; lIndex < Count(); ++lIndex)
        if (fItems[lIndex].Visible && std::abs(aX - fItems[lIndex].RightEdge) <= cEdgeReach)
            return lIndex;
    return -1;
}

std::optional<int> tListBoxColumns::GetClickableColumnAtX(int aX) const
{
    // An x exactly on a right edge belongs to the next visible column. If the column found allows
    // no click, the search does not go on to another.
    const int lIndex =
        IndexWhere(fItems, [&](const tColumnItem& aColumn) { return aColumn.Visible && aColumn.RightEdge > aX; });
    return lIndex >= 0 && fItems[lIndex].AllowClick ? std::optional(lIndex) : std::nullopt;
}

void tListBoxColumns::SetSortingColumnID(int aIndex)
{
    CheckIndex(aIndex, "SetSortingColumnID");
    if (!fItems[aIndex].AllowClick)
        return;
    // Has to precede the assignment below, as it compares with the previous column. Clicking 2, 2,
    // 2 and then 3 gives false, true, false, false.
    fSortingReversed = aIndex == fSortingColumnID && !fSortingReversed;
    fSortingColumnID = aIndex;
    Fire(OnColumnClicked, aIndex);
}

bool tListBoxDetailColumns::GetColumnVisible(int aIndex) const
{
    // Indexes past the end share the visibility of the template; a negative one still throws.
    return tListBoxColumns::GetColumnVisible(std::min(aIndex, Count() - 1));
}

QRectF tListBoxDetailColumns::GetColumnRect(int aIndex, int aSpan) const
{
    if (aIndex < Count())
        return tListBoxColumns::GetColumnRect(aIndex, aSpan);
    const tColumnItem& lTemplate = Template();
    // With four columns and a template 50 wide that ends at 300, index 4 covers 300 to 350 and
    // index 5 covers 350 to 400. The span is not used for these.
    return QRectF(lTemplate.RightEdge + (aIndex - Count()) * lTemplate.Width, 0, lTemplate.Width, RowHeight());
}

int tListBoxDetailColumns::GetMaximumWidth(int aDetailCount) const
{
    // The template is itself the first detail column, so counting starts at its left edge: 250
    // plus three times 50 is 400. With no details, the width ends at 250.
    return Template().Visible ? Template().LeftEdge() + aDetailCount * Template().Width
                              : tListBoxColumns::GetMaximumWidth();
}

int tListBoxDetailColumns::GetColumnEdgeAtX(int aX) const
{
    if (const int lIndex = tListBoxColumns::GetColumnEdgeAtX(aX); lIndex >= 0)
        return lIndex;
    const tColumnItem& lTemplate = Template();
    // Guards the remainder below against a zero divisor and a negative dividend.
    if (!lTemplate.Visible || lTemplate.Width <= 0 || aX <= lTemplate.RightEdge)
        return -1;
    const int lHalf = lTemplate.Width / 2;
    // Gives the signed distance to the nearest repeated boundary. With an edge at 300 and a width
    // of 50, x 349 gives 74 % 50 - 25 = -1, which is in reach, and x 330 gives -20, which is not.
    const int lFromBoundary = (aX + lHalf - lTemplate.RightEdge) % lTemplate.Width - lHalf;
    // Any repeated boundary stands for the template, whose width all detail columns share. There
    // is no limit to the right, so the caller has to set one.
    return std::abs(lFromBoundary) <= cEdgeReach ? Count() - 1 : -1;
}

} // namespace velkora

#pragma once

#include "foundation/core/Events.h"

#include <QRectF>
#include <QRgb>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velkora {

/// Each is added to that edge of a cell, so it takes a negative right or bottom value to make the cell smaller.
struct tCellMargins {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    QRectF AddedTo(const QRectF& aRect) const { return aRect.adjusted(Left, Top, Right, Bottom); }
};

struct tColumnItem {
    /// The layout keeps these three: change them through it.
    int Width = 0;
    int RightEdge = 0;
    bool Visible = true;

    QString Text;
    /// -1 for none.
    int HelpTopicStrID = -1;
    /// A click on the title sorts by the column.
    bool AllowClick = false;

    int LeftEdge() const { return RightEdge - Width; }
};

/// The columns of a table, shared by its header and its rows. An index that has no column throws. A change shows when
/// the rows are next painted.
class tListBoxColumns {
public:
    /// The right edges of the leading locked columns cannot be dragged.
    tListBoxColumns(const std::vector<int>& aWidths, int aLeadingLockedColumnCount, bool aAllowClick, int aRowHeight);
    virtual ~tListBoxColumns() = default;

    int Count() const { return static_cast<int>(fItems.size()); }
    int RowHeight() const { return fRowHeight; }
    int LeadingLockedColumnCount() const { return fLeadingLockedColumnCount; }
    tColumnItem& GetItem(int aIndex);
    const tColumnItem& GetItem(int aIndex) const;

    QString GetColumnTitle(int aIndex) const;
    void SetColumnTitle(int aIndex, const QString& aText);
    virtual bool GetColumnVisible(int aIndex) const;
    void SetColumnVisible(int aIndex, bool aVisible);

    /// These ignore widths that are not positive.
    void SetColumnWidth(int aIndex, int aWidth);
    void SetColumnWidthArray(const std::vector<int>& aWidths);
    std::vector<int> GetColumnWidthArray() const;

    /// In a row's coordinates.
    virtual QRectF GetColumnRect(int aIndex, int aSpan = 1) const;
    /// The box of a text, which is also indented.
    QRectF GetColumnRectWithMargins(int aIndex, int aSpan, const tCellMargins& aMargins) const;
    virtual int GetMaximumWidth(int aDetailCount = 0) const;
    /// The column whose right edge can be dragged at this place, or -1.
    virtual int GetColumnEdgeAtX(int aX) const;
    std::optional<int> GetClickableColumnAtX(int aX) const;

    /// -1 at first. Setting the same column again reverses the direction; one that allows no click is ignored.
    /// The layout sorts nothing itself: `OnColumnClicked` does.
    int SortingColumnID() const { return fSortingColumnID; }
    void SetSortingColumnID(int aIndex);
    bool SortingReversed() const { return fSortingReversed; }

    QRgb RowSeperatorColor = 0xFF333333;
    /// The last column stretches to `ListBoxWidth`.
    bool LastColumnFloats = false;
    int ListBoxWidth = 0;

    tNotifyEvent OnColumnWidthChanged;
    tIntegerNotifyEvent OnColumnClicked;

private:
    void CheckIndex(int aIndex, const char* aMethod) const;
    void UpdateRightEdges();

    std::vector<tColumnItem> fItems;
    int fLeadingLockedColumnCount;
    int fRowHeight;
    int fSortingColumnID = -1;
    bool fSortingReversed = false;
};

/// A layout of at least two columns, whose last one repeats: detail column k has the index `Count() - 1 + k`.
class tListBoxDetailColumns : public tListBoxColumns {
public:
    using tListBoxColumns::tListBoxColumns;

    bool GetColumnVisible(int aIndex) const override;
    QRectF GetColumnRect(int aIndex, int aSpan = 1) const override;
    int GetMaximumWidth(int aDetailCount = 0) const override;
    int GetColumnEdgeAtX(int aX) const override;

private:
    const tColumnItem& Template() const { return GetItem(Count() - 1); }
};

using tListBoxColumnsPtr = std::shared_ptr<tListBoxColumns>;

} // namespace velkora

#pragma once

#include "controls/lists/ListBoxItem.h"

#include <QAbstractScrollArea>

#include <map>
#include <vector>

class QButtonGroup;

namespace velkora {

using tListItemEvent = std::function<void(tListBoxItem& aItem)>;

/// The one list of the application: rows of any height, of which at most one is selected. It is transparent until it
/// is given a colour. A row joins it by being created: `auto* lRow = new tListBoxItem(*lList);`.
///
/// Changes are batched by themselves: the rows are laid out once, after the current event or when a position is asked
/// for. Only the rows in view are painted. Any handler may clear or refill the list, even that of a control in a row.
class tListBox : public QAbstractScrollArea {
public:
    explicit tListBox(QWidget* aParent = nullptr);
    ~tListBox() override;

    int Count() const { return static_cast<int>(fItems.size()); }
    /// Throws for an index that has no row.
    tListBoxItem& Item(int aIndex) const;
    const std::vector<tListBoxItem*>& Items() const { return fItems; }
    /// The row at a point of the viewport, or null.
    tListBoxItem* ItemAt(QPoint aPoint) const;

    /// Rows leave the list at once, and are destroyed after the current event. A selection goes without an event.
    void Clear();
    void Remove(tListBoxItem& aItem);

    /// Null and -1 stand for no selection. Both setters raise `OnChange` when the selection changes.
    tListBoxItem* Selected() const { return fSelected; }
    void SetSelected(tListBoxItem* aItem);
    int ItemIndex() const;
    /// Also scrolls to the row. An index that has no row selects none.
    void SetItemIndex(int aIndex);

    /// Makes the selection follow the pointer.
    void SetSelectOnHover(bool aValue) { fSelectOnHover = aValue; }
    /// Selects the row at a point of the viewport; over one that cannot be selected, none.
    void SelectAt(QPoint aPoint);

    void ScrollToItem(const tListBoxItem& aItem);

    /// Rows are at least so wide, and the list scrolls sideways when it is narrower.
    int ItemWidth() const { return fItemWidth; }
    void SetItemWidth(int aWidth);
    /// The width that the rows have now.
    int RowWidth() const;
    /// The height that new rows start with.
    int ItemHeight() const { return fItemHeight; }
    void SetItemHeight(int aHeight) { fItemHeight = aHeight; }
    /// The height of all visible rows together.
    int ContentHeight() const;

    /// The style that new rows start with.
    tListItemStyle DefaultItemStyle() const { return fDefaultItemStyle; }
    void SetDefaultItemStyle(tListItemStyle aStyle) { fDefaultItemStyle = aStyle; }
    void SetBackgroundColor(QRgb aColor);
    /// Lies behind the selected row, and faintly behind the hovered one. At first a tint that suits dark and light.
    void SetSelectionColor(QRgb aColor);

    /// A number that is free for the owner to use.
    int Tag() const { return fTag; }
    void SetTag(int aTag) { fTag = aTag; }

    /// The group of the radio buttons in the rows with this tag.
    QButtonGroup& RadioGroup(int aTag);

    /// Sizes the scroll bars and places the rows' controls now, for code that goes on to measure them.
    void UpdateLayout();

    tNotifyEvent OnChange;
    /// These are for enabled rows only. Return and space count as a click on the selected row.
    tListItemEvent OnItemClick;
    tListItemEvent OnItemDblClick;
    /// Before a left press selects the row.
    std::function<void(tListBoxItem& aItem, Qt::MouseButton aButton)> OnItemMouseDown;
    /// The point is in the viewport.
    std::function<void(QPoint aPoint)> OnMouseMove;
    tNotifyEvent OnMouseLeave;
    /// Answers true to keep the key from the list.
    std::function<bool(QKeyEvent& aEvent)> OnKeyDown;
    tNotifyEvent OnResize;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void scrollContentsBy(int aDeltaX, int aDeltaY) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    friend class tListBoxItem;
    class tViewport;
    using tItemIterator = std::vector<tListBoxItem*>::const_iterator;

    void Append(tListBoxItem& aItem);
    void Move(tListBoxItem& aItem, int aIndex);
    void Detach(tListBoxItem& aItem);
    void Forget(tListBoxItem& aItem);

    void InvalidateLayout();
    void MeasureRows() const;
    void PlaceWidgets();
    QPoint ScrollOffset() const;
    /// The first row that reaches below a height in the viewport.
    tItemIterator FirstItemBelow(int aY) const;
    std::vector<tListBoxItem*> ItemsIn(const QRect& aArea) const;
    void PaintItem(QPainter& aPainter, const tListBoxItem& aItem) const;
    void PaintFocus(QPainter& aPainter) const;

    void SetHovered(tListBoxItem* aItem);
    tListBoxItem* ItemForKey(int aKey) const;
    tListBoxItem* NextChoice(int aFrom, int aStep, int aDistance = 0) const;

    std::vector<tListBoxItem*> fItems;
    tListBoxItem* fSelected = nullptr;
    tListBoxItem* fHovered = nullptr;
    tListBoxItem* fPressed = nullptr;
    std::map<int, QButtonGroup*> fRadioGroups;
    tListItemStyle fDefaultItemStyle = tListItemStyle::ListBoxItemWhiteStyle;
    QRgb fBackgroundColor = 0;
    QRgb fSelectionColor = 0x388CA0C8;
    int fItemWidth = 0;
    int fItemHeight = 32;
    int fTag = 0;
    bool fSelectOnHover = false;
    bool fLayoutIsPending = false;
    mutable bool fRowsAreMeasured = true;
    mutable int fContentHeight = 0;
};

} // namespace velkora

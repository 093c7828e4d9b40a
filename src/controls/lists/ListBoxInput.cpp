/*
 * Turns mouse and key events into hover, press, selection and click. A left press on an enabled
 * row stores it in `fPressed`; that row then gets the moves and the release, wherever the pointer
 * is, and a release over the same row makes the click. A key goes to `OnKeyDown` first, then may
 * count as a click, then may move the selection through `ItemForKey` and `NextChoice`.
 */
#include "controls/lists/ListBox.h"

#include "controls/base/Keys.h"
#include "foundation/core/Lists.h"

#include <QMouseEvent>

// Any handler may remove the row that an event is about. The list's own pointers to it are then null.

namespace velkora {
namespace {

QPoint InRow(const tListBoxItem& aItem, const QMouseEvent& aEvent)
{
    return aEvent.position().toPoint() - aItem.Bounds().topLeft();
}

} // namespace

void tListBox::SelectAt(QPoint aPoint)
{
    // A point without a row leaves the selection as it is.
    if (tListBoxItem* lItem = ItemAt(aPoint))
        SetSelected(lItem->CanBeChosen() ? lItem : nullptr);
}

void tListBox::SetHovered(tListBoxItem* aItem)
{
    if (aItem == fHovered)
        return;
    // `fHovered` is changed before either row is told. Going from one row to another, the old one
    // gets false and then the new one true; null stands for no row on either side.
    for (tListBoxItem* lChanged : {std::exchange(fHovered, aItem), aItem}) {
        if (lChanged) {
            lChanged->HoverChanged(lChanged == aItem);
            lChanged->Repaint();
        }
    }
}

void tListBox::mousePressEvent(QMouseEvent* aEvent)
{
    tListBoxItem* lItem = ItemAt(aEvent->position().toPoint());
    if (!lItem || !lItem->Enabled())
        return;

    const bool lIsLeft = aEvent->button() == Qt::LeftButton;
    if (lIsLeft) {
        fPressed = lItem;
        lItem->MouseDown(InRow(*lItem, *aEvent));
    }
    Fire(OnItemMouseDown, *lItem, aEvent->button());
    // Reads `fPressed` again instead of `lItem`, since the handler may have removed the row.
    if (lIsLeft && fPressed)
        fPressed->Select();
}

void tListBox::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    tListBoxItem* lItem = ItemAt(aEvent->position().toPoint());
    // Qt sends this event in place of the second press. Without a handler it counts as a press, so
    // quick clicks all arrive; with one, `fPressed` stays null and the release that follows makes
    // no click.
    if (OnItemDblClick && lItem && lItem->CanBeChosen() && aEvent->button() == Qt::LeftButton)
        Fire(OnItemDblClick, *lItem);
    else
        mousePressEvent(aEvent);
}

void tListBox::mouseMoveEvent(QMouseEvent* aEvent)
{
    const QPoint lPoint = aEvent->position().toPoint();
    // A dialog or a menu that the press opened has taken the release.
    if (!aEvent->buttons().testFlag(Qt::LeftButton))
        fPressed = nullptr;

    tListBoxItem* lItem = ItemAt(lPoint);
    SetHovered(lItem && lItem->Enabled() ? lItem : nullptr);
    if (fPressed)
        fPressed->MouseMove(InRow(*fPressed, *aEvent));
    else
        viewport()->setCursor(fHovered ? fHovered->CursorAt(InRow(*fHovered, *aEvent)) : Qt::ArrowCursor);

    if (fSelectOnHover)
        SelectAt(lPoint);
    Fire(OnMouseMove, lPoint);
}

void tListBox::mouseReleaseEvent(QMouseEvent* aEvent)
{
    if (aEvent->button() != Qt::LeftButton || !fPressed)
        return;
    fPressed->MouseUp(InRow(*fPressed, *aEvent));
    // Taken only after `MouseUp`, which may remove the row. The test for null matters, as `ItemAt`
    // also answers null beside the rows.
    tListBoxItem* lItem = std::exchange(fPressed, nullptr);
    if (lItem && lItem == ItemAt(aEvent->position().toPoint()))
        Fire(OnItemClick, *lItem);
}

void tListBox::leaveEvent(QEvent*)
{
    SetHovered(nullptr);
    Fire(OnMouseLeave);
}

void tListBox::keyPressEvent(QKeyEvent* aEvent)
{
    // The copy keeps the function alive if the handler replaces `OnKeyDown` while it runs.
    if (const auto lOnKeyDown = OnKeyDown; lOnKeyDown && lOnKeyDown(*aEvent))
        return;

    const bool lIsClick = IsAnyOf(aEvent->key(), Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space);
    if (!HasNoModifier(*aEvent))
        aEvent->ignore();
    else if (lIsClick && OnItemClick && fSelected && fSelected->Enabled()) {
        ScrollToItem(*fSelected); // what the key changes is seen
        Fire(OnItemClick, *fSelected);
    } else if (const tListBoxItem* lItem = ItemForKey(aEvent->key()))
        SetItemIndex(lItem->Index());
    else
        QAbstractScrollArea::keyPressEvent(aEvent);
}

tListBoxItem* tListBox::ItemForKey(int aKey) const
{
    // Without a selection `ItemIndex` is -1, so Up starts at the last row and Down at row 0.
    const int lAbove = fSelected ? ItemIndex() - 1 : Count() - 1;
    const int lBelow = ItemIndex() + 1;
    switch (aKey) {
    case Qt::Key_Up: return NextChoice(lAbove, -1);
    case Qt::Key_Down: return NextChoice(lBelow, 1);
    case Qt::Key_PageUp: return NextChoice(lAbove, -1, viewport()->height());
    case Qt::Key_PageDown: return NextChoice(lBelow, 1, viewport()->height());
    case Qt::Key_Home: return NextChoice(0, 1);
    case Qt::Key_End: return NextChoice(Count() - 1, -1);
    default: return nullptr;
    }
}

/// The first row that can be selected once the distance is covered, or else the last such row on the way.
tListBoxItem* tListBox::NextChoice(int aFrom, int aStep, int aDistance) const
{
    tListBoxItem* lChoice = nullptr;
    // With rows of 32 and a distance of 100, Page Down from row 0 leaves 68, 36, 4 and -28, and so
    // stops at row 4. If row 4 cannot be chosen, row 3 stays the choice. A distance of 0 stops at
    // the first choosable row.
    for (int lIndex = aFrom; IsValidIndex(fItems, lIndex) && (!lChoice || aDistance > 0); lIndex += aStep) {
        aDistance -= fItems[lIndex]->Bounds().height();
        if (fItems[lIndex]->CanBeChosen())
            lChoice = fItems[lIndex];
    }
    return lChoice;
}

} // namespace velkora

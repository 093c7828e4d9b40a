/*
 * Holds entries with ids and one chosen index, and shows the chosen text in a box that can open a
 * popup list. While the list is closed, keys change the choice directly. While it is open, its
 * keys come back to `keyPressEvent` and only move the list's own index, until a toggling key
 * closes it and takes that index. A click in the list arrives through `OnChosen`. All these ways
 * end in `SetItemIndex`, which updates the text before it raises the event.
 */
#include "controls/inputs/ComboBox.h"

#include "controls/inputs/ComboPopup.h"
#include "controls/lists/ListBox.h"
#include "controls/painting/Shapes.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace velkora {
namespace {

constexpr tPerSkinState<QRgb> cDarkColors{0xFF696969, color::cSelection, 0xFF999999, 0xFFC0C0C0};
constexpr tPerSkinState<QRgb> cLightColors{0xFFDCDCDC, color::cSelection, 0xFF696969, 0xFFFFFFFF};

// The 19 on the right leaves 3 free beside the 16 that the chevrons take.
constexpr QMarginsF cTextMargins(3, 1, 19, 0);
constexpr QMarginsF cFramedTextMargins(8, 1, 19, 0);
constexpr int cChevronRoom = 16;
constexpr double cChevronThickness = 1.5;
constexpr double cFrameRadius = 4;

// Down alone moves the choice. `keyPressEvent` asks here before it looks for a move, so Alt+Down
// toggles the list instead.
bool TogglesList(const QKeyEvent& aEvent)
{
    return IsAnyOf(aEvent.key(), Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F4)
           || (aEvent.key() == Qt::Key_Down && aEvent.modifiers().testFlag(Qt::AltModifier));
}

} // namespace

tCtrlComboBox::tCtrlComboBox(QWidget* aParent)
    : tCtrlBase(aParent)
{
    resize(tCtrlComboBox::sizeHint());
    setFocusPolicy(Qt::StrongFocus);
}

const tTextWithID& tCtrlComboBox::GetItem(int aIndex) const
{
    Check(IsValidIndex(fItems, aIndex), "tCtrlComboBox.GetItem: aIndex out of range");
    return fItems[aIndex];
}

// Leaves the choice as it is, also for the first entry. An open list does not gain the entry,
// since the popup is filled when it opens.
void tCtrlComboBox::AddItem(const QString& aText, int aID)
{
    fItems.push_back({aText, aID});
}

void tCtrlComboBox::SetItemText(int aIndex, const QString& aText)
{
    if (IsValidIndex(fItems, aIndex))
        fItems[aIndex].Text = aText;
}

void tCtrlComboBox::Clear()
{
    ClosePopup();
    fItems.clear();
    // Comes after the entries are gone, so that a handler of `OnChanged` finds the box empty.
    SetItemIndex(-1);
}

void tCtrlComboBox::SetItemIndex(int aIndex)
{
    // Comes before any assignment, so a refused index leaves the old choice and text in place.
    Check(aIndex == -1 || IsValidIndex(fItems, aIndex), "tCtrlComboBox.SetItemIndex");
    fItemIndex = aIndex;
    Change(fText, aIndex < 0 ? QString() : fItems[aIndex].Text);
    if (fAllowFireOnChanged)
        Fire(OnChanged);
}

bool tCtrlComboBox::SelectItemByID(int aID)
{
    fAllowFireOnChanged = false;
    SetItemIndex(IndexWhere(fItems, [&](const tTextWithID& aItem) { return aItem.ID == aID; }));
    fAllowFireOnChanged = true;
    return fItemIndex >= 0;
}

int tCtrlComboBox::GetSelectedID() const
{
    // An entry whose own id is -1 can't be told from no choice here.
    return fItemIndex < 0 ? -1 : fItems[fItemIndex].ID;
}

bool tCtrlComboBox::DroppedDown() const
{
    // The popup is made at the first opening and only hidden afterwards, so the pointer alone does
    // not tell whether the list is open.
    return fPopup && fPopup->isVisible();
}

void tCtrlComboBox::DropDown()
{
    if (DroppedDown() || fItems.empty())
        return ClosePopup();
    if (!fPopup)
        CreatePopup();
    fPopup->Open();
}

void tCtrlComboBox::CreatePopup()
{
    // The popup is a child of this box and is deleted with it, so the callbacks may capture
    // `this`.
    fPopup = new tComboPopup(*this);
    fPopup->OnChosen = [this](int aIndex) { SetItemIndex(aIndex); };
    // The popup holds the keyboard while it is open. Closed, its list may still have the focus, as when the screen
    // that held the box went away under it, and is then no way to choose.
    fPopup->List().OnKeyDown = [this](QKeyEvent& aEvent) {
        if (!DroppedDown())
            return false;
        keyPressEvent(&aEvent);
        return true;
    };
}

void tCtrlComboBox::ClosePopup()
{
    if (fPopup)
        fPopup->hide();
}

void tCtrlComboBox::mousePressEvent(QMouseEvent* aEvent)
{
    // The base does not see the press: the release goes to the popup, so the box would stay down.
    SetDisableFocusEffect(true);
    if (aEvent->button() == Qt::LeftButton) {
        SetCurrentState(tSkinState::bsNormal);
        DropDown();
    }
}

// Stops at the ends and does not wrap: with 5 entries, Down stays at 4. From -1, both Up and Down
// give 0. There must be at least one entry, which `keyPressEvent` makes sure of. No value means
// that the key is not a move.
std::optional<int> tCtrlComboBox::IndexAfterKey(int aIndex, int aKey) const
{
    switch (aKey) {
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return ItemCount() - 1;
    case Qt::Key_Left:
    case Qt::Key_Up: return std::max(aIndex - 1, 0);
    case Qt::Key_Right:
    case Qt::Key_Down: return std::min(aIndex + 1, ItemCount() - 1);
    default: return std::nullopt;
    }
}

void tCtrlComboBox::keyPressEvent(QKeyEvent* aEvent)
{
    SetDisableFocusEffect(false);
    if (aEvent->key() == Qt::Key_Escape || fItems.empty()) {
        // Read before the list closes. Escape is used up when it closes the list, and otherwise
        // passes on to the parent.
        aEvent->setAccepted(DroppedDown());
        return ClosePopup();
    }

    int lIndex = DroppedDown() ? fPopup->List().ItemIndex() : fItemIndex;
    if (TogglesList(*aEvent))
        DropDown();
    else if (const std::optional<int> lMoved = IndexAfterKey(lIndex, aEvent->key()))
        lIndex = *lMoved;
    else
        aEvent->ignore();

    // Asked again because `DropDown` may have just changed the answer. With entry 1 chosen and the
    // open list at 3, Enter closes the list, and so 3 is chosen here.
    if (DroppedDown())
        fPopup->List().SetItemIndex(lIndex);
    else
        SetItemIndex(lIndex);
}

void tCtrlComboBox::focusOutEvent(QFocusEvent* aEvent)
{
    // Opening the list moves the focus to it with this reason; without the test the box would
    // close its own list at once.
    if (aEvent->reason() != Qt::PopupFocusReason)
        ClosePopup();
    tCtrlBase::focusOutEvent(aEvent);
}

void tCtrlComboBox::hideEvent(QHideEvent* aEvent)
{
    ClosePopup();
    tCtrlBase::hideEvent(aEvent);
}

QRectF tCtrlComboBox::TextBox() const
{
    return TargetRect().marginsRemoved(fIsFramed ? cFramedTextMargins : cTextMargins);
}

bool tCtrlComboBox::Fits(const QString& aText) const
{
    return tTextFont{fFontSize}.TextWidth(aText) <= TextBox().width();
}

bool tCtrlComboBox::event(QEvent* aEvent)
{
    if (aEvent->type() != QEvent::ToolTip)
        return tCtrlBase::event(aEvent);
    // The event counts as handled either way, and a tip left from a longer text is taken away.
    if (Fits(fText))
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(aEvent)->globalPos(), fText, this);
    return true;
}

void tCtrlComboBox::InternalPaint(QPainter& aPainter)
{
    const QRgb lTextColor = (fStyleIsDark ? cDarkColors : cLightColors)[CurrentState()];
    // Beside a caption in a row of settings the choice stands against its chevrons; in a frame of its own it reads
    // as a field, from the left.
    DrawElidedText(aPainter, TextBox(), fText, {fFontSize}, lTextColor,
                   (fIsFramed ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);

    const QRgb lStroke = ShowsFocusMark() ? color::cAccent : lTextColor;
    if (fIsFramed) {
        DrawRoundedBorder(aPainter, TargetRect(), cFrameRadius, lStroke);
        aPainter.fillRect(width() - cChevronRoom, 0, 1, height(), QColor(lStroke));
    }
    const QPointF lMiddle(width() - cChevronRoom / 2.0, height() / 2.0 + 1);
    // Y grows downwards, so -1 gives the upper chevron, pointing up, and 1 the lower. In a box 20
    // high the middle is at 11, and the tips lie at 5 and 17.
    for (const double lSide : {-1, 1}) {
        const QPolygonF lChevron{{-4, 2 * lSide}, {0, 6 * lSide}, {4, 2 * lSide}};
        DrawPolyline(aPainter, lChevron.translated(lMiddle), lStroke, cChevronThickness);
    }
}

} // namespace velkora

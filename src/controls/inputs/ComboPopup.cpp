/*
 * Shows a combo box's entries in a popup window, placed so that the chosen row covers the box
 * where the screen allows. Each `Open` refills the list from the box, sizes and places the window
 * by what the entries need, and then shows it and gives the list the focus. Hovering only moves
 * the list's selection; a press and release close to each other hide the popup and report the
 * entry through `OnChosen`. The popup never changes the box itself.
 */
#include "controls/inputs/ComboPopup.h"

#include "controls/base/ScreenScale.h"
#include "controls/base/ScrollBarWidth.h"
#include "controls/lists/ListBox.h"
#include "controls/painting/Shapes.h"
#include "controls/theme/Theme.h"
#include "foundation/core/Numbers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOption>

namespace velkora {
namespace {

constexpr int cItemHeight = 20;
constexpr int cMarkWidth = 24;
constexpr int cTextRightGap = 16;
constexpr int cFontSize = 13;
/// The theme's frame around the list.
constexpr int cBorder = 1;
/// An unframed box has the popup end at its chevrons.
constexpr int cUnframedShift = 10;
/// A press that travels this far is a drag.
constexpr int cDragDistance = 10;

// The check mark is settled when the list is filled, so it stays at the entry chosen on opening
// while the selection moves with the mouse or the keys.
class tListBoxItemPopup : public tListBoxItem {
public:
    tListBoxItemPopup(tListBox& aList, const QString& aText, bool aCustomSelected)
        : tListBoxItem(aList, aText)
        , fCustomSelected(aCustomSelected)
    {
        SetFontSize(cFontSize);
        SetTextMargins({cMarkWidth, 0, 0, 0});
    }

    // Rounded up so that a fraction does not cut the text: 50.2 wide needs 24 + 51 + 16 = 91.
    int GetRequiredWidth() const { return cMarkWidth + qCeil(Font().TextWidth(Text())) + cTextRightGap; }

protected:
    void Paint(QPainter& aPainter) const override
    {
        tListBoxItem::Paint(aPainter);
        if (!fCustomSelected)
            return;
        // The theme's own mark, as a menu shows it.
        QStyleOption lOption;
        lOption.state = QStyle::State_Enabled | QStyle::State_On;
        lOption.rect = QRect(0, 0, cMarkWidth, Height());
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &lOption, &aPainter);
    }

private:
    bool fCustomSelected;
};

class tPopupComboListBox : public tListBox {
public:
    explicit tPopupComboListBox(tComboPopup& aPopup)
        : tListBox(&aPopup)
        , fPopup(aPopup)
    {
        SetItemHeight(cItemHeight);
        SetSelectOnHover(true);
        SetSelectionColor(color::cSelection);
    }

protected:
    void mousePressEvent(QMouseEvent* aEvent) override
    {
        fPressPoint = aEvent->position();
        tListBox::mousePressEvent(aEvent);
    }

    // The release of the press that opened the popup arrives here too, with no press before it.
    void mouseReleaseEvent(QMouseEvent* aEvent) override
    {
        tListBox::mouseReleaseEvent(aEvent);
        // Taking the point also clears it, so one press serves one release.
        const std::optional<QPointF> lPress = std::exchange(fPressPoint, {});
        // Returning here leaves the popup open. A release 6 across and 8 down from its press is 10
        // away and already counts as a drag.
        if (!lPress || QLineF(*lPress, aEvent->position()).length() >= cDragDistance)
            return;
        const tListBoxItem* lItem = ItemAt(aEvent->position().toPoint());
        // Closed before the event, so that a handler finds the list gone. A click on no entry
        // closes it without a choice.
        fPopup.hide();
        if (lItem)
            Fire(fPopup.OnChosen, lItem->Index());
    }

private:
    tComboPopup& fPopup;
    std::optional<QPointF> fPressPoint;
};

} // namespace

tComboPopup::tComboPopup(tCtrlComboBox& aComboBox)
    : QFrame(&aComboBox, Qt::Popup)
    , fComboBox(aComboBox)
    , fListBox(new tPopupComboListBox(*this))
{
    // A press on the box closes the popup, and must not go on to open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    SetStyleLookup(*this, tWidgetStyle::PopupBlackStyle);
    auto* lLayout = new QVBoxLayout(this);
    // With no constraint from the layout, and a minimum of 1 by 1 for the list, the size set in
    // `Open` holds however small it is.
    lLayout->setSizeConstraint(QLayout::SetNoConstraint);
    lLayout->setContentsMargins({});
    lLayout->addWidget(fListBox);
    fListBox->setMinimumSize(1, 1);
}

void tComboPopup::Open()
{
    // The list has to be filled first, because `Placement` reads its content height.
    setGeometry(Placement(FillList()));
    show();
    fListBox->setFocus(Qt::PopupFocusReason);
    fListBox->SetItemIndex(fComboBox.ItemIndex());
}

/// Answers the width that the entries need.
int tComboPopup::FillList()
{
    fListBox->Clear();
    int lWidth = 0;
    for (int lIndex = 0; lIndex < fComboBox.ItemCount(); ++lIndex) {
        const auto* lItem =
            new tListBoxItemPopup(*fListBox, fComboBox.GetItem(lIndex).Text, lIndex == fComboBox.ItemIndex());
        lWidth = std::max(lWidth, lItem->GetRequiredWidth());
    }
    return lWidth;
}

QRect tComboPopup::Placement(int aListWidth) const
{
    const QRect lScreen = fComboBox.screen()->availableGeometry();
    const QSize lLargest =
        lScreen.size().boundedTo({lScreen.width(), Trunc(gScreenScale.SafeScreenSizeScaled().height())});
    QSize lSize(aListWidth + 2 * cBorder, fListBox->ContentHeight() + 2 * cBorder);
    // Tested before the size is cut to the largest, as the height could not exceed it afterwards.
    // The extra width keeps the scroll bar from taking room from the texts.
    if (lSize.height() > lLargest.height())
        lSize.rwidth() += cScrollBarThickness;
    lSize = lSize.boundedTo(lLargest);

    // For an unframed box of 160 by 20, a popup 122 wide and entry 2 chosen, x is 160 - 122 - 10 =
    // 28 and y is 20 - 60 - 1 = -41. Row 2 starts 41 below that, level with the top of the box.
    // With no choice y is 19, so the list hangs below the box.
    const QPoint lCorner =
        fComboBox.mapToGlobal(QPoint(fComboBox.width() - lSize.width() - (fComboBox.IsFramed() ? 0 : cUnframedShift),
                                     fComboBox.height() - (fComboBox.ItemIndex() + 1) * cItemHeight - cBorder));
    // Near a screen edge this wins over lining up with the box. The size is already within the
    // screen, so the upper limit is never below the lower one.
    return {QPoint(Clamp(lCorner.x(), lScreen.x(), lScreen.x() + lScreen.width() - lSize.width()),
                   Clamp(lCorner.y(), lScreen.y(), lScreen.y() + lScreen.height() - lSize.height())),
            lSize};
}

} // namespace velkora

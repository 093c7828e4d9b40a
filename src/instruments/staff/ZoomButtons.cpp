/*
 * Two buttons step the staff's zoom down and up, and a label below them shows the result. The
 * label is a child of the staff, not of this widget, so Place has to position both, in the staff's
 * coordinates. Entering and leaving the widget show and hide the label, and a click refreshes its
 * text.
 */
#include "instruments/staff/ZoomButtons.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "foundation/platform/System.h"
#include "instruments/staff/InstStaff.h"

#include <QLabel>

namespace velkora {

namespace {

constexpr int cButtonSize = 34;
constexpr int cSpacing = 2;
constexpr int cRightMargin = 20;
constexpr int cValueHeight = 20;
constexpr double cIconScale = 0.6;

} // namespace

tZoomButtons::tZoomButtons(tInstStaff& aStaff)
    : QWidget(&aStaff)
    , fStaff(aStaff)
    , fValue(new QLabel(&aStaff))
    , fButtons{AddButton(0, tVectorSymbolID::vsZoomMinus, -cZoomStep),
               AddButton(cButtonSize + cSpacing, tVectorSymbolID::vsZoomPlus, cZoomStep)}
{
    resize(2 * cButtonSize + cSpacing, cButtonSize);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_NoMousePropagation);
    if constexpr (IsMobilePlatform())
        hide();
    SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_StaffZoom));

    fValue->setAlignment(Qt::AlignCenter);
    fValue->setStyleSheet("color: #C0C0C0; background: #293445; border-radius: 4px");
    // The label lets the mouse through to whatever lies under it.
    fValue->setAttribute(Qt::WA_TransparentForMouseEvents);
    fValue->hide();
}

tCtrlSkinBtnIcon* tZoomButtons::AddButton(int aLeft, tVectorSymbolID aSymbol, int aStep)
{
    auto* lButton = new tCtrlSkinBtnIcon(this);
    lButton->setGeometry(aLeft, 0, cButtonSize, cButtonSize);
    lButton->SetVectorSymbolID(aSymbol);
    lButton->SetVectorSymbolScale(cIconScale);
    // The text is read back from the staff after SetZoom, so it shows the zoom the staff then
    // reports.
    lButton->OnClick = [this, aStep] {
        fStaff.SetZoom(fStaff.Zoom() + aStep);
        fValue->setText(fStaff.ZoomStr());
    };
    return lButton;
}

void tZoomButtons::SetSkinBtnHost(const tSkinBtnHost* aSkin)
{
    for (tCtrlSkinBtnIcon* lButton : fButtons)
        lButton->SetSkinBtnHost(aSkin);
}

void tZoomButtons::Place()
{
    // On a staff 800 wide the buttons, 70 wide, start at 800 - 20 - 70 = 710, and the label's top
    // is at 2 + 34 + 2 = 38.
    move(fStaff.width() - cRightMargin - width(), cSpacing);
    fValue->setGeometry(x(), y() + height() + cSpacing, width(), cValueHeight);
}

void tZoomButtons::enterEvent(QEnterEvent*)
{
    fValue->setText(fStaff.ZoomStr());
    fValue->show();
}

void tZoomButtons::leaveEvent(QEvent*)
{
    fValue->hide();
}

} // namespace velkora

/*
 * Builds the pieces of a definition editor as children of the caller's widgets, which own them
 * through Qt's parent rule. Everything sits at fixed pixel places worked out from the panel size
 * passed in, so nothing follows a later resize. No button is connected here.
 */
#include "screens/library/EditButtons.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/theme/Theme.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

namespace velkora {

namespace {

QPushButton* Button(QWidget& aParent, const char* aName, int aX, int aY)
{
    auto* lButton = new QPushButton(&aParent);
    lButton->setObjectName(aName);
    // Tab reaches it and Space presses it; a click leaves the keyboard where it was.
    lButton->setFocusPolicy(Qt::TabFocus);
    lButton->setAutoDefault(false);
    SetStyleLookup(*lButton, tWidgetStyle::ButtonBlueStyle);
    lButton->setGeometry(aX, aY, 110, 32);
    return lButton;
}

} // namespace

tEditButtons MakeEditButtons(QWidget& aPanel, QSize aPanelSize)
{
    // The buttons are 32 high, which leaves 20 below them: a panel 400 high has them from y 348 to
    // 380.
    const int lButtonsY = aPanelSize.height() - 52;
    tEditButtons lButtons{.Edit = Button(aPanel, "Button_Edit", 20, lButtonsY),
                          .Save = Button(aPanel, "Button_Save", 20, lButtonsY),
                          .Cancel = Button(aPanel, "Button_Cancel", 140, lButtonsY),
                          .Play = new tCtrlSkinBtnIcon(&aPanel)};
    // Replaces the blue look that Button gave it.
    SetStyleLookup(*lButtons.Save, tWidgetStyle::ButtonOrangeStyle);

    lButtons.Play->setObjectName("SkinButton_Play");
    lButtons.Play->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ToolButton));
    lButtons.Play->SetVectorSymbolID(tVectorSymbolID::vsPlayTriangle);
    // Level with the row of buttons.
    lButtons.Play->setGeometry(aPanelSize.width() - 64, lButtonsY + 16 - 22, 44, 44);
    return lButtons;
}

void StyleEditorPanel(QWidget& aPanel, QSize aPanelSize)
{
    constexpr QRgb cPanelFill = 0xFF293445;
    aPanel.setAttribute(Qt::WA_StyledBackground);
    // The selector uses the panel's object name, so the name must be set before this call and kept
    // afterwards; it also keeps the rule off the child widgets.
    aPanel.setStyleSheet(QString("#%1 { background: %2; border-radius: 8px; }")
                             .arg(aPanel.objectName(), QColor::fromRgba(cPanelFill).name()));
    aPanel.resize(aPanelSize);
}

QLabel* MakeEditorLabel(QWidget* aParent, const char* aName, const QRect& aRect, double aFontSize)
{
    auto* lLabel = new QLabel(aParent);
    lLabel->setObjectName(aName);
    lLabel->setTextFormat(Qt::PlainText);
    lLabel->setGeometry(aRect);
    SetFontSize(*lLabel, aFontSize);
    return lLabel;
}

} // namespace velkora

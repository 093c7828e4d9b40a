/*
 * Draws a list row as a picture inside the left text margin and a caption elided to the room that
 * remains beside an optional button. The mode flags all change through SetMode, which recolours
 * the text at once, so the colour depends on the flags alone and not on the order in which they
 * were set. The button's unscaled symbol offset and scale are stored when it is created, and later
 * scaling starts from them.
 */
#include "controls/lists/ModeListItem.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/painting/Shapes.h"

namespace velkora {
namespace {

constexpr QMargins cCaptionMargins(55, 1, 3, 1);
constexpr int cCaptionSize = 35;
constexpr int cRowHeight = 48;
// With a left text margin of 55 and a row height of 48, these leave a picture box of 40 by 40.
constexpr QMarginsF cImageMargins(4, 4, 11, 4);
constexpr QSize cButtonSize(32, 32);

constexpr QRgb cActiveErrorColor = 0xFFFF0000;
constexpr QRgb cErrorColor = 0x7FC0C0C0;

} // namespace

tListBoxItemModeList::tListBoxItemModeList(tListBox& aList, const QString& aText)
    : tListBoxItem(aList, aText)
{
    SetHeight(cRowHeight);
    SetTextMargins(cCaptionMargins);
    SetFontSize(cCaptionSize);
    SetFontWeight(QFont::Light);
    UpdateColors();
}

void tListBoxItemModeList::SetImage(const QImage& aImage)
{
    fImage = aImage;
    Repaint();
}

void tListBoxItemModeList::SetMode(bool& aMode, bool aValue)
{
    aMode = aValue;
    UpdateColors();
}

// An error outranks dimming, and so does the active state: a row that is both active and dimmed
// shows the accent colour.
void tListBoxItemModeList::UpdateColors()
{
    if (fActive)
        SetTextColor(fErrorMode ? cActiveErrorColor : color::cAccent);
    else if (fErrorMode)
        SetTextColor(cErrorColor);
    else
        SetTextColor(fDimmedMode ? color::cSecondText : color::cText);
}

tCtrlSkinBtnIcon* tListBoxItemModeList::CreateCustomButton(tVectorSymbolID aSymbol, const tSkinBtnHost* aSkin,
                                                           double aOffsetX, double aOffsetY, double aScale)
{
    fButton = new tCtrlSkinBtnIcon(Widget());
    fButton->SetSkinBtnHost(aSkin ? aSkin : Skin(tSkinID::SkinBtnHost_Transparent));
    fButton->setFixedSize(cButtonSize);
    fButton->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    fButton->SetVectorSymbolID(aSymbol);
    fButton->SetVectorSymbolOffset(aOffsetX, aOffsetY);
    fButton->SetVectorSymbolScale(aScale);
    AlignRight(fButton);

    // SetCustomButtonScale multiplies these base values and not the button's current ones, so
    // calls do not compound: 0.5 followed by 1 restores the original symbol.
    fDefaultVectorSymbolOffsetY = aOffsetY;
    fDefaultVectorSymbolScale = aScale;
    fCustomButtonScale = 1;
    return fButton;
}

void tListBoxItemModeList::SetCustomButtonScale(double aScale)
{
    fCustomButtonScale = aScale;
    // Without a button only the factor is kept, and CreateCustomButton later resets it to 1.
    if (!fButton)
        return;
    fButton->SetVectorSymbolOffset(fButton->VectorSymbolOffset().x(), aScale * fDefaultVectorSymbolOffsetY);
    fButton->SetVectorSymbolScale(aScale * fDefaultVectorSymbolScale);
}

void tListBoxItemModeList::Paint(QPainter& aPainter) const
{
    const QRectF lImageBox = QRectF(0, 0, TextMargins().left(), Height()).marginsRemoved(cImageMargins);
    QRectF lTarget(QPointF(), QSizeF(fImage.size()).scaled(lImageBox.size(), Qt::KeepAspectRatio));
    lTarget.moveCenter(lImageBox.center());
    DrawPicture(aPainter, lTarget, fImage);

    const int lButtonWidth = fButton ? fButton->width() : 0;
    DrawElidedText(aPainter, LocalRect().marginsRemoved(TextMargins()).adjusted(0, 0, -lButtonWidth, 0), Text(), Font(),
                   TextColor());
}

} // namespace velkora

#pragma once

#include "controls/lists/ListBoxItem.h"
#include "glyphs/symbols/VectorSymbolID.h"

#include <QImage>

namespace velkora {

class tCtrlSkinBtnIcon;
struct tSkinBtnHost;

/// A row of the home screen's mode list: a picture, the row's text as a large caption, and perhaps a button.
/// Clicks come through the list's `OnItemClick`. An ampersand in the text is shown as it is.
class tListBoxItemModeList : public tListBoxItem {
public:
    explicit tListBoxItemModeList(tListBox& aList, const QString& aText = {});

    /// Fitted into the left text margin.
    void SetImage(const QImage& aImage);

    /// The pointer is on the row.
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { SetMode(fActive, aValue); }
    bool DimmedMode() const { return fDimmedMode; }
    void SetDimmedMode(bool aValue) { SetMode(fDimmedMode, aValue); }
    bool ErrorMode() const { return fErrorMode; }
    void SetErrorMode(bool aValue) { SetMode(fErrorMode, aValue); }
    void UpdateColors();

    /// At the right. Without a skin it gets the transparent one.
    tCtrlSkinBtnIcon* CreateCustomButton(tVectorSymbolID aSymbol, const tSkinBtnHost* aSkin, double aOffsetX,
                                         double aOffsetY, double aScale);
    tCtrlSkinBtnIcon* CustomButton() const { return fButton; }
    /// Multiplies the symbol's scale and vertical offset, for a row that has shrunk.
    double CustomButtonScale() const { return fCustomButtonScale; }
    void SetCustomButtonScale(double aScale);

protected:
    void Paint(QPainter& aPainter) const override;
    void HoverChanged(bool aIsHovered) override { SetActive(aIsHovered); }
    Qt::CursorShape CursorAt(QPoint) const override { return Qt::PointingHandCursor; }

private:
    void SetMode(bool& aMode, bool aValue);

    QImage fImage;
    tCtrlSkinBtnIcon* fButton = nullptr;
    double fCustomButtonScale = 1;
    double fDefaultVectorSymbolOffsetY = 0;
    double fDefaultVectorSymbolScale = 1;
    bool fDimmedMode = false;
    bool fErrorMode = false;
    bool fActive = false;
};

} // namespace velkora

#pragma once

#include "controls/buttons/SkinBtn.h"
#include "controls/buttons/Skins.h"
#include "glyphs/symbols/VectorSymbolID.h"

namespace velkora {

/// Adds to a control the properties of the vector symbol that it shows.
template <class tControl>
class tWithVectorSymbol : public tControl {
public:
    using tControl::tControl;

    tVectorSymbolID VectorSymbolID() const { return fVectorSymbolID; }
    void SetVectorSymbolID(tVectorSymbolID aID) { this->Change(fVectorSymbolID, aID); }
    double VectorSymbolScale() const { return fVectorSymbolScale; }
    void SetVectorSymbolScale(double aScale) { this->Change(fVectorSymbolScale, aScale); }
    /// Moves the symbol's origin, in logical units.
    QPointF VectorSymbolOffset() const { return fVectorSymbolOffset; }
    void SetVectorSymbolOffset(double aX, double aY) { this->Change(fVectorSymbolOffset, {aX, aY}); }

private:
    tVectorSymbolID fVectorSymbolID = tVectorSymbolID::vsNone;
    double fVectorSymbolScale = 1;
    QPointF fVectorSymbolOffset;
};

/// Shows a vector symbol in one colour, with its origin at the control's centre.
class tCtrlVectorSymbol : public tWithVectorSymbol<tCtrlDoubleBuffer> {
public:
    using tWithVectorSymbol::tWithVectorSymbol;

    QRgb VectorSymbolColor() const { return fVectorSymbolColor; }
    void SetVectorSymbolColor(QRgb aColor) { Change(fVectorSymbolColor, aColor); }

protected:
    void InternalPaint(QPainter& aPainter) override;

private:
    QRgb fVectorSymbolColor = 0xFF000000;
};

/// A button with a vector symbol in the colour of its caption.
class tCtrlSkinBtnIcon : public tWithVectorSymbol<tCtrlSkinBtn> {
public:
    using tWithVectorSymbol::tWithVectorSymbol;

    /// With `vsaLeading` the caption is aligned left too.
    tVectorSymbolAlign VectorSymbolHorizAlign() const { return fVectorSymbolHorizAlign; }
    void SetVectorSymbolHorizAlign(tVectorSymbolAlign aAlign) { Change(fVectorSymbolHorizAlign, aAlign); }
    bool VectorSymbolVisible() const { return fVectorSymbolVisible; }
    void SetVectorSymbolVisible(bool aVisible) { Change(fVectorSymbolVisible, aVisible); }

protected:
    void InternalPaint(QPainter& aPainter) override;
    Qt::Alignment GetTextHorizAlign() const override;

private:
    double SymbolBaseX() const;

    tVectorSymbolAlign fVectorSymbolHorizAlign = tVectorSymbolAlign::vsaCenter;
    bool fVectorSymbolVisible = true;
};

/// A named button in one of the application's skins that shows a symbol. A layout keeps it at the size given.
tCtrlSkinBtnIcon* CreateSymbolButton(QWidget* aParent, const char* aName, tSkinID aSkin, tVectorSymbolID aSymbol,
                                     QSize aSize, tButtonPosInGroup aPos = tButtonPosInGroup::pigAlone);

} // namespace velkora

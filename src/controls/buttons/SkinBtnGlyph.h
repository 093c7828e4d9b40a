#pragma once

#include "controls/buttons/SkinBtn.h"

namespace velkora {

class tStaffTruetype;

/// A button that shows notation, drawn by the shared renderer in the colour of the caption.
class tCtrlSkinBtnGlyph : public tCtrlSkinBtnInternal {
protected:
    /// `aClassName` names the button in warnings. `aStaffGap` is in logical units.
    tCtrlSkinBtnGlyph(QWidget* aParent, const char* aClassName, int aStaffGap);

    /// Draws the notation over the skin. The ink and the staff gap are set, and may be changed.
    virtual void PaintGlyphs(QPainter& aPainter, tStaffTruetype& aRenderer) const = 0;
    void InternalPaint(QPainter& aPainter) final;

private:
    const char* fClassName;
    int fStaffGap;
};

class tCtrlSkinBtnTimeSignature : public tCtrlSkinBtnGlyph {
public:
    tCtrlSkinBtnTimeSignature(QWidget* aParent, int aTimeSignatureUp, int aTimeSignatureDown, double aScaleFactor = 1);

protected:
    void PaintGlyphs(QPainter& aPainter, tStaffTruetype& aRenderer) const override;

private:
    int fTimeSignatureUp;
    int fTimeSignatureDown;
};

} // namespace velkora

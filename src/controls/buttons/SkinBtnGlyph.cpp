/*
 * Paints notation over a button's skin. InternalPaint lays down the skin, sets the ink and the
 * staff gap, then hands over to the subclass through PaintGlyphs. The renderer is shared, so what
 * one button leaves in it reaches the next.
 */
#include "controls/buttons/SkinBtnGlyph.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "glyphs/notation/StaffTruetype.h"

namespace velkora {
namespace {

constexpr int cTimeSignatureStaffGap = 11;

} // namespace

tCtrlSkinBtnGlyph::tCtrlSkinBtnGlyph(QWidget* aParent, const char* aClassName, int aStaffGap)
    : tCtrlSkinBtnInternal(aParent)
    , fClassName(aClassName)
    , fStaffGap(aStaffGap)
{
}

void tCtrlSkinBtnGlyph::InternalPaint(QPainter& aPainter)
{
    const auto lIsAssigned = [this](const void* aPart, const char* aName) {
        return Check(aPart, "_WARNINTERNAL_%s.InternalPaint: %s not assigned", fClassName, aName);
    };
    Guarded(QString(fClassName) + ".InternalPaint", [&] {
        tCtrlSkinBtnInternal::InternalPaint(aPainter);
        // A missing host only brings a warning; the two checks below end the painting, because
        // their pointers are dereferenced.
        lIsAssigned(SkinBtnHost(), "SkinBtnHost");
        if (!lIsAssigned(TextSettings(), "fTextSettings") || !lIsAssigned(gStaffTrueType.get(), "gStaffTrueType"))
            return;

        const tPainterScope lScope(aPainter);
        SetInk(aPainter, TextSettings()->GetStateColor(CurrentState()));
        // Set at each paint, since buttons with other gaps use the same renderer.
        gStaffTrueType->SetLineheight(fStaffGap);
        PaintGlyphs(aPainter, *gStaffTrueType);
    });
}

tCtrlSkinBtnTimeSignature::tCtrlSkinBtnTimeSignature(QWidget* aParent, int aTimeSignatureUp, int aTimeSignatureDown,
                                                     double aScaleFactor)
    : tCtrlSkinBtnGlyph(aParent, "tCtrlSkinBtnTimeSignature", Round(aScaleFactor * cTimeSignatureStaffGap))
    , fTimeSignatureUp(aTimeSignatureUp)
    , fTimeSignatureDown(aTimeSignatureDown)
{
}

void tCtrlSkinBtnTimeSignature::PaintGlyphs(QPainter& aPainter, tStaffTruetype& aRenderer) const
{
    // The width is measured at the gap just set; 60 in a button 100 wide leaves 20 on the left.
    const int lLeft = (width() - aRenderer.TimeSignatureWidth(fTimeSignatureUp, fTimeSignatureDown)) / 2;
    aRenderer.DrawTimeSignature(aPainter, lLeft, Round(height() * 0.5), fTimeSignatureUp, fTimeSignatureDown);
}

} // namespace velkora

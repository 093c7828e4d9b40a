/*
 * Draws a button's border and fill as two rounded shapes, the inner one inset by the border's
 * thickness, both in the look of the state that the caller passes.
 */
#include "controls/buttons/SkinBtnHost.h"

namespace velkora {

QBrush tSkinFill::ToQBrush() const
{
    if (Top == Bottom)
        return QColor::fromRgba(Top);
    return VerticalGradient(Top, Bottom);
}

void tSkinBtnHost::Draw(QPainter& aPainter, const QRectF& aRect, tSkinState aState, tCorners aCorners) const
{
    const tPainterScope lScope(aPainter);
    const tSkinFill& lFill = GetStateFill(aState);
    const auto [lBorderColor, lThickness] = GetStateStroke(aState);
    // The inner curve is tighter: radius 6 and thickness 1 give 5.6.
    const double lRadiusLoss = 0.4 * lThickness;
    const QPainterPath lInner = RoundedRect(aRect.adjusted(lThickness, lThickness, -lThickness, -lThickness),
                                            XRadius - lRadiusLoss, YRadius - lRadiusLoss, aCorners);

    if (lThickness > 0 && qAlpha(lBorderColor) > 0) {
        // An opaque fill lies on the border colour, which leaves no seam. Any other would let it shine through.
        QPainterPath lBorder = RoundedRect(aRect, XRadius, YRadius, aCorners);
        // The path's default odd-even rule turns the added inner shape into a hole, leaving just a
        // ring.
        if (!lFill.IsOpaque())
            lBorder.addPath(lInner);
        aPainter.fillPath(lBorder, QColor::fromRgba(lBorderColor));
    }
    aPainter.fillPath(lInner, lFill.ToQBrush());
}

} // namespace velkora

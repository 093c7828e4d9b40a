#include "glyphs/Painting.h"
#include "instruments/staff/paint/Layers.h"

namespace velkora {

namespace {

constexpr int cSmallestUnit = 4; // Pixels.

// In hundredths of the marking's own gap.
constexpr int cDownToHeads = 600;
constexpr int cBetweenPair = 210;
constexpr int cToTriplet = 400;
constexpr int cBetweenTriplet = 140;
constexpr int cBeamTop = 350;
constexpr int cBeamBottom = 300;
constexpr QPoint cEqualsSign{150, -140};
constexpr QPoint cTripletNumber{30, -370};
constexpr int cTieOverhang = 40;

/// A quarter head with its stem, whose x the beam starts or ends at.
int DrawHead(QPainter& aPainter, const tStaffTruetype& aTTF, int aX, int aY)
{
    const QPoint lOrigin =
        QPoint(aX, aY) + aTTF.GetStemStartpointOffsetScaled(tNoteHeadStyle::nhsNormal, tStemDirection::sdUp);
    aTTF.DrawNoteWStem(aPainter, aX, aY, tNoteValue::nvQuarter, tNoteHeadStyle::nhsNormal, tStemDirection::sdUp,
                       lOrigin);
    return lOrigin.x();
}

QRectF Beam(const tStaffTruetype& aTTF, int aFirstStem, int aLastStem, int aY)
{
    return QRectF(QPointF(aFirstStem, aY - aTTF.GetScaled(cBeamTop)),
                  QPointF(aLastStem + 1, aY - aTTF.GetScaled(cBeamBottom)));
}

} // namespace

/// Two eighths, an equals sign, and a triplet of eighths whose first two are tied; all at half size.
void DrawSwingMarking(const tStaffCanvas& aCanvas)
{
    tStaffTruetype lSmall = aCanvas.TTF;
    lSmall.SetLineheight(std::max(aCanvas.Scale(50), cSmallestUnit));
    QPainter& lPainter = aCanvas.Painter;
    const tPainterScope lScope(lPainter);
    SetInk(lPainter, cInkColor, aCanvas.LineWidth());
    int lX = aCanvas.Staves()[0].GetRowRect(0).Left + 2 * aCanvas.Gap();
    // Under the title, as the rows are.
    const int lY = lSmall.GetScaled(cDownToHeads) + aCanvas.PageLabelHeight();

    const int lFirstStem = DrawHead(lPainter, lSmall, lX, lY);
    lX += lSmall.GetScaled(cBetweenPair);
    lPainter.fillRect(Beam(lSmall, lFirstStem, DrawHead(lPainter, lSmall, lX, lY), lY), lPainter.brush());
    // At the size of the other texts the sign would shrink to a dot.
    lSmall.DrawText(lPainter, lX + lSmall.GetScaled(cEqualsSign.x()), lY + lSmall.GetScaled(cEqualsSign.y()), "=",
                    cInkColor, lSmall.ReadableTextSize());

    lX += lSmall.GetScaled(cToTriplet);
    const int lTripletStem = DrawHead(lPainter, lSmall, lX, lY);
    const int lTieStart = lX - lSmall.GetScaled(cTieOverhang);
    lX += lSmall.GetScaled(cBetweenTriplet);
    DrawHead(lPainter, lSmall, lX, lY);
    lSmall.DrawTieCurve(lPainter, lTieStart, lX, lY, tStemDirection::sdDown);
    lSmall.DrawTupletNumber(lPainter, lX + lSmall.GetScaled(cTripletNumber.x()),
                            lY + lSmall.GetScaled(cTripletNumber.y()), 3);
    lX += lSmall.GetScaled(cBetweenTriplet);
    const QRectF lBeam = Beam(lSmall, lTripletStem, DrawHead(lPainter, lSmall, lX, lY), lY);
    lPainter.fillRect(lBeam, lPainter.brush());
    lPainter.drawRect(lBeam);
}

} // namespace velkora

#include "glyphs/Painting.h"
#include "instruments/staff/paint/Layers.h"

namespace velkora {

namespace {

constexpr int cSmallestUnit = 4; // Pixels.

// In hundredths of the marking's own gap, from the centre of its first head.
constexpr std::array cStraightPair = {0, 210};
constexpr std::array cTriplet = {610, 750, 890};
constexpr QPoint cEqualsSign{350, -260};
constexpr int cEqualsSignSize = 360;
constexpr QPoint cTripletNumber{780, -370};
constexpr int cTieOverhang = 40;
constexpr int cStemLength = 350;
constexpr int cBeamThickness = 50;
constexpr int cDownToHeads = 600;

void DrawBeamedEighths(QPainter& aPainter, const tStaffTruetype& aTTF, std::span<const int> aPlaces)
{
    const QPoint lToStem = aTTF.GetStemStartpointOffsetScaled(tNoteHeadStyle::nhsNormal, tStemDirection::sdUp);
    const int lTop = -aTTF.GetScaled(cStemLength);
    QRectF lBeam;
    for (const int lPlace : aPlaces) {
        const int lX = aTTF.GetScaled(lPlace);
        const QPoint lOrigin = QPoint(lX, 0) + lToStem;
        aTTF.DrawNoteWStem(aPainter, lX, 0, tNoteValue::nvQuarter, tNoteHeadStyle::nhsNormal, tStemDirection::sdNone,
                           {});
        aTTF.DrawStemTo(aPainter, lOrigin, lTop);
        lBeam |= aTTF.StemRect(lOrigin, lTop);
    }
    aPainter.fillRect(QRectF(lBeam.left(), lTop, lBeam.width(), aTTF.GetScaled(cBeamThickness)), aPainter.brush());
}

} // namespace

/// Two eighths, an equals sign, and a triplet of eighths whose first two are tied; all at half size.
void DrawSwingMarking(const tStaffCanvas& aCanvas)
{
    tStaffTruetype lSmall = aCanvas.TTF;
    lSmall.SetLineheight(std::max((aCanvas.Gap() + 1) / 2, cSmallestUnit));
    QPainter& lPainter = aCanvas.Painter;
    const tPainterScope lScope(lPainter);
    lPainter.translate(aCanvas.Staves()[0].GetRowRect(0).Left + 2 * aCanvas.Gap(), lSmall.GetScaled(cDownToHeads));
    SetInk(lPainter, cInkColor, aCanvas.LineWidth());

    DrawBeamedEighths(lPainter, lSmall, cStraightPair);
    lSmall.DrawText(lPainter, lSmall.GetScaled(cEqualsSign.x()), lSmall.GetScaled(cEqualsSign.y()), "=", cInkColor,
                    cEqualsSignSize);
    DrawBeamedEighths(lPainter, lSmall, cTriplet);
    lSmall.DrawTieCurve(lPainter, lSmall.GetScaled(cTriplet[0] - cTieOverhang),
                        lSmall.GetScaled(cTriplet[1] + cTieOverhang), 0, tStemDirection::sdDown);
    lSmall.DrawTupletNumber(lPainter, lSmall.GetScaled(cTripletNumber.x()), lSmall.GetScaled(cTripletNumber.y()),
                            CountOf(cTriplet));
}

} // namespace velkora

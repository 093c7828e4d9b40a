/*
 * Draws ties, parentheses and staff brackets, with every length derived from the staff gap in
 * pixels. Ties and parentheses are single cubic curves stroked with the painter's pen, while the
 * curly bracket and the brace are path texts that are parsed, scaled to the staves and filled with
 * the brush. The simple and straight brackets are plain lines. The curly and straight brackets are
 * skipped where they would begin left of x = 0; a brace without room is replaced by a straight
 * bracket, which needs less.
 */
#include "glyphs/notation/StaffTruetypeBase.h"

#include "foundation/core/Numbers.h"
#include "glyphs/Painting.h"
#include "glyphs/notation/PathCommand.h"

#include <QPainterPath>

#include <algorithm>
#include <array>

namespace velkora {
namespace {

/// In hundredths of a staff gap, with y counted from the middle; "height" is half the height.
/// It is one contour, since two halves would leave a seam where they meet inside a pixel.
constexpr char cCurlyBracket[] = "M 0,-height-50;c 61.74,2.88 106.51,-13 150.3,-57.95;c 3.68,-2.19 7.3,0.53 7.7,4.45;"
                                 "c -10.62,49.53 -55.86,81.56 -103.5,91.25;c -5.65,1.3 -14.35,-0.07 -13.5,8.25;"
                                 "V height+4;c -0.85,8.32 7.85,6.95 13.5,8.25;c 47.64,9.69 92.88,41.72 103.5,91.25;"
                                 "c -0.4,3.92 -4.02,6.64 -7.7,4.45;c -43.79,-44.95 -88.56,-60.83 -150.3,-57.95;Z";

// DrawBraceGrandStaff divides by this height, so it has to match the y range of cBrace. The halves
// of the brace mirror each other about y = 360: a control point at 258.48 has its twin at 461.52.
constexpr double cBraceHeight = 720;
constexpr char cBrace[] = "M 1,360;C 78.99,258.48 -60.09,100.57 39.99,2.48;c 14.4,-12.26 -18.89,45.16 -17.48,51.52;"
                          "C -0.71,156.73 96.37,268.04 8,360;"
                          "M 1,360;C 78.99,461.52 -60.09,619.43 39.99,717.52;c 14.4,12.26 -18.89,-45.16 -17.48,-51.52;"
                          "C -0.71,563.27 96.37,451.96 8,360;M 1,360;Z";

// An outline that does not parse draws nothing. The path is mapped instead of the painter, so a
// textured brush keeps its own scale.
void FillOutline(QPainter& aPainter, const QString& aOutline, const QTransform& aPlacement)
{
    tPathCommandDataList lCommands;
    if (!tPathCommand::ParseCommands(lCommands, aOutline))
        return;
    QPainterPath lPath;
    tPathCommand::AppendCommands(lPath, lCommands);

    const tPainterScope lScope(aPainter);
    aPainter.fillPath(aPlacement.map(lPath), aPainter.brush());
}

void StrokeCurve(QPainter& aPainter, QPointF aStart, QPointF aControl1, QPointF aControl2, QPointF aEnd)
{
    // The slightly raised end keeps the curve from looking mechanical.
    constexpr QPointF cEndNudge(1, -1);
    QPainterPath lPath(aStart);
    lPath.cubicTo(aControl1, aControl2, aEnd + cEndNudge);

    const tPainterScope lScope(aPainter);
    aPainter.strokePath(lPath, aPainter.pen());
}

} // namespace

void tStaffTruetypeBase::DrawTieCurve(QPainter& aPainter, int aLeft, int aRight, int aY, tStemDirection aTieDirection,
                                      bool aFromALine) const
{
    // y grows downwards, so above the heads is the negative side. With a gap of 10, an upward tie
    // starts 4 pixels in from aLeft and 8 pixels above aY.
    const int lSide = aTieDirection == tStemDirection::sdUp ? -1 : 1;
    const QPoint lStart(aLeft + GetScaled(40), aY + lSide * GetScaled(80));
    const QPoint lEnd(aRight - GetScaled(40), lStart.y());
    QPointF lBow(0, lSide * GetScaled(50));
    if (aFromALine) {
        // Otherwise the flat middle of a long tie would run along the next line. In staff gaps.
        constexpr double cRisePerLength = 0.15;
        constexpr double cHighestRise = 1;
        // The middle of the curve lies three quarters of the way to its control points.
        const double lRise = std::min(cRisePerLength * (lEnd.x() - lStart.x()), GetScaledF(cHighestRise));
        // The bow never gets flatter than that of an ordinary tie. With a gap of 10 and 40 pixels
        // between the ends, the rise is 6 and the control points move 6 / 0.75 = 8 pixels; at 20
        // pixels the result would be 4, so the usual 5 stays.
        lBow.setY(lSide * std::max(lRise / 0.75, std::abs(lBow.y())));
    }
    StrokeCurve(aPainter, lStart, lStart + lBow, lEnd + lBow, lEnd);
}

void tStaffTruetypeBase::DrawParenthesis(QPainter& aPainter, int aX, int aTop, int aBottom, bool aStart) const
{
    const int lX = aStart ? aX : aX - ParenthesisWidth() - Round(GetScaledF(0.2));
    const QPointF lFoot(lX, aBottom + GetScaledF(0.8));
    const QPointF lHead(lX, aTop - GetScaledF(0.8));
    const QPointF lBow(GetScaledF(aStart ? -0.6 : 0.6), 0);
    const QPointF lReach(0, GetScaledF(0.6));
    // Running from foot to head puts the nudged end of StrokeCurve at the top. The control points
    // reach beyond both ends, which makes the curve rounder without moving its middle up or down.
    StrokeCurve(aPainter, lFoot, lFoot + lBow + lReach, lHead + lBow - lReach, lHead);
}

void tStaffTruetypeBase::DrawBracketSimple(QPainter& aPainter, const tRect& aRect, double aThickness) const
{
    const QPointF lTop(aRect.Left + 1, aRect.Top + 1);
    const QPointF lBottom(aRect.Left + 1, aRect.Bottom - 1);
    const double lHook = GetScaledF(0.5);

    const tPainterScope lScope(aPainter);
    aPainter.setPen(FlatPen(aPainter.pen().brush(), GetScaledF(aThickness / 10)));
    aPainter.drawPolyline(QPolygonF({lTop + QPointF(lHook, -lHook), lTop, lBottom, lBottom + QPointF(lHook, lHook)}));
}

void tStaffTruetypeBase::DrawBracketStraight(QPainter& aPainter, const tRect& aRect, double aThickness,
                                             double aOffsetLeft, bool aDrawOnlyLine) const
{
    const double lStaffLeft = aRect.Left + 1;
    const double lX = lStaffLeft - GetScaledF(aOffsetLeft / 10);
    if (lX < 0)
        return;

    const tPainterScope lScope(aPainter);
    const double lTop = aRect.Top;
    const double lBottom = aRect.Bottom - 1;
    if (!aDrawOnlyLine) {
        // The serifs take the caller's pen, so they must be drawn before the pen is replaced by
        // the thick one for the bar.
        aPainter.drawLine(QLineF(lX, lTop, lStaffLeft, lTop));
        aPainter.drawLine(QLineF(lX, lBottom, lStaffLeft, lBottom));
    }
    aPainter.setPen(FlatPen(aPainter.pen().brush(), GetScaledF(aThickness / 10)));
    aPainter.drawLine(QLineF(lX, lTop + GetScaledF(0.1), lX, lBottom - GetScaledF(0.1)));
}

void tStaffTruetypeBase::DrawBracketCurly(QPainter& aPainter, const tRect& aRect) const
{
    const double lX = aRect.Left - GetScaledF(0.95);
    if (lX < 0)
        return;

    const double lUnit = GetScaledF(0.01);
    const double lHalfHeight = (aRect.Bottom - aRect.Top) / 2.0;
    // Only the bar stretches with the staves; the hooks keep their size. For a gap of 10 and
    // staves 120 pixels high, half the height is 600 units: the outline starts at -650, the upper
    // hook descends to -604, and the bar runs from there to 604, where the mirrored hook begins.
    const QString lOutline = QString(cCurlyBracket).replace("height", QString::number(lHalfHeight / lUnit, 'f', 1));
    FillOutline(aPainter, lOutline, QTransform::fromTranslate(lX, aRect.Top + lHalfHeight).scale(lUnit, lUnit));
}

void tStaffTruetypeBase::DrawBraceGrandStaff(QPainter& aPainter, const tRect& aRect) const
{
    // The brace needs a whole gap of room, the straight bracket only 0.4 of one. With a gap of 10
    // and Left = 7 the brace would start at -3, but the bar fits at 8 - 4 = 4.
    const int lX = aRect.Left - fLineheight;
    if (lX < 0) {
        DrawBracketStraight(aPainter, aRect, 2.5, 4, false);
        return;
    }
    const double lScale = (aRect.Bottom - aRect.Top) / cBraceHeight;
    // Qt applies the scale to the points first and the translation last, so the position stays in
    // pixels.
    FillOutline(aPainter, cBrace, QTransform::fromTranslate(lX, aRect.Top).scale(lScale, lScale));
}

} // namespace velkora

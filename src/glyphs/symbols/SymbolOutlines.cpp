/*
 * Builds the shapes of the icons as QPainterPath values, without colour or line width. A few
 * primitives make lines, polygons, boxes, circles and arcs, and the icon functions combine them,
 * mostly through Joined, which puts several outlines into one path to be painted together. Whether
 * a path is meant to be filled or stroked shows in its form: open lines have no area of their own,
 * and nested closed outlines cut holes. Each call returns a new path and nothing is shared between
 * calls.
 */
#include "glyphs/symbols/SymbolOutlines.h"

#include <QTransform>
#include <QtMath>

namespace velkora::outline {
namespace {

// Because y grows downwards, 0 degrees points right, 90 down and -90 up.
QPointF Polar(double aRadius, double aAngle)
{
    return aRadius * QPointF(std::cos(qDegreesToRadians(aAngle)), std::sin(qDegreesToRadians(aAngle)));
}

/// Qt counts angles counter-clockwise.
void AddArc(QPainterPath& aPath, QPointF aCenter, QPointF aRadii, double aStartAngle, double aSweep)
{
    // Both angles change sign to turn the clockwise convention of the outlines into Qt's. If the
    // current point is not where the arc starts, arcTo first draws a line to it; ArcArrow, Padlock
    // and QuestionMark rely on that.
    aPath.arcTo(QRectF(aCenter - aRadii, aCenter + aRadii), -aStartAngle, -aSweep);
}

} // namespace

QPainterPath Polyline(std::initializer_list<QPointF> aPoints)
{
    QPainterPath lPath;
    lPath.addPolygon(QPolygonF(QList<QPointF>(aPoints)));
    return lPath;
}

QPainterPath Polygon(std::initializer_list<QPointF> aPoints)
{
    QPainterPath lPath = Polyline(aPoints);
    // Filling would close the shape anyway, but a stroke needs this to draw the last side and join
    // it at the first corner.
    lPath.closeSubpath();
    return lPath;
}

QPainterPath Box(QPointF aTopLeft, QPointF aBottomRight, double aCornerRadius)
{
    QPainterPath lPath;
    lPath.addRoundedRect(QRectF(aTopLeft, aBottomRight), aCornerRadius, aCornerRadius);
    return lPath;
}

QPainterPath Circle(QPointF aCenter, double aRadius)
{
    QPainterPath lPath;
    lPath.addEllipse(aCenter, aRadius, aRadius);
    return lPath;
}

QPainterPath Dot(QPointF aCenter)
{
    // Qt drops a line without length, so give it just enough to carry the two round caps.
    constexpr QPointF cHalfLength(0, 0.05);
    return Polyline({aCenter - cHalfLength, aCenter + cHalfLength});
}

QPainterPath Joined(std::initializer_list<QPainterPath> aParts)
{
    // The parts stay separate subpaths, with no line drawn from one to the next. The new path has
    // Qt's default odd-even rule, which is what turns nested parts into holes.
    QPainterPath lPath;
    for (const QPainterPath& lPart : aParts)
        lPath.addPath(lPart);
    return lPath;
}

QPainterPath Ring()
{
    return Circle({0, 0}, 12);
}

QPainterPath Bar(double aY)
{
    return Polyline({{-5, aY}, {5, aY}});
}

QPainterPath Plus(QPointF aCenter, double aArm)
{
    return Joined({Polyline({{-aArm, 0}, {aArm, 0}}), Polyline({{0, -aArm}, {0, aArm}})}).translated(aCenter);
}

QPainterPath Diagonals(double aReach)
{
    return Joined({Polyline({{-aReach, -aReach}, {aReach, aReach}}), Polyline({{aReach, -aReach}, {-aReach, aReach}})});
}

QPainterPath Arrow(tArrowDirection aDirection, double aShaftLength, double aOffsetY)
{
    // Drawn pointing right with the base of its head at the origin: the tip is at x = 5 and the
    // shaft ends at -aShaftLength.
    const QPainterPath lRightward =
        Polygon({{0, 4.5}, {0, 1.5}, {-aShaftLength, 1.5}, {-aShaftLength, -1.5}, {0, -1.5}, {0, -4.5}, {5, 0}});
    // Indexed by tArrowDirection, so the order must follow the enumerators: Right, Left, Up, Down.
    constexpr double cAngles[] = {0, 180, -90, 90};
    // The rotation comes first and the shift last, so the offset is vertical whatever the
    // direction. By default the right arrow then covers y from -9 to 0 and the up arrow from -9.5
    // to -0.5, which makes them stand on the origin.
    return QTransform::fromTranslate(0, aOffsetY - 4.5).rotate(cAngles[static_cast<int>(aDirection)]).map(lRightward);
}

QPainterPath ArcArrow(double aStartAngle, double aEndAngle)
{
    constexpr double cHeadSweep = 30;
    // The sign of the sweep is the direction of turning: -210 to 30 gives 240, clockwise, and 30
    // to -210 gives -240. The head follows the sign and ends 30 degrees past the end angle, at 60
    // and -240 here.
    const double lSweep = aEndAngle - aStartAngle;

    // The outline starts on the inner radius, so the first arc also draws the straight end of the
    // band. It then follows the outer edge, goes round the head and returns along the inner edge
    // with the opposite sweep.
    QPainterPath lPath(Polar(4, aStartAngle));
    AddArc(lPath, {0, 0}, {6, 6}, aStartAngle, lSweep);
    lPath.lineTo(Polar(7.5, aEndAngle));
    lPath.lineTo(Polar(5, aEndAngle + std::copysign(cHeadSweep, lSweep)));
    lPath.lineTo(Polar(2.5, aEndAngle));
    AddArc(lPath, {0, 0}, {4, 4}, aEndAngle, -lSweep);
    lPath.closeSubpath();
    return lPath;
}

QPainterPath CheckMark(QPointF aFoot)
{
    return Polygon({{0, 0}, {-4, -4}, {-2, -6}, {0, -4}, {5, -9}, {5, -5}}).translated(aFoot);
}

QPainterPath Cross()
{
    // clang-format off
    return Polygon({{0, -2.5}, {-2.5, 0}, {-4.5, -2}, {-2, -4.5}, {-4.5, -7}, {-2.5, -9},
                    {0, -6.5}, {2.5, -9}, {4.5, -7}, {2, -4.5}, {4.5, -2}, {2.5, 0}});
    // clang-format on
}

QPainterPath ClapMark()
{
    return Polygon({{0, -7}, {-4, 0}, {4, 0}});
}

QPainterPath Badge()
{
    return Polygon({{-9, 10}, {-9, -14}, {-7, -16}, {11, -16}, {13, -14}, {13, 10}, {2, 4}});
}

QPainterPath Bin()
{
    // The body is left open at the top, where the lid closes it; closing it would stroke a second
    // line under the lid.
    QPainterPath lBody({-8, -20});
    lBody.lineTo(-7.2, -2.2);
    lBody.quadTo(-7.1, 0, -5, 0);
    lBody.lineTo(5, 0);
    lBody.quadTo(7.1, 0, 7.2, -2.2);
    lBody.lineTo(8, -20);

    const QPainterPath lLid = Box({-10, -21}, {10, -20}, 0.5);
    const QPainterPath lHandle = Polyline({{-4, -21}, {-3.2, -24}, {3.2, -24}, {4, -21}});
    const QPainterPath lRib = Polyline({{0, -15}, {0, -5}});
    return Joined({lBody, lLid, lHandle, lRib.translated(-4, 0), lRib, lRib.translated(4, 0)});
}

QPainterPath CheckBoxes()
{
    // The boxes are centred at y = -6 and y = 7. The check marks of vsSelectAll have their feet 4
    // below these centres, at -2 and 11, so they have to move along with the boxes.
    const QPainterPath lBox = Box({-5.5, -5.5}, {5.5, 5.5}, 2);
    return Joined({lBox.translated(0, -6), lBox.translated(0, 7)});
}

QPainterPath EraserBody()
{
    // Left open between (-1, -5) and (2, -2), because that edge belongs to EraserTip, which is
    // drawn with the same corners.
    QPainterPath lPath({-1, -5});
    lPath.lineTo(-4.7, -1.3);
    lPath.cubicTo({-5.3, -0.7}, {-5.3, -0.1}, {-4.7, 0.5});
    lPath.lineTo(-3.7, 1.5);
    lPath.lineTo(-1.5, 1.5);
    lPath.lineTo(2, -2);
    return Joined({lPath, Polyline({{-1.5, 1.5}, {4.5, 1.5}})});
}

QPainterPath EraserTip()
{
    return Polygon({{2, -2}, {5, -5}, {2, -8}, {-1, -5}});
}

QPainterPath Eye()
{
    QPainterPath lLids({-8, 0});
    lLids.cubicTo({-4, -6}, {4, -6}, {8, 0});
    lLids.cubicTo({4, 6}, {-4, 6}, {-8, 0});
    lLids.closeSubpath();
    return Joined({lLids, Circle({0, 0}, 2.4)});
}

QPainterPath Magnifier()
{
    // The handle starts on the ring itself, at about (8.49, 8.49), so no line shows inside the
    // lens.
    return Joined({Ring(), Polyline({Polar(12, 45), {15, 15}})});
}

QPainterPath Padlock()
{
    constexpr QPointF cShackleCenter(0, -24);
    QPainterPath lShackle({-15, -17});
    // Clockwise from 180 degrees passes over the top. The inner arc goes back the other way, and
    // the lines between the arcs and y = -17 form the legs, which end 2 units above the body.
    AddArc(lShackle, cShackleCenter, {15, 15}, 180, 180);
    lShackle.lineTo(15, -17);
    lShackle.lineTo(8, -17);
    AddArc(lShackle, cShackleCenter, {8, 8}, 0, -180);
    lShackle.lineTo(-8, -17);
    lShackle.closeSubpath();

    const QPainterPath lKeyhole = Box({-2.5, -5.5}, {2.5, 6.5}, 2.5);
    // The keyhole lies inside the body and therefore becomes a hole when the path is filled.
    return Joined({Box({-20, -15}, {20, 15}, 4), lShackle, lKeyhole});
}

QPainterPath Pencil()
{
    // Drawn lying down, tip to the left, and then tilted onto the diagonal.
    QPainterPath lCap({5.8, -2.3});
    lCap.lineTo(7.8, -2.3);
    lCap.quadTo(9, -2.3, 9, -1.1);
    lCap.lineTo(9, 1.1);
    lCap.quadTo(9, 2.3, 7.8, 2.3);
    lCap.lineTo(5.8, 2.3);
    lCap.closeSubpath();

    const QPainterPath lTip = Polygon({{-11.3, 0}, {-6.6, -2.3}, {-6.6, 2.3}});
    // The gaps between tip, shaft and cap, 0.9 and 1 unit wide, separate the parts in a single
    // colour. The tilt takes the tip to the lower left.
    return QTransform().rotate(-45).map(Joined({lCap, Box({-5.7, -2.3}, {4.8, 2.3}), lTip}));
}

QPainterPath Person()
{
    QPainterPath lShoulders({-7, 7.2});
    lShoulders.cubicTo({-7, 3.4}, {-3.6, 1.4}, {0, 1.4});
    lShoulders.cubicTo({3.6, 1.4}, {7, 3.4}, {7, 7.2});
    lShoulders.closeSubpath();

    QPainterPath lHead;
    lHead.addEllipse({0, -4.2}, 3.3, 3.7);
    return Joined({lShoulders, lHead});
}

QPainterPath QuestionMark()
{
    constexpr QPointF cRadii(4, 3.4);
    QPainterPath lHook({-4, -2.5});
    // The bowl ends at -180 + 236.3 = 56.3 degrees and the stem starts at -123.7, exactly
    // opposite, so both run in the same direction where they meet. The stem turns the other way
    // and ends at (0, 3.5), above the dot.
    AddArc(lHook, {0, -2.5}, cRadii, -180, 236.3);
    AddArc(lHook, {4, 3.5}, cRadii, -123.7, -56.3);
    return Joined({lHook, Dot({0, 7})});
}

QPainterPath Shuffle()
{
    // The rising arrow is whole; the falling one is its mirror image, interrupted where it passes underneath.
    QPainterPath lRising({-8, 2});
    lRising.lineTo(-5.6, 2);
    lRising.quadTo(-4.4, 2, -3.7, 1.1);
    lRising.lineTo(-1, -2.4);
    lRising.quadTo(0.2, -4, 2.4, -4);
    // connectPath continues the current outline with a line, where addPath would start a separate
    // one and break the band apart.
    lRising.connectPath(Polyline({{4.7, -4}, {4.7, -5.8}, {8.5, -3}, {4.7, -0.2}, {4.7, -2}, {2.4, -2}}));
    lRising.quadTo(1.2, -2, 0.5, -1.1);
    lRising.lineTo(-2.2, 2.4);
    lRising.quadTo(-3.4, 4, -5.6, 4);
    lRising.lineTo(-8, 4);
    lRising.closeSubpath();

    QPainterPath lTail({-8, -2});
    lTail.lineTo(-5.6, -2);
    lTail.quadTo(-4.4, -2, -3.6, -1);
    lTail.lineTo(-2.35, -2.6);
    lTail.quadTo(-3.5, -4, -5.6, -4);
    lTail.lineTo(-8, -4);
    lTail.closeSubpath();

    QPainterPath lHead({-0.85, 2.6});
    lHead.quadTo(0.3, 4, 2.4, 4);
    lHead.connectPath(Polyline({{4.7, 4}, {4.7, 5.8}, {8.5, 3}, {4.7, 0.2}, {4.7, 2}, {2.4, 2}}));
    lHead.quadTo(1.2, 2, 0.4, 1);
    lHead.closeSubpath();
    return Joined({lRising, lTail, lHead});
}

QPainterPath Speaker()
{
    return Polygon({{-4, 3}, {0, 3}, {5, 7}, {5, -7}, {0, -3}, {-4, -3}});
}

QPainterPath Star()
{
    constexpr int cCorners = 10;
    QPainterPath lPath({0, -10});
    // Corner 0 is the starting point at the top. Even corners lie on radius 10 and odd ones on
    // 5.5, 36 degrees apart: corner 1 is at -54 degrees and corner 2, the next point of the star,
    // at -18.
    for (int lCorner = 1; lCorner < cCorners; ++lCorner)
        lPath.lineTo(Polar(lCorner % 2 == 0 ? 10 : 5.5, lCorner * 360.0 / cCorners - 90));
    lPath.closeSubpath();
    return lPath;
}

QPainterPath ThumbUp()
{
    const QPainterPath lHand =
        Polygon({{0, 0}, {-1, -1}, {-1, -8}, {3, -12}, {4, -11}, {3, -8}, {8, -8}, {9, -7}, {9, -5}, {6, 0}});
    return Joined({lHand, Box({-6, -8}, {-3, 0})});
}

QPainterPath Tray()
{
    return Polyline({{-9, 4}, {-9, 9}, {9, 9}, {9, 4}});
}

} // namespace velkora::outline

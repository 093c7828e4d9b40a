#pragma once

#include <QPainterPath>

#include <initializer_list>

/// The outlines that the icons are made of, in icon units. y grows downwards and angles, in degrees, run clockwise.
/// Overlapping closed outlines fill by the odd-even rule, so an outline inside another is a hole.
namespace velkora::outline {

QPainterPath Polyline(std::initializer_list<QPointF> aPoints);
QPainterPath Polygon(std::initializer_list<QPointF> aPoints);
QPainterPath Box(QPointF aTopLeft, QPointF aBottomRight, double aCornerRadius = 0);
QPainterPath Circle(QPointF aCenter, double aRadius);
/// Stroked, a dot as wide as the stroke.
QPainterPath Dot(QPointF aCenter);
QPainterPath Joined(std::initializer_list<QPainterPath> aParts);

/// The circle that fills the 24-unit grid.
QPainterPath Ring();
/// A horizontal line as wide as the plus sign.
QPainterPath Bar(double aY);
QPainterPath Plus(QPointF aCenter, double aArm);
QPainterPath Diagonals(double aReach);

enum class tArrowDirection { Right, Left, Up, Down };
QPainterPath Arrow(tArrowDirection aDirection, double aShaftLength = 4, double aOffsetY = 0);
/// A band around the origin with an arrow head at its end angle.
QPainterPath ArcArrow(double aStartAngle, double aEndAngle);
QPainterPath CheckMark(QPointF aFoot);
QPainterPath Cross();
QPainterPath ClapMark();

QPainterPath Badge();
QPainterPath Bin();
QPainterPath CheckBoxes();
QPainterPath EraserBody();
QPainterPath EraserTip();
QPainterPath Eye();
QPainterPath Magnifier();
QPainterPath Padlock();
QPainterPath Pencil();
QPainterPath Person();
QPainterPath QuestionMark();
QPainterPath Shuffle();
QPainterPath Speaker();
QPainterPath Star();
QPainterPath ThumbUp();
QPainterPath Tray();

} // namespace velkora::outline

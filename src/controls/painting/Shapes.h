#pragma once

#include "controls/painting/Drawing.h"
#include "controls/theme/Colors.h"

#include <QPolygonF>

namespace velkora {

/// Draws a text without wrapping. A line that is too wide for the box ends in an ellipsis.
void DrawElidedText(QPainter& aPainter, const QRectF& aBox, const QString& aText, const tTextFont& aFont, QRgb aColor,
                    Qt::Alignment aAlignment = Qt::AlignLeft | Qt::AlignVCenter);

void FillPolygon(QPainter& aPainter, const QPolygonF& aPoints, QRgb aColor);
/// An open line with round ends and joints.
void DrawPolyline(QPainter& aPainter, const QPolygonF& aPoints, QRgb aColor, double aThickness);
/// A border that lies inside the rectangle. The radius is that of its outer edge.
void DrawRoundedBorder(QPainter& aPainter, const QRectF& aRect, double aRadius, QRgb aColor, double aThickness = 1);

} // namespace velkora

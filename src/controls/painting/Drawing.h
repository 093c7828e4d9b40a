#pragma once

#include "glyphs/Painting.h"
#include "glyphs/TextFont.h"

#include <QPainterPath>

namespace velkora {

/// Marks keyboard focus, hover and the active entry.
inline constexpr QRgb cAccentColor = 0xFFFFA500;

enum class tTextWrap : bool { None, Words };

/// Draws a text in a box. What does not fit overflows the box; it is never clipped.
void DrawText(QPainter& aPainter, const QRectF& aBox, const QString& aText, const tTextFont& aFont, QRgb aColor,
              Qt::Alignment aAlignment = Qt::AlignCenter, tTextWrap aWrap = tTextWrap::None);
/// The space that `DrawText` covers with the same arguments.
QRectF MeasureText(const QRectF& aBox, const QString& aText, const tTextFont& aFont,
                   Qt::Alignment aAlignment = Qt::AlignCenter, tTextWrap aWrap = tTextWrap::None);

/// Which corners of a rectangle are rounded.
struct tCorners {
    bool TopLeft = false;
    bool TopRight = false;
    bool BottomRight = false;
    bool BottomLeft = false;
};
inline constexpr tCorners cNoCorners{};
inline constexpr tCorners cAllCorners{true, true, true, true};
inline constexpr tCorners cLeftCorners{.TopLeft = true, .BottomLeft = true};
inline constexpr tCorners cRightCorners{.TopRight = true, .BottomRight = true};
inline constexpr tCorners cTopCorners{.TopLeft = true, .TopRight = true};
inline constexpr tCorners cBottomCorners{.BottomRight = true, .BottomLeft = true};

/// The outline of a rectangle with the chosen corners rounded. A radius is cut to half the side that it lies along.
QPainterPath RoundedRect(const QRectF& aRect, double aXRadius, double aYRadius, tCorners aCorners = cAllCorners);
void FillRoundedRect(QPainter& aPainter, const QRectF& aRect, double aRadius, const QBrush& aBrush,
                     tCorners aCorners = cAllCorners);
void FillRoundedRect(QPainter& aPainter, const QRectF& aRect, double aRadius, QRgb aColor,
                     tCorners aCorners = cAllCorners);
/// The dashed frame that shows the keyboard focus.
void DrawDashedRect(QPainter& aPainter, const QRectF& aRect, QRgb aColor, double aThickness);

/// Pictures are made at twice the logical resolution.
inline constexpr double cPictureScale = 0.5;
QSizeF LogicalSize(const QImage& aPicture);

/// Scales a picture into a rectangle, smoothly also when it shrinks to less than half. An empty picture draws nothing.
void DrawPicture(QPainter& aPainter, const QRectF& aTarget, const QImage& aPicture, double aOpacity = 1);
/// The same for a part of the picture, given in its pixels.
void DrawPicture(QPainter& aPainter, const QRectF& aTarget, const QImage& aPicture, const QRectF& aSource,
                 double aOpacity = 1);

} // namespace velkora

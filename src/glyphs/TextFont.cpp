/*
 * Measures and draws text of fractional size through a font of whole pixel size and a factor that
 * makes up the difference. Measuring multiplies the metrics of the whole-pixel font by that
 * factor. Drawing puts the factor on the painter and divides the positions by it beforehand, so
 * that text lands where it was measured.
 */
#include "glyphs/TextFont.h"

#include "glyphs/Painting.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace velkora {
namespace {

constexpr double cSmallestSize = 1;

int WholeSize(double aSize)
{
    // `setPixelSize` accepts no size of zero or less, hence the lower bound.
    return static_cast<int>(std::lround(std::max(aSize, cSmallestSize)));
}

/// What the whole-pixel font must be scaled by to reach the wanted size.
double Stretch(double aSize)
{
    // A size of 12.4 uses a 12 pixel font and the factor 12.4 / 12, about 1.033. A size of 0.3 is
    // raised to 1 first and gives 1.
    return std::max(aSize, cSmallestSize) / WholeSize(aSize);
}

QRectF Scaled(const QRectF& aRect, double aFactor)
{
    return {aRect.topLeft() * aFactor, aRect.size() * aFactor};
}

// Leaves the painter scaled, so callers hold a `tPainterScope` and divide their coordinates by the
// same factor.
void Select(QPainter& aPainter, const tTextFont& aFont, const QColor& aColor)
{
    aPainter.setFont(aFont.ToQFont());
    aPainter.setPen(aColor);
    aPainter.scale(Stretch(aFont.Size), Stretch(aFont.Size));
}

} // namespace

double tTextFont::TextWidth(const QString& aText) const
{
    return QFontMetricsF(ToQFont()).horizontalAdvance(aText) * Stretch(Size);
}

double tTextFont::TextHeight() const
{
    return QFontMetricsF(ToQFont()).height() * Stretch(Size);
}

QRectF tTextFont::TextRect(const QRectF& aBox, const QString& aText, int aFlags) const
{
    // Lines wrap at the width of the box, so it must be in the units of the whole-pixel font.
    const QRectF lBox = Scaled(aBox, 1 / Stretch(Size));
    return Scaled(QFontMetricsF(ToQFont()).boundingRect(lBox, aFlags | Qt::TextDontClip, aText), Stretch(Size));
}

void tTextFont::Draw(QPainter& aPainter, const QRectF& aBox, const QString& aText, const QColor& aColor,
                     int aFlags) const
{
    const tPainterScope lScope(aPainter);
    Select(aPainter, *this, aColor);
    aPainter.drawText(Scaled(aBox, 1 / Stretch(Size)), aFlags | Qt::TextDontClip, aText);
}

void tTextFont::DrawOnBaseline(QPainter& aPainter, QPointF aStart, const QString& aText, const QColor& aColor) const
{
    const tPainterScope lScope(aPainter);
    Select(aPainter, *this, aColor);
    aPainter.drawText(aStart / Stretch(Size), aText);
}

QFont tTextFont::ToQFont() const
{
    QFont lFont(Family);
    lFont.setPixelSize(WholeSize(Size));
    lFont.setWeight(Weight);
    lFont.setItalic(Italic);
    // Hinted advances would not grow in proportion to the size, and coloured fringes show on transparent pictures.
    lFont.setHintingPreference(QFont::PreferNoHinting);
    lFont.setStyleStrategy(QFont::NoSubpixelAntialias);
    return lFont;
}

} // namespace velkora

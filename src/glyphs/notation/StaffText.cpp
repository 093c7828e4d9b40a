/*
 * Sets one line of text in which flat signs from the music font stand between letters from the
 * text font. DrawText and TextWidth split the text at the same marker and add up the same
 * advances, so a measured width matches what is drawn. Sizes arrive as hundredths of a staff gap
 * and become pixels in TextFont, on which all the other measures here are based.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "glyphs/Painting.h"
#include "glyphs/notation/GlyphChoice.h"
#include "glyphs/notation/NotationStyle.h"

#include <QStringList>

#include <cmath>

namespace velkora {
namespace {

constexpr char cFlatMarker[] = "{b}";

// As shares of the font size, and alike in both styles: by its own ascent the jazz font would stand too low against
// its accidentals.
constexpr double cBaseline = 0.9;
// Leaves a quarter of the font size below the baseline: at 20 pixels the baseline is at 18 and the
// box ends at 23.
constexpr double cLineHeight = 1.15;

// A flat in a name stands on the baseline like a letter, a little taller than the capitals and clear of its
// neighbours; as shares of the font size.
constexpr double cFlatHeight = 0.8;
constexpr double cRoomBeforeFlat = 0.06;
constexpr double cRoomAfterFlat = 0.04;

int SizeOrDefault(int aScaledSize)
{
    return aScaledSize > 0 ? aScaledSize : tStaffTruetype::cDefaultTextSize;
}

} // namespace

tTextFont tStaffTruetype::TextFont(int aScaledSize, QFont::Weight aWeight) const
{
    // The default of 180 is 1.8 gaps, or 18 pixels at a gap of 10, before the style's factor.
    return {.Size = GetScaledF(SizeOrDefault(aScaledSize) * 0.01) * fStyle.TextSizeFactor,
            .Weight = aWeight,
            .Family = fStyle.TextFamily};
}

tStaffTruetype::tTextFlat tStaffTruetype::TextFlat(const tTextFont& aFont) const
{
    const tGlyph lGlyph = SelectAccidentalGlyph(cFlat);
    // The ink's height at scale 1 is the yardstick. For a font of 20 pixels the flat should be 16
    // high, so ink of 32 gives a scale of 0.5.
    const double lScale = cFlatHeight * aFont.Size / Ink(lGlyph).height();
    const QRectF lInk = Ink(lGlyph, lScale);
    return {lScale, lInk, (cRoomBeforeFlat + cRoomAfterFlat) * aFont.Size + lInk.width()};
}

int tStaffTruetype::ReadableTextSize(int aScaledSize) const
{
    const int lSize = SizeOrDefault(aScaledSize);
    const double lPerHundredth = TextFont(1).Size;
    // The first test also keeps a font size of 0 out of the division below.
    if (lPerHundredth <= 0 || lSize * lPerHundredth >= fLeastTextSize)
        return lSize;
    // Rounded up so that the result does not fall short. At 0.05 pixels per hundredth, 180 gives 9
    // pixels; a least size of 12 needs 240.
    return static_cast<int>(std::ceil(fLeastTextSize / lPerHundredth));
}

double tStaffTruetype::TextWidth(const QString& aText, int aScaledSize, QFont::Weight aWeight) const
{
    const tTextFont lFont = TextFont(aScaledSize, aWeight);
    const QStringList lRuns = aText.split(cFlatMarker);
    // There is one flat fewer than there are runs. "B{b}" splits into "B" and an empty run, and an
    // empty text is a single run without a flat.
    double lWidth = (lRuns.size() - 1) * TextFlat(lFont).Advance;
    for (const QString& lRun : lRuns)
        lWidth += lFont.TextWidth(lRun);
    return lWidth;
}

double tStaffTruetype::TextHeight(int aScaledSize) const
{
    return TextFont(aScaledSize).Size * cLineHeight;
}

void tStaffTruetype::DrawText(QPainter& aPainter, double aX, double aY, const QString& aText, QRgb aColor,
                              int aScaledSize, QFont::Weight aWeight) const
{
    const tPainterScope lScope(aPainter);
    // Needed for the flats, which take the painter's brush; the letters receive the colour as an
    // argument.
    SetInk(aPainter, aColor);
    const tTextFont lFont = TextFont(aScaledSize, aWeight);

    const double lBaseline = aY + lFont.Size * cBaseline;
    const tTextFlat lFlat = TextFlat(lFont);
    const QStringList lRuns = aText.split(cFlatMarker);
    double lX = aX;
    for (int lIndex = 0; lIndex < lRuns.size(); ++lIndex) {
        if (lIndex > 0) {
            // Taking off the ink's left and bottom puts the visible edges, not the glyph's origin,
            // after the gap and on the baseline.
            const QPointF lOrigin(lX + cRoomBeforeFlat * lFont.Size - lFlat.Ink.left(), lBaseline - lFlat.Ink.bottom());
            DrawGlyph(aPainter, SelectAccidentalGlyph(cFlat), lOrigin, lFlat.Scale);
            lX += lFlat.Advance;
        }
        lFont.DrawOnBaseline(aPainter, {lX, lBaseline}, lRuns[lIndex], QColor::fromRgba(aColor));
        lX += lFont.TextWidth(lRuns[lIndex]);
    }
}

} // namespace velkora

#include "glyphs/notation/StaffTruetype.h"

#include "glyphs/Painting.h"
#include "glyphs/notation/NotationStyle.h"

#include <QStringList>

namespace velkora {
namespace {

constexpr char cFlatMarker[] = "{b}";

// As shares of the font size, and alike in both styles: by its own ascent the jazz font would stand too low against
// its accidentals.
constexpr double cBaseline = 0.9;
constexpr double cLineHeight = 1.15;

int SizeOrDefault(int aScaledSize)
{
    return aScaledSize > 0 ? aScaledSize : tStaffTruetype::cDefaultTextSize;
}

} // namespace

tTextFont tStaffTruetype::TextFont(int aScaledSize, QFont::Weight aWeight) const
{
    return {.Size = GetScaledF(SizeOrDefault(aScaledSize) * 0.01) * fStyle.TextSizeFactor,
            .Weight = aWeight,
            .Family = fStyle.TextFamily};
}

double tStaffTruetype::TextWidth(const QString& aText, int aScaledSize, QFont::Weight aWeight) const
{
    return TextFont(aScaledSize, aWeight).TextWidth(QString(aText).replace(cFlatMarker, fStyle.TextFlatSpacer));
}

double tStaffTruetype::TextHeight(int aScaledSize) const
{
    return TextFont(aScaledSize).Size * cLineHeight;
}

void tStaffTruetype::DrawText(QPainter& aPainter, double aX, double aY, const QString& aText, QRgb aColor,
                              int aScaledSize, QFont::Weight aWeight) const
{
    const tPainterScope lScope(aPainter);
    SetInk(aPainter, aColor);
    const tTextFont lFont = TextFont(aScaledSize, aWeight);

    const QStringList lRuns = aText.split(cFlatMarker);
    QString lLine = lRuns.front();
    for (const QString& lRun : lRuns.mid(1)) {
        const QPointF lFlat = QPointF(aX + lFont.TextWidth(lLine), aY) + fStyle.TextFlatOffset * Lineheight();
        DrawAccidental(aPainter, lFlat.x(), lFlat.y(), cFlat, SizeOrDefault(aScaledSize) * fStyle.TextFlatScale);
        lLine += fStyle.TextFlatSpacer + lRun;
    }
    lFont.DrawOnBaseline(aPainter, {aX, aY + lFont.Size * cBaseline}, lLine, QColor::fromRgba(aColor));
}

} // namespace velkora

/*
 * Paints a fretboard from loaded pictures and computed fills. LoadFromAssets has to run first,
 * since the fret and inlay pictures also supply the sizes by which they are placed. For a
 * left-handed instrument the wire or nut moves to the other end of the space; the pictures
 * themselves are not flipped. Nut and strings need no picture.
 */
#include "instruments/artwork/ImagesGuitar.h"

#include "controls/painting/Drawing.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"

namespace velkora {
namespace {

/// One row of a string's cross-section: its grey, its opacity in the thinnest string, and the opacity that each grade
/// of thickness adds.
struct tStringRow {
    int Grey;
    int Opacity;
    int OpacityPerGrade;
};

/// Three rows of lit metal, then the shadow.
constexpr tStringRow cStringRows[] = {{208, 0, 6}, {255, 192, 2}, {208, 0, 6}, {0, 0, 2},
                                      {0, 32, 2},  {0, 96, 2},    {0, 32, 2},  {0, 0, 2}};
constexpr int cStringGrades = 32;
constexpr int cThickestTuning = 28;
constexpr int cThinnestTuning = 81;
// Gives each of the 32 grades about two semitones. Tunings are limited to a span of 53, so the
// grades in use run from 5 to 31.
constexpr int cSemitonesOfAllGrades = 63;
/// From the top of a string down to the middle of its row.
constexpr int cStringLift = 2;

constexpr QRgb cNutHighlight = 0xFFFFF9C9;
constexpr QRgb cNutColor = 0xFFCEB686;
constexpr QRgb cNutShadow = 0xFF4B280C;

} // namespace

void tImagesGuitar::LoadFromAssets(const QString& aPrefix)
{
    SetFrameImage(gAssetContainer->GetBitmap(aPrefix + "Frame"));
    DotInlay = gAssetContainer->GetBitmap(aPrefix + "DotInlay");
    Fret = gAssetContainer->GetBitmap(aPrefix + "Fret");
    FretBoard = gAssetContainer->GetBitmap(aPrefix + "FretBoard");
}

void tImagesGuitar::DrawFretBoard(QPainter& aPainter, const tRect& aDstRect) const
{
    DrawPicture(aPainter, aDstRect.ToQRectF(), FretBoard);
}

void tImagesGuitar::DrawFret(QPainter& aPainter, const tRect& aDstRect, bool aIsLeftHanded) const
{
    const int lLeft = aIsLeftHanded ? aDstRect.Left : aDstRect.Right - Fret.width();
    // The caps round down and the middle takes the rest. A space from 0 to 102 has its target from
    // 1 to 101, cut at 34 and 68.
    const auto lThirds = [](int aTop, int aBottom) {
        const int lCap = (aBottom - aTop) / 3;
        return std::array{aTop, aTop + lCap, aBottom - lCap, aBottom};
    };
    const auto lFrom = lThirds(0, Fret.height());
    const auto lTo = lThirds(aDstRect.Top + 1, aDstRect.Bottom - 1);
    for (std::size_t lPiece = 0; lPiece + 1 < lTo.size(); ++lPiece)
        DrawPicture(aPainter, QRectF(lLeft, lTo[lPiece], Fret.width(), lTo[lPiece + 1] - lTo[lPiece]), Fret,
                    QRectF(0, lFrom[lPiece], Fret.width(), lFrom[lPiece + 1] - lFrom[lPiece]));
}

void tImagesGuitar::DrawNut(QPainter& aPainter, const tRect& aDstRect, bool aIsLeftHanded)
{
    const QRect lNut(aIsLeftHanded ? aDstRect.Left : aDstRect.Right - cNutWidth, aDstRect.Top, cNutWidth,
                     aDstRect.Height());
    // Each fill covers part of the one before, so the order matters: of the seven columns the
    // first stays highlight, the next five get the nut's main colour, and the last stays shadow.
    aPainter.fillRect(lNut, QColor(cNutShadow));
    aPainter.fillRect(lNut.adjusted(0, 0, -1, 0), QColor(cNutHighlight));
    aPainter.fillRect(lNut.adjusted(1, 0, -1, 0), QColor(cNutColor));
}

void tImagesGuitar::DrawDotInlay(QPainter& aPainter, const tRect& aDstRect, int aDotCount, bool aIsLeftHanded) const
{
    Check(aDotCount > 0, "tImagesGuitar.DrawDotInlay: aDotCount <= 0");
    // Two dots in a height of 120 are 40 apart, centred at 40 and 80.
    const int lSpacing = aDstRect.Height() / (aDotCount + 1);
    // Half of the wire's width shifts the dots away from the wire, which centres them in the rest
    // of the space.
    const int lWire = aIsLeftHanded ? Fret.width() : -Fret.width();
    const int lLeft = aDstRect.Left + (aDstRect.Width() - DotInlay.width() + lWire) / 2;
    for (int lDot = 1; lDot <= aDotCount; ++lDot) {
        const QPointF lCorner = QPoint(lLeft, aDstRect.Top + lDot * lSpacing - DotInlay.height() / 2);
        DrawPicture(aPainter, {lCorner, DotInlay.size()}, DotInlay);
    }
}

void tImagesGuitar::DrawString(QPainter& aPainter, const tRect& aDstRect, int aTuning)
{
    const int lThinness = Clamp(aTuning, cThickestTuning, cThinnestTuning) - cThickestTuning;
    // Tuning 40 gives 31 - 12 * 32 / 63 = 25, so the first row gets an opacity of 25 * 6 = 150.
    // The highest possible, 192 + 31 * 2 = 254, just fits a colour's range.
    const int lGrade = cStringGrades - 1 - lThinness * cStringGrades / cSemitonesOfAllGrades;
    int lY = aDstRect.Top + aDstRect.Height() / 2 - cStringLift;
    for (const tStringRow& lRow : cStringRows)
        aPainter.fillRect(aDstRect.Left, lY++, aDstRect.Width(), 1,
                          QColor(lRow.Grey, lRow.Grey, lRow.Grey, lRow.Opacity + lGrade * lRow.OpacityPerGrade));
}

} // namespace velkora

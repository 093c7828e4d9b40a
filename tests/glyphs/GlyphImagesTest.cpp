/*
 * Compares glyphs painted by tGlyphImages with the same outline filled directly by QPainter. Each
 * placement is drawn both ways into pictures of equal size, which may differ by at most one step
 * in any colour channel. The placements vary the position within a pixel, the painter's transform
 * and the colour.
 */
#include "glyphs/notation/GlyphImages.h"

#include "glyphs/notation/MusicFont.h"
#include "glyphs/notation/NotationStyle.h"
#include "support/glyphs/Ink.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace velkora {
namespace {

constexpr QSize cPicture(160, 160);

/// The largest difference in any channel of any pixel.
int Difference(const QImage& aA, const QImage& aB)
{
    int lMost = 0;
    for (int lY = 0; lY < aA.height(); ++lY)
        for (int lX = 0; lX < aA.width(); ++lX) {
            const QRgb lA = aA.pixel(lX, lY);
            const QRgb lB = aB.pixel(lX, lY);
            lMost = std::max({lMost, std::abs(qRed(lA) - qRed(lB)), std::abs(qGreen(lA) - qGreen(lB)),
                              std::abs(qBlue(lA) - qBlue(lB)), std::abs(qAlpha(lA) - qAlpha(lB))});
        }
    return lMost;
}

// Origin is given in the painter's own coordinates, before World is applied.
struct tPlacement {
    const char* Name;
    QPointF Origin;
    QTransform World;
    QRgb Color;
};

TEST(GlyphImages, FillAsTheOutlineWouldWhereverAndHoweverTheyArePlaced)
{
    const QPainterPath& lClef = NotationStyle(tTTFStyle::ttClassical).MusicFont().Outline(tGlyph::GClef).Path;
    ASSERT_FALSE(lClef.isEmpty());
    constexpr double cScale = 17.5;
    // The moved painter ends up at 60.8, 100.6, so the fraction arises only from adding both
    // offsets. The scaled one makes the effective glyph size 26.25 instead of 17.5.
    const tPlacement cPlacements[] = {
        {"whole pixels", {60, 100}, {}, 0xFF000000},
        {"within a pixel", {60.25, 100.7}, {}, 0xFF000000},
        {"moved painter", {10.5, 20}, QTransform::fromTranslate(50.3, 80.6), 0xFF000000},
        {"translucent colour", {60.25, 100.7}, {}, 0x80C02020},
        {"scaled painter", {30, 50}, QTransform::fromScale(1.5, 1.5), 0xFF000000},
    };
    // Shared by both rounds; an object made anew inside the loop would have nothing to remember.
    const tGlyphImages lImages;
    // Each twice, so that the second comes from the remembered picture.
    for (int lRound = 0; lRound < 2; ++lRound)
        for (const tPlacement& lPlacement : cPlacements) {
            const auto lSetUp = [&](QPainter& aPainter) {
                aPainter.setTransform(lPlacement.World);
                aPainter.setBrush(QColor::fromRgba(lPlacement.Color));
            };
            const QImage lFilled = test::Drawn(cPicture, [&](QPainter& aPainter) {
                lSetUp(aPainter);
                aPainter.setRenderHint(QPainter::Antialiasing);
                // Moving comes before scaling, or the origin would be multiplied by cScale as
                // well.
                aPainter.translate(lPlacement.Origin);
                aPainter.scale(cScale, cScale);
                aPainter.fillPath(lClef, aPainter.brush());
            });
            const QImage lPictured = test::Drawn(cPicture, [&](QPainter& aPainter) {
                lSetUp(aPainter);
                lImages.Fill(aPainter, lClef, cScale, lPlacement.Origin);
            });
            EXPECT_LE(Difference(lFilled, lPictured), 1) << lPlacement.Name << ", round " << lRound;
            // Two blank pictures would also agree, so there must be some ink.
            EXPECT_FALSE(test::InkBounds(lPictured).IsEmpty()) << lPlacement.Name;
        }
}

} // namespace
} // namespace velkora

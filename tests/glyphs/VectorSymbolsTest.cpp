/*
 * Renders symbols into small pictures and checks their pixels: no two may look alike, outlines
 * must scale about the origin, details must lie in their places, and a tint must not outlast its
 * call. A sheet with the whole range is also saved as a picture to look at.
 */
#include "glyphs/symbols/VectorSymbols.h"

#include "foundation/core/Enums.h"
#include "glyphs/Painting.h"
#include "support/Files.h"
#include "support/glyphs/Ink.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tVectorSymbolID;

/// The symbol's origin is at (100, 100).
QImage Symbol(tVectorSymbolID aSymbol, double aScale)
{
    return tVectorSymbols::GetRenderedBitmap(200, 200, 0, 0, aScale, aSymbol);
}

TEST(VectorSymbols, EachHasAPictureOfItsOwn)
{
    EXPECT_TRUE(test::InkBounds(Symbol(vsNone, 2)).IsEmpty());

    std::vector<QImage> lPictures;
    for (const tVectorSymbolID lSymbol : EnumRange(vsNone, vsPlayCursor)) {
        // The range starts with vsNone, whose blank picture goes into the list, so a later symbol
        // that draws nothing is found as its duplicate.
        const QImage lPicture = Symbol(lSymbol, 2);
        EXPECT_EQ(std::ranges::count(lPictures, lPicture), 0) << "symbol " << Ordinal(lSymbol);
        lPictures.push_back(lPicture);
    }

    // Puts ten symbols in a row, in cells of 76 units: number 23 lands at (40 + 3 * 76, 50 + 2 *
    // 76) = (268, 202). The lock is 54 units high at scale 1 and would outgrow its cell at 2.
    const auto lDrawSheet = [](QPainter& aPainter) {
        aPainter.scale(2, 2);
        for (const tVectorSymbolID lSymbol : EnumRange(vsNone, vsPlayCursor))
            tVectorSymbols::Draw(aPainter, 40 + Ordinal(lSymbol) % 10 * 76, 50 + Ordinal(lSymbol) / 10 * 76,
                                 lSymbol == vsLock ? 1 : 2, lSymbol);
    };
    test::SavePicture(test::Drawn({1540, 960}, lDrawSheet, QColor(0x66, 0x77, 0x90)), "glyphs/symbols");
}

TEST(VectorSymbols, TheOutlineGrowsAroundTheOriginAndTheStrokeDoesNot)
{
    // The minus runs 5 units to either side of the origin, 50 pixels at scale 10, and its stroke
    // of 2 pixels adds 1 at each end. A stroke that scaled as well would make it thicker.
    const struct {
        tVectorSymbolID Symbol;
        double Scale;
        tRect Ink;
    } cCases[] = {
        {vsStopSquare, 10, {70, 70, 130, 130}},
        {vsMinus, 10, {49, 99, 151, 101}},
        {vsLock, 2, {60, 22, 140, 130}},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(test::InkBounds(Symbol(lCase.Symbol, lCase.Scale)), lCase.Ink) << Ordinal(lCase.Symbol);
}

TEST(VectorSymbols, HaveTheirHolesDotsAndTipsInTheRightPlaces)
{
    const struct {
        const char* What;
        tVectorSymbolID Symbol;
        QPoint Point;
        bool IsInked;
    } cCases[] = {
        {"keyhole", vsLock, {0, 0}, false},
        {"lock body", vsLock, {10, 0}, true},
        {"cross cut from the disc", vsClear, {0, -4}, false},
        {"dot of the question mark", vsCircleQuestionMark, {0, 7}, true},
        {"dot of the i", vsCircleInfo, {0, -6}, true},
        {"undo bends over the top", vsUndo, {0, -5}, true},
        {"undo is open below", vsUndo, {0, 5}, false},
        {"head of the up arrow", vsArrowUp, {3, -5}, true},
        {"beside the shaft of the down arrow", vsArrowDown, {3, -6}, false},
        {"beside the shaft of the left arrow", vsArrowLeft, {1, -7}, false},
    };
    // Points are given in symbol units: the dot of the question mark at (0, 7) is read at pixel
    // (100, 135).
    for (const auto& lCase : cCases)
        EXPECT_EQ(qAlpha(Symbol(lCase.Symbol, 5).pixel(QPoint(100, 100) + 5 * lCase.Point)) > 128, lCase.IsInked)
            << lCase.What;
}

TEST(VectorSymbols, ATintSparesTheFootOfAGradientAndLeavesNoTrace)
{
    const QImage lBefore = Symbol(vsClapCorrect, 10);
    const QImage lTinted = test::Drawn({200, 200}, [](QPainter& aPainter) {
        tVectorSymbols::DrawColor(aPainter, 100, 100, 10, vsClapCorrect, 0xFFFFFFFF);
        EXPECT_EQ(aPainter.brush().color(), Qt::black);
    });

    // Near the top the white tint shows, while at y 97, close to the origin, the dark foot of the
    // gradient remains.
    EXPECT_GT(qBlue(lTinted.pixel(100, 36)), 220);
    EXPECT_LT(qBlue(lTinted.pixel(100, 97)), 70);
    EXPECT_EQ(Symbol(vsClapCorrect, 10), lBefore);
}

} // namespace
} // namespace velkora

/*
 * Checks the painting helpers by drawing into off-screen images and looking at the pixels or
 * geometry that come out. Text is drawn and measured from the same arguments, so the two results
 * must agree. The picture and image-list tests first paint their own source image, so that the
 * expected pixels can be worked out by hand.
 */
#include "controls/painting/Drawing.h"

#include "controls/painting/ImageList.h"
#include "controls/painting/LabelUtils.h"
#include "support/glyphs/Ink.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(Drawing, ATextOverflowsItsBoxAndKeepsAFractionalSize)
{
    const QRectF lBox(100, 20, 30, 10);
    const tTextFont lFont{14.4};
    const tRect lInk = test::InkBounds(test::Drawn(
        {300, 60}, [&](QPainter& aPainter) { DrawText(aPainter, lBox, "Harmonic minor", lFont, 0xFF000000); }));
    const QRectF lMeasured = MeasureText(lBox, "Harmonic minor", lFont);

    EXPECT_NEAR(lInk.Left, lMeasured.left(), 2);
    EXPECT_NEAR(lInk.Right, lMeasured.right(), 2);
    // At 14.4 the width is a tenth of that at 144; a size cut to 14 would give about 0.097 and
    // miss the tolerance.
    EXPECT_NEAR(lMeasured.width() / tTextFont{144}.TextWidth("Harmonic minor"), 0.1, 0.001);
    EXPECT_NEAR(MeasureText(lBox, "Harmonic minor", lFont, Qt::AlignCenter, tTextWrap::Words).height(),
                2 * lFont.TextHeight(), 2);
}

TEST(Drawing, OnlyTheChosenCornersAreRounded)
{
    const QPainterPath lPath = RoundedRect({0, 0, 40, 20}, 100, 100, cLeftCorners);
    EXPECT_FALSE(lPath.contains(QPointF(1, 1)));
    EXPECT_FALSE(lPath.contains(QPointF(1, 19)));
    EXPECT_TRUE(lPath.contains(QPointF(39, 1)));
    EXPECT_TRUE(lPath.contains(QPointF(39, 19)));
    // The radii of 100 exceed the 40 by 20 box, yet the path must still fill it exactly.
    EXPECT_EQ(lPath.boundingRect(), QRectF(0, 0, 40, 20));
}

TEST(Drawing, AShrunkPictureKeepsItsThinLines)
{
    const QImage lLine = test::Drawn({64, 64}, [](QPainter& aPainter) { aPainter.fillRect(0, 0, 2, 64, Qt::black); });
    const QImage lShrunk = test::Drawn({8, 8}, [&](QPainter& aPainter) { DrawPicture(aPainter, {0, 0, 8, 8}, lLine); });
    // The 2-pixel line covers a quarter of an 8-pixel step, so alpha is 255 / 4, about 64; picking
    // single source pixels would give 0 or 255.
    EXPECT_NEAR(qAlpha(lShrunk.pixel(0, 4)), 64, 4);
}

TEST(ImageList, CutsACellAtItsScale)
{
    const QImage lGrid = test::Drawn({128, 64}, [](QPainter& aPainter) { aPainter.fillRect(64, 32, 5, 7, Qt::red); });
    // Row 1, column 2 of 32-pixel cells starts at (64, 32), where the red patch was painted.
    const QImage lCell = tImageList{.Image = lGrid, .Scale = 2}.GetSubImage(1, 2);
    EXPECT_EQ(lCell.size(), QSize(32, 32));
    EXPECT_EQ(test::InkBounds(lCell), (tRect{0, 0, 5, 7}));
}

TEST(LabelUtils, CountsTheLinesThatATextWrapsInto)
{
    QLabel lLabel;
    EXPECT_EQ(tLabelUtils::GetLabelTextHeight(lLabel), 0);

    lLabel.setText("listen");
    // One word fits at 1.5 times its width but two do not, so three words take three lines.
    lLabel.resize(static_cast<int>(1.5 * tLabelUtils::GetLabelTextWidth(lLabel)), 10);
    EXPECT_EQ(tLabelUtils::GetLabelNumberOfLines(lLabel), 1);

    lLabel.setText("listen listen listen");
    EXPECT_EQ(tLabelUtils::GetLabelNumberOfLines(lLabel), 3);
    EXPECT_DOUBLE_EQ(tLabelUtils::GetLabelTextHeight(lLabel, true), 3 * tLabelUtils::GetLabelTextHeight(lLabel));
}

} // namespace
} // namespace velkora

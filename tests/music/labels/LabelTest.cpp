/*
 * Checks labels for the stave, a note and the page: placing a measured text, colouring an
 * evaluated label, and storing its look in a stream. The text size is passed to DoRender by hand,
 * so the expected rectangles follow from fixed numbers and not from an installed font.
 */
#include "music/labels/Label.h"

#include "support/Files.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tLabelStyle;
using enum tHorizontalAlignment;
using enum tVerticalAlignment;

struct Label : testing::Test {
    static constexpr int cLineHeight = 10;
    static constexpr QSize cTextSize{30, 18};

    QImage fImage{320, 40, QImage::Format_ARGB32_Premultiplied};
    // Must be declared after the image it paints on, so that it is also destroyed first.
    QPainter fPainter{&fImage};
};

TEST_F(Label, AlignsItsMeasuredTextWithinItsArea)
{
    tLabelStave lLabel("Answer");
    lLabel.DoRender(cTextSize, cLineHeight, false);
    lLabel.SetStaveWidth(500);
    lLabel.SetStaveHeight(300);
    // The box adds 6 on each side of the text: 30 + 12 = 42. Centred in 500 its left edge is 250 -
    // 21 = 229, and the text starts at 235.
    const int lWidth = cTextSize.width() + 12;

    for (const auto& [lAlignment, lLeft] :
         {std::pair(haCenter, 250 - lWidth / 2), {haRight, 500 - lWidth}, {haLeft, 0}}) {
        lLabel.SetHorizontalPosition(lAlignment);
        EXPECT_EQ(lLabel.LabelRect().Left, lLeft);
        EXPECT_EQ(lLabel.LabelRect().Width(), lWidth);
        EXPECT_EQ(lLabel.TextX(), lLeft + 6);
    }
    lLabel.SetVerticalPosition(vaBottom);
    EXPECT_EQ(lLabel.LabelRect().Bottom, 300);
    EXPECT_EQ(lLabel.TextY(), lLabel.LabelRect().Top + 1);

    lLabel.MoveX(7);
    EXPECT_EQ(lLabel.LabelRect().Right, 127);
}

TEST_F(Label, AnEvaluatedNoteLabelIsFilledInItsColour)
{
    const struct {
        tLabelStyle Style;
        bool IsJazz;
        QRgb Fill, Text;
    } cCases[] = {{lsCorrect, false, 0xFF80CC76, 0xFFFFFFFF},
                  {lsWrong, false, 0xFFF07979, 0xFFFFFFFF},
                  {lsCorrect, true, 0xFFE9FFE3, 0xFF000000},
                  {lsWrong, true, 0xFFFFE3E3, 0xFF000000},
                  {lsChord, false, 0xFFFFFFFF, 0xFF000000}};
    // A new QImage holds undefined pixels; this ground also differs from every fill expected
    // below.
    fPainter.fillRect(fImage.rect(), QColor(0xFFFBF7EE));
    int lCenter = 0;
    for (const auto& lCase : cCases) {
        tLabelNote lLabel("sol");
        lLabel.SetStyle(lCase.Style);
        lLabel.SetFramed(true);
        lLabel.DoRender(cTextSize, cLineHeight, lCase.IsJazz);
        // Steps of 54 leave 12 pixels between boxes 42 wide, and the fifth centre, 270, still fits
        // in 320.
        lLabel.CenterOn(lCenter += 54);
        lLabel.SetTop(10);
        lLabel.DrawFrame(fPainter);

        EXPECT_EQ(fImage.pixel(lLabel.LabelRect().Center()), lCase.Fill);
        // The row at the label's top edge shows the frame, not the fill.
        EXPECT_EQ(fImage.pixel(lCenter, 10), lLabel.FrameColour());
        EXPECT_EQ(lLabel.TextColor(), lCase.Text);
    }
    test::SavePicture(fImage, "note-label-frames");
}

TEST_F(Label, RoundTripsAndReportsAnUnknownLook)
{
    tLabelPage lWritten("Étude");
    lWritten.SetStyle(lsChord);
    lWritten.SetHorizontalPosition(haRight);
    lWritten.SetAlignWithSimilarLabels(true);
    tMemoryStream lStream;
    // Étude takes six bytes in UTF-8, as É needs two; with the four bytes in front that makes ten.
    EXPECT_EQ(lWritten.WriteToStream(lStream), 10);
    EXPECT_EQ(lStream.data().first(4).toHex(' '), "03 23 06 00");

    tLabelNote lRead;
    bool lUnknown = false;
    // Writing leaves the stream at its end, so it has to be rewound.
    lStream.seek(0);
    ASSERT_TRUE(lRead.ReadFromStream(lStream, lUnknown));
    EXPECT_FALSE(lUnknown);
    EXPECT_EQ(lRead.Caption(), "Étude");
    EXPECT_EQ(lRead.Style(), lsChord);
    // The page's wish to align with similar labels comes back on a note label as AlignOnStave.
    EXPECT_TRUE(lRead.AlignOnStave());
    EXPECT_FALSE(lRead.BelowNote());

    tMemoryStream lLater(QByteArray::fromHex("01 b5 00 00"));
    ASSERT_TRUE(lRead.ReadFromStream(lLater, lUnknown));
    // An unknown look does not fail the read: the flag is raised and the style falls back to
    // lsNone.
    EXPECT_TRUE(lUnknown);
    EXPECT_EQ(lRead.Style(), lsNone);
    EXPECT_EQ(lRead.HorizontalPosition(), haRight);
    EXPECT_FALSE(lRead.BelowNote());
}

} // namespace
} // namespace velkora

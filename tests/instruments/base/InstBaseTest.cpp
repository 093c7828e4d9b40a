/*
 * Checks how instruments share the painting of a control between background, frame, interior and
 * offscreen bitmap, and when a layer below may be skipped because the one above hides it. Small
 * instruments with known colours stand in for real ones, so that single pixels tell which layer
 * was painted. The other tests work out by numbers how frames stretch, how points on a control map
 * to its bitmap, and how pictures and rectangles are placed.
 */
#include "controls/base/ScreenScale.h"
#include "instruments/base/CtrlImage.h"
#include "instruments/base/InstOffscreenBase.h"
#include "instruments/base/Rectangles.h"
#include "instruments/managers/MngrBase.h"
#include "support/Printers.h"
#include "support/controls/ControlsTest.h"
#include "support/score/TestScore.h"

#include <QPainter>

namespace velkora::test {

namespace {

using InstBase = tControlsTest;

/// White, with a client area from (10, 8) to (90, 52).
QImage FramePicture()
{
    QImage lPicture(100, 60, QImage::Format_RGB32);
    lPicture.fill(Qt::white);
    QPainter lPainter(&lPicture);
    // Inside the client area, cyan marks the columns from 40 to 60 and the rows from 20 to 40, the
    // middle that stretches. Magenta marks the corners that keep their size.
    lPainter.fillRect(10, 8, 80, 44, Qt::magenta);
    lPainter.fillRect(40, 8, 20, 44, Qt::cyan);
    lPainter.fillRect(10, 20, 80, 20, Qt::cyan);
    return lPicture;
}

// Shows a tall bitmap from row 150 on, with a red square at (40, 170) that a test can look for.
struct tScrollingInstrument : tInstOffscreenBase {
    tScrollingInstrument()
        : tInstOffscreenBase(tInstrumentType::instStaff, nullptr, Qt::Vertical)
    {
        SetBitmapSize({1, 1000});
        fViewport.moveTop(150);
    }

    void PaintOffscreen(const tRect&) override
    {
        fOffscreenBitmap.fill(Qt::black);
        QPainter(&fOffscreenBitmap).fillRect(40, 170, 8, 8, Qt::red);
    }
};

/// Fills its bitmap with one colour, and says so when that colour hides what lies below it.
struct tPlainInstrument : tInstOffscreenBase {
    tPlainInstrument()
        : tInstOffscreenBase(tInstrumentType::instStaff, nullptr)
    {
    }

    void PaintOffscreen(const tRect&) override
    {
        fOffscreenBitmap.fill(Paint);
        fBitmapIsOpaque = Paint.alpha() == 255;
    }

    QColor Paint = Qt::red;
};

constexpr QRgb cOpaqueColor = 0xFF204060;

TEST_F(InstBase, AControlLetsWhatLiesBehindItGoUnpaintedOnlyWhenItCoversEveryPixel)
{
    const tImagesBackground lOpaque{.Color = cOpaqueColor};
    const tImagesBackground lTranslucent{.Color = 0x80204060};
    tImagesFrame lFrame;
    lFrame.SetFrameImage(FramePicture());
    struct tCase {
        const char* Name;
        const tImagesBackground* Background;
        tImagesFrame* Frames;
        const tImagesBackground* Interior;
        bool IsOpaque;
    };
    const tCase cCases[] = {
        {"no background", nullptr, nullptr, nullptr, true},
        {"translucent background", &lTranslucent, nullptr, nullptr, false},
        {"opaque background", &lOpaque, nullptr, nullptr, true},
        {"frame without an interior", &lOpaque, &lFrame, nullptr, false},
        {"frame with an interior", &lOpaque, &lFrame, &lOpaque, true},
        {"frame on a translucent background", &lTranslucent, &lFrame, &lOpaque, false},
    };
    for (const tCase& lCase : cCases) {
        tCtrlFramed lControl;
        // Starts from a background that is not opaque, so the case without one has to bring the
        // attribute back.
        lControl.SetBackground(&lTranslucent);
        lControl.SetBackground(lCase.Background);
        lControl.SetFrames(lCase.Frames);
        lControl.SetBackgroundInterior(lCase.Interior);
        // With this attribute Qt does not paint what lies behind the widget, so a wrong true would
        // leave pixels that nobody has filled.
        EXPECT_EQ(lControl.testAttribute(Qt::WA_OpaquePaintEvent), lCase.IsOpaque) << lCase.Name;
    }
}

TEST_F(InstBase, AnOffscreenInstrumentShowsItsBackgroundWhereverItsBitmapLetsItThrough)
{
    const tImagesBackground lBackground{.Color = cOpaqueColor};
    tTestScore lScore;
    tMngrStandalone lManager;
    lManager.SetVoiceList(&lScore);
    tPlainInstrument lInstrument;
    lInstrument.SetInstrumentManager(&lManager);
    lInstrument.SetBackground(&lBackground);
    lInstrument.SetBounds(0, 0, 50, 30);

    for (int lRound = 0; lRound < 2; ++lRound)
        EXPECT_EQ(Painted(lInstrument).pixel(10, 10), QColor(Qt::red).rgba()) << "round " << lRound;
    // Once the bitmap has been seen to hide the background, the background is left out.
    lInstrument.Paint = Qt::transparent;
    // fBitmapIsOpaque is still true from the red rounds when this paint begins, so the background
    // has to come back at once and not one paint later.
    EXPECT_EQ(Painted(lInstrument).pixel(10, 10), cOpaqueColor);
    EXPECT_EQ(Painted(lInstrument).pixel(10, 10), cOpaqueColor);
}

TEST_F(InstBase, AFrameStretchesOnlyItsMiddlePieces)
{
    tImagesFrame lFrame;
    lFrame.SetFrameImage(FramePicture());
    const tFrameRects lRects = lFrame.FindClientRect({0, 0, 300, 100});
    // The borders keep their 10 and 8 pixels. Along the top the outer pieces stay 40 wide while
    // the middle grows from 20 to 220; on the right the middle grows from 20 to 60.
    EXPECT_EQ(lRects.frClient, (tRect{10, 8, 290, 92}));
    EXPECT_EQ(lRects.frTop, (tFrameBorder{{0, 0, 40, 8}, {40, 0, 260, 8}, {260, 0, 300, 8}}));
    EXPECT_EQ(lRects.frRight, (tFrameBorder{{290, 8, 300, 20}, {290, 20, 300, 80}, {290, 80, 300, 92}}));

    // Two pixels of the picture now make one unit, so the side borders are 5 wide and together
    // give the least width of 10.
    lFrame.SetIsRetina(true);
    EXPECT_EQ(lFrame.FindClientRect({0, 0, 150, 50}).frClient, (tRect{5, 4, 145, 46}));
    EXPECT_EQ(lFrame.WidthMin(), 10);

    // The first five rows are plain white, with no client area to find, so the whole rectangle
    // becomes the client.
    lFrame.SetFrameImage(FramePicture().copy(0, 0, 100, 5));
    EXPECT_EQ(lFrame.FindClientRect({0, 0, 150, 50}).frClient, (tRect{0, 0, 150, 50}));
}

TEST_F(InstBase, AnOffscreenInstrumentShowsItsBitmapWhereItFindsThePointer)
{
    gScreenScale.SetScaleFactor(2);
    tImagesFrame lFrame;
    lFrame.SetFrameImage(FramePicture());
    tTestScore lScore;
    tMngrStandalone lManager;
    lManager.SetVoiceList(&lScore);
    tScrollingInstrument lInstrument;
    lInstrument.SetInstrumentManager(&lManager);
    lInstrument.SetFrames(&lFrame);
    lInstrument.SetBounds(0, 0, 320, 116);

    const QImage lPicture = Painted(lInstrument);
    EXPECT_EQ(lInstrument.OffscreenBitmap().size(), QSize(600, 1000));
    // Inside the frame 300 by 100 units remain, doubled by the scale. The point (32, 20) maps to
    // ((32 - 10) * 2, (20 - 8) * 2 + 150) = (44, 174), the middle of the red square.
    EXPECT_EQ(lInstrument.Viewport(), QRectF(0, 150, 600, 200));
    EXPECT_EQ(QPoint(lInstrument.XToBitmap(32), lInstrument.YToBitmap(20)), QPoint(44, 174));
    EXPECT_EQ(lPicture.pixelColor(32, 20), Qt::red);
    // Row 7 is the last one of the upper border, so the bitmap must not reach it.
    EXPECT_EQ(lPicture.pixelColor(160, 7), Qt::white);
    // The scale factor is global and would otherwise carry over into later tests.
    gScreenScale.SetScaleFactor(1);
}

TEST_F(InstBase, APictureShrinksToFitOrIsHalved)
{
    tCtrlImage lControl;
    lControl.SetImage(QImage(100, 100, QImage::Format_RGB32));
    lControl.resize(100, 200);
    // The picture counts with half its pixels, 50 by 50, and is centred: (100 - 50) / 2 = 25 and
    // (200 - 50) / 2 = 75.
    EXPECT_EQ(lControl.ImageRect(), QRectF(25, 75, 50, 50));
    lControl.resize(100, 40);
    EXPECT_EQ(lControl.ImageRect().height(), 40);
    lControl.SetFluidResize(false);
    // Fluid sizing used the full height of 40; without it the 50 units are halved to 25.
    EXPECT_EQ(lControl.ImageRect().height(), 25);
}

TEST(Rectangles, CentringTruncatesTowardsZeroAndLeavesAnEmptyOneAlone)
{
    // (15 - 10) / 2 gives 2, and (5 - 10) / 2 gives -2, where rounding down would give -3.
    EXPECT_EQ(CenterRect({0, 0, 15, 5}, {0, 0, 10, 10}), (tRect{2, -2, 12, 8}));
    EXPECT_EQ(AlignRectBottom({0, 0, 15, 50}, {1, 0, 10, 10}), (tRect{1, 40, 10, 50}));
    EXPECT_EQ(AlignRectBottom({0, 0, 15, 50}, {1, 0, 1, 10}), (tRect{1, 0, 1, 10}));
}

TEST(Rectangles, APictureIsOpaqueByItsPixelsNotByItsFormat)
{
    QImage lPicture(4, 3, QImage::Format_ARGB32);
    lPicture.fill(Qt::red);
    EXPECT_TRUE(IsOpaqueImage(lPicture));
    // Just short of opaque and the last pixel of all, so the search has to run to the end.
    lPicture.setPixel(3, 2, 0xFEFF0000);
    EXPECT_FALSE(IsOpaqueImage(lPicture));
    EXPECT_TRUE(IsOpaqueImage(lPicture.convertToFormat(QImage::Format_RGB32)));
    EXPECT_FALSE(IsOpaqueImage(QImage()));
}

} // namespace

} // namespace velkora::test

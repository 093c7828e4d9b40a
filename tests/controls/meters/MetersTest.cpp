/*
 * Feeds levels, claps and states to three small displays and reads back either a number or the
 * colour of chosen pixels. The microphone has most of the rules: its glow follows the level, or in
 * clap mode a flash that fades with the advanced clock. The LED meter and the info icon are
 * checked only through what they paint and whether they are hidden.
 */
#include "controls/meters/InfoIcon.h"
#include "controls/meters/LedMeter.h"
#include "controls/meters/Microphone.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"

namespace velkora {
namespace {

TEST(Microphone, GlowsWithTheLevelAndWarnsOfAClapThatItDoesNotExpect)
{
    tCtrlMicrophone lMicrophone;
    // The level is (decibels + 50) / 51, held between 0 and 1: -24 gives 26 / 51, and -90 gives 0
    // just like -50.
    for (const auto& [lDecibels, lLevel] : {std::pair(1, 1.0), {-24, 26.0 / 51}, {-50, 0.0}, {-90, 0.0}}) {
        lMicrophone.DoPeakValueChanged(lDecibels);
        EXPECT_DOUBLE_EQ(lMicrophone.PeakValue(), lLevel) << lDecibels << " dB";
    }
    lMicrophone.DoClapDetected();
    EXPECT_EQ(lMicrophone.PeakValue(), 0);
    test::ExpectReport("Not in ClapInput mode");
}

TEST(Microphone, AClapFlashesAndIsGoneAfterHalfASecond)
{
    tCtrlMicrophone lMicrophone;
    lMicrophone.SetClapInputMode(true);
    lMicrophone.DoClapDetected();
    // In clap mode the level is ignored, so silence right after a clap doesn't cut off the flash.
    lMicrophone.DoPeakValueChanged(-50);
    EXPECT_EQ(lMicrophone.PeakValue(), 1);

    test::Advance(450);
    // The flash fades evenly over 500 milliseconds, which leaves 1 - 450 / 500 = 0.1.
    EXPECT_DOUBLE_EQ(lMicrophone.PeakValue(), 0.1);
    test::Advance(50);
    EXPECT_EQ(lMicrophone.PeakValue(), 0);
    test::Advance(500);
    EXPECT_EQ(lMicrophone.PeakValue(), 0);
}

TEST(Microphone, TakesTheHeightOfItsPicturesAndLetsTheGlowShowThrough)
{
    tCtrlMicrophone lMicrophone;
    lMicrophone.resize(400, 10);
    lMicrophone.SetPictures(tCtrlMicrophone::tPictures::FromAssets());
    // The pictures decide the height, so the 10 asked for above has no effect.
    EXPECT_EQ(lMicrophone.height(), 245);
    test::SavePicture(lMicrophone, "controls/microphone-silent", 2);

    // A point where the glow shows through the picture, dark in silence and bright green at full
    // level.
    constexpr QPoint cGrille(185, 65);
    EXPECT_LT(qGreen(test::Painted(lMicrophone).pixel(cGrille)), 64);
    lMicrophone.DoPeakValueChanged(0);
    EXPECT_GT(qGreen(test::Painted(lMicrophone).pixel(cGrille)), 160);
    test::SavePicture(lMicrophone, "controls/microphone-loud", 2);

    // The foot and the ring around it end a little above the bottom edge, where the window may end.
    const QImage lLoud = test::Painted(lMicrophone);
    // In each of the last three rows every pixel must equal the one at the left edge, which means
    // nothing is drawn there but the background.
    for (int lY = lMicrophone.height() - 3; lY < lMicrophone.height(); ++lY)
        for (int lX = 0; lX < lMicrophone.width(); ++lX)
            ASSERT_EQ(lLoud.pixel(lX, lY), lLoud.pixel(0, lY)) << lX << ", " << lY;

    lMicrophone.SetIsSmallSize(true);
    lMicrophone.SetSafeBottomMargin(40);
    lMicrophone.SetMicrophoneLocked(true);
    // Takes the glow away again before the picture of the locked state.
    lMicrophone.DoPeakValueChanged(-50);
    EXPECT_EQ(lMicrophone.height(), 145);
    test::SavePicture(lMicrophone, "controls/microphone-locked", 2);
}

TEST(LedMeter, LightsFromTheBottom)
{
    tCtrlLedMeter lMeter;
    // There are 40 segments, 8 pixels apart and counted from the bottom, so segment 0 is read at y
    // 316 and segment 39 at y 4.
    const auto lSegment = [&](int aSegment) { return test::Painted(lMeter).pixel(10, (39 - aSegment) * 8 + 4); };
    // Even the value 1 lights the lowest segment, and only that one; 99 already reaches the top.
    lMeter.SetValue(1);
    EXPECT_EQ(lSegment(0), 0xFF2870C8);
    EXPECT_EQ(lSegment(1), 0xFFA9A9A9);
    lMeter.SetValue(99);
    EXPECT_EQ(lSegment(39), 0xFFFF2B00);
    test::SavePicture(lMeter, "controls/led-meter", 2);
}

TEST(InfoIcon, ShowsThePictureOfItsStateAndHidesForNothing)
{
    QWidget lParent;
    tCtrlInfoIcon lIcon(&lParent);
    QImage lRed(8, 8, QImage::Format_RGB32);
    lRed.fill(Qt::red);
    lIcon.SetImage(tInfoIconState::iiWrong, lRed);

    lIcon.SetIconState(tInfoIconState::iiNothing);
    // The parent is never shown, so `isVisible` would be false in both states. `isHidden` tells
    // whether the icon itself was hidden.
    EXPECT_TRUE(lIcon.isHidden());
    lIcon.SetIconState(tInfoIconState::iiWrong);
    EXPECT_FALSE(lIcon.isHidden());
    EXPECT_EQ(test::Painted(lIcon).pixel(3, 3), 0xFFFF0000);
}

} // namespace
} // namespace velkora

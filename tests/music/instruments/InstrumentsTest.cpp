/*
 * Checks the tone range that a row of solfège buttons covers and how a sound counts as percussive
 * by its bank.
 */
#include "foundation/core/Exception.h"
#include "music/instruments/InstrumentSound.h"
#include "music/instruments/SolfegeSettings.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tSolfegeOption;

TEST(SolfegeSettings, CoverOneOrTwoOctavesOfButtons)
{
    // Offset -1 starts an octave below 60, at 48, and two octaves plus the top tone end at 48 + 24
    // = 72.
    tSolfegeSettings lSettings{.OctaveOffsetFromStepI = -1, .Options = {soTwoOctaves, soAddTopTone}};
    EXPECT_EQ(lSettings.GetFirstButtonTone(), 48);
    EXPECT_EQ(lSettings.GetHighestButtonTone(), 72);
    EXPECT_EQ(DebugOutput(lSettings.Options), "[TwoOctaves,AddTopTone,]");
    lSettings.Clear();
    EXPECT_EQ(lSettings.GetHighestButtonTone(), 71);
}

TEST(InstrumentSound, IsPercussiveByItsBankAlone)
{
    EXPECT_TRUE((tInstrumentSoundV6{.Channel = 2, .Bank = 128}).IsPercussive());
    EXPECT_FALSE(tInstrumentSoundV6{}.IsPercussive());
    test::ExpectReport("tInstrumentSoundV6.IsPercussive");
    // Channel 9 with the default bank fails an assertion, unlike the default sound, which simply
    // answers false.
    EXPECT_THROW(tInstrumentSoundV6{.Channel = 9}.IsPercussive(), tAssertionFailed);
}

} // namespace
} // namespace velkora

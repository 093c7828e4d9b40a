/*
 * Plays synthetic tones, noise and silence to the pitch detector through the whole recording path
 * and looks at the last item that comes out. The fixture's handler keeps that item in fLast, and
 * Hear feeds the samples, lets the queue run and takes it out again. The detector carries state
 * from one Hear to the next, such as the trigger, so tests that need a fresh beginning call Start
 * with true and others rely on the order of their steps.
 */
#include "sound/input/AudioInput.h"

#include "foundation/settings/AudioSettings.h"
#include "support/Time.h"
#include "support/pitch/Signals.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using enum tAudioProcessingType;

class PitchDetect : public testing::Test, protected tSoundRig {
protected:
    PitchDetect()
    {
        gAudioInput->SetOnPitchData([this](const tArrayOfPitchData& aItems) { fLast = aItems.back(); });
    }

    /// The last item that the samples give.
    tPitchData Hear(const tSamples& aSamples)
    {
        Audio.Feed(aSamples);
        Settle();
        // Taking the item out empties fLast, so a later call cannot return an old result; if no
        // item came, value() throws and the test fails.
        return std::exchange(fLast, {}).value();
    }

    tPitchData Hear(const tTone& aTone) { return Hear(aTone.Samples(4 * cAudioBlockSize)); }

    tAudioPitchDetect& fDetector = gAudioInput->PitchDetect;
    std::optional<tPitchData> fLast;
};

TEST_F(PitchDetect, VoicesFromBassToSopranoAreHeardWithinFiveCentsInBothModesAtBothRates)
{
    constexpr int cSharpCents = 20;
    for (const double lRate : {48000, 44100})
        for (const auto lMode : {aptPitchRealTime, aptPitchSlow})
            for (const int lTone : {36, 43, 52, 60, 69, 77, 84}) {
                // The rate is set before the restart and has to match the rate of the tone.
                // Samples of 48000 read as 44100 would sound about 147 cents too low, which is far
                // outside the tolerance.
                SetAudioSetting(tAudioDefSetting::adsSamplerate48000, lRate == 48000);
                gAudioInput->Start(lMode, true);
                // Tone 69 is 440 Hz and twelve tones double it, so with 20 cents added tone 69 is
                // played at about 445.1 Hz.
                const double lHertz = 440 * std::exp2((lTone - 69 + cSharpCents / 100.0) / 12);
                const tPitchData lItem = Hear(tTone{lHertz, Vowel(lHertz), 0.05, 0, lRate});
                EXPECT_TRUE(lItem.TriggerIsOpen);
                EXPECT_EQ(lItem.Tone, lTone);
                EXPECT_NEAR(lItem.Precision, cSharpCents, 5) << "tone " << lTone << " at " << lRate;
            }
}

TEST_F(PitchDetect, SilenceAndNoiseHaveNoTone)
{
    for (const auto lMode : {aptPitchRealTime, aptPitchSlow})
        for (const tSamples& lSamples : {tSamples(4 * cAudioBlockSize), Noise(4 * cAudioBlockSize, 0.2)}) {
            gAudioInput->Start(lMode, true);
            const tPitchData lItem = Hear(lSamples);
            EXPECT_EQ(lItem.Tone, tPitchData::cNoTone);
            EXPECT_FALSE(lItem.TriggerIsOpen);
        }
}

TEST_F(PitchDetect, ASoftToneKeepsTheTriggerOpenButDoesNotOpenIt)
{
    gAudioInput->Start(aptPitchRealTime);
    // The order matters, as each step starts from the trigger the last one left. It opens
    // somewhere between 0.015 and 0.02 and closes between 0.002 and 0.0015; in between it stays as
    // it was, which is why 0.01 does not reopen it after ResetTrigger.
    const std::pair<double, bool> cSteps[] = {
        {0.015, false}, {0.02, true}, {0.002, true}, {0.0015, false}, {0.02, true}};
    for (const auto& [lAmplitude, lOpen] : cSteps)
        EXPECT_EQ(Hear(tTone{.Hertz = 430.66, .Amplitude = lAmplitude}).TriggerIsOpen, lOpen) << lAmplitude;

    Hear(tTone{.Hertz = 430.66, .Amplitude = 0.01});
    fDetector.ResetTrigger();
    EXPECT_FALSE(Hear(tTone{.Hertz = 430.66, .Amplitude = 0.01}).TriggerIsOpen);
}

TEST_F(PitchDetect, SlowModeWantsTwoReadingsWithinASemitone)
{
    // Each number is the frequency of one block, and 0 counts as no reading. 220, 221 and 222 lie
    // within a semitone and give 221. 220 and 240 are about 150 cents apart, so nothing is
    // reported although each was heard twice.
    const std::pair<std::array<double, 4>, double> cCases[] = {
        {{220, 221, 0, 222}, 221}, {{220, 220, 240, 240}, 0}, {{0, 220, 0, 0}, 0}};
    gAudioInput->Start(aptPitchSlow);
    for (const auto& [lReadings, lExpected] : cCases) {
        tSamples lSamples(4 * cAudioBlockSize);
        for (int lBlock = 0; lBlock < 4; ++lBlock)
            MixInto(lSamples, tTone{lReadings[lBlock]}.Samples(cAudioBlockSize), lBlock * cAudioBlockSize);
        const tPitchData lItem = Hear(lSamples);
        EXPECT_NEAR(lItem.Frequency, lExpected, 0.3);
        EXPECT_EQ(lItem.Tone, lExpected > 0 ? 57 : tPitchData::cNoTone);
    }
}

TEST_F(PitchDetect, LowRangeHearsTheLowestBassStringAndReadsNoMoreThanABlock)
{
    gAudioInput->Start(aptPitchRealTime);
    fDetector.SetLowRangeDetection(true);
    // At 44100 samples a second one period of 30.87 Hz takes about 1429 samples, so few periods
    // fit into a block. The low range is switched on during a recording and has to outlast the
    // restart below.
    const tTone cLowB{30.87, {1, 0.7, 0.4}};
    const tPitchData lItem = Hear(cLowB);
    EXPECT_EQ(lItem.Tone, 23);
    EXPECT_EQ(lItem.Audio.size(), std::size_t(cAudioBlockSize));

    gAudioInput->Start(aptPitchSlow, true);
    EXPECT_EQ(Hear(cLowB).Tone, 23);
}

} // namespace
} // namespace velkora::test

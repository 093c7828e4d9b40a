/*
 * Lets the clap detector listen to a synthetic room and checks which claps it reports and when.
 * Room mixes short bursts of noise into a quiet background, and Hear feeds the result block by
 * block while it moves the clock along with the samples. The reports are delivered by Settle after
 * the last block, so their times have to come from the arrival of the blocks and not from the
 * moment they are handled.
 */
#include "sound/input/AudioInput.h"

#include "foundation/time/Clock.h"
#include "support/Time.h"
#include "support/pitch/Signals.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using testing::ElementsAre;

constexpr double cSamplesPerMillisecond = 44.1;

struct tPlayedClap {
    int Time;
    double Loudness = 0.4;
};

/// A second and a half of a quiet room with claps in it: bursts of noise that die away.
tSamples Room(std::initializer_list<tPlayedClap> aClaps)
{
    constexpr double cDecaySamples = 300;
    tSamples lRoom = Noise(32 * cAudioBlockSize, 0.001);
    for (const tPlayedClap& lClap : aClaps) {
        tSamples lBurst = Noise(cAudioBlockSize, lClap.Loudness);
        // The burst starts at full loudness and falls to about 37 % after 300 samples, which is
        // just under 7 ms.
        for (int lIndex = 0; lIndex < cAudioBlockSize; ++lIndex)
            lBurst[lIndex] *= float(std::exp(-lIndex / cDecaySamples));
        MixInto(lRoom, lBurst, int(lClap.Time * cSamplesPerMillisecond));
    }
    return lRoom;
}

class RhythmDetect : public testing::Test, protected tSoundRig {
protected:
    /// The reported times, counted from the start of the recording, which comes in at its own pace.
    std::vector<int> Hear(const tSamples& aSamples)
    {
        const int lStart = OSGetTickCount();
        std::vector<int> lTimes;
        fDetector.OnClapDetected1 = [&](int aTime) { lTimes.push_back(aTime - lStart); };
        gAudioInput->Start(tAudioProcessingType::aptClaps, true);
        for (std::size_t lEnd = cAudioBlockSize; lEnd <= aSamples.size(); lEnd += cAudioBlockSize) {
            // The clock is set from the total of samples so far. Adding a rounded length for each
            // block would lose a fraction of a millisecond every time and shift the later claps.
            // Samples that do not fill a last block are not fed.
            Advance(lStart + int(double(lEnd) / cSamplesPerMillisecond) - OSGetTickCount());
            Audio.Feed(std::span(aSamples).first(lEnd).last(cAudioBlockSize));
        }
        Settle();
        return lTimes;
    }

    tAudioRhythmDetect& fDetector = gAudioInput->RhythmDetect;
};

TEST_F(RhythmDetect, EachClapIsReportedOnceAndSpacedAsItWasPlayed)
{
    const std::vector<int> lTimes = Hear(Room({{200}, {325}, {450}, {470}, {1000}, {1333}}));
    const int cPlayed[] = {200, 325, 450, 1000, 1333};
    ASSERT_EQ(lTimes.size(), std::size(cPlayed)) << "the clap 20 ms after another is part of it";
    // The times include the delay of the detection, so only the distances from the first clap are
    // compared.
    for (std::size_t lIndex = 1; lIndex < lTimes.size(); ++lIndex)
        EXPECT_NEAR(lTimes[lIndex] - lTimes[0], cPlayed[lIndex] - cPlayed[0], 7);
}

TEST_F(RhythmDetect, TheTimeAllowsForTheDelayOfTheInput)
{
    std::vector<int> lTimes;
    fDetector.OnClapDetected2 = [&](int aTime) { lTimes.push_back(aTime); };
    tAudioBlock lBlock{};
    std::ranges::copy(Noise(256, 0.4), lBlock.end() - 256);
    // The result lies 27 ms before the time passed in. The noise at the end of the block takes up
    // less than 6 of them (256 / 44.1); the rest is the allowance for the input.
    fDetector.Findclap(lBlock, 10000);
    Settle();
    EXPECT_THAT(lTimes, ElementsAre(9973));
}

TEST_F(RhythmDetect, TheSensitivityDecidesWhatIsCaught)
{
    const tSamples lRoom = Room({{200, 0.6}, {600, 0.1}, {1000, 0.015}});
    // The same room is heard each time and a higher number catches more: 2 finds only the clap of
    // 0.6, 4 also the one of 0.1, and 9 all three. The setting has to survive the restart in Hear.
    for (const auto& [lSensitivity, lCount] : {std::pair{-1, 0u}, {2, 1u}, {4, 2u}, {9, 3u}}) {
        fDetector.SetClapSensitivity(lSensitivity);
        EXPECT_EQ(Hear(lRoom).size(), lCount) << lSensitivity;
    }
}

TEST_F(RhythmDetect, SteadyNoiseAndALowHumAreNoClaps)
{
    // The noise is there from the first sample and the hum begins and ends abruptly, so neither
    // the start of a recording nor a step in a low tone may pass for a clap.
    tSamples lSamples = Noise(32 * cAudioBlockSize, 0.15);
    MixInto(lSamples, tTone{.Hertz = 172, .Amplitude = 0.3}.Samples(8 * cAudioBlockSize), 8 * cAudioBlockSize);
    EXPECT_THAT(Hear(lSamples), testing::IsEmpty());
}

} // namespace
} // namespace velkora::test

/*
 * Feeds synthetic tones, noise and silence through a pitch channel and checks the readings. Track
 * creates a channel, hands it the samples one step at a time and keeps the result of each step; it
 * also requires finite values and a confidence from 0 to 1 whatever the input. ExpectTracked adds
 * noise to a tone and compares the pitch in cents. The other tests look at chosen steps, since a
 * reading depends on the window that ends with the step just fed.
 */
#include "pitch/PitchChannel.h"

#include "support/pitch/Signals.h"

#include <gtest/gtest.h>

#include <thread>

namespace velkora::test {
namespace {

constexpr int cWindow = 2048;
// Half a window, so each reading shares half of its samples with the one before.
constexpr int cStep = 1024;

// The defaults of Hertz and Confidence lie outside the valid range; a confidence left unset
// therefore fails the check in Track.
struct tReading {
    bool Found = false;
    double Hertz = -1;
    double LogPower = 0;
    float Confidence = -1;
};

std::vector<tReading> Track(const tSamples& aSamples, double aSampleRate = 44100, int aWindow = cWindow)
{
    // The channel comes as a raw pointer from NewPitchChannel and must go back through
    // FreePitchChannel, which the deleter ensures on every way out.
    const std::unique_ptr<tPitchTracker, decltype(&FreePitchChannel)> lChannel(
        NewPitchChannel(aWindow, cStep, 1, -1, aSampleRate), FreePitchChannel);
    std::vector<tReading> lReadings;
    // Only whole steps are fed, because the channel reads cStep samples from the pointer; a
    // shorter rest is left out.
    for (std::size_t lStart = 0; lStart + cStep <= aSamples.size(); lStart += cStep) {
        tReading& lReading = lReadings.emplace_back();
        lReading.Found = processDataStepChannel(lChannel.get(), &aSamples[lStart], lReading.Hertz, lReading.LogPower,
                                                lReading.Confidence);
        EXPECT_TRUE(std::isfinite(lReading.Hertz) && std::isfinite(lReading.LogPower));
        EXPECT_TRUE(lReading.Confidence >= 0 && lReading.Confidence <= 1);
    }
    return lReadings;
}

/// Every reading after the onset is held against the pitch at the middle of its window.
void ExpectTracked(const tTone& aTone, double aNoiseRms, double aToleranceCents)
{
    constexpr int cSteps = 6;
    tSamples lSamples = aTone.Samples(cSteps * cStep);
    MixInto(lSamples, Noise(cSteps * cStep, aNoiseRms));
    const std::vector<tReading> lReadings = Track(lSamples, aTone.SampleRate);
    // Step 2 ends at sample 3072, so its window covers 1024 to 3071 and its middle is 2 * cStep.
    // With vibrato the pitch moves, so any other point would give a wrong target.
    for (int lStep = 2; lStep < cSteps; ++lStep)
        EXPECT_NEAR(Cents(lReadings[lStep].Hertz, aTone.HertzAt(lStep * cStep)), 0, aToleranceCents)
            << aTone.Hertz << " Hz at " << aTone.SampleRate << ", step " << lStep;
}

TEST(PitchChannel, IsWithinFiveCentsOverTheWholeRangeAtBothRates)
{
    // A tenth of 0.0707, the RMS of a sine with amplitude 0.1; a factor of ten is 20 dB.
    constexpr double cNoise20DbDown = 0.00707;
    for (const double lRate : {44100, 48000})
        for (const double lHertz : {55.0, 82.4, 131.0, 220.0, 447.0, 1047.0, 1568.0, 2100.0}) {
            ExpectTracked({.Hertz = lHertz, .SampleRate = lRate}, 1e-6, 2);
            ExpectTracked({.Hertz = lHertz, .SampleRate = lRate}, cNoise20DbDown, 5);
        }
}

TEST(PitchChannel, KeepsTheOctaveOfAVoiceWithVibratoNoiseAndLittleFundamental)
{
    // The values are the strengths of the partials, beginning with the fundamental, here 0. A
    // tracker that took the strongest partial would land an octave, 1200 cents, too high.
    const tTimbre cMissingFundamental = {0, 0.5, 0.33, 0.25, 0.2};
    const tTimbre cLoudOctave = {0.1, 1, 0.35, 0.2};
    for (const double lHertz : {65.0, 98.0, 165.0, 262.0, 375.0, 587.0, 1047.0})
        for (const tTimbre& lTimbre : {Vowel(lHertz), cMissingFundamental, cLoudOctave})
            ExpectTracked({.Hertz = lHertz, .Timbre = lTimbre, .VibratoCents = 50}, 0.00707, 5);
}

TEST(PitchChannel, AnswersForTheLatestWindowAlone)
{
    tSamples lSamples = tTone{.Hertz = 220}.Samples(4 * cStep);
    // The samples added by resizing are zero, so after the mix below steps 0 to 3 hold 220 Hz, 4
    // and 5 hold 311 Hz, and 6 and 7 are silent. Readings 3, 5 and 7 are the first whose windows
    // lie wholly in one of these parts, or the last before it changes.
    lSamples.resize(8 * cStep);
    MixInto(lSamples, tTone{.Hertz = 311}.Samples(cWindow), 4 * cStep);
    const std::vector<tReading> lReadings = Track(lSamples);
    EXPECT_NEAR(lReadings[3].Hertz, 220, 0.2);
    EXPECT_NEAR(lReadings[5].Hertz, 311, 0.3);
    EXPECT_FALSE(lReadings[7].Found);
}

TEST(PitchChannel, FindsNoPitchInSilenceNoiseOrAnOffsetAndSeldomInRumble)
{
    constexpr int cLength = 200 * cStep;
    const auto lPitchedSteps = [](const tSamples& aSamples) {
        return std::ranges::count(Track(aSamples), true, &tReading::Found);
    };
    EXPECT_EQ(lPitchedSteps(tSamples(cLength)), 0);
    // A constant level repeats at any distance, so it must not pass for a periodic signal.
    EXPECT_EQ(lPitchedSteps(tSamples(cLength, 0.3f)), 0);
    EXPECT_EQ(lPitchedSteps(Noise(cLength, 0.1)), 0);

    // Two slow swings of a rumble now and then look alike by chance.
    tSamples lRumble = Noise(cLength, 0.005);
    // Each sample keeps 0.998 of the sum so far, which turns the noise into a slow wander without
    // letting it grow without limit.
    std::partial_sum(lRumble.begin(), lRumble.end(), lRumble.begin(),
                     [](float aSum, float aNext) { return 0.998f * aSum + aNext; });
    EXPECT_LE(lPitchedSteps(lRumble), 2);
}

TEST(PitchChannel, LogPowerIsThatOf2048SamplesInAnyWindow)
{
    const tSamples lSine = tTone{.Amplitude = 0.1}.Samples(4 * cStep);
    // A full window has the energy 2048 * 0.1 * 0.1 / 2 = 10.24, which is 10.1 dB. The first step
    // fills only half of it, which costs 3 dB.
    EXPECT_NEAR(Track(lSine).front().LogPower, 7.1, 0.1) << "half of a new window is silence";
    EXPECT_NEAR(Track(lSine).back().LogPower, 10.1, 0.1);
    // Without scaling to 2048 samples, the window of 4096 would read 3 dB more.
    EXPECT_NEAR(Track(lSine, 44100, 4096).back().LogPower, 10.1, 0.1);
    // Silence has no logarithm, so the power stops at exactly -100.
    EXPECT_EQ(Track(tSamples(cStep)).back().LogPower, -100);
}

TEST(PitchChannel, TheLongWindowReachesTheLowestBassString)
{
    const tTone lLowB{.Hertz = 30.87, .Timbre = {1, 0.7, 0.4}};
    // One period at 30.87 Hz takes about 1429 samples, so 2048 hold fewer than one and a half,
    // while 4096 hold nearly three.
    EXPECT_NEAR(Cents(Track(lLowB.Samples(8 * cStep), 44100, 4096).back().Hertz, lLowB.Hertz), 0, 5);
}

TEST(PitchChannel, RecoversFromSamplesThatAreNotNumbers)
{
    tSamples lSamples = tTone().Samples(5 * cStep);
    // Both bad samples lie in the first step. Track still demands finite results from the steps
    // that contain them, and the last reading shows that nothing of them stays behind in the
    // channel.
    lSamples[10] = std::numeric_limits<float>::quiet_NaN();
    lSamples[20] = std::numeric_limits<float>::infinity();
    EXPECT_NEAR(Track(lSamples).back().Hertz, 440, 0.3);
}

TEST(PitchChannel, RefusesUnusableSizesAndRates)
{
    EXPECT_EQ(NewPitchChannel(0, 0, 1, -1, 44100), nullptr);
    // A step may not be longer than the window, not even by one sample.
    EXPECT_EQ(NewPitchChannel(cWindow, cWindow + 1, 1, -1, 44100), nullptr);
    EXPECT_EQ(NewPitchChannel(cWindow, cStep, 1, -1, 0), nullptr);
}

TEST(PitchChannel, ChannelsOnThreadsOfTheirOwnShareNothing)
{
    // Each recording has a channel, made and used on the stream's thread while others run.
    const tSamples lSamples = tTone{.Hertz = 196, .Timbre = Vowel(196)}.Samples(8 * cStep);
    const std::vector<tReading> lAlone = Track(lSamples);
    // Sized before the threads start, because each of them writes to its own element through a
    // reference.
    std::vector<std::vector<tReading>> lTogether(4);
    {
        // A jthread joins when it is destroyed, so the end of this block guarantees that the
        // readings are complete before they are compared.
        std::vector<std::jthread> lThreads;
        for (std::vector<tReading>& lReadings : lTogether)
            lThreads.emplace_back([&] { lReadings = Track(lSamples); });
    }
    for (const std::vector<tReading>& lReadings : lTogether) {
        // Stops here on a different length, as the loop below indexes both lists.
        ASSERT_EQ(lReadings.size(), lAlone.size());
        // The results must be equal to the last bit, without a tolerance; state shared between
        // channels would disturb them.
        for (std::size_t lStep = 0; lStep < lAlone.size(); ++lStep)
            EXPECT_EQ(lReadings[lStep].Hertz, lAlone[lStep].Hertz) << lStep;
    }
}

} // namespace
} // namespace velkora::test

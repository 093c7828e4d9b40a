#include "pitch/PitchTracker.h"

#include "pitch/PeriodRefiner.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velkora {
namespace {

constexpr double cReferenceWindow = 2048;
constexpr double cSilentLogPower = -100;

/// The high-pass filter turns at the frequency of which this many periods fill the window.
constexpr double cRumblePeriods = 1.5;
/// Above this lie breath and the upper formants, which blur the period. The slope is gentle, so high notes survive.
constexpr double cFormantHertz = 2400;

/// A window that repeats less than this is noise, whatever its middle does.
constexpr double cHopelessClarity = 0.35;

/// The clarity from which a sound counts as pitched. Noise mimics a few repetitions more easily than many, so a period
/// that takes up more of the window must be clearer.
double LeastClarity(double aShareOfWindow)
{
    return 0.55 + 0.7 * aShareOfWindow;
}

} // namespace

tPitchTracker::tPitchTracker(int aWindowSize, int aStepSize, double aSampleRate)
    : fStepSize(aStepSize)
    , fSampleRate(aSampleRate)
    , fWindow(aWindowSize)
    , fFiltered(aWindowSize)
    , fRumbleFilter(tBiquad::HighPass(cRumblePeriods / aWindowSize))
    , fFormantFilter(tBiquad::LowPass(cFormantHertz / aSampleRate))
    , fFinder(aWindowSize)
{
}

tPitchReading tPitchTracker::Step(std::span<const float> aSamples)
{
    Slide(aSamples);
    tPitchReading lReading{.LogPower = LogPower()};
    if (lReading.LogPower <= cSilentLogPower)
        return lReading;

    const std::optional<tPeak> lRough = fFinder.Find(fFiltered);
    if (!lRough || lRough->Clarity < cHopelessClarity)
        return lReading;

    // The middle is the clearer where a note begins or ends, the whole window where the voice is breathy.
    const tPeak lExact = RefinePeriod(fFiltered, lRough->Lag, fSampleRate);
    lReading.Clarity = float(std::min(std::max(lExact.Clarity, lRough->Clarity), 1.0));
    if (lReading.Clarity >= LeastClarity(lExact.Lag / WindowSize()))
        lReading.Frequency = fSampleRate / lExact.Lag;
    return lReading;
}

void tPitchTracker::Slide(std::span<const float> aSamples)
{
    auto lRaw = std::shift_left(fWindow.begin(), fWindow.end(), fStepSize);
    auto lFiltered = std::shift_left(fFiltered.begin(), fFiltered.end(), fStepSize);
    for (const float lSample : aSamples) {
        // One bad sample from a driver would otherwise stay in the filters for good.
        const float lSafe = std::isnan(lSample) ? 0 : std::clamp(lSample, -1.0f, 1.0f);
        *lRaw++ = lSafe;
        *lFiltered++ = float(fFormantFilter.Process(fRumbleFilter.Process(lSafe)));
    }
    fRumbleFilter.Settle();
    fFormantFilter.Settle();
}

double tPitchTracker::LogPower() const
{
    const double lEnergy = std::transform_reduce(fWindow.begin(), fWindow.end(), fWindow.begin(), 0.0);
    return lEnergy > 0 ? std::max(10 * std::log10(lEnergy * cReferenceWindow / WindowSize()), cSilentLogPower)
                       : cSilentLogPower;
}

} // namespace velkora

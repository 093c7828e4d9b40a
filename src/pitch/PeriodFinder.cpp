#include "pitch/PeriodFinder.h"

#include <algorithm>
#include <utility>

namespace velkora {
namespace {

/// The search runs on every second sample, which halves its cost.
constexpr int cDecimation = 2;

// Every multiple of the period is a peak too, and so is half of it when the even partials are strong. The period is the
// first peak that comes close to the best one: very close in a clean tone, less so in a rough one.
constexpr double cLeastTolerance = 0.05;
constexpr double cMostTolerance = 0.1;
/// Clarity that a lag would forfeit by spanning the window. Few repetitions prove little, and a creaking voice would
/// otherwise be heard an octave too low.
constexpr double cLongLagPenalty = 0.5;

} // namespace

tPeriodFinder::tPeriodFinder(int aWindowSize)
    : fLength(aWindowSize / cDecimation)
    , fLongestLag(fLength / 2)
    , fSignal(tRealFft::FastSize(fLength + fLongestLag))
    , fSpectrum(fSignal.size() / 2 + 1)
    , fLikeness(fSignal.size())
    , fFft(int(fSignal.size()))
{
    fPeaks.reserve(fLongestLag);
}

std::optional<tPeak> tPeriodFinder::Find(std::span<const float> aWindow)
{
    for (int lIndex = 0; lIndex < fLength; ++lIndex)
        fSignal[lIndex] = aWindow[lIndex * cDecimation];
    Autocorrelate();
    Normalize();
    CollectPeaks();
    if (fPeaks.empty())
        return std::nullopt;
    const tPeak lPeak = ChoosePeak();
    return tPeak{lPeak.Lag * cDecimation, lPeak.Clarity};
}

void tPeriodFinder::Autocorrelate()
{
    fFft.Forward(fSignal, fSpectrum);
    const float lScale = 1.0f / float(fSignal.size());
    for (std::complex<float>& lBin : fSpectrum)
        lBin = std::norm(lBin) * lScale;
    fFft.Inverse(fSpectrum, fLikeness);
}

void tPeriodFinder::Normalize()
{
    // The energy of the two stretches that overlap at the lag. Where little is left, rounding noise would make peaks.
    double lEnergy = 2.0 * fLikeness[0];
    const double lNegligible = lEnergy * 1e-3;
    for (int lLag = 0; lLag <= fLongestLag; ++lLag) {
        fLikeness[lLag] = lEnergy > lNegligible ? float(2 * fLikeness[lLag] / lEnergy) : 0;
        const float lFirst = fSignal[lLag];
        const float lLast = fSignal[fLength - 1 - lLag];
        lEnergy -= lFirst * lFirst + lLast * lLast;
    }
}

void tPeriodFinder::CollectPeaks()
{
    // One peak, the highest, for each positive lobe but that around lag 0.
    fPeaks.clear();
    bool lLeftFirstLobe = false;
    bool lLobeHasPeak = false;
    for (int lLag = 1; lLag < fLongestLag; ++lLag) {
        const float lAt = fLikeness[lLag];
        if (lAt <= 0) {
            lLeftFirstLobe = true;
            lLobeHasPeak = false;
        } else if (lLeftFirstLobe && lAt > fLikeness[lLag - 1] && lAt >= fLikeness[lLag + 1]) {
            tPeak lPeak = InterpolatePeak(lLag, fLikeness[lLag - 1], lAt, fLikeness[lLag + 1]);
            if (!std::exchange(lLobeHasPeak, true))
                fPeaks.push_back(lPeak);
            else if (lPeak.Clarity > fPeaks.back().Clarity)
                fPeaks.back() = lPeak;
        }
    }
}

tPeak tPeriodFinder::ChoosePeak() const
{
    const auto lScore = [&](const tPeak& aPeak) { return aPeak.Clarity - cLongLagPenalty * aPeak.Lag / fLength; };
    const tPeak lBest = std::ranges::max(fPeaks, {}, lScore);
    const double lMismatch = std::max(1 - lBest.Clarity, 0.0);
    const double lTolerance = std::min(cLeastTolerance + lMismatch, cMostTolerance);
    return *std::ranges::find_if(fPeaks,
                                 [&](const tPeak& aPeak) { return lScore(aPeak) >= lScore(lBest) - lTolerance; });
}

} // namespace velkora

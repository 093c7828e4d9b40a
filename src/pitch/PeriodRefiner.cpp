#include "pitch/PeriodRefiner.h"

#include <algorithm>
#include <cmath>

namespace velkora {
namespace {

/// A short period is measured over several repetitions, which divides the error by their number.
constexpr double cShortestLagSeconds = 0.003;
// The stretch that is compared with its repetition lasts at least this long, and at least this many periods.
constexpr double cStretchSeconds = 0.03;
constexpr double cStretchPeriods = 3;
/// How far the exact lag may lie from the rough one, as a fraction of it: a little over a semitone.
constexpr double cReach = 0.07;

/// How closely the stretch half a lag before the middle matches that half a lag after it, from -1 to 1. The stretch
/// fades out towards its ends, so that the result varies smoothly with the lag.
double Likeness(std::span<const float> aWindow, int aLag, int aStretch)
{
    const double lCenter = (double(aWindow.size()) - 1 - aLag) / 2;
    const double lRadius = aStretch / 2.0;
    const int lLast = int(lCenter + lRadius);
    const double lScale = 1 / lRadius;
    double lProduct = 0, lEarlyEnergy = 0, lLateEnergy = 0;
    for (int lIndex = int(std::ceil(lCenter - lRadius)); lIndex <= lLast; ++lIndex) {
        const double lDistance = (lIndex - lCenter) * lScale;
        const double lWeight = 1 - lDistance * lDistance;
        const double lEarly = aWindow[lIndex];
        const double lLate = aWindow[lIndex + aLag];
        lProduct += lWeight * lEarly * lLate;
        lEarlyEnergy += lWeight * lEarly * lEarly;
        lLateEnergy += lWeight * lLate * lLate;
    }
    const double lEnergy = std::sqrt(lEarlyEnergy * lLateEnergy);
    return lEnergy > 0 ? lProduct / lEnergy : 0;
}

} // namespace

tPeak RefinePeriod(std::span<const float> aWindow, double aRoughPeriod, double aSampleRate)
{
    const int lSize = int(aWindow.size());
    const double lShortestLag = std::min(cShortestLagSeconds * aSampleRate, lSize / 8.0);
    const double lRepetitions = std::ceil(lShortestLag / aRoughPeriod);
    const int lRoughLag = int(std::lround(aRoughPeriod * lRepetitions));
    const int lReach = int(std::ceil(lRoughLag * cReach));
    const int lRoom = lSize - (lRoughLag + lReach + 2);
    const int lStretch = std::min(int(std::max(cStretchSeconds * aSampleRate, cStretchPeriods * aRoughPeriod)), lRoom);

    int lLag = lRoughLag;
    double lBehind = Likeness(aWindow, lLag - 1, lStretch);
    double lAt = Likeness(aWindow, lLag, lStretch);
    double lAhead = Likeness(aWindow, lLag + 1, lStretch);
    const int lUphill = lAhead >= lBehind ? 1 : -1;
    if (lUphill < 0)
        std::swap(lBehind, lAhead);
    while (lAhead > lAt) {
        lLag += lUphill;
        if (std::abs(lLag - lRoughLag) > lReach)
            return {aRoughPeriod, 0};
        lBehind = lAt;
        lAt = lAhead;
        lAhead = Likeness(aWindow, lLag + lUphill, lStretch);
    }
    if (lUphill < 0)
        std::swap(lBehind, lAhead);
    const tPeak lPeak = InterpolatePeak(lLag, lBehind, lAt, lAhead);
    return {lPeak.Lag / lRepetitions, lPeak.Clarity};
}

} // namespace velkora

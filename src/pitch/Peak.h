#pragma once

namespace velkora {

/// A lag at which a signal resembles itself.
struct tPeak {
    /// In samples.
    double Lag = 0;
    /// 1 for an exact repetition, 0 for no resemblance.
    double Clarity = 0;
};

/// The top of the parabola through a local maximum and its two neighbours.
inline tPeak InterpolatePeak(int aLag, double aBefore, double aAt, double aAfter)
{
    const double lCurvature = aBefore - 2 * aAt + aAfter;
    if (lCurvature >= 0)
        return {double(aLag), aAt};
    const double lOffset = (aBefore - aAfter) / (2 * lCurvature);
    return {aLag + lOffset, aAt + lOffset * (aAfter - aBefore) / 4};
}

} // namespace velkora

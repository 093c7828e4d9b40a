#pragma once

#include "pitch/Peak.h"
#include "pitch/RealFft.h"

#include <optional>
#include <vector>

namespace velkora {

/// Finds the period of a whole window, and so decides the octave, from its normalised square difference function
/// (McLeod and Wyvill, "A smarter way to find pitch", 2005).
class tPeriodFinder {
public:
    explicit tPeriodFinder(int aWindowSize);

    /// The window must hold next to nothing above a quarter of its sample rate. Periods reach half its length.
    std::optional<tPeak> Find(std::span<const float> aWindow);

private:
    void Autocorrelate();
    void Normalize();
    void CollectPeaks();
    tPeak ChoosePeak() const;

    /// Samples in `fSignal`; zeros follow them, so that the correlation does not wrap around.
    int fLength;
    int fLongestLag;
    std::vector<float> fSignal;
    std::vector<std::complex<float>> fSpectrum;
    /// By lag.
    std::vector<float> fLikeness;
    std::vector<tPeak> fPeaks;
    tRealFft fFft;
};

} // namespace velkora

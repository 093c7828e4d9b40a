#pragma once

#include "pitch/Biquad.h"
#include "pitch/PeriodFinder.h"

#include <span>
#include <vector>

namespace velkora {

struct tPitchReading {
    /// In Hz; 0 when the sound has no pitch.
    double Frequency = 0;
    /// The energy of 2048 samples in dB, at least -100. A sine of amplitude 0.1 gives 10.1.
    double LogPower = 0;
    /// How periodic the sound is, from 0 to 1.
    float Clarity = 0;
};

/// Follows the pitch of one voice or instrument through a sliding window. Each reading stands alone: nothing is
/// smoothed across steps and nothing waits for later samples, so a reading belongs to the middle of its window.
class tPitchTracker {
public:
    tPitchTracker(int aWindowSize, int aStepSize, double aSampleRate);

    int WindowSize() const { return int(fWindow.size()); }
    int StepSize() const { return fStepSize; }

    /// Takes `StepSize()` new samples. Allocates nothing.
    tPitchReading Step(std::span<const float> aSamples);

private:
    void Slide(std::span<const float> aSamples);
    double LogPower() const;

    int fStepSize;
    double fSampleRate;
    std::vector<float> fWindow;
    /// The window, reduced to the band that tells the pitch.
    std::vector<float> fFiltered;
    tBiquad fRumbleFilter;
    tBiquad fFormantFilter;
    tPeriodFinder fFinder;
};

} // namespace velkora

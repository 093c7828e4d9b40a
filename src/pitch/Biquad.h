#pragma once

namespace velkora {

/// A second-order Butterworth filter. Cut-offs are fractions of the sample rate.
class tBiquad {
public:
    static tBiquad LowPass(double aCutOff);
    static tBiquad HighPass(double aCutOff);

    double Process(double aSample)
    {
        const double lResult = fB0 * aSample + fState1;
        fState1 = fB1 * aSample + fState2 - fA1 * lResult;
        fState2 = fB0 * aSample - fA2 * lResult;
        return lResult;
    }

    /// Ends an inaudible tail. Left alone, it would decay into denormal numbers, which are a hundred times slower.
    void Settle();

private:
    tBiquad(double aCutOff, double aOuterGain, double aMiddleGain);

    double fB0, fB1, fA1, fA2;
    double fState1 = 0;
    double fState2 = 0;
};

} // namespace velkora

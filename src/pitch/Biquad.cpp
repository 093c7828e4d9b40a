#include "pitch/Biquad.h"

#include <cmath>
#include <numbers>

namespace velkora {
namespace {

/// The frequency at which the analogue prototype must turn for the bilinear transform to put the turn at `aCutOff`.
double Prewarp(double aCutOff)
{
    return std::tan(std::numbers::pi * aCutOff);
}

} // namespace

tBiquad::tBiquad(double aCutOff, double aOuterGain, double aMiddleGain)
{
    const double lK = Prewarp(aCutOff);
    const double lScale = 1 / (1 + std::numbers::sqrt2 * lK + lK * lK);
    fB0 = aOuterGain * lScale;
    fB1 = aMiddleGain * lScale;
    fA1 = 2 * (lK * lK - 1) * lScale;
    fA2 = (1 - std::numbers::sqrt2 * lK + lK * lK) * lScale;
}

tBiquad tBiquad::LowPass(double aCutOff)
{
    const double lGain = std::pow(Prewarp(aCutOff), 2);
    return {aCutOff, lGain, 2 * lGain};
}

tBiquad tBiquad::HighPass(double aCutOff)
{
    return {aCutOff, 1, -2};
}

void tBiquad::Settle()
{
    constexpr double cInaudible = 1e-12;
    if (std::abs(fState1) + std::abs(fState2) < cInaudible)
        fState1 = fState2 = 0;
}

} // namespace velkora

/*
 * Synthesises tones with overtones and vibrato, and repeatable noise, as float samples. A timbre,
 * such as the one from Vowel, shapes the output of tTone::Samples, which asks HertzAt for the
 * frequency at each sample; MixInto then lays one signal over another.
 */
#include "support/pitch/Signals.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <random>

namespace velkora::test {
namespace {

constexpr double cTurn = 2 * std::numbers::pi;
constexpr double cCentsPerOctave = 1200;
constexpr double cVibratoHertz = 5.5;

} // namespace

tTimbre Vowel(double aHertz)
{
    constexpr double cHighestPartial = 5000;
    const struct {
        double Hertz, Width;
    } cFormants[] = {{750, 90}, {1200, 110}, {2600, 170}};

    tTimbre lTimbre;
    // At 440 Hz this gives 11 partials, the last at 4840 Hz; from 5000 Hz up the timbre is empty.
    for (int lPartial = 1; lPartial * aHertz < cHighestPartial; ++lPartial) {
        double lAmplitude = 1.0 / lPartial;
        for (const auto& lFormant : cFormants) {
            // At the centre of a formant the ratio is 1 and the divisor shrinks to Width / Hertz,
            // so 750 Hz gains 750 / 90, about 8.3 times.
            const double lRatio = lPartial * aHertz / lFormant.Hertz;
            lAmplitude /= std::hypot(1 - lRatio * lRatio, lRatio * lFormant.Width / lFormant.Hertz);
        }
        lTimbre.push_back(lAmplitude);
    }
    return lTimbre;
}

double tTone::HertzAt(int aSample) const
{
    return Hertz * std::exp2(VibratoCents / cCentsPerOctave * std::sin(cTurn * cVibratoHertz * aSample / SampleRate));
}

tSamples tTone::Samples(int aCount) const
{
    // Dividing by the root of the summed squares keeps the power the same for any timbre: partials
    // of 3 and 4 are divided by 5.
    const double lScale = Amplitude / std::sqrt(std::inner_product(Timbre.begin(), Timbre.end(), Timbre.begin(), 0.0));
    tSamples lSamples(aCount);
    double lPhase = 0;
    for (int lIndex = 0; lIndex < aCount; ++lIndex) {
        const std::complex<double> lFundamental = std::polar(1.0, lPhase);
        std::complex<double> lPartial = 1;
        for (const double lAmplitude : Timbre) {
            lPartial *= lFundamental;
            lSamples[lIndex] += float(lScale * lAmplitude * lPartial.imag());
        }
        // The phase is summed step by step, so the wave stays continuous while the vibrato shifts
        // the frequency.
        lPhase += cTurn * HertzAt(lIndex) / SampleRate;
    }
    return lSamples;
}

tSamples Noise(int aCount, double aRms)
{
    std::mt19937 lEngine;
    std::normal_distribution<float> lNormal(0, float(aRms));
    tSamples lSamples(aCount);
    std::ranges::generate(lSamples, [&] { return lNormal(lEngine); });
    return lSamples;
}

void MixInto(tSamples& aTarget, std::span<const float> aSource, int aOffset)
{
    // With a negative offset the sum wraps to a huge unsigned index, and nothing is added.
    for (std::size_t lIndex = 0; lIndex < aSource.size() && aOffset + lIndex < aTarget.size(); ++lIndex)
        aTarget[aOffset + lIndex] += aSource[lIndex];
}

double Cents(double aHertz, double aReference)
{
    return cCentsPerOctave * std::log2(aHertz / aReference);
}

} // namespace velkora::test

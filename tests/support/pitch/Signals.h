#pragma once

#include <span>
#include <vector>

namespace velkora::test {

using tSamples = std::vector<float>;

/// The amplitudes of the partials of a tone, from the fundamental up.
using tTimbre = std::vector<double>;

/// An open "ah" sung at that frequency: the partials near its formants outweigh the fundamental.
tTimbre Vowel(double aHertz);

struct tTone {
    double Hertz = 440;
    tTimbre Timbre = {1};
    /// That of a sine with the same power.
    double Amplitude = 0.1;
    double VibratoCents = 0;
    double SampleRate = 44100;

    double HertzAt(int aSample) const;
    tSamples Samples(int aCount) const;
};

/// White noise, the same on every call.
tSamples Noise(int aCount, double aRms);
/// Adds `aSource` to `aTarget` from sample `aOffset` on, as far as it fits.
void MixInto(tSamples& aTarget, std::span<const float> aSource, int aOffset = 0);

/// How far `aHertz` lies above `aReference`.
double Cents(double aHertz, double aReference);

} // namespace velkora::test

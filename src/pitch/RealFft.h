#pragma once

#include <complex>
#include <memory>
#include <span>

struct kiss_fftr_state;

namespace velkora {

/// The Fourier transform of a real signal of one even size. It allocates only when it is made.
class tRealFft {
public:
    explicit tRealFft(int aSize);

    /// The smallest size from `aSize` up that transforms quickly.
    static int FastSize(int aSize);

    /// The spectrum has size / 2 + 1 bins, from 0 Hz to half the sample rate.
    void Forward(std::span<const float> aSignal, std::span<std::complex<float>> aSpectrum);
    /// Not normalised: the way there and back multiplies the signal by its size.
    void Inverse(std::span<const std::complex<float>> aSpectrum, std::span<float> aSignal);

private:
    struct tFreePlan {
        void operator()(kiss_fftr_state* aPlan) const;
    };
    using tPlan = std::unique_ptr<kiss_fftr_state, tFreePlan>;

    tPlan fForward;
    tPlan fInverse;
};

} // namespace velkora

/*
 * Owns two KISS FFT plans, one for each direction, and passes the caller's buffers straight to
 * them.
 */
#include "pitch/RealFft.h"

#include <kiss_fftr.h>

#include <new>

namespace velkora {

// Both transforms reinterpret complex numbers as the library's own type, which needs equal sizes.
static_assert(sizeof(kiss_fft_cpx) == sizeof(std::complex<float>));

void tRealFft::tFreePlan::operator()(kiss_fftr_state* aPlan) const
{
    kiss_fftr_free(aPlan);
}

tRealFft::tRealFft(int aSize)
    : fForward(kiss_fftr_alloc(aSize, false, nullptr, nullptr))
    , fInverse(kiss_fftr_alloc(aSize, true, nullptr, nullptr))
{
    // The members already exist here, so a plan that did succeed is freed when this throws.
    if (!fForward || !fInverse)
        throw std::bad_alloc();
}

int tRealFft::FastSize(int aSize)
{
    return kiss_fftr_next_fast_size_real(aSize);
}

void tRealFft::Forward(std::span<const float> aSignal, std::span<std::complex<float>> aSpectrum)
{
    kiss_fftr(fForward.get(), aSignal.data(), reinterpret_cast<kiss_fft_cpx*>(aSpectrum.data()));
}

void tRealFft::Inverse(std::span<const std::complex<float>> aSpectrum, std::span<float> aSignal)
{
    kiss_fftri(fInverse.get(), reinterpret_cast<const kiss_fft_cpx*>(aSpectrum.data()), aSignal.data());
}

} // namespace velkora

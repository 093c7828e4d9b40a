#include "pitch/PitchTracker.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace velkora {
namespace {

constexpr int cSampleRate = 44100;

/// One second of a baritone's note with vibrato and ten partials.
std::vector<float> SungNote()
{
    constexpr double cTurn = 2 * std::numbers::pi;
    std::vector<float> lSamples(cSampleRate);
    for (int lIndex = 0; lIndex < cSampleRate; ++lIndex) {
        const double lSeconds = double(lIndex) / cSampleRate;
        const double lPhase = cTurn * 147 * lSeconds + 0.8 * std::sin(cTurn * 5 * lSeconds);
        for (int lPartial = 1; lPartial <= 10; ++lPartial)
            lSamples[lIndex] += float(0.1 * std::sin(lPartial * lPhase) / lPartial);
    }
    return lSamples;
}

/// One real-time step of a window of the given size.
void Step(benchmark::State& aState)
{
    const int lStepSize = int(aState.range(0)) / 2;
    const std::vector<float> lNote = SungNote();
    tPitchTracker lTracker(2 * lStepSize, lStepSize, cSampleRate);
    int lStart = 0;
    for (auto _ : aState) {
        benchmark::DoNotOptimize(lTracker.Step(std::span(lNote).subspan(lStart, lStepSize)));
        lStart = lStart + 2 * lStepSize <= cSampleRate ? lStart + lStepSize : 0;
    }
}
BENCHMARK(Step)->Name("pitch/step")->Arg(2048)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velkora

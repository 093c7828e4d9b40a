#include "music/sheet/SheetParams.h"

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

/// What every resize and zoom does to a grand staff of that many bars.
void FlowBars(benchmark::State& aState)
{
    tSheetParams lSheet;
    lSheet.Staves().AddGrandStaff();
    lSheet.SetBarCount(static_cast<int>(aState.range(0)), 220);
    for (auto _ : aState) {
        lSheet.CalculateBarsAndRows(972);
        benchmark::DoNotOptimize(lSheet.ScoreRect().Bottom);
    }
}
BENCHMARK(FlowBars)->Name("music/flow-bars")->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velkora

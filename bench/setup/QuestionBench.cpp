#include "music/keys/TonesNaming.h"
#include "setup/generators/QuestionRun.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/tones/ToneLibrary.h"

#include <benchmark/benchmark.h>

namespace velkora {

namespace {

void NewQuestion(benchmark::State& aState, tExerciseID aKind)
{
    gTonesNaming = std::make_unique<tTonesNaming>();
    gToneLibrary = std::make_unique<tToneLibrary>();
    tQuestionRun lRun(tExSetupBaseLegacy::CreateType(aKind));
    for (auto _ : aState)
        benchmark::DoNotOptimize(lRun.Next().Count());
    gToneLibrary.reset();
    gTonesNaming.reset();
}

const bool cRegistered = [] {
    for (const tExerciseID lKind : cAllExercises)
        benchmark::RegisterBenchmark(qPrintable("setup/question/" + cExerciseShortNames.Name(lKind)), NewQuestion,
                                     lKind)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace

} // namespace velkora

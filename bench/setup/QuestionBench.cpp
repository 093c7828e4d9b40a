/*
 * Times the making of one question for each exercise kind, and the loading of the factory presets.
 * Both functions set up the global tone naming and tone library before their loop and reset them
 * after it, so each run starts with fresh ones and their construction is not timed.
 */
#include "foundation/assets/AssetContainer.h"
#include "music/keys/TonesNaming.h"
#include "setup/generators/QuestionRun.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/presets/CustomExSetupPresets.h"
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

/// The presets of every kind, as the login reads them.
void LoadPresets(benchmark::State& aState)
{
    gTonesNaming = std::make_unique<tTonesNaming>();
    gToneLibrary = std::make_unique<tToneLibrary>();
    for (auto _ : aState) {
        // A new object in each pass, so that no load adds to the presets of the one before.
        tCustomExSetupPresets lPresets;
        lPresets.LoadFromXMLStream(*gAssetContainer->GetStream(AID_FactoryPresetsXML), true);
        lPresets.PostProcessPresetLoad();
        benchmark::DoNotOptimize(lPresets.Items().size());
    }
    gToneLibrary.reset();
    gTonesNaming.reset();
}

BENCHMARK(LoadPresets)->Name("setup/presets/load")->Unit(benchmark::kMillisecond);

// Runs during static initialisation, since the kinds come from a list and need one benchmark each;
// lKind is handed on to NewQuestion as aKind.
const bool cRegistered = [] {
    for (const tExerciseID lKind : cAllExercises)
        benchmark::RegisterBenchmark(qPrintable("setup/question/" + cExerciseShortNames.Name(lKind)), NewQuestion,
                                     lKind)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace

} // namespace velkora

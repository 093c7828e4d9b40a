#include "Cycle.h"

#include "exercises/list/ExerciseList.h"
#include "instruments/managers/ManagerFactory.h"
#include "instruments/managers/MngrBase.h"
#include "music/keys/PredefinedTones.h"
#include "music/keys/TonesNaming.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/midi/MidiDevices.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "users/settings/UserSettings.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace velkora::bench {

namespace {

/// The program's globals that an exercise reaches, without any device: the player still reports its beats.
class tCycleWorld {
public:
    tCycleWorld()
    {
        gTonesNaming = std::make_unique<tTonesNaming>();
        PredefinedTones().UpdateLanguageText();
        gToneLibrary = std::make_unique<tToneLibrary>();
        gSettings = std::make_unique<tUserSettings>();
        gMidi = std::make_unique<tMidiDevices>();
        gProfiles = std::make_unique<tProfiles>();
        gMidiPlayer = std::make_unique<tMidiPlayer>();
    }
    ~tCycleWorld()
    {
        gMidiPlayer->PrepareForShutdown();
        gMidiPlayer.reset();
        gProfiles.reset();
        gMidi.reset();
        gSettings.reset();
        gToneLibrary.reset();
        gTonesNaming.reset();
    }
    tCycleWorld(const tCycleWorld&) = delete;
    tCycleWorld& operator=(const tCycleWorld&) = delete;
};

void Cycle(benchmark::State& aState, tExerciseID aExerciseID, const tAnswerProc& aAnswer)
{
    const tCycleWorld lWorld;
    // The exercise screen's part: the manager that the exercise wants. It outlives the exercise.
    std::unique_ptr<tMngrBase> lManager;
    tExerciseList lList(tExerciseSet{aExerciseID});
    lList.ExSharedRes().OnQuestionAndScoreChanged = [] {};
    lList.ExSharedRes().OnAssignManager = [&lManager](tExcBase& aExercise) {
        lManager = CreateManager(aExercise.WantedManager());
        aExercise.SetInstrumentManager(lManager.get());
    };
    tExcBase* lExercise = lList.Item(aExerciseID);
    if (!lExercise) {
        aState.SkipWithError("no exercise of this kind");
        return;
    }
    // The exercise screen's part: it follows the settings that a question makes available.
    lExercise->ControlSettings().OnCtrlSettingsVisibleChanged = [] {};
    // As the kernel does: select, apply the setup, show it, and begin.
    lList.SetSelectedIndex(Ordinal(aExerciseID));
    lExercise->SetCustomExSetup(tExSetupBaseLegacy::CreateType(aExerciseID));
    lExercise->UpdateGuiFromExSetup();
    lList.SetSelectedPaused(false);
    for (auto _ : aState) {
        lExercise->NewQuestion();
        lExercise->StopQuestion(false, false);
        aAnswer(*lExercise);
        lExercise->EvaluateAnswer();
        lExercise->StopQuestion(false, false);
        // A student goes no further than the last question of the run; the next run starts afresh.
        // The work that the cycle queued runs as the program's event loop would run it.
        QCoreApplication::sendPostedEvents();
        if (lExercise->Stats().IsLastQuestionAnswered()) {
            aState.PauseTiming();
            lExercise->Stats().Clear();
            aState.ResumeTiming();
        }
    }
    lList.SetSelectedIndex(0);
}

} // namespace

bool RegisterCycle(tExerciseID aExerciseID, tAnswerProc aAnswer)
{
    benchmark::RegisterBenchmark(
        qPrintable("exercises/cycle/" + cExerciseShortNames.Name(aExerciseID)),
        [aExerciseID, aAnswer](benchmark::State& aState) { Cycle(aState, aExerciseID, aAnswer); })
        ->Unit(benchmark::kMillisecond);
    return true;
}

} // namespace velkora::bench

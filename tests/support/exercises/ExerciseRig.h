#pragma once

#include "exercises/list/ExerciseList.h"
#include "instruments/managers/MngrBase.h"
#include "support/setup/Tones.h"
#include "support/sound/SoundRig.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace velkora::test {

/// Stands in for the kernel, and writes down what the exercises ask of it.
class tFakeExerciseHost final : public iExerciseHost {
public:
    void LessonFinished() override { ++LessonsFinished; }
    void SetWaveRecording(bool aOn, bool /*aMicrophoneLocked*/) override { WaveRecording = aOn; }
    void SetMidiInEnabled(bool aEnabled) override { MidiInEnabled = aEnabled; }
    void ChangeTempo(int aTempo, int /*aSource*/) override { Tempi.push_back(aTempo); }
    void OnCtrlSettingTempForceValue(tControlledSetting aSetting, bool aForce, bool aValue) override
    {
        Forced[aSetting] = aForce ? std::optional<bool>(aValue) : std::nullopt;
    }

    int LessonsFinished = 0;
    bool WaveRecording = false;
    bool MidiInEnabled = false;
    std::vector<int> Tempi;
    /// What is forced now, by setting.
    std::map<tControlledSetting, std::optional<bool>> Forced;
};

/// Writes down the GUI properties that an exercise sets, in order, as the exercise screen would receive them.
class tGuiRecorder {
public:
    tOnExcGuiPropertyChanged Handler()
    {
        return [this](tExcGuiProperty aProperty) { Changes.push_back(aProperty); };
    }
    int Count(tExcGuiProperty aProperty) const;
    void Clear() { Changes.clear(); }

    std::vector<tExcGuiProperty> Changes;
};

/// Drives exercises without devices. While it lives there are the test's clock (`Advance` moves it), fake sound
/// devices with a player, the tone library, the program settings, a fake kernel, and an exercise list whose beats and
/// ends of playback reach the selected exercise as the kernel would route them.
///
/// The exercise screen's part is played too: the wanted input manager of a prepared exercise is made and assigned,
/// and the GUI properties are recorded.
class tExerciseRig {
public:
    explicit tExerciseRig(tExerciseSet aKinds = cAllExercises,
                          const tExerciseList::tExerciseFactory& aFactory = CreateExercise);
    ~tExerciseRig();

    tExerciseList& List() { return *fList; }
    /// Selected and paused; throws for a kind that the list lacks.
    tExcBase& Select(tExerciseID aExerciseID);
    /// Selected and running.
    tExcBase& Activate(tExerciseID aExerciseID);
    tExcBase& Selected() const;
    /// A customised exercise with that setup.
    void Customize(tExerciseID aExerciseID, const tExSetupPtr& aSetup);
    /// The control bar's button.
    void Click(int aButton) { fList->Action_CtrlBtnExecute(aButton); }
    /// Lets the clock run, and the player play, for that long.
    void Play(int aMilliseconds);
    /// Until the playback has ended, or a minute has passed.
    void PlayToEnd();
    /// The manager that the screen gave the selected exercise; null for none.
    tMngrBase* Manager() const;
    /// What the exercises sent to the MIDI ports.
    tFakeMidiSystem& Midi() { return fSound.Midi; }

    tFakeExerciseHost Host;
    tGuiRecorder Gui;
    /// Beats and ends of playback that reached an exercise, as "bar.beat", "end" and "abort".
    QStringList Beats;

private:
    void AssignManager(tExcBase& aExercise);
    void RoutePlayerCallback(std::uint64_t aData, int aTimeStamp);

    tSoundRig fSound;
    tScopedToneLibrary fToneLibrary;
    std::map<tManagerID, std::unique_ptr<tMngrBase>> fManagers;
    std::unique_ptr<tExerciseList> fList;
};

} // namespace velkora::test

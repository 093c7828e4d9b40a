#pragma once

#include "controls/clap/Clap.h"
#include "controls/exercise/ControlButtons.h"
#include "controls/meters/Microphone.h"
#include "instruments/external/InstAudioInput.h"
#include "instruments/external/InstMidiInput.h"
#include "instruments/managers/MngrBase.h"
#include "kernel/Kernel.h"
#include "support/instruments/Probes.h"
#include "support/sound/SoundRig.h"

#include <QAction>
#include <QWidget>

#include <map>
#include <optional>

namespace velkora::test {

/// The exercise screen as the kernel sees it, with real instruments and a real control bar.
class tFakeExerciseScreen final : public iExerciseScreen {
public:
    tFakeExerciseScreen();

    QAction& PlayTonicAction() override { return fPlayTonic; }
    QAction& UndoAction() override { return fUndo; }
    QWidget& LayoutMain() override { return fLayoutMain; }
    void UpdateFromSettings() override { ++SettingsUpdates; }
    void UpdateGUIfromProfiles() override { ++ProfileUpdates; }
    tInstMidiInput& MidiInput() override { return fMidiInput; }
    tInstAudioInput& AudioInput() override { return fAudioInput; }
    tCtrlBtnHost& ControlBar() override { return fControlBar; }
    tCtrlMicrophone& CtrlMicrophone() override { return fMicrophone; }
    tCtrlClap& CtrlClap() override { return fClap; }
    void UpdateClapIsAudible() override { ++ClapUpdates; }

    int SettingsUpdates = 0;
    int ProfileUpdates = 0;
    int ClapUpdates = 0;
    /// The control bar's buttons that ran, 4 for stop.
    std::vector<int> ButtonsRun;

private:
    QWidget fLayoutMain;
    QAction fPlayTonic;
    QAction fUndo;
    tInstMidiInput fMidiInput{&fLayoutMain};
    tInstAudioInput fAudioInput{&fLayoutMain};
    tCtrlBtnHost fControlBar{&fLayoutMain};
    tCtrlMicrophone fMicrophone{&fLayoutMain};
    tCtrlClap fClap{&fLayoutMain};
};

class tFakeHomeScreen final : public iHomeScreen {
public:
    void RefreshContents(bool, bool) override { ++Refreshes; }
    void SetVisible(bool aVisible) override { Visible = aVisible; }
    void ShowCourses() override {}
    bool IsResumeTrainingMode() const override { return false; }

    int Refreshes = 0;
    bool Visible = false;
};

/// The program from start to shutdown, over fake devices, in the test's own home folder: the hooks run as the
/// executable runs them, and this stands in for the views. Each `Start` is a new run of the program.
class tKernelRig {
public:
    tKernelRig();
    ~tKernelRig();

    void Start();
    void Stop();
    void Restart()
    {
        Stop();
        Start();
    }

    tVelKernel& Kernel() { return *gVelKernel; }
    tExerciseList& Exercises() { return gVelKernel->Exercises(); }
    tExcBase& Selected();
    /// The manager that the screen gave the selected exercise.
    tMngrBase* Manager() const;

    /// Makes a course of lessons of the kind, and makes its first lesson the user's.
    void ChooseLesson(tExerciseID aKind, const QString& aSetup = {});
    /// Asks a question, lets it play, and answers it on the piano, right or with a wrong last tone.
    void AnswerQuestion(bool aRight);

    tFakeDevices Devices;
    std::optional<tFakeExerciseScreen> Screen;
    tFakeHomeScreen Home;
    std::vector<tExerciseScreenState> ScreensShown;
    int LessonFinishes = 0;

private:
    void AssignManager(tExcBase& aExercise);

    std::map<tManagerID, std::unique_ptr<tMngrBase>> fManagers;
    std::optional<tProbeInstrument> fPiano;
};

} // namespace velkora::test

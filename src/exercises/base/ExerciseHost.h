#pragma once

#include "setup/permissions/ControlledSetting.h"

namespace velkora {

/// What the exercises ask of the kernel. The kernel implements it and hands it to `tExerciseList`, which passes it on
/// to every exercise. Without a host the exercises use a silent one.
class iExerciseHost {
public:
    /// The lesson of the selected exercise is complete.
    virtual void LessonFinished() = 0;
    /// Starts or stops recording from the microphone for the selected exercise.
    virtual void SetWaveRecording(bool aOn, bool aMicrophoneLocked) = 0;
    virtual void SetMidiInEnabled(bool aEnabled) = 0;
    /// `aSource` 0 is the exercise itself, above 0 a settings view.
    virtual void ChangeTempo(int aTempo, int aSource) = 0;
    /// Forces a setting to a value for a while, or releases it (`aForce` false).
    virtual void OnCtrlSettingTempForceValue(tControlledSetting aSetting, bool aForce, bool aValue) = 0;

protected:
    ~iExerciseHost() = default;
};

/// Does nothing: the host of exercises that no kernel runs.
class tSilentExerciseHost final : public iExerciseHost {
public:
    void LessonFinished() override {}
    void SetWaveRecording(bool, bool) override {}
    void SetMidiInEnabled(bool) override {}
    void ChangeTempo(int, int) override {}
    void OnCtrlSettingTempForceValue(tControlledSetting, bool, bool) override {}
};

} // namespace velkora

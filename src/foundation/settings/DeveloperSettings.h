#pragma once

#include "foundation/types/Basic.h"

#include <QString>

#include <array>
#include <cstdint>

namespace velkora {

enum class tDeveloperSettingID : std::uint8_t {
    dsiNone,

    // Canvas switches. Qt chooses its own canvas, so these are only stored.
    dsiUseDX,
    dsiUseDXInDX9Mode,
    dsiUseDXSoftware,
    dsiUseDirect2D,
    dsiUseGDIPlusClearType,
    dsiUseGPUCanvas,
    dsiUseMetal,
    dsiUseVulkan,
    dsiUseSkia,
    dsiUseSkiaRaster,

    dsiAskSaveRecording,
    dsiShowRhythmTiming,
    dsiShowNoteVelocity,
    dsiShowToneNaming,

    // In the order of `tAudioDefSetting`.
    dsiAudioSamplerate48000,
    dsiAudioLowLatencyInput,
    dsiAudioLowLatencyOutput,
    dsiAudioFormatFloatInput,
    dsiAudioFormatFloatOutput,
    dsiAudioFormatStereoInput,
    dsiAudioFormatStereoOutput,
    dsiAudioBufferSizeSmallInput,
    dsiAudioBufferSizeSmallOutput,
    dsiAudioSRCQualityFastInput,
    dsiAudioSRCQualityFastOutput,
    dsiAudioSharingExclusiveInput,
    dsiAudioSharingExclusiveOutput,

    // Milliseconds. All settings above are Booleans.
    dsiLatencyCompensateInputKeyboard,
    dsiLatencyCompensateInputMouse,
    dsiLatencyCompensateInputTouch,
    dsiLatencyCompensateInputMidi,
    dsiLatencyCompensateInputAudio,
};
using enum tDeveloperSettingID;

/// Switches and numbers that support staff change without a new build. "DeveloperSettings.txt" holds only those that
/// differ from the built-in values.
class tDeveloperSettings {
public:
    static QString DisplayName(tDeveloperSettingID aID);

    /// Reads the file and applies it.
    void Initialize();

    bool GetSettingBool(tDeveloperSettingID aID) const;
    int GetSettingInteger(tDeveloperSettingID aID) const;
    /// An audio setting takes effect only with `ApplyAndSave`.
    void SetSettingBool(tDeveloperSettingID aID, bool aValue);
    void SetSettingInteger(tDeveloperSettingID aID, int aValue);
    /// In milliseconds. The on-screen instruments count as the keyboard.
    int GetLatencyCompensateInput(tAnswerInputMethod aInputType) const;

    /// Whether saving would change the file.
    bool IsChanged() const;
    void ApplyAndSave() const;
    /// Deletes the file and applies nothing. True when there was a file.
    bool ResetToDefaultSettings();

private:
    static constexpr int cCount = static_cast<int>(dsiLatencyCompensateInputAudio) + 1;
    using tValues = std::array<int, cCount>;

    static tValues BuiltInValues();
    static tValues ValuesOfFile();
    void Apply() const;
    void Save() const;

    tValues fSettings{};
};

extern tDeveloperSettings gDeveloperSettings;

} // namespace velkora

#pragma once

#include "sound/profiles/ProfileTypes.h"
#include "users/people/UserInfo.h"
#include "users/settings/UserSettings.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace velkora {

/// Every setting of the preferences, also the pages and headers. The values double as the rows' tags.
enum class tPreferenceSettingID : std::uint8_t {
    None = 100,
    VocalRange,
    CustomRangeLo,
    CustomRangeHi,
    CustomRangeClef,
    GRPStaff,
    StaffJazzFont,
    StaffNoteSpacing,
    StaffMouseAccidentals,
    TransposingInstrument,
    HomeScreen,
    VisibleHomeElements,
    ResumeTrainingMode,
    GRPOptions,
    MultipleChoiceEvaluate,
    SoundEffects,
    AutoInsertToneDelay,
    Language,
    AltCloudURL,
    LatencyCompensateBuiltin,
    LatencyCompensateBluetooth,
    PrimaryProfile,
    GRPKeyboardSettings,
    KeyboardInstrument,
    KeyboardAttack,
    KeyboardChannel,
    GRPFingerboardSettings,
    StringProfile,
    FingerboardInstrument,
    FingerboardAttack,
    FingerboardChannel,
    FingerboardColor,
    FingerboardLefthanded,
    GRPProfileMetronome,
    MetronomeInstrument,
    MetronomeAttack,
    MetronomeChannel,
    Metronome1beatInstrument,
    Metronome1beatAttack,
    GRPProfileClap,
    ClapInstrument,
    ClapAttack,
    ClapChannel,
    ClapSustainedInstrument,
    ClapSustainedAttack,
    ClapSustainedChannel,
    GRPMidiDevices,
    MidiOutDevicePitch,
    MidiOutDevicePerc,
    MidiOutProgChange,
    MidiInDevice,
    MidiInSingleToneInput,
    GRPAudio,
    AudioInDevice,
    AudioBuffersize,
    AudioOutDevice,
    ShowMicWizard,
    RequestMicPermission,
    PlayAudioRecordings,
    PlaySoundEffects,
    GRPRemoteControl,
    // The seven remote groups of four follow here; their values are kept by count.
    SendFeedback = GRPRemoteControl + 29,
    SendFeedbackEmail,
    GRPResetApp,
    ResetSettings,
    DeleteResults,
    RepairResults,
    ClearCloudCache,
    ClearDynamicContent,
    About,
};

/// One entry of a list of choices: its caption and the value that choosing it stores.
struct tPreferenceOption {
    QString Text;
    int Value = 0;
};

/// The model of the preferences. It works on copies of the user's and the program's settings, which the screen edits;
/// leaving the screen compares them with the live settings, and applies, saves and announces only what changed.
class tVMPreferences {
public:
    tVMPreferences();
    ~tVMPreferences();
    tVMPreferences(const tVMPreferences&) = delete;
    tVMPreferences& operator=(const tVMPreferences&) = delete;

    tUserInfo& User() const { return *fUser; }
    tUserSettings& Settings() const { return *fSettings; }

    /// Pauses the exercise and takes fresh copies.
    void PrepareToShow();

    bool GetSettingBool(tPreferenceSettingID aSetting) const;
    void SetSettingBool(tPreferenceSettingID aSetting, bool aValue);
    int GetSettingInteger(tPreferenceSettingID aSetting) const;
    void SetSettingInteger(tPreferenceSettingID aSetting, int aValue);
    /// The home screen's courses: item -1 is the custom exercises, item i the built-in course i.
    bool GetSettingListBool(tPreferenceSettingID aSetting, int aListItemID) const;
    void SetSettingListBool(tPreferenceSettingID aSetting, int aListItemID, bool aValue);
    /// The choices of a list, and the index of the current one (-1 for none).
    std::vector<tPreferenceOption> GetStringListOptions(tPreferenceSettingID aSetting, int& aSelectedIndex) const;

    /// Keeps the custom range within the tones that can be sung and played, at least 11 semitones wide.
    void SetCustomToneRange(tPitchRangeFileV6& aRange);

    /// The sound record of the copy behind an instrument, attack or channel setting.
    static tSoundProfileID SettingIDToProfileID(tPreferenceSettingID aSetting);
    /// The General MIDI name of a percussion key, 27 to 87; empty for others.
    static QString PercussionKeyName(int aKey);

    /// The screen has slid out: applies what changed, and resumes the exercise if it ran when the screen opened.
    void ApplyChangesOnClose();
    /// The program closes with the screen open: saves what changed and re-applies nothing.
    void ApplyChangesOnExit();
    /// Program settings and the user's choices go back to their defaults, but not who the user is.
    void ResetSettings();
    /// Asks first, with the number of results found, and tells the home screen when they are gone.
    void DeleteResults();
    /// The credits of the About page: what the program is built on, and under which licences.
    static QString GetCreditsStr();
    /// Rewrites the result file without the records that cannot be read.
    void RepairResults();

private:
    void SaveApplyChanges(bool aOnExit);

    std::unique_ptr<tUserInfo> fUser;
    std::unique_ptr<tUserSettings> fSettings;
    bool fResumeExercise = false;
};

} // namespace velkora

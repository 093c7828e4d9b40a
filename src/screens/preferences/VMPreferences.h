#pragma once

#include "sound/platform/AudioSystem.h"
#include "sound/profiles/Profile.h"
#include "sound/profiles/ProfileTypes.h"
#include "users/people/UserInfo.h"
#include "users/settings/ClientSettings.h"
#include "users/settings/RemoteMessage.h"
#include "users/settings/UserSettings.h"

#include <QStringList>
#include <array>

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
    // Each remote command: its switch, then its channel, message type and number.
    RemoteNewQuestion,
    RemoteNewQuestionChannel,
    RemoteNewQuestionType,
    RemoteNewQuestionNumber,
    RemoteRepeatQuestion,
    RemoteRepeatQuestionChannel,
    RemoteRepeatQuestionType,
    RemoteRepeatQuestionNumber,
    RemoteButton3,
    RemoteButton3Channel,
    RemoteButton3Type,
    RemoteButton3Number,
    RemoteButton4,
    RemoteButton4Channel,
    RemoteButton4Type,
    RemoteButton4Number,
    RemoteStop,
    RemoteStopChannel,
    RemoteStopType,
    RemoteStopNumber,
    RemoteUndo,
    RemoteUndoChannel,
    RemoteUndoType,
    RemoteUndoNumber,
    RemoteInsertTone,
    RemoteInsertToneChannel,
    RemoteInsertToneType,
    RemoteInsertToneNumber,
    SendFeedback,
    SendFeedbackEmail,
    GRPResetApp,
    ResetSettings,
    DeleteResults,
    RepairResults,
    ClearCloudCache,
    ClearDynamicContent,
    About,
    ManualCheckForUpdates,
    AutoCheckForUpdates,
    AutoDownloadUpdates,
    Developer,
    ResetDeveloperSettings,
    // From here on each value stands for the developer setting of the same name, in this order.
    DeveloperUseDX,
    DeveloperUseDXInDX9Mode,
    DeveloperUseDXSoftware,
    DeveloperUseDirect2D,
    DeveloperUseGDIPlusClearType,
    DeveloperUseGPUCanvas,
    DeveloperUseMetal,
    DeveloperUseVulkan,
    DeveloperUseSkia,
    DeveloperUseSkiaRaster,
    DeveloperAskSaveRecording,
    DeveloperShowRhythmTiming,
    DeveloperShowNoteVelocity,
    DeveloperShowToneNaming,
    AudioSamplerate48000,
    AudioLowLatencyInput,
    AudioFormatFloatInput,
    AudioFormatStereoInput,
    AudioBufferSizeSmallInput,
    AudioSRCQualityFastInput,
    AudioSharingExclusiveInput,
    AudioLowLatencyOutput,
    AudioFormatFloatOutput,
    AudioFormatStereoOutput,
    AudioBufferSizeSmallOutput,
    AudioSRCQualityFastOutput,
    AudioSharingExclusiveOutput,
    LatencyCompensateInputKeyboard,
    LatencyCompensateInputMouse,
    LatencyCompensateInputTouch,
    LatencyCompensateInputMidi,
    LatencyCompensateInputAudio,
};

/// One entry of a list of choices: its caption and the value that choosing it stores.
struct tPreferenceOption {
    QString Text;
    int Value = 0;
};

/// The model of the preferences. It works on copies of the user's and the program's settings, which the screen edits;
/// leaving the screen compares them with the live settings, and applies, saves and announces only what changed.
/// Devices, test sounds, buttons, remote mappings and developer switches act at once.
class tVMPreferences {
public:
    tVMPreferences();
    ~tVMPreferences();
    tVMPreferences(const tVMPreferences&) = delete;
    tVMPreferences& operator=(const tVMPreferences&) = delete;

    tUserInfo& User() const { return *fUser; }
    tUserSettings& Settings() const { return *fSettings; }
    tSoundProfileID PrimaryProfileID() const { return fPrimaryProfileID; }
    tSoundProfileID StringsProfileID() const { return fStringsProfileID; }

    /// Pauses the exercise and takes fresh copies.
    void PrepareToShow();

    /// With -100 the title of the setting, else the caption of that option of it.
    static QString GetSettingIDTitleStr(tPreferenceSettingID aSetting, int aIndex = -100);
    /// The short value that the list of pages shows under a page's name.
    QString GetSettingIDSettingStr(tPreferenceSettingID aSetting) const;

    /// For a button, true runs its action.
    bool GetSettingBool(tPreferenceSettingID aSetting) const;
    void SetSettingBool(tPreferenceSettingID aSetting, bool aValue);
    int GetSettingInteger(tPreferenceSettingID aSetting) const;
    void SetSettingInteger(tPreferenceSettingID aSetting, int aValue);
    /// The home screen's courses: item -1 is the custom exercises, item i the built-in course i.
    bool GetSettingListBool(tPreferenceSettingID aSetting, int aListItemID) const;
    void SetSettingListBool(tPreferenceSettingID aSetting, int aListItemID, bool aValue);
    /// The choices of a list, and the index of the current one (-1 for none).
    std::vector<tPreferenceOption> GetStringListOptions(tPreferenceSettingID aSetting, int& aSelectedIndex) const;
    /// Chooses an entry of a list: devices and languages by their text, the others by their value.
    void SetStringListOption(tPreferenceSettingID aSetting, const QString& aText, int aValue);

    /// Whether the row of the setting belongs on its page now.
    bool AllowShowSetting(tPreferenceSettingID aSetting) const;
    /// Whether a developer switch or number is offered at all.
    static bool GetDeveloperSettingEnabled(tPreferenceSettingID aSetting);
    /// The header of a sound page that names the device which plays the sound; false while the sound bank does.
    bool GetProfileMidiDeviceStr(tPreferenceSettingID aSetting, QString& aText) const;
    /// Runs the button of a setting. `aRebuild` asks the screen to show the values anew.
    void FunctionButtonClick(tPreferenceSettingID aSetting, bool& aRebuild);

    /// Keeps the custom range within the tones that can be sung and played, at least 11 semitones wide.
    void SetCustomToneRange(tPitchRangeFileV6& aRange);
    /// The primary profile decides how the notes sound and read; a string profile also becomes the strings profile.
    void SetPrimaryProfileID(tSoundProfileID aProfileID, bool aApply);
    void SetStringsProfileID(tSoundProfileID aProfileID, bool aApply);

    /// The sound record of the copy behind an instrument, attack or channel setting.
    tSoundProfileID SettingIDToProfileID(tPreferenceSettingID aSetting) const;
    /// The General MIDI name of a percussion key, 27 to 87; empty for others.
    static QString PercussionKeyName(int aKey);
    /// The seven remote commands, in the order of their switches.
    static tPreferenceSettingID MidiInRemoteMessageTypeToSettingsId(tMidiInRemoteMessageType aType);
    static QString MidiInRemoteMessageTypeToSettingsIdTitleStr(tMidiInRemoteMessageType aType);

    void PlayMidiPitchExample();
    void PlayMidiPercExample();
    void PlayPrimaryProfile();
    void ShowMicWizard();
    void RequestMicPermission();
    static void MicPermissionRequestCompleted(tAudioInputPermission aPermission);
    void ClearCloudCache();
    void ClearDynamicContent();
    void ResetDeveloperSettings();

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
    /// What the program is built with and what plays the notes, in lines of fixed width.
    static QString GetVersionInfoStr();
    /// Rewrites the result file without the records that cannot be read.
    void RepairResults();

private:
    static std::array<QString, 4> ChosenDevices();
    void SaveApplyChanges(bool aOnExit);
    tMidiInRemoteMessage& RemoteEntry(tPreferenceSettingID aSetting) const;
    void RemoteEntryChanged() const;
    void PlaySoundProfile(tSoundProfileID aProfile);
    void ResetChannels(std::initializer_list<tSoundProfileID> aProfiles);
    std::vector<tPreferenceOption> GetMidiInstrumentList(bool aPercussive) const;

    std::unique_ptr<tUserInfo> fUser;
    std::unique_ptr<tUserSettings> fSettings;
    tEnumArray<tLatencyCompensateType::lctBluetooth, int> fLatencyCompensate{};
    /// The MIDI input, the two MIDI outputs and the microphone chosen when the screen opened.
    std::array<QString, 4> fDevicesOnShow;
    tSoundProfileID fPrimaryProfileID = tSoundProfileID::spPiano;
    tSoundProfileID fStringsProfileID = tSoundProfileID::spGuitar;
    /// Plays the test sounds, so that the live profiles stay as they are until the screen is left.
    tProfile fProfile{tSoundProfileID::spPiano};
    /// While set, a changed sound is not played.
    bool fSilence = false;
    bool fResumeExercise = false;
};

} // namespace velkora

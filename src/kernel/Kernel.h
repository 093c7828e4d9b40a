#pragma once

#include "cloud/analytics/Analytics.h"
#include "cloud/sync/CloudSync.h"
#include "courses/model/Course.h"
#include "exercises/list/ExerciseList.h"
#include "kernel/ExerciseScreenLink.h"
#include "kernel/platform/Connectivity.h"
#include "music/midi/MidiData.h"
#include "sound/input/AudioInput.h"
#include "users/settings/ClientSettings.h"
#include "users/settings/RemoteMessage.h"
#include "users/settings/UserSettings.h"

namespace velkora {

class tExerciseStatistics;
class tSQLiteScoreLib;
struct tDownloadFileInfo;

/// Which screen the views are to show.
enum class tExerciseScreenState : std::uint8_t {
    essHide,               ///< The home screen, without an exercise.
    essShow,               ///< The exercise screen.
    essShowWLessonIntro,   ///< The exercise screen under the lesson's introduction.
    essShowWExerciseSetup, ///< The exercise screen under the setup of a customised exercise.
};

/// Why the microphone wizard opens.
enum class tMicWizardConfigMode : std::uint8_t { mcmLessonIntro, mcmConfiguration, mcmPreferences };

/// The application's kernel: it logs users in and out, selects the exercise that a lesson or the student asks for,
/// routes the MIDI keyboard, the microphone and the player to it, and saves and uploads results.
///
/// There is one, `gVelKernel`, made by the start-up after the sound objects and freed before them. It owns the exercise
/// list, the score library and the recent files, and makes the tone library, the message handler and the cloud
/// objects. Views subscribe to its events, one handler each. Main thread only.
class tVelKernel final : public iExerciseHost {
public:
    tVelKernel();
    ~tVelKernel();
    Q_DISABLE_COPY_MOVE(tVelKernel)

    // Views
    /// Null for none; the screen withdraws before it is destroyed.
    void SetExerciseScreen(iExerciseScreen* aScreen) { fExerciseScreen = aScreen; }
    iExerciseScreen* ExerciseScreen() const { return fExerciseScreen; }
    void SetHomeScreen(iHomeScreen* aHomeScreen) { fHomeScreen = aHomeScreen; }
    iHomeScreen* HomeScreen() const { return fHomeScreen; }

    tExerciseList& Exercises() { return *fExercises; }
    tSQLiteScoreLib& ScoreLibrary() { return *fScoreLibrary; }
    tRecentFiles& RecentFiles() { return fRecentFiles; }
    const QString& ClientId() const { return fClientId; }
    bool InShutdown() const { return fInShutdown; }

    // Start-up and shutdown
    /// Reads the installation's id, or makes and stores a new one.
    void LoadClientId();
    tClientIdInfo GetClientIdInfo() const { return {fClientId, fClientIdCreated}; }
    /// Copies the shipped report templates and merges the shipped score database into the user's.
    void UpgradeDatafiles();
    void UpgradeFile(const QString& aSource, const QString& aDestination, const QString& aMessage);
    /// True when a local user was logged in at once; false when a remembered cloud account waits for the window.
    bool PerformAutoLogin();
    /// Set when a remembered cloud account is to be logged in once the main window shows or first becomes active.
    bool CloudLoginPending() const { return fCloudLoginPending; }
    void SetCloudLoginPending(bool aPending) { fCloudLoginPending = aPending; }
    void PrepareForShutdown();
    /// Stops the devices and their callbacks, and drops the delayed work, before the kernel goes.
    void DetachDevices();

    // Login and logout
    void AfterLogin();
    void OnCloudLoginComplete(tLoginUserSyncType aSyncType, bool aLoginSuccess);
    /// Asks to download the sound bank, or to resume its download; sizes are cut to whole megabytes.
    static QString SoundBankQuestion(const tDownloadFileInfo& aFile);
    /// With `aOnExit` the user's data is uploaded first.
    void DoPerformLogout(bool aOnExit);
    void PrepareForLogout(bool aShowProgress);
    void AppEnteredBackground();
    bool LoadLanguage(const QString& aFolder, const QString& aLanguage, bool aUpdateToneNames = true);
    void LoadLoginUserLanguage();

    // Exercise selection
    /// 0 returns to the home screen.
    void SetMode(int aIndex, bool aApplySetup, bool aActivate);
    bool IsChangingExercise() const { return fIsChangingExercise; }
    bool InExerciseMode() const { return fExercises && fExercises->SelectedIndex() > 0; }
    bool InCourseMode() const { return fInCourseMode; }
    /// Never null: an empty course stands in when none can be loaded.
    const tCoursePtr& ExerciseCourse();
    const tCourseLessonPtr& CurrentLesson() const { return fCurrentLesson; }
    void ExerciseCourseClear();
    bool ExerciseCourseIsValid() const;
    bool ExerciseCourseLoad(const tCoursePtr& aCourse);
    bool ExerciseCourseLoad(const QString& aPath, tCourseCategory aCategory);
    bool ExerciseCourseLoadSelected();
    bool ExerciseCourseLoadDefault();
    /// The description of the course's header, or an empty text.
    QString GetCourseDescriptionFreeText(const QString& aCoursePath, tCourseCategory aCategory);
    void ApplySetupFromCourse(bool aExampleMode);
    bool SetEnabledExercisesFromCourse();
    void ApplySelectedExSetupPreset();
    void UpdateGuiFromExSetup();
    void LessonFinished() override;
    void SetOnCtrlSettingsVisibleChanged(tNotifyEvent aEvent);

    // Settings and profiles
    void LoadUserSettings();
    bool SaveUserSettings();
    void UpdateProfilesFromSettings(tUserSettings& aSettings);
    void UpdateSettingsFromProfiles(tUserSettings& aSettings);
    /// Today's exercise time in days, with that of earlier runs.
    tDateTime CalculateTotalDuration() const;
    void KeepWindowsOnScreen();

    // MIDI input
    void DoMidiInEvent(tMidiData aEvent);
    static tMidiInRemoteMessage ConvertMidiIn(tMidiData aData, bool aOnOff);
    bool GetMidiInRemoteMessage(tMidiData aData, bool aOnOff, tMidiInRemoteMessageType& aMessageType,
                                tMidiInRemoteMessage& aConverted) const;
    bool DoMidiInRemoteMessage(tMidiInRemoteMessageType aMessageType, tMidiInRemoteMessage aConverted,
                               int aExerciseIndex);
    bool MidiInRemoteMessagesEnabled(tMidiInRemoteMessageType aType) const;
    /// Whether any mapping is enabled.
    bool MidiInRemoteMessagesEnabled() const;
    void SetMidiInEnabled(bool aEnabled) override;

    // Player, microphone, latency and tempo
    void MidiPlayerCallback(std::uint64_t aData, int aTimeStamp);
    void MessageCallBack(int aMessageID, int aData1, std::intptr_t aData2);
    void WaveSoundCallBack(int aIndex, int aTimeStamp);
    void WaveRhythmCallBack(int aTimeStamp);
    /// The lock symbol shows that the exercise keeps the microphone on.
    void SetWaveRecording(bool aOn, bool aMicrophoneLocked = false) override;
    bool CheckShowMicWizard();
    void ShowPreferencesMicWizard();
    bool MicWizShownWithSuccessPitch() const { return fMicWizShownWithSuccessPitch; }
    void SetMicWizShownWithSuccessPitch(bool aValue) { fMicWizShownWithSuccessPitch = aValue; }
    bool MicWizShownWithSuccessRhythm() const { return fMicWizShownWithSuccessRhythm; }
    void SetMicWizShownWithSuccessRhythm(bool aValue) { fMicWizShownWithSuccessRhythm = aValue; }
    tLatencyCompensateType GetLatencyCompensateType() const;
    bool IsOutputBluetooth() const;
    /// In milliseconds: how much later the player reports a beat than it sends it.
    int GetLatencyCompensate() const;
    void SetLatencyCompensate(int aMilliseconds);
    bool UpdateLatencyCompensate(const QString& aCaller);
    void CheckLatencyCompensate();
    bool IsClapControlActive() const;
    void CheckShowBluetoothWarning();
    void DoAudioInputDevicesChanged();
    void DoAudioOutputDevicesChanged();
    void DoMidiOutOpen();
    void ChangeTempo(int aTempo, int aSource) override;
    void OnCtrlSettingTempForceValue(tControlledSetting aSetting, bool aForce, bool aValue) override;

    // Results
    bool HasNewResults(tExerciseSet aExercises, tExerciseSet& aNewResults) const;
    void SaveResults(tExerciseSet aExercises, bool aIsCourse);
    /// True when there were new results.
    bool CheckSaveResults(bool aUpload, bool aNotify);
    /// The same for those kinds alone.
    bool CheckSaveResults(tExerciseSet aExercises, bool aUpload, bool aNotify);
    void UploadResults();
    void SaveLoginUser(bool aSaveUser, bool aUpload, bool aShowProgress, const QString& aCaller);
    void UploadLoginUser(bool aShowProgress, const QString& aCaller);

    // Online state and analytics
    bool IsUserOnline() const;
    bool IsUserCloudUser() const;
    bool IsConnectedToInternet() const;
    void SetConnectivityChangeEnabled(bool aEnabled);
    void DoConnectivityChange(bool aIsConnected);
    void DoConnectivityGoOnline();
    void OnConnectivityGoOnlineCompleted(bool aSuccess);
    void DoConnectivityUploadUserChanges();
    bool ConnectivityGoOnlinePending() const { return fConnectivityGoOnlinePending; }
    static bool CheckForUpdatesEnabled();
    /// -1 while checks are off or there is no answer yet.
    static int UpdatesAvailable();
    static QString GetCheckForUpdatesStr();
    void CreateUpdateCheck();
    void AppStateChanged(tAppStateChanged aKind);
    tAppStateInfo GetAppStateInfo(tAppStateChanged aKind) const;
    void GetAppStateInfoExercise(tAppStateInfo& aInfo, tAppStateChanged aKind) const;
    void GetAppStateInfoSettings(tAppStateInfo& aInfo) const;
    QString GetLessonContext() const;

    // Events, one handler each
    std::function<void(const tExControlSettings& aSettings)> OnCtrlSettingsEnabledCheckedChanged;
    std::function<void(tControlledSetting aSetting, bool aValue)> OnCtrlSettingBooleanAction;
    std::function<void(tControlledSetting aSetting, int aValue)> OnCtrlSettingIntegerAction;
    std::function<void(tControlledSetting aSetting, bool aForce, bool aValue)> OnCtrlSettingTempForce;
    std::function<void(const tCourseLessonPtr& aLesson)> OnLessonChanged;
    /// A direct call: the statistics are reset right after it.
    std::function<void(const tExerciseStatistics& aStatistics)> OnShowLessonFinish;
    tNotifyEvent OnPrepareExerciseScreen;
    std::function<void(tExerciseScreenState aState)> OnShowExerciseScreen;
    std::function<void(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode)> OnShowMicWizard;
    /// May veto the wizard by clearing the flag.
    std::function<void(bool& aCanShow)> OnCanShowMicWizard;
    tBooleanNotifyEvent OnAllowMicWizardChange;
    tStringNotifyEvent OnSetUserAssignedCourse;
    tNotifyEvent OnConnectGUI;
    /// While the preferences test MIDI input: a message that is no remote command, and one that is.
    std::function<void(tMidiData aData)> OnMidiInActivity;
    std::function<void(tMidiData aData, tMidiInRemoteMessageType aType, tMidiInRemoteMessage aMessage)>
        OnMidiInActivityRemoteMessage;

private:
    tCtrlBtnHost* ControlBar() const;
    void SaveExerciseResult(tExerciseID aExerciseID, bool& aIsCourse);
    void RunDelayedUpload(int aMilliseconds, tRefProc aUpload);

    bool fIsChangingExercise = false;
    bool fInCourseMode = false;
    tRecentFiles fRecentFiles;
    int fUpdateGuiFromExSetupCount = 0;
    bool fInShutdown = false;
    std::unique_ptr<iConnectivity> fConnectivity;
    bool fConnectivityGoOnlinePending = false;
    QString fClientId;
    bool fClientIdCreated = false;
    bool fCloudLoginPending = false;
    /// The user whose settings `gSettings` holds; -1 for none.
    int fSettingsUserID = -1;
    std::unique_ptr<tSQLiteScoreLib> fScoreLibrary;
    std::unique_ptr<tExerciseList> fExercises;
    tCoursePtr fExerciseCourseAssert;
    tCoursePtr fExerciseCourse;
    tCourseLessonPtr fCurrentLesson;
    bool fMicWizShownWithSuccessPitch = false;
    bool fMicWizShownWithSuccessRhythm = false;
    bool fBluetoothWarningHasBeenShown = false;
    tNotifyEvent fOnCtrlSettingsVisibleChanged;
    iExerciseScreen* fExerciseScreen = nullptr;
    iHomeScreen* fHomeScreen = nullptr;
    /// Ends the delayed work with the kernel.
    tLifetime fDelayed;
};

extern std::unique_ptr<tVelKernel> gVelKernel;

} // namespace velkora

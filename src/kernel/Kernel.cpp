/*
 * Runs the kernel through its life: the constructor hooks it to the sound devices and creates the
 * cloud objects, and the destructor unhooks it before freeing anything. In between,
 * `PerformAutoLogin` either logs a local user in at once or leaves a remembered cloud account
 * pending, whose result arrives in `OnCloudLoginComplete`. That function makes sure a user is
 * present and hands over to `AfterLogin`, which loads the settings and returns to the home screen.
 * `DoPerformLogout` undoes this and saves before it clears. `fSettingsUserID` links the two
 * directions, since it tells whose settings are in memory, and `fInShutdown` stops a late login
 * result from being handled.
 */
#include "kernel/Kernel.h"
#include "foundation/files/Files.h"
#include "users/settings/CommonFiles.h"
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "cloud/downloads/DownloadFiles.h"
#include "cloud/sync/CourseCaches.h"
#include "courses/assignments/Assignments.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/catalogue/StandardCourses.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Paths.h"
#include "foundation/log/DebugLog.h"
#include "foundation/log/Reports.h"
#include "foundation/messages/MessageHandler.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "kernel/Startup.h"
#include "library/database/SQLiteScoreLib.h"
#include "music/keys/PredefinedTones.h"
#include "setup/tones/DefinitionLists.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/audio/AudioOutput.h"
#include "sound/banks/SoundFont.h"
#include "sound/midi/MidiDevices.h"
#include "sound/player/MidiPlayer.h"
#include "users/people/CloudCacheUsers.h"
#include "users/people/LocalUsers.h"

namespace velkora {

std::unique_ptr<tVelKernel> gVelKernel;

namespace {

constexpr int cCloudLoginSettleMs = 50;
constexpr int cSoundBankInstallDelayMs = 1000;
// 1024 * 1024, so the sizes shown to the user are binary megabytes.
constexpr int cBytesPerMegabyte = 1048576;

} // namespace

// Total and partial size are each cut to whole megabytes before the subtraction, so the remainder
// can be up to one too high: with 10.0 MB in total and 3.9 MB on disk it shows 10 - 3 = 7 of 10. A
// partial file that does not exist has size 0, and the whole download then counts as remaining.
QString tVelKernel::SoundBankQuestion(const tDownloadFileInfo& aFile)
{
    const auto lTotal = static_cast<int>(aFile.Size / cBytesPerMegabyte);
    if (aFile.DownloadState == tDownloadState::dlsInProgress) {
        const QFileInfo lPartial(aFile.GetLocalFilepath());
        const auto lDone = static_cast<int>(lPartial.size() / cBytesPerMegabyte);
        return OSFormat("Resume downloading soundbank? (%d MB of %d MB remaining)", lTotal - lDone, lTotal);
    }
    return OSFormat("Download %d MB sound bank?", lTotal);
}

// The sound objects are optional here, and a missing one simply gets no handler. The handlers
// capture `this`, so each one set on a device needs its counterpart in `DetachDevices`.
tVelKernel::tVelKernel()
{
    gMessageHandler = std::make_unique<tOSMessageHandler>(
        [this](int aMessageID, int aData1, std::intptr_t aData2) { MessageCallBack(aMessageID, aData1, aData2); });
    fScoreLibrary = std::make_unique<tSQLiteScoreLib>();
    if (!gToneLibrary)
        gToneLibrary = std::make_unique<tToneLibrary>();
    if (gMidi) {
        gMidi->Output().OnDeviceOpen = [this](tMidiOut&) { DoMidiOutOpen(); };
        gMidi->Input().OnMidiInEvent = [this](tMidiData aEvent) { DoMidiInEvent(aEvent); };
    }
    if (gAudioInput) {
        gAudioInput->RhythmDetect.OnClapDetected1 = [this](int aTimeStamp) { WaveRhythmCallBack(aTimeStamp); };
        gAudioInput->OnDevicesChanged = [this] { DoAudioInputDevicesChanged(); };
    }
    if (gAudioOutput)
        gAudioOutput->OnDevicesChanged = [this] { DoAudioOutputDevicesChanged(); };
    if (gMidiPlayer)
        gMidiPlayer->BufferPlayer().OnPlayerCallback = [this](std::uint64_t aData, int aTimeStamp) {
            MidiPlayerCallback(aData, aTimeStamp);
        };
    if (gClientSettings)
        SetLatencyCompensate(gClientSettings->GetLatencyCompensate(tLatencyCompensateType::lctBuiltin));
    fExercises = std::make_unique<tExerciseList>(cAllExercises, this);
    gCloudSync = std::make_unique<tCloudSync>(
        [this](tLoginUserSyncType aSyncType, bool aLoginSuccess) { OnCloudLoginComplete(aSyncType, aLoginSuccess); },
        [this](bool aOnExit) { DoPerformLogout(aOnExit); });
    gCloudCache = std::make_unique<tCloudCache>();
    gCloudCourseCache = std::make_unique<tCloudCourseCache>();
    gDebugInfo.RegisterContextRequestEvent(tDebugContextType::dctCurrentLesson, [this] { return GetLessonContext(); });
}

// The callbacks are cut first, while the members they use still exist. The cloud objects and the
// exercises then go in the reverse of the order in which they were made, and the message handler,
// made first, goes last. Each `Step` names the object about to be freed, so the context tells how
// far the destruction had come.
tVelKernel::~tVelKernel()
{
    DetachDevices();
    tExceptionContextScope lContext(": tVelKernel.Destroy: ");
    fConnectivity.reset();
    lContext.Step("gCloudCourseCache");
    gCloudCourseCache.reset();
    lContext.Step("gCloudCache");
    gCloudCache.reset();
    lContext.Step("gCloudSync");
    gCloudSync.reset();
    lContext.Step("fExercises");
    fExercises.reset();
    lContext.Step("fScoreLibrary");
    fScoreLibrary.reset();
    lContext.Step("gToneLibrary");
    gToneLibrary.reset();
    lContext.Step("gMessageHandler");
    gMessageHandler.reset();
}

void tVelKernel::DetachDevices()
{
    // Nothing that outlives the kernel may call it afterwards: the devices' threads queue their events, and the
    // delayed work holds the kernel.
    fDelayed.Renew();
    fConnectivity.reset();
    if (gMessageHandler)
        gMessageHandler->SetEnabled(false);
    if (gMidi) {
        // The input stops before its handler is cleared, so an event that comes in until then
        // still finds one.
        gMidi->Input().Stop();
        gMidi->Input().OnMidiInEvent = nullptr;
        gMidi->Output().OnDeviceOpen = nullptr;
    }
    gMidiInIndex = cMidiInNone;
    if (gAudioInput) {
        gAudioInput->Stop();
        gAudioInput->RhythmDetect.OnClapDetected1 = nullptr;
        gAudioInput->OnDevicesChanged = nullptr;
    }
    if (gAudioOutput)
        gAudioOutput->OnDevicesChanged = nullptr;
    if (gMidiPlayer) {
        gMidiPlayer->ClearAll();
        gMidiPlayer->BufferPlayer().OnPlayerCallback = nullptr;
    }
    // The lambda registered by the constructor holds `this`; an empty one takes its place.
    gDebugInfo.RegisterContextRequestEvent(tDebugContextType::dctCurrentLesson, {});
}

void tVelKernel::PrepareForShutdown()
{
    // Read by `OnCloudLoginComplete`, both on entry and after `AfterLogin`. Nothing in these
    // functions clears it again.
    fInShutdown = true;
    SetConnectivityChangeEnabled(false);
}

// Start-up

void tVelKernel::LoadClientId()
{
    // An unreadable id and an empty one are treated alike: both lead to a new id.
    if (const std::optional<QString> lId = tClientIdFile::LoadClientId(); lId && !lId->isEmpty()) {
        fClientId = *lId;
        return;
    }
    fClientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The flag takes the result of saving, not a plain true, so an id that could not be stored is
    // not reported as created.
    fClientIdCreated = tClientIdFile::SaveClientId(fClientId);
}

// All three values must be present for the cloud path. `OnCloudLoginComplete` relies on this:
// after a failed automatic login it stores an empty password, so the next start goes straight to
// the local login.
bool tVelKernel::PerformAutoLogin()
{
    if (gClientSettings && !gClientSettings->CloudDefaultAccount().isEmpty()
        && !gClientSettings->CloudDefaultUsername().isEmpty() && !gClientSettings->CloudDefaultPassword().isEmpty()) {
        fCloudLoginPending = true;
        return false;
    }
    gLocalUsers->PerformLocalAutoLogin();
    return true;
}

void tVelKernel::UpgradeDatafiles()
{
    const QString lResources = gPath.GetResourcesFolder();
    const QString lTemplates = gPath.GetReportTemplatesFolder();
    UpgradeFile(lResources + "Default.html", lTemplates + "Default.html", "Report template not found");
    UpgradeFile(lResources + "WorkbookLessonPlan.html", lTemplates + "WorkbookLessonPlan.html",
                "Report template not found");

    const QString lShipped = lResources + "SongDatabase/songdatabase.db";
    const QString lTarget = gPath.GetSongDatabaseFile();
    // Without a user database there is nothing to merge, so the shipped one is copied whole and
    // the rest is skipped.
    if (!OSFileExists(lTarget)) {
        QDir().mkpath(gPath.GetSongDatabaseFolder());
        OSCopyFile(lShipped, lTarget, true);
        return;
    }
    tSQLiteScoreLib lDatabase(lTarget);
    if (!lDatabase.Open())
        return;
    // Removal comes before the import, so the list of removed ids is applied to the scores already
    // there and not to those the import brings in. Each step has its own guard and text, which
    // tells the two failures apart.
    Guarded("tVelKernel.UpgradeDatafiles: Error upgrading Score Database A", [&] {
        lDatabase.RemoveIDlist(tScoreLibraryBase::ReadIdListFromCSV(lResources + "SongDatabase/ScoreDbRemoved.csv"));
    });
    Guarded("tVelKernel.UpgradeDatafiles: Error upgrading Score Database B",
            [&] { lDatabase.ImportDatabase(lShipped); });
    lDatabase.Close();
}

// An existing destination is left as it is, even if the shipped file differs. The alert appears
// only when both files are missing; a missing source with the destination in place passes
// silently.
void tVelKernel::UpgradeFile(const QString& aSource, const QString& aDestination, const QString& aMessage)
{
    const bool lSourceExists = OSFileExists(aSource);
    const bool lDestinationExists = OSFileExists(aDestination);
    if (lSourceExists && !lDestinationExists) {
        QDir().mkpath(QFileInfo(aDestination).absolutePath());
        OSCopyFile(aSource, aDestination, true);
    } else if (!lSourceExists && !lDestinationExists)
        OSShowMessage(omtAlert, "tVelKernel.UpgradeDatafiles: " + aMessage + '\n' + aSource);
}

// Login and logout

void tVelKernel::AfterLogin()
{
    // A user must already be logged in; `OnCloudLoginComplete` checks this before it calls.
    tLoginUser* lUser = LoginUser();
    if (!lUser)
        Fail("VelKernel.AfterLogin: LoginUser not assigned");
    // `aStep` is set before each stage, so a failure can be traced to the stage that was running.
    // Keep the numbers distinct when adding stages.
    Guarded("VelKernel.AfterLogin", [&](int& aStep) {
        aStep = 2;
        if (gLocalUsers->TeacherMode() && !gCloudCacheUsers)
            gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
        aStep = 30;
        // Loaded before the notification, so that its listeners find the new user's settings.
        LoadUserSettings();
        aStep = 31;
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin);
        aStep = 32;
        SetMode(0, true, true);
        aStep = 33;
        SetConnectivityChangeEnabled(gLocalUsers->CloudMode());
        aStep = 34;
        // Fetched again because the listeners and `SetMode` have run since `lUser` was read; the
        // code below therefore tests for null.
        tLoginUser* lNow = LoginUser();
        const bool lCloud = gLocalUsers->CloudMode();
        const bool lOffline = lCloud && lNow && lNow->UserAuthentication == tUserAuthentication::uaCloudOffline;
        // A cloud user who is offline works from local data: classes first, then the assignments'
        // course ids, then the user's own assignments.
        if (lOffline) {
            aStep = 4;
            if (gClasses)
                gClasses->LoadClasses();
            aStep = 41;
            if (gAssignments)
                gAssignments->UpdateCloudAssignmentsCourseIDs(true, true);
            lNow->UpdateCourseAssignments();
        }
        if ((!lCloud || lOffline) && lNow) {
            aStep = 42;
            lNow->CourseMode.UpdateCourseIDs();
        }
    });
    CreateUpdateCheck();
    if (fHomeScreen && fHomeScreen->IsResumeTrainingMode())
        fHomeScreen->RefreshContents(false, true);
}

void tVelKernel::OnCloudLoginComplete(tLoginUserSyncType aSyncType, bool aLoginSuccess)
{
    if (fInShutdown)
        return;
    // A failed automatic login falls back to a local user, and so does a failed manual one if the
    // current user is online. Any other failed login leaves the current user in place and goes on
    // below with that user.
    if (!aLoginSuccess
        && (aSyncType == tLoginUserSyncType::lstLoginAuto
            || (aSyncType == tLoginUserSyncType::lstLoginManual && IsUserOnline()))) {
        gClientSettings->SetSaveCloudDefaults(gClientSettings->CloudDefaultAccount(),
                                              gClientSettings->CloudDefaultUsername(), {});
        gLocalUsers->PerformLocalAutoLogin();
    } else if (LoginUser() && LoginUser()->UserID() == fSettingsUserID)
        // The settings of the user who is still logged in are about to be read again: keep what changed since.
        SaveUserSettings();
    if (!LoginUser())
        return;
    AfterLogin();
    // Tested a second time because `AfterLogin` runs handlers of the views, during which a
    // shutdown may begin.
    if (fInShutdown)
        return;
    if (aSyncType == tLoginUserSyncType::lstLoginAuto && fExercises->SelectedIndex() >= 0)
        Fire(gCloudSync->OnOnlineStatusChanged);
    // Tied to `fDelayed`, so `DetachDevices` drops it. The user and the screen are tested again,
    // since either may have gone during the wait.
    RunDelayed(cCloudLoginSettleMs, fDelayed, [this] {
        if (fHomeScreen && LoginUser())
            fHomeScreen->RefreshContents(false, true);
        if (!gDownloadFiles)
            return;
        gDownloadFiles->CheckForDownloads(
            gPath.GetFilesIdsOfInterest(), false,
            [](const tDownloadFileInfo& aFile) {
                // The answer comes later, so its handler captures nothing and looks up
                // `gDownloadFiles` again.
                OSAskQuestion(omtGeneral, SoundBankQuestion(aFile),
                              "To use the assignments in this project, an extra soundbank needs to be downloaded.",
                              {mbYes, mbNo}, mtConfirmation, [](tModalResult aResult) {
                                  if (gDownloadFiles)
                                      gDownloadFiles->DownloadPermissionGranted(aResult == mrYes);
                              });
            },
            [this](const tDownloadFileInfo& aFile) {
                if (aFile.Id != gPath.GetPlayAccountFileId())
                    return;
                // The file info is copied into the lambda, because the reference need not outlive
                // this callback.
                RunDelayed(cSoundBankInstallDelayMs, fDelayed, [lFile = aFile] {
                    if (!gDownloadFiles)
                        return;
                    if (tSoundFont::InstallSoundFont(lFile.GetLocalFilepath(), false))
                        gDownloadFiles->ConfirmInstallationComplete(lFile.Id);
                    else
                        gDownloadFiles->InstallationRequiresRestart(lFile.Id);
                });
            });
    });
}

void tVelKernel::DoPerformLogout(bool aOnExit)
{
    // Sent before the test for a user, so listeners hear of the logout even when nobody is logged
    // in.
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyBeforeLogOut);
    if (!LoginUser())
        return;
    Guarded("tVelKernel.DoPerformLogout", [&] {
        // The exercises' lessons and setups point into the course and the user that go now: leave the exercise
        // first, keep its answers, and leave no exercise with a lesson behind.
        if (fExercises) {
            if (gMidiPlayer)
                gMidiPlayer->ClearAll(true, true);
            // As after the start: the next login's return home is a selection of its own.
            fExercises->SetSelectedIndex(-1);
            // New results must be saved before `ResetExercises`, and while the user they belong to
            // is still set. Nothing is uploaded or notified here.
            CheckSaveResults(false, false);
            fExercises->ResetExercises();
        }
        fInCourseMode = false;
        ExerciseCourseClear();
        // The local save comes before the upload, so the user's data is on disk even if the upload
        // is skipped or fails.
        LoginUser()->SaveToFile();
        if (aOnExit)
            PrepareForLogout(aOnExit);
        SaveUserSettings();
        if (gClientSettings)
            gClientSettings->SaveMidiDeviceSettings();
        if (gAssignments)
            gAssignments->Clear();
        if (gClasses)
            gClasses->Clear();
        if (gCourseCache)
            gCourseCache->Clear();
        gLocalUsers->SetLoginUser(nullptr);
        // With -1 the comparison in `OnCloudLoginComplete` does not match the next user, so
        // settings left in memory are not saved as theirs.
        fSettingsUserID = -1;
    });
}

void tVelKernel::PrepareForLogout(bool aShowProgress)
{
    if (!gCloudSync || !IsUserCloudUser() || !IsConnectedToInternet())
        return;
    Guarded("tVelKernel.PrepareForLogout", [&] {
        // If this returns true, neither the user nor the results are uploaded.
        if (gCloudSync->IsWaitingForSyncOperations("tVelKernel.PrepareForLogout"))
            return;
        UploadLoginUser(aShowProgress, "tVelKernel.PrepareForLogout");
        gCloudSync->UploadResultsSync("tVelKernel.PrepareForLogout");
    });
}

// Saves as a logout does but keeps the user logged in and the exercise as it is. The upload comes
// last, after all local saves.
void tVelKernel::AppEnteredBackground()
{
    if (!LoginUser())
        return;
    Guarded("tVelKernel.AppEnteredBackground", [&] {
        if (gDownloadFiles)
            gDownloadFiles->StopDownloads();
        LoginUser()->SaveToFile();
        SaveUserSettings();
        if (gClientSettings)
            gClientSettings->SaveMidiDeviceSettings();
        PrepareForLogout(true);
    });
}

bool tVelKernel::LoadLanguage(const QString& aFolder, const QString& aLanguage, bool aUpdateToneNames)
{
    const bool lLoaded = gProgStr.LoadLanguage(aFolder, aLanguage);
    // Tones, inversions and progressions hold names in the language they were last updated with,
    // so they are refreshed after a change. If loading fails they keep the old names.
    if (lLoaded && aUpdateToneNames) {
        PredefinedTones().UpdateLanguageText();
        if (gToneLibrary) {
            gToneLibrary->Inversions().UpdateNames();
            gToneLibrary->Progressions().UpdateNames();
        }
    }
    return lLoaded;
}

void tVelKernel::LoadLoginUserLanguage()
{
    const tLoginUser* lUser = LoginUser();
    // An empty preference keeps the current language, and a language already loaded is not read
    // again.
    if (lUser && !lUser->Preferences.Language.isEmpty() && lUser->Preferences.Language != gProgStr.Language())
        LoadLanguage(gPath.GetLanguageFolder(), lUser->Preferences.Language, true);
}

} // namespace velkora

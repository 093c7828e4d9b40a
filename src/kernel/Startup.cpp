/*
 * Builds the program's global objects at start-up, logs the user in, and stops and frees the
 * objects at the end. Control runs through four functions: one creates the globals up to the
 * kernel, one fills them with settings, language and users, one quiets them before closing, and
 * one frees them. While they live, assertion and message hooks pass reports on to gAnalytics
 * through a queue. The order within each function matters, since later objects borrow from earlier
 * ones.
 */
#include "kernel/Startup.h"

#include "cloud/analytics/Analytics.h"
#include "cloud/downloads/DownloadFiles.h"
#include "cloud/http/AsyncHTTP.h"
#include "cloud/site/UpdateCheck.h"
#include "controls/base/ScreenScale.h"
#include "courses/assignments/Assignments.h"
#include "courses/assignments/Classes.h"
#include "courses/catalogue/CourseCache.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Random.h"
#include "foundation/files/Paths.h"
#include "foundation/log/DebugLog.h"
#include "foundation/log/Reports.h"
#include "foundation/messages/MessageHandler.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/System.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/settings/RegAccess.h"
#include "foundation/texts/Languages.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "kernel/Kernel.h"
#include "kernel/TextIds.h"
#include "library/database/SQLiteScoreLib.h"
#include "music/keys/TonesNaming.h"
#include "music/sheet/SheetParams.h"
#include "sound/audio/AudioDevice.h"
#include "sound/audio/AudioOutput.h"
#include "sound/banks/SoundFont.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/MidiOut.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "users/people/CloudCacheUsers.h"
#include "users/people/LocalUsers.h"
#include "users/results/ResultFile.h"
#include "users/settings/CommonFiles.h"

#include <QCoreApplication>

#include <atomic>

namespace velkora {

std::unique_ptr<tDownloadFiles> gDownloadFiles;

namespace {

std::atomic<bool> gTerminateRequested = false;
/// The first screens need most of the pictures, and would otherwise decode them one after another.
std::unique_ptr<tBitmapDecoding> gBitmapDecoding;

/// The hooks are called on any thread, and what they read belongs to the main one.
std::atomic<bool> gForwarding = false;
// Queued reports are bound to this lifetime, which is renewed at start-up and again after the
// globals are freed, so that a report belongs to one run.
tLifetime gHookLifetime;

void ForwardToAnalytics(tAppStateChanged aKind, tAppStateInfoMessage aMessage)
{
    if (aKind == tAppStateChanged::ascNotSet)
        return;
    // The hook does no more than queue the report. Because gAnalytics is tested on delivery, a
    // report from a start-up step that ran before gAnalytics was made can still be forwarded.
    RunQueued(gHookLifetime, [aKind, lMessage = std::move(aMessage)]() mutable {
        // A report made while one is forwarded would come back here.
        if (!gAnalytics || gForwarding.exchange(true))
            return;
        // Nothing may escape from here: a throw that skipped the reset of gForwarding below would
        // leave it true, and every later report would be dropped.
        try {
            lMessage.ContextScreen = gDebugInfo.GetContextStr({tDebugContextType::dctCurrentScreen});
            lMessage.ContextLesson = gDebugInfo.GetContextStr({tDebugContextType::dctCurrentLesson});
            gAnalytics->AppStateChanged(aKind, tAppStateInfo::AppStateMessage(lMessage));
        } catch (...) {
        }
        gForwarding = false;
    });
}

void AssertionHook(tAssertType aType, const QString& /*aText*/, const QString& aMessage, const QString& aFileName,
                   int aLine)
{
    if (aType == tAssertType::atAssertWarningHttp)
        return;
    const tAssertParts lParts = SplitAssertMessage(aType, aMessage, aFileName, aLine);
    ForwardToAnalytics(AssertTypeToAppState(aType),
                       {.Text = lParts.Text, .Hint = lParts.Location, .Func = lParts.Function});
}

void MessageHook(tOSMessageType aType, const QString& aText, const QString& aDetail)
{
    tAppStateInfoMessage lMessage{.Text = aText, .Hint = aDetail};
    if (aText.isEmpty())
        lMessage.Text = "Unknown Message";
    else if (const qsizetype lAt = aText.indexOf(": "); lAt >= 0) {
        // Splits at the first separator: "Kernel.Load: Disk full" gives the function "Kernel.Load"
        // and the text "Disk full", while "A: B: C" gives "A" and "B: C". A text without a
        // separator stays whole and leaves Func empty.
        lMessage.Func = aText.left(lAt);
        lMessage.Text = aText.mid(lAt + 2);
    }
    ForwardToAnalytics(OSMessageTypeToAppState(aType), lMessage);
}

// Called back by CheckForPendingRestart for a downloaded file. Files with another id are passed
// over, and a bank whose installation returns false is not confirmed.
void InstallPendingSoundBank(const tDownloadFileInfo& aFile)
{
    if (aFile.Id != gPath.GetPlayAccountFileId())
        return;
    if (tSoundFont::InstallSoundFont(aFile.GetLocalFilepath(), false))
        gDownloadFiles->ConfirmInstallationComplete(aFile.Id);
}

/// Each step of the start-up stands alone: one that fails leaves the later ones their chance.
template <class tWork>
void Step(const char* aName, tWork&& aWork)
{
    // The name ends up in the message, so a failure in Step("gMidi", ...) reads
    // "ProjectfileBeforeCreate: gMidi".
    Guarded(
        omtException, [aName] { return QStringLiteral("ProjectfileBeforeCreate: %1").arg(aName); }, aWork);
}

} // namespace

bool TerminateRequested()
{
    return gTerminateRequested;
}

void RequestTerminate()
{
    // The login runs before the event loop, where quit has no effect, so the flag is what carries
    // the request on to the later checks.
    gTerminateRequested = true;
    QCoreApplication::quit();
}

// The start-up does not reset the flag itself, so a second run in the same process has to call
// this first.
void ClearTerminateRequest()
{
    gTerminateRequested = false;
}

bool ProjectfileBeforeCreate()
{
    gHookLifetime.Renew();
    // The hooks are set before the first step, so that a failure in any of the steps is reported
    // too.
    gAssertErrorLogProc = AssertionHook;
    gOSMessageLog = MessageHook;
    Step("gAsyncHTTPManager", [] {
        if (!gAsyncHTTPManager)
            gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
    });
    Step("gAnalytics", [] { gAnalytics = std::make_unique<tAnalytics>(); });
    Step("gRegAccess", [] { gRegAccess = std::make_unique<tOSregAccess>(); });
    Step("gClientSettings", [] {
        // The object is stored before it is loaded, so a failing Load still leaves a
        // gClientSettings for the steps that follow.
        gClientSettings = std::make_unique<tClientSettings>();
        gClientSettings->Load();
    });
    Step("gDownloadFiles", [] { gDownloadFiles = std::make_unique<tDownloadFiles>(); });
    Step("gAudioOutput", [] { gAudioOutput = std::make_unique<tAudioOutput>(); });
    Step("gAudioInput", [] { gAudioInput = std::make_unique<tAudioInputProcess>(); });
    Step("gTonesNaming", [] { gTonesNaming = std::make_unique<tTonesNaming>(); });
    gMidiInstrumentNameProvider = [](int aProgram) { return tProgStr::InstrumentName(aProgram); };
    // The sound-bank folders come from gPath, which the foundation has set; only now can a pending bank go there.
    Step("CheckForPendingRestart", [] {
        if (gDownloadFiles)
            gDownloadFiles->CheckForPendingRestart(InstallPendingSoundBank);
    });
    Step("gMidi", [] { gMidi = std::make_unique<tMidiDevices>(); });
    Step("gProfiles", [] { gProfiles = std::make_unique<tProfiles>(); });
    Step("gMidiPlayer", [] { gMidiPlayer = std::make_unique<tMidiPlayer>(); });
    Step("gAssetContainer", [] {
        // A container that already exists is kept, and its pictures are not loaded or decoded a
        // second time.
        if (!gAssetContainer) {
            gAssetContainer = std::make_unique<tAssetContainer>();
            gAssetContainer->LoadFromProgramBundle();
            gBitmapDecoding = gAssetContainer->DecodeBitmapsAhead();
        }
    });
    Step("tSheetParams", [] { tSheetParams::SetScreenScale(static_cast<float>(gScreenScale.ScaleFactor())); });
    Step("tAudioDevice", [] {
        // The callbacks look the globals up at each call instead of holding on to them, since
        // either may be missing after a failed step or already freed at shutdown.
        tAudioDevice::AddDeviceChangeCallback(
            [] {
                if (gAudioInput)
                    gAudioInput->DoDevicesChanged();
            },
            [] {
                if (gAudioOutput)
                    gAudioOutput->DoDevicesChanged();
            });
    });
    Step("gCourseCache", [] {
        gCourseCache = std::make_unique<tCourseCache>();
        gAssignments = std::make_unique<tAssignments>();
    });
    Step("VelKernel", [] { gVelKernel = std::make_unique<tVelKernel>(); });
    return true;
}

void ProjectFileAfterCreate()
{
    // A throw skips the rest of this block, but the login below is still tried.
    Guarded("ProjectFileAfterCreate", [] {
        Randomize();
        gSettings = std::make_unique<tUserSettings>();
        const QString lLanguageFolder = gPath.GetLanguageFolder();
        gVelKernel->LoadLanguage(lLanguageFolder, tLanguages::ChooseLanguage(lLanguageFolder), true);
        gVelKernel->ScoreLibrary().SetPath(gPath.GetSongDatabaseFile());
        // The user list holds a pointer to the kernel's score library, which is why the shutdown
        // frees gLocalUsers before gVelKernel.
        gLocalUsers = std::make_unique<tMainUserFileList>(&gVelKernel->ScoreLibrary());
        gClasses = std::make_unique<tClasses>();
        tFileCommonV7 lCommon;
        // The upgrade is marked as done last. If UpgradeDatafiles throws, the mark is missing and
        // the next start tries again.
        if (lCommon.GetFirstRunAfterUpgrade()) {
            gVelKernel->UpgradeDatafiles();
            if (gProgStr.Language().toLower().contains("chinese"))
                lCommon.SetOption(tCommonOptionFileV6::coUseAltCloudURL, true);
            lCommon.MarkUpgradeDone();
        }
        // Read after the upgrade block, so that an option set there already counts in this run.
        gContactInfo.InsideFirewallChina = lCommon.GetOption(tCommonOptionFileV6::coUseAltCloudURL);
        gContactInfo.ForceCJMarketingLinks = OSIsChinaRegion();
        gVelKernel->LoadClientId();
        if (gCloudSync)
            gCloudSync->SetClientID(gVelKernel->ClientId());
        // The kernel is freed before gAnalytics, so the callback tests for it and answers with an
        // empty tClientIdInfo once it is gone.
        if (gAnalytics)
            gAnalytics->OnGetClientIdInfo = [] { return gVelKernel ? gVelKernel->GetClientIdInfo() : tClientIdInfo{}; };
        Fire(gVelKernel->OnConnectGUI);
    });
    // False means that something threw, not that nobody was logged in: when PerformAutoLogin
    // returns false, the block ends normally and the program goes on. A login that reports success
    // without leaving a login user does end the program.
    const bool lLoggedIn = Guarded("ProjectFileAfterCreate: Application.Terminate: Error during login", [] {
        if (!gVelKernel->PerformAutoLogin())
            return;
        if (!gLocalUsers || !LoginUser())
            RequestTerminate();
        if (!TerminateRequested())
            gVelKernel->AfterLogin();
    });
    if (!lLoggedIn)
        RequestTerminate();
}

void ProjectfileBeforeClose()
{
    // Messages go off first, so that the steps below cannot raise one while the program closes.
    if (gMessageHandler)
        gMessageHandler->SetEnabled(false);
    Guarded("ProjectfileBeforeClose", [] {
        if (gCloudSync)
            gCloudSync->PrepareForShutdown();
        if (gDownloadFiles)
            gDownloadFiles->StopDownloads();
        // An exercise in another state than active is left as it is.
        if (gVelKernel && gVelKernel->Exercises().SelectedState() == tExerciseState::esSelectedActive)
            gVelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
        if (gAudioInput)
            gAudioInput->CloseDevice();
        if (gMidiPlayer)
            gMidiPlayer->PrepareForShutdown();
    });
}

void ProjectfileAfterRun()
{
    tExceptionContextScope lContext("ProjectfileAfterRun: ");
    // The name is recorded before the reset, so that a destructor that throws is reported under
    // the object it belongs to.
    const auto lFree = [&lContext](const char* aName, auto& aGlobal) {
        lContext.Step(aName);
        aGlobal.reset();
    };
    // The text is made by a function so that it reads gExceptionContext at the time of the
    // failure; a string built here would hold the context from before the first step.
    Guarded([] { return OSFormat("ProjectfileAfterRun: failed ExceptionContext:%s", gExceptionContext); },
            [&] {
                // The kernel's callbacks go first, so that no device calls into what is being freed.
                if (gVelKernel) {
                    lContext.Step("DetachDevices");
                    gVelKernel->DetachDevices();
                }
                lFree("gCloudCacheUsers", gCloudCacheUsers);
                lFree("gLocalUsers", gLocalUsers);
                lFree("gClasses", gClasses);
                lFree("gSettings", gSettings);
                lFree("VelKernel", gVelKernel);
                lFree("gAssignments", gAssignments);
                lFree("gCourseCache", gCourseCache);
                lFree("gDownloadFiles", gDownloadFiles);
                lFree("gClientSettings", gClientSettings);
                lFree("gRegAccess", gRegAccess);
                lFree("gAudioOutput", gAudioOutput);
                lFree("gAudioInput", gAudioInput);
                lFree("gMidiPlayer", gMidiPlayer);
                lFree("gProfiles", gProfiles);
                lFree("gMidi", gMidi);
                // The decoding was started by the asset container, so it is given up before the
                // container.
                lFree("gBitmapDecoding", gBitmapDecoding);
                lFree("gAssetContainer", gAssetContainer);
                lFree("gAnalytics", gAnalytics);
                lFree("gUpdateCheck", gUpdateCheck);
                lFree("gResultsLoginUser", gResultsLoginUser);
                lFree("gTonesNaming", gTonesNaming);
                lFree("gAsyncHTTPManager", gAsyncHTTPManager);
                // The import waits until the users, settings and kernel are gone, so that none of
                // them still works with the old data. A failure while freeing skips it.
                if (!gPath.QueuedImportDataPath.isEmpty()) {
                    lContext.Step("gPath.ImportDataFilesV6toV7");
                    if (gPath.ImportDataFilesV6toV7(gPath.QueuedImportDataPath))
                        OSShowMessage(omtGeneral, gProgStr[text::OldDataImported]);
                    else
                        OSShowMessage(omtAlert, gProgStr[text::OldDataImportFailed]);
                }
            });
    // This stands outside the guard, so the hooks are removed even when the freeing stopped
    // halfway.
    gHookLifetime.Renew();
    gAssertErrorLogProc = nullptr;
    gOSMessageLog = nullptr;
    gMidiInstrumentNameProvider = nullptr;
}

} // namespace velkora

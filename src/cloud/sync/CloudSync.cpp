// Login, the full synchronisation that follows it, and what every reply does to the online state.

#include "cloud/sync/CloudSync.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "cloud/protocol/ErrorMessages.h"
#include "cloud/site/UpdateCheck.h"
#include "cloud/sync/CourseCaches.h"
#include "courses/assignments/Assignments.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Strings.h"
#include "foundation/texts/Texts.h"
#include "users/people/LocalUsers.h"
#include "users/settings/ClientSettings.h"

namespace velkora {

std::unique_ptr<tCloudSync> gCloudSync;

using enum tCloudApiVersion;
using enum tHTTPRequestCommandType;
using enum tLoginUserSyncType;
using enum tWebConnectResult;

// An automatic login takes its credentials from the saved defaults, other types from the user who
// is logged in. If that source is missing the fields are not filled here, and SyncLoginUser
// refuses empty ones.
tLoginUserSyncData::tLoginUserSyncData(tLoginUserSyncType aSyncType, std::vector<tPostSyncEvent> aPostSyncEvents)
    : fSyncType(aSyncType)
    , fPostSyncEvents(std::move(aPostSyncEvents))
{
    if (aSyncType == lstLoginAuto) {
        if (gClientSettings) {
            fAccount = gClientSettings->CloudDefaultAccount();
            fUsername = gClientSettings->CloudDefaultUsername();
            fPassword = gClientSettings->CloudDefaultPassword();
        }
    } else if (const tLoginUser* lUser = LoginUser()) {
        fAccount = lUser->CloudAccountname();
        fUsername = lUser->CloudUsername();
        fPassword = lUser->CloudPassword();
    }
}

// The constructor may already have filled in the current user's credentials, so the three fields
// are overwritten after it has run.
std::unique_ptr<tLoginUserSyncData> tLoginUserSyncData::CreateManualLogin(const QString& aAccountName,
                                                                          const QString& aUsername,
                                                                          const QString& aPassword,
                                                                          std::vector<tPostSyncEvent> aPostSyncEvents)
{
    auto lData = std::make_unique<tLoginUserSyncData>(lstLoginManual, std::move(aPostSyncEvents));
    lData->fAccount = aAccountName;
    lData->fUsername = aUsername;
    lData->fPassword = aPassword;
    return lData;
}

// Runs the list from back to front: events A, B, C are fired as C, B, A. Each receives
// LoginSuccess, which therefore has to be set before this call.
void tLoginUserSyncData::CallPostEvents() const
{
    for (auto lEvent = fPostSyncEvents.rbegin(); lEvent != fPostSyncEvents.rend(); ++lEvent)
        Fire(*lEvent, LoginSuccess);
}

// Cleans the three values in place. An empty account name is filled in when the user name holds an
// @, from the product settings or else with the built-in name. Without an @ it stays empty, and
// SyncLoginUser would report an unknown account.
void tLoginUserSyncData::GetCredentials(QString& aAccountName, QString& aUsername, QString& aPassword)
{
    aAccountName = TrimBlanksAndControls(aAccountName);
    aUsername = TrimBlanksAndControls(aUsername);
    aPassword = TrimBlanksAndControls(aPassword);
    if (aAccountName.isEmpty() && aUsername.contains('@')) {
        const QString lPersonal = gProductSettings.PersonalAccount();
        aAccountName = lPersonal.isEmpty() ? QString("velkora") : lPersonal;
    }
}

tCloudSync::tCloudSync(tCloudLoginCompleteProc aOnLoginComplete, tBooleanNotifyEvent aOnPerformLogout)
    : fOnLoginComplete(std::move(aOnLoginComplete))
    , fOnPerformLogout(std::move(aOnPerformLogout))
{
}

tCloudSync::~tCloudSync()
{
    // A login that is still running shows the overlay, which must not outlive it.
    if (fUserLoginSyncData)
        ProgressGUINoReset().CloseProgress();
    CloseDown();
}

// Binds a member function as the success handler; a null aHandler leaves the success callback
// empty. The return value speaks of this send alone, while fLastOperationSuccessful gathers the
// outcome of several.
bool tCloudSync::SendCommand(const tCloudCommand& aCommand, tHandler aHandler, tResponseEvent aOnFailure)
{
    tResponseEvent lOnSuccess;
    if (aHandler)
        lOnSuccess = [this, aHandler](const tResponseData& aData) { (this->*aHandler)(aData); };
    const bool lIsSent = fWebConnector->Send(aCommand, std::move(lOnSuccess), std::move(aOnFailure));
    // Once false, the flag stays false through later sends: true, false, true ends as false.
    // FullSync sets it back to true.
    fLastOperationSuccessful = fLastOperationSuccessful && lIsSent;
    return lIsSent;
}

// True needs both: the operations have ended, and no send or reply since the flag was last set has
// failed. DoOnRequestComplete clears the flag for failed replies.
bool tCloudSync::WaitForOperation(const QString& aCaller, const QString& aText)
{
    const bool lAllEnded = WaitForSyncOperations(aCaller, aText, -1, true);
    return lAllEnded && fLastOperationSuccessful;
}

// Checks the credentials, ends a login that is still running, and starts the request whose reply
// goes to DoOnUserLogin. From then on fUserLoginSyncData marks the login as running, until
// SetProgressModalResult takes it out.
void tCloudSync::SyncLoginUser(std::unique_ptr<tLoginUserSyncData> aSyncData, bool aCancelAllRequests,
                               bool aShowSyncProgressForm, const QString& aCaller)
{
    Check(aSyncData != nullptr, "tCloudSync.SyncLoginUser: aSyncData not assigned");
    fUserLoginResult = weNotSet;
    // The first empty value decides the error. If weNotSet survives this chain, account, user and
    // password are all filled.
    if (aSyncData->AccountName().isEmpty())
        fUserLoginResult = weUnknownAccount;
    else if (aSyncData->Username().isEmpty())
        fUserLoginResult = weUnknownUser;
    else if (aSyncData->Password().isEmpty())
        fUserLoginResult = weInvalidPassword;
    const bool lHasService = tWebConnector::HasService();
    if (fUserLoginResult != weNotSet || !lHasService || InShutdown()) {
        // Without a service the start-up's own login stays silent.
        if (!InShutdown() && lHasService)
            ShowLoginErrorMsg(fUserLoginResult);
        else if (!InShutdown() && aSyncData->SyncType() != lstLoginAuto)
            OSShowMessage(omtGeneral, Text(text::CloudNotSetUp));
        // The refused data has not reached the field yet, so its events are called directly. A
        // login already running is left alone, and fOnLoginComplete is not fired, as its event is
        // added further down.
        aSyncData->LoginSuccess = false;
        aSyncData->CallPostEvents();
        return;
    }

    // A login that is still running ends first, as cancelled.
    if (fUserLoginSyncData)
        SetProgressModalResult(mrCancel);
    if (aCancelAllRequests)
        CancelAllRequests("tCloudSync.SyncLoginUser:" + aCaller);

    // Stands until the reply or a failed start replaces it. It is set after the cancel above,
    // whose post events can run other code first.
    fUserLoginResult = weUnknownError;
    fUserLoginStream.clear();
    fUserLoginSyncData = std::move(aSyncData);
    // The type is captured as a value now, because SetProgressModalResult empties
    // fUserLoginSyncData before it calls the events; reading the field in here would meet a null
    // pointer.
    fUserLoginSyncData->AddPostEvent([this, lType = fUserLoginSyncData->SyncType()](bool aSuccess) {
        Fire(fOnLoginComplete, lType, aSuccess);
        Fire(OnOnlineStatusChanged);
    });
    ShowSyncProgress(Text(text::CloudLoggingIn), -1, aShowSyncProgressForm);
    const tCloudCredentials lCredentials{fUserLoginSyncData->AccountName(), fUserLoginSyncData->Username(),
                                         fUserLoginSyncData->Password()};
    const tWebConnectResult lStarted =
        fWebConnector->LogIn(lCredentials, [this](const tResponseData& aData) { DoOnUserLogin(aData); });
    // No reply is awaited when the request did not start, so the login has to be ended here.
    // Otherwise the progress display and fUserLoginSyncData would stay.
    if (lStarted != weNoError) {
        fUserLoginResult = lStarted;
        SetProgressModalResult(mrNo);
        ShowGeneralErrorMsg(ctGetUser, lStarted);
    }
}

// Logs in with the saved defaults and leaves pending requests alone. The automatic type also keeps
// SyncLoginUser silent when no service is set up.
void tCloudSync::CloudLoginOnIdle()
{
    SyncLoginUser(std::make_unique<tLoginUserSyncData>(lstLoginAuto), false, true, "tCloudSync.CloudLoginOnIdle");
}

// Takes the login reply, sorts failures into staying offline, offering an offline login or showing
// the error, and on success goes on to ProcessCloudLogin and FullSync. A reply that comes after
// the login has ended is ignored.
void tCloudSync::DoOnUserLogin(const tResponseData& aReply)
{
    if (!fUserLoginSyncData)
        return;
    // SetProgressModalResult destroys the object behind this reference, so code after such a call
    // must not use lSync. The failure branches below go on with lData instead.
    tLoginUserSyncData& lSync = *fUserLoginSyncData;
    // A copy, because a reply for the wrong user is turned into an error below and then follows
    // the normal failure path.
    tResponseData lData = aReply;
    // A reply that holds no document of this user cannot log anybody in, and must not let results go to its sender.
    if (lData.Result == weNoError
        && lData.Username.compare(TrimBlanksAndControls(lSync.Username()), Qt::CaseInsensitive) != 0) {
        lData.Result = weParserError;
        lData.ErrorMessage =
            lData.Username.isEmpty() ? QString("The reply holds no user.") : QString("The reply holds another user.");
    }
    fUserLoginResult = lData.Result;
    fUserLoginStream = lData.Document;

    if (lData.Result != weNoError) {
        lSync.LoginSuccess = false;
        const bool lIsUnreachable = IsAnyOf(lData.Result, weNoConnection, weUserCancel);
        // The user is already working offline and just tried to go online. Nothing changes for
        // them, so they get a notice instead of the offer of an offline login.
        if (lIsUnreachable && lSync.SyncType() == lstGoOnline) {
            const tLoginUser* lUser = LoginUser();
            Check(lUser && lUser->UserAuthentication == tUserAuthentication::uaCloudOffline,
                  "_WARNINTERNAL_tCloudSync.DoOnUserLogin: SyncType=lstGoOnline, but we are not Offline");
            SetProgressModalResult(mrCancel);
            OSShowMessage(omtGeneral, Text(text::CloudFailed) + "\n\n" + Text(text::CloudResultsWait));
        } else if (lIsUnreachable && gLocalUsers
                   && gLocalUsers->CheckLogUserIn(lSync.AccountName(), lSync.Username(), lSync.Password())) {
            // The login stays open here: the answer to the question ends it through
            // SetProgressModalResult.
            OfferOfflineLogin();
        } else {
            // mrCancel also cancels the pending requests, mrNo leaves them. An unreachable service
            // thus counts as a cancel, a refused login as a no.
            SetProgressModalResult(lIsUnreachable ? mrCancel : mrNo);
            ShowFailureAlways(ctGetUser, lData);
        }
        return;
    }

    if (lSync.SyncType() == lstLoginManual) {
        // Better told now than found out at the next start, which would log in locally.
        if (gClientSettings
            && !gClientSettings->SetSaveCloudDefaults(lSync.AccountName(), lSync.Username(), lSync.Password()))
            OSShowMessage(omtGeneral, Text(text::CloudPasswordNotKept), Text(text::CloudPasswordNotKeptAdvice));
        Fire(fOnPerformLogout, false);
        // The logout may have ended the login.
        if (!fUserLoginSyncData)
            return;
    }
    // The field is read again instead of lSync, since the logout above can have run code that
    // ended this login.
    const tCloudLoginResult lResult = ProcessCloudLogin(fUserLoginSyncData->AccountName(),
                                                        fUserLoginSyncData->Username(), fUserLoginSyncData->Password());
    if (!fUserLoginSyncData)
        return;
    fUserLoginSyncData->LoginSuccess = lResult == tCloudLoginResult::clrSuccess;
    if (fUserLoginSyncData->LoginSuccess) {
        // Both permissions follow the API version of this login, so a login with another version
        // than cavApi12 switches them off again.
        gCloudAllowsCustomizedUpload = gCloudAllowsCustomizedView = CloudApiVersion() == cavApi12;
        // The login data stays in place on success, because FullSync hangs its completion on the
        // post events.
        FullSync();
    } else {
        SetProgressModalResult(mrNo);
    }
}

// Asks whether to work offline with the locally stored user. The method returns without ending the
// login; the answer does that.
void tCloudSync::OfferOfflineLogin()
{
    ProgressGUINoReset().CloseProgress();
    OSAskQuestion(omtGeneral, Text(text::CloudLoginOffline),
                  Text(text::CloudOfflineData) + "\n\n" + Text(text::CloudResultsWait), {mbYes, mbNo}, mtConfirmation,
                  [this, lOwner = tOwner(fLifetime)](tModalResult aAnswer) {
                      // The answer can come after this object is gone or after the login has
                      // ended, so lOwner has to be tested before a member is read.
                      if (!lOwner.IsAlive() || !fUserLoginSyncData)
                          return;
                      tLoginUserSyncData& lSync = *fUserLoginSyncData;
                      if (aAnswer == mrYes) {
                          lSync.LoginSuccess =
                              gLocalUsers->LogUserIn(lSync.AccountName(), lSync.Username(), lSync.Password(), true);
                          // Also called after a failed local login: it then empties the caches
                          // and, if nobody is logged in, tries the local automatic login.
                          AfterLogin(lSync.LoginSuccess, lSync.AccountName(), true);
                      }
                      // The field is tested again because logging in can have ended the login
                      // meanwhile. Success gives mrYes and keeps requests; a no or a failure gives
                      // mrCancel and drops them.
                      SetProgressModalResult(fUserLoginSyncData && fUserLoginSyncData->LoginSuccess ? mrYes : mrCancel);
                  });
}

// Turns the downloaded user document into a logged-in local user, in one of three ways: the same
// user is already logged in, a local file of the user exists, or a new user is created. Success
// needs a document that reads and a login user with this account and name.
tCloudLoginResult tCloudSync::ProcessCloudLogin(const QString& aAccountName, const QString& aUsername,
                                                const QString& aPassword)
{
    using enum tCloudLoginResult;
    Check(fUserLoginResult == weNoError,
          "_WARNINTERNAL_tCloudSync.ProcessCloudLogin: Expected successful Cloud login here!");
    tCloudLoginResult lResult = clrNoAuth;
    const tCloudApiVersion lApiVersion = CloudApiVersion();
    // Account and user name are compared and stored in lower case, so a different spelling at
    // login finds the same user.
    const QString lAccount = aAccountName.toLower();
    const QString lUsername = aUsername.toLower();

    // Another user's file must not take this cloud user's identity.
    const auto lIsThisUser = [&](const tLoginUser* aUser) {
        return aUser && aUser->IsCloudUser() && aUser->CloudAccountname() == lAccount
               && aUser->CloudUsername() == lUsername;
    };
    if (LoginUser() && !lIsThisUser(LoginUser()))
        gLocalUsers->SetLoginUser(nullptr);
    const bool lWasLoggedIn = LoginUser() != nullptr;
    if (!lWasLoggedIn) {
        gPath.SetCloudAccountLoggedIn(true, lAccount, lApiVersion);
        gLocalUsers->LogUserIn(lAccount, lUsername, {}, false);
    }
    // True when a login user exists by now. AfterLogin below gets the opposite, so the caches are
    // loaded once: here for a known user, there for one created in this call.
    const bool lLoadedFromCache = LoadFromCache(lAccount);

    bool lIsSaved = true;
    // A user document that does not read makes no login.
    bool lIsRead = true;
    if (tLoginUser* lUser = LoginUser()) {
        lIsRead = lUser->LoadFromXMLStream(lApiVersion, xmlCloud, fUserLoginStream);
        if (lIsRead) {
            lUser->SetCloudPassword(aPassword);
            // A failed save does not undo the login; it leads to a message further down.
            lIsSaved = lUser->SaveToFile();
        } else if (!lWasLoggedIn) {
            // Takes out a user whom this call logged in itself. One who was logged in before
            // stays.
            gLocalUsers->SetLoginUser(nullptr);
        }
    } else {
        // No local user was found. The new one is filled from the document first and saved just if
        // that worked, so an unreadable document leaves no user file.
        auto lNewUser = std::make_unique<tLoginUser>(gLocalUsers->ScoreLibrary());
        lNewUser->SetCloudAccountname(lAccount);
        lNewUser->SetCloudUsername(lUsername);
        lNewUser->SetCloudPassword(aPassword);
        lNewUser->SetOption(tUserOption::uoIsCloudUser, true);
        gPath.SetCloudAccountLoggedIn(true, lAccount, lApiVersion);
        lIsRead = lNewUser->LoadFromXMLStream(lApiVersion, xmlCloud, fUserLoginStream);
        if (lIsRead) {
            lIsSaved = gLocalUsers->SaveNewCloudLoginUser(*lNewUser);
            lNewUser.reset();
            // LogUserIn stands left of the operator so that it runs even when saving has failed.
            // The failure still stays in lIsSaved for the message below.
            lIsSaved = gLocalUsers->LogUserIn(lAccount, lUsername, aPassword, true) && lIsSaved;
        }
    }

    // The identity is tested once more, since LogUserIn can have left nobody or somebody else
    // logged in.
    if (tLoginUser* lUser = LoginUser(); lIsRead && lIsThisUser(lUser)) {
        lResult = clrSuccess;
        gPath.SetCloudAccountLoggedIn(true, lAccount, lApiVersion);
        // Set directly, without the status event of UpdateOnlineStatus. The post event added in
        // SyncLoginUser fires OnOnlineStatusChanged when the login ends.
        lUser->UserAuthentication = tUserAuthentication::uaCloudOnline;
        lUser->CourseMode.UpdateCourseIDs();
        lUser->ResetCloudUserDataChanged();
    }
    if (lResult == clrNoAuth)
        ShowLoginErrorMsg(fUserLoginResult);
    // The login stands: the user works on, and the file is saved again with the next change.
    if (!lIsSaved)
        OSShowMessage(omtAlert, Text(text::CloudUserNotSaved, aUsername) + "\n[tCloudSync.ProcessCloudLogin]");
    AfterLogin(lResult == clrSuccess, lAccount, !lLoadedFromCache);
    CheckUnSupportedFeatures();
    return lResult;
}

// Loads classes, course lists and the cloud cache for the login user. False means that nobody is
// logged in; it says nothing about what the caches held.
bool tCloudSync::LoadFromCache(const QString& aAccountName)
{
    const tLoginUser* lUser = LoginUser();
    if (!lUser)
        return false;
    // Credentials and account path are set before the loads, which thus run with this user's
    // account in place.
    SetCloudCredentials(*lUser);
    gPath.SetCloudAccountLoggedIn(true, aAccountName, CloudApiVersion());
    if (gClasses)
        gClasses->LoadClasses();
    if (gCloudCourseCache) {
        gCloudCourseCache->OnlineList().LoadFromCache();
        gCloudCourseCache->LocalList().LoadFromCache();
    }
    if (gCloudCache)
        gCloudCache->LoadFromCache();
    return true;
}

// On success loads the caches if the caller has not done so. Otherwise, and also when success is
// claimed without a login user, it clears them so that nothing of the previous account stays
// visible.
void tCloudSync::AfterLogin(bool aSuccess, const QString& aAccountName, bool aLoadFromCache)
{
    if (aSuccess && LoginUser()) {
        if (aLoadFromCache)
            LoadFromCache(aAccountName);
        return;
    }
    if (gClasses)
        gClasses->Clear();
    if (gCloudCourseCache) {
        gCloudCourseCache->OnlineList().Clear();
        gCloudCourseCache->LocalList().Clear();
    }
    if (gCloudCache)
        gCloudCache->Clear();
    // A user who is still logged in after a failed cloud login is kept; the local automatic login
    // is for the case that nobody is.
    if (!LoginUser() && gLocalUsers)
        gLocalUsers->PerformLocalAutoLogin();
}

// Starts the downloads after a login and returns while they run. What depends on them waits in
// DoOnFullSyncComplete, which runs as a post event when the login ends, whatever its outcome.
void tCloudSync::FullSync()
{
    if (!Check(gLocalUsers && gLocalUsers->CloudMode(), "_WARNINTERNAL_tCloudSync.FullSync: Not in cloud mode"))
        return;
    tLoginUser& lUser = *LoginUser();
    SetCloudCredentials(lUser);
    if (fUserLoginSyncData)
        fUserLoginSyncData->AddPostEvent([this](bool) { DoOnFullSyncComplete(); });
    Check(lUser.UserAuthentication == tUserAuthentication::uaCloudOnline,
          "_WARNINTERNAL_tCloudSync.FullSync: LoginUser.UserAuthentication <> uaCloudOnline");
    // Reset before the first request, so that WaitForOperation judges this synchronisation and not
    // an earlier failure.
    fLastOperationSuccessful = true;
    if (lUser.IsTeacher())
        ListTutorsAsync();
    // If a result file with the old extension existed and could be deleted, the last sync time
    // goes back to 0. This has to come before RequestResults, which is given this user. A file
    // that cannot be deleted leaves the time alone and is tried again at the next full
    // synchronisation.
    const QString lOldResults = OSRemoveFileExt(gPath.GetResultsFile(lUser.UserID())) + ".da8";
    if (OSFileExists(lOldResults) && OSDeleteFile(lOldResults))
        lUser.CloudLastSyncServertime = 0;
    RequestResults({lUser.CloudUsername()}, &lUser);
    ListClassesAsync(true);
}

void tCloudSync::DoOnFullSyncComplete()
{
    if (gCloudCourseCache)
        gCloudCourseCache->LocalList().UpdateCache();
    UpdateAssignments();
    UploadResultsAsync("tCloudSync.DoOnFullSyncComplete");
}

// The login user is uploaded just when UpdateCourseAssignments returns true, so a synchronisation
// without changes causes no extra upload.
void tCloudSync::UpdateAssignments()
{
    if (!gAssignments)
        return;
    if (CloudApiVersion() == cavApi11)
        gAssignments->UpdateCloudAssignmentsCourseIDs(true, false);
    if (tLoginUser* lUser = LoginUser(); lUser && lUser->IsCloudUser() && lUser->UpdateCourseAssignments())
        UploadLoginUser(true, false);
}

// Returns early on an equal status, so the event marks a real change and a row of successful
// replies does not fire it again.
void tCloudSync::UpdateOnlineStatus(tUserAuthentication aOnlineStatus)
{
    tLoginUser* lUser = LoginUser();
    if (!lUser || lUser->UserAuthentication == aOnlineStatus)
        return;
    lUser->UserAuthentication = aOnlineStatus;
    Fire(OnOnlineStatusChanged);
}

// The way a running login ends: requests are cancelled if asked, the progress closes, and the post
// events run with LoginSuccess as it stands. Without a running login just the base class acts.
void tCloudSync::SetProgressModalResult(tModalResult aModalResult)
{
    if (fUserLoginSyncData) {
        // Cancelling comes before the post events; the other way round it would also drop requests
        // that those events have just started.
        if (aModalResult == mrCancel)
            CancelRequests();
        ProgressGUINoReset().CloseProgress();
        // Out of the field first: a post event may start the next login.
        const std::unique_ptr<tLoginUserSyncData> lSyncData = std::move(fUserLoginSyncData);
        // During shutdown the login data is dropped without calling its events.
        if (!InShutdown())
            lSyncData->CallPostEvents();
    }
    tCloudSyncBase::SetProgressModalResult(aModalResult);
}

void tCloudSync::ShowDeprecatedMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult, const QString& aText)
{
    tCloudSyncBase::ShowDeprecatedMsg(aCommand, aResult, aText);
    if (IsAnyOf(aResult, weAPIDeprecated, weRequestDeprecated, weRequestUnsupported))
        tUpdateCheck::CheckForUpdates();
}

// Empties the waiting queues as well as cancelling the requests, so that a later drain finds
// nothing to send.
void tCloudSync::CancelRequests()
{
    tCloudSyncBase::CancelRequests();
    fResultsDownloadQueue.clear();
    fResultsSoloQueue.clear();
    fResultsDeletionQueue.clear();
    fAllUsersDownloading = false;
}

// With no request pending nothing is done, and the queues keep their content.
void tCloudSync::CancelAllRequests(const QString& /*aCaller*/)
{
    if (gAsyncHTTPManager && gAsyncHTTPManager->RequestCountPending() > 0)
        CancelRequests();
}

// Sees the outcome of requests of all kinds: moves the results download on or stops it, records
// failures, chooses the message and adjusts the online status.
void tCloudSync::DoOnRequestComplete(tHTTPRequestCommandType aCommand, const tResponseData& aData)
{
    const tWebConnectResult lResult = aData.Result;
    // A failure of a batch of a teacher's download is the download's to handle: it leaves the other batches, and the
    // download names the students whose results did not come.
    const bool lIsFailureOfBatch = aCommand == ctGetResults && std::exchange(fFailureOfBatch, false);
    if (aCommand == ctGetResults) {
        fResultsCame = fResultsCame || lResult == weNoError;
        if (lResult == weNoError || lIsFailureOfBatch) {
            // Success and a failed batch both go on with the next batch. Another failure, handled
            // below, cancels the remaining result requests and empties the queues.
            DrainResultsDownloadQueue();
        } else {
            gAsyncHTTPManager->CancelAll(Ordinal(ctGetResults));
            fResultsDownloadQueue.clear();
            fResultsSoloQueue.clear();
        }
    }

    // weUserStale does not count as a failure: it shows no message and leaves
    // fLastOperationSuccessful alone.
    if (!IsAnyOf(lResult, weNoError, weUserStale)) {
        fLastOperationSuccessful = false;
        fAllUsersDownloading = false;
        if (aCommand == ctPostResults) {
            // The results stay flagged, and go with the next upload.
            fResultsBeingUploaded.reset();
        } else if (lIsFailureOfBatch || (aCommand == ctGetResults && lResult == weUserNotExists)) {
            // No message: the download names the students.
        } else if (lResult == weTutorNotFound) {
            DoTutorNotExists(aData.ErrorAdditional);
        } else if (lResult != weTutorAlreadyExists && ProgressGUINoReset().PFVisible()) {
            // These errors tend to hit the other requests in the same way, so they share one
            // message. If five pending requests fail with weNoConnection, the first one shows it
            // and clears fShowErrors, and the other four stay silent. Errors outside this list are
            // shown one by one.
            const bool lIsOnce =
                IsAnyOf(lResult, weNoConnection, weInternalServerError, weUnknownAccount, weUnknownUser,
                        weInvalidPassword, weAccountInactive, weAPIDeprecated, weAPIInvalid, weMaintenance);
            if (!lIsOnce)
                ShowGeneralErrorMsg(aCommand, lResult, aData.ErrorMessage);
            else if (std::exchange(fShowErrors, false) && !FailSilently)
                ShowFailure(aCommand, aData);
        }
    }

    if (const tLoginUser* lUser = LoginUser(); lUser && lUser->IsCloudUser()) {
        // A lost connection takes an online user offline, and a successful reply brings an offline
        // user back. Other errors change nothing, nor does the failure of a single batch.
        if (lResult == weNoConnection && !lIsFailureOfBatch
            && lUser->UserAuthentication == tUserAuthentication::uaCloudOnline)
            UpdateOnlineStatus(tUserAuthentication::uaCloudOffline);
        else if (lResult == weNoError && lUser->UserAuthentication == tUserAuthentication::uaCloudOffline)
            UpdateOnlineStatus(tUserAuthentication::uaCloudOnline);
    }
    // With no command left the row of related failures is over, and the next failure may show its
    // message again.
    if (gAsyncHTTPManager->CommandCountPending() == 0)
        fShowErrors = true;
}

} // namespace velkora

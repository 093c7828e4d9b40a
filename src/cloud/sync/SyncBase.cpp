/*
 * Connects the replies of cloud commands with the progress overlay that the user waits behind. A
 * failed reply clears `fLastOperationSuccessful`, cancels the other requests and shows a message.
 * When no command is left, the flag becomes the modal result, which ends `ShowModal` inside
 * `WaitForSyncOperations`. The overlay is shared, so code that may run without a wait checks that
 * it is visible before touching it.
 */
#include "cloud/sync/SyncBase.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "cloud/protocol/ErrorMessages.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "users/people/BaseUser.h"

#include <algorithm>

namespace velkora {

using enum tWebConnectResult;

tCloudSyncBase::tCloudSyncBase()
    : fWebConnector(std::make_unique<tWebConnector>())
{
    fWebConnector->OnComplete = [this](tHTTPRequestCommandType aCommand, const tResponseData& aData) {
        DoOnRequestComplete(aCommand, aData);
    };
    fWebConnector->OnAllCommandRequestsComplete = [this] { DoOnAllCommandRequestsComplete(); };
    fWebConnector->OnAskingAgain = [this](bool aIsAsking) { ShowAskingAgain(aIsAsking); };
    WatchCancellations();
}

void tCloudSyncBase::ShowAskingAgain(bool aIsAsking)
{
    // Taken without a reset, because the text now showing has to be read and later restored.
    iProgressGUI& lOverlay = ProgressGUINoReset();
    const QString lBusy = Text(text::CloudBusy);
    if (!lOverlay.PFVisible())
        return;
    // Comparing with the busy line keeps a repeated signal from saving that line as the text to
    // restore. On the way back, a text that was set in the meantime is left alone.
    if (aIsAsking && lOverlay.CurrentText() != lBusy) {
        fTextBeforeAskingAgain = lOverlay.CurrentText();
        lOverlay.SetText(lBusy);
    } else if (!aIsAsking && lOverlay.CurrentText() == lBusy) {
        lOverlay.SetText(fTextBeforeAskingAgain);
    }
}

void tCloudSyncBase::WatchCancellations()
{
    if (!gAsyncHTTPManager)
        return;
    gAsyncHTTPManager->WatchCommandsCancelled(fLifetime, [this] {
        // A cancelled command did not succeed, and raises no completion of its own.
        fLastOperationSuccessful = false;
        DoOnAllCommandRequestsComplete();
    });
}

tCloudSyncBase::~tCloudSyncBase()
{
    // A destructor is noexcept by default, so an exception that escaped here would end the
    // program.
    Guarded(omtExceptionInternal, ": tCloudSyncBase.Destroy: CloseDown", [&] { CloseDown(); });
}

void tCloudSyncBase::CloseDown()
{
    fInShutdown = true;
    fWebConnector->CancelAllRequests();
}

void tCloudSyncBase::PrepareForShutdown()
{
    // Set first, so that a wait begun while the requests are being cancelled returns at once.
    fInShutdown = true;
    // Guarded apart from the next step: if cancelling throws, the visible wait is still ended.
    Guarded(omtExceptionInternal, ": tCloudSyncBase.PrepareForShutdown: CancelRequests", [&] { CancelRequests(); });
    if (ProgressGUINoReset().PFVisible())
        Guarded(omtExceptionInternal, ": tCloudSyncBase.PrepareForShutdown: SetProgressModalResult(mrCancel)",
                [&] { SetProgressModalResult(mrCancel); });
}

void tCloudSyncBase::SetCloudCredentials(const QString& aAccount, const QString& aUsername, const QString& aPassword)
{
    fWebConnector->SetCredentials({aAccount, aUsername, aPassword});
}

void tCloudSyncBase::SetCloudCredentials(const tCloudUser& aUser)
{
    SetCloudCredentials(aUser.CloudAccountname(), aUser.CloudUsername(), aUser.CloudPassword());
}

bool tCloudSyncBase::IsWaitingForSyncOperations(const QString& aCaller) const
{
    const int lPending = gAsyncHTTPManager ? gAsyncHTTPManager->CommandCountPending() : 0;
    // A visible overlay with commands pending means that another wait or progress display is
    // already running. The 1 in the report is the visibility, which this branch has just
    // established.
    if (lPending > 0 && ProgressGUINoReset().PFVisible())
        Fail("_WARNINTERNAL_tCloudSyncBase.IsWaitingForSyncOperations: Already Showing ProgressForm Caller:%s "
             "SyncProgressForm.Visible:%d RequestCountPending:%d",
             aCaller, 1, lPending);
    return lPending > 0;
}

bool tCloudSyncBase::WaitForSyncOperations(const QString& aCaller, const QString& aText, int aMax, bool aShowEnabled)
{
    // Asked before this wait shows its own overlay, which would otherwise be reported as one
    // already showing.
    const bool lIsWaiting = IsWaitingForSyncOperations("tCloudSyncBase.WaitForSyncOperations: " + aCaller);
    // During shutdown this is true as well, so true alone does not prove success; callers also
    // look at `fLastOperationSuccessful`.
    if (fInShutdown || !lIsWaiting)
        return true;
    // The program may have made a new HTTP manager since.
    WatchCancellations();
    iProgressGUI& lOverlay = SyncProgressForm();
    PrepareOverlay(lOverlay, aText, aMax, aShowEnabled);
    // Replies arrive while this runs, and their handlers set the result that ends it.
    const tModalResult lResult = lOverlay.ShowModal();
    // After the cancel button commands may still be outstanding. A failed command has already
    // cancelled the rest by the time `mrNo` arrives.
    if (lResult == mrCancel)
        CancelRequests();
    return lResult == mrYes;
}

void tCloudSyncBase::ShowSyncProgress(const QString& aText, int aMax, bool aShowEnabled)
{
    WatchCancellations();
    iProgressGUI& lOverlay = SyncProgressForm();
    PrepareOverlay(lOverlay, aText, aMax, aShowEnabled);
    lOverlay.ShowProgress();
}

void tCloudSyncBase::PrepareOverlay(iProgressGUI& aOverlay, const QString& aText, int aMax, bool aShowEnabled)
{
    // With `aMax` 12 the bar starts at 1 of 12; with 0 or -1 only the busy indicator shows.
    aOverlay.SetIndeterminate(aMax < 1);
    if (aMax >= 1) {
        aOverlay.SetMax(aMax);
        aOverlay.SetPosition(1);
    }
    aOverlay.SetText(aText.isEmpty() ? Text(text::CloudPleaseWait) : aText);
    aOverlay.SetShowPFEnabled(aShowEnabled);
}

void tCloudSyncBase::IncProgress(int aStep, const QString& aFormat)
{
    iProgressGUI& lOverlay = SyncProgressForm();
    if (!lOverlay.PFVisible() || lOverlay.Indeterminate())
        return;
    // The count starts at 1 for the first item under way, so the last item done would take it one past the end.
    lOverlay.SetPosition(std::min(lOverlay.Position() + aStep, lOverlay.Max()));
    lOverlay.SetText(aFormat.isEmpty() ? Text(text::CloudPleaseWait)
                                       : OSFormat(aFormat, lOverlay.Position(), lOverlay.Max()));
}

iProgressGUI& tCloudSyncBase::SyncProgressForm()
{
    // Each use points the cancel button at this synchroniser, so the one that took the overlay
    // last gets the click.
    iProgressGUI& lOverlay = ProgressGUI();
    // Queued, so that the button's own event is over before the wait ends.
    lOverlay.SetCancelClickEvent([this] { RunQueued(fLifetime, [this] { SetProgressModalResult(mrCancel); }); });
    return lOverlay;
}

void tCloudSyncBase::SetProgressModalResult(tModalResult aModalResult)
{
    ProgressGUINoReset().SetModalResult(aModalResult);
}

void tCloudSyncBase::ShowDeprecatedMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                       const QString& aText)
{
    // The general message is the fallback; a derived class can override this to answer outdated
    // requests differently.
    ShowGeneralErrorMsg(aCommand, aResult, aText);
}

void tCloudSyncBase::ShowApiInvalidMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                       tCloudApiVersion /*aApiVersion*/, const QString& aText)
{
    ShowGeneralErrorMsg(aCommand, aResult, aText);
}

// Reaches further than `CloseDown`: it also cancels what the shared HTTP manager holds for others.
void tCloudSyncBase::CancelRequests()
{
    fWebConnector->CancelAllRequests();
    if (gAsyncHTTPManager)
        gAsyncHTTPManager->CancelAll();
}

void tCloudSyncBase::DoOnRequestComplete(tHTTPRequestCommandType aCommand, const tResponseData& aData)
{
    if (aData.Result == weNoError)
        return;
    // Cleared before cancelling, because the cancellation watch leads to
    // `DoOnAllCommandRequestsComplete`, which turns this flag into the result of the wait.
    fLastOperationSuccessful = false;
    CancelRequests();
    ShowFailure(aCommand, aData);
    // While commands still count as pending, the wait is left for `DoOnAllCommandRequestsComplete`
    // to end.
    if (gAsyncHTTPManager->CommandCountPending() == 0)
        SetProgressModalResult(mrNo);
}

void tCloudSyncBase::ShowFailure(tHTTPRequestCommandType aCommand, const tResponseData& aData)
{
    if (!FailSilently)
        ShowFailureAlways(aCommand, aData);
}

void tCloudSyncBase::ShowFailureAlways(tHTTPRequestCommandType aCommand, const tResponseData& aData)
{
    // Login failures share one message whatever the command was. Outdated and invalid API results
    // go through virtual methods, and everything else gets the general message.
    switch (aData.Result) {
    case weUnknownAccount:
    case weUnknownUser:
    case weInvalidPassword:
    case weAccountInactive: return ShowLoginErrorMsg(aData.Result, aData.ErrorMessage);
    case weAPIDeprecated:
    case weRequestDeprecated:
    case weRequestUnsupported: return ShowDeprecatedMsg(aCommand, aData.Result, aData.ErrorMessage);
    case weAPIInvalid: return ShowApiInvalidMsg(aCommand, aData.Result, aData.ApiVersion, aData.ErrorMessage);
    default: return ShowGeneralErrorMsg(aCommand, aData.Result, aData.ErrorMessage);
    }
}

void tCloudSyncBase::DoOnAllCommandRequestsComplete()
{
    // Commands can also end when nobody waits; then there is no result to set.
    if (ProgressGUINoReset().PFVisible())
        SetProgressModalResult(fLastOperationSuccessful ? mrYes : mrNo);
}

} // namespace velkora

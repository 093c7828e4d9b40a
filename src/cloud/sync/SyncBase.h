#pragma once

#include "cloud/protocol/WebConnector.h"
#include "foundation/messages/Progress.h"

namespace velkora {

class tCloudUser;

/// Owns a connector, tells the user of failed commands, and lets the main thread wait for outstanding commands behind
/// the progress overlay. Only cloud commands are waited for: analytics, texts and downloads never hold a wait up.
class tCloudSyncBase {
public:
    tCloudSyncBase();
    virtual ~tCloudSyncBase();
    Q_DISABLE_COPY_MOVE(tCloudSyncBase)

    /// Failed commands then show no message.
    bool FailSilently = false;
    bool InShutdown() const { return fInShutdown; }
    /// Cancels the requests and ends a wait; later waits return at once.
    void PrepareForShutdown();
    /// What a destructor does: cancels only this synchroniser's own requests, for the program's others outlive it, and
    /// leaves alone a wait that someone else shows.
    void CloseDown();

    void SetCloudCredentials(const QString& aAccount, const QString& aUsername, const QString& aPassword);
    /// The user's names and the password that it holds in memory.
    void SetCloudCredentials(const tCloudUser& aUser);
    tCloudApiVersion CloudApiVersion() const { return fWebConnector->ApiVersion(); }
    const QString& ClientID() const { return fWebConnector->ClientID; }
    void SetClientID(const QString& aClientID) { fWebConnector->ClientID = aClientID; }
    tWebConnector& WebConnector() { return *fWebConnector; }

    /// Whether cloud commands are outstanding. It only answers.
    bool IsWaitingForSyncOperations(const QString& aCaller) const;
    /// Runs the event loop behind the overlay until no command is outstanding. True when they all ended and none was
    /// cancelled or refused the wait; true at once when none is outstanding. `aMax` below 1 shows the busy indicator.
    bool WaitForSyncOperations(const QString& aCaller, const QString& aText = {}, int aMax = -1,
                               bool aShowEnabled = true);
    /// As the wait, without waiting.
    void ShowSyncProgress(const QString& aText, int aMax, bool aShowEnabled);
    /// Moves the bar on; the format takes the new position and the maximum.
    void IncProgress(int aStep, const QString& aFormat = {});

    /// Each use resets the overlay's texts, so an operation takes it once and sets its own texts afterwards.
    iProgressGUI& SyncProgressForm();

protected:
    /// `mrYes` ends a wait with true; `mrNo` and `mrCancel` with false.
    virtual void SetProgressModalResult(tModalResult aModalResult);
    virtual void ShowDeprecatedMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult, const QString& aText);
    virtual void ShowApiInvalidMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult,
                                   tCloudApiVersion aApiVersion, const QString& aText);
    virtual void CancelRequests();
    /// Every reply of a command, after its own handler.
    virtual void DoOnRequestComplete(tHTTPRequestCommandType aCommand, const tResponseData& aData);
    /// Tells the user of a failed command, unless `FailSilently`.
    void ShowFailure(tHTTPRequestCommandType aCommand, const tResponseData& aData);
    /// Tells the user of a failed command in any case.
    void ShowFailureAlways(tHTTPRequestCommandType aCommand, const tResponseData& aData);
    /// When no command is outstanding any more: ends a wait.
    virtual void DoOnAllCommandRequestsComplete();

    std::unique_ptr<tWebConnector> fWebConnector;
    /// Cleared by every failed command; an operation sets it before it starts.
    bool fLastOperationSuccessful = true;
    tLifetime fLifetime;

private:
    void WatchCancellations();
    /// While the service is busy and commands wait to be sent again, a plain line says so where the user waits.
    void ShowAskingAgain(bool aIsAsking);
    void PrepareOverlay(iProgressGUI& aOverlay, const QString& aText, int aMax, bool aShowEnabled);

    bool fInShutdown = false;
    QString fTextBeforeAskingAgain;
};

} // namespace velkora

#pragma once

#include "cloud/http/AsyncHTTP.h"
#include "cloud/protocol/Commands.h"
#include "cloud/protocol/ResponseData.h"
#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"

namespace velkora {

using tResponseEvent = std::function<void(const tResponseData&)>;

/// Sends commands to the cloud service, each with the credentials, and hands every reply to the handler that came with
/// its command. Code 199 is the service asking to be asked again, as it does when it is busy: such a reply goes to no
/// handler while tries are left, and the command is sent again after a pause that grows with each try; meanwhile it
/// awaits its reply as before. Nothing else is retried. Main thread only; destroying it cancels its own requests.
class tWebConnector {
public:
    tWebConnector();
    ~tWebConnector();
    Q_DISABLE_COPY_MOVE(tWebConnector)

    /// Whether the product settings name a service at all.
    static bool HasService();

    /// Kept in memory only. The user name and the password lose the spaces and control characters at either end.
    const tCloudCredentials& Credentials() const { return fCredentials; }
    void SetCredentials(const tCloudCredentials& aCredentials);

    /// Every successful reply sets it. Until one has, only `checkaccount` and `getuser` can be sent.
    tCloudApiVersion ApiVersion() const { return fApiVersion; }
    void SetApiVersion(tCloudApiVersion aVersion) { fApiVersion = aVersion; }

    /// False when nothing was sent, and the command's last result then says why. `aOnSuccess` is called before
    /// `OnComplete`; an exception from it makes the result `weInvalidData`. `aOnFailure` hears of every other outcome
    /// of a reply, also before `OnComplete`.
    bool Send(const tCloudCommand& aCommand, tResponseEvent aOnSuccess = {}, tResponseEvent aOnFailure = {});
    /// Asks for the user's document and for the version, with credentials that are not the connector's yet. Only the
    /// handler hears of the outcome, whatever that is. Answers `weNoError` when the request is on its way.
    tWebConnectResult LogIn(const tCloudCredentials& aCredentials, tResponseEvent aOnUserLogin);

    /// `weNotSet` while the command awaits its reply.
    tWebConnectResult GetLastRequestResult(tHTTPRequestCommandType aCommand) const
    {
        return fLastRequestResult[aCommand];
    }
    /// A cancelled request calls nobody, and its command's last result is `weUserCancel`.
    void CancelAllRequests();

    /// The installation's; sent with a login only.
    QString ClientID;
    /// The longest reply that is read. A longer one is broken off and refused as unreadable: the service answered.
    qint64 MaxReplySize;
    std::function<void(tHTTPRequestCommandType, const tResponseData&)> OnComplete;
    /// After a reply, when no command of any connector is left. Each request calls the handler that was set when it
    /// was made.
    tNotifyEvent OnAllCommandRequestsComplete;
    /// True when a command waits to be sent again and none did before, false when none waits any more.
    tBooleanNotifyEvent OnAskingAgain;

    /// How often a command is sent in all while the service answers 199, and the pause before each try after the
    /// first: one second, doubled with each further try up to 8 s, 39 s in all. Each is up to a quarter longer or
    /// shorter at random, so that a class whose requests found the service busy together does not come back at once.
    static constexpr int cBusyTries = 8;
    static int PauseBeforeTry(int aTry);

private:
    /// A command on its way, as often as it is sent.
    struct tPosting {
        tHTTPRequestCommandType Command;
        QByteArray Document;
        tResponseEvent OnReply;
        /// A copy: a handler set later belongs to the commands made later.
        tNotifyEvent OnAllCommandRequestsComplete;
        /// Counts from 0.
        int Try = 0;
    };

    /// Expired when the HTTP manager had no room for it.
    tHTTPRequestHandle PostRequest(const tPosting& aPosting);
    /// After the reply to a command, which it may have sent again, and after a cancel.
    void NoteAskingAgain(const tAsyncHTTPSend* aAnswered, const tHTTPRequestHandle& aSentAgain);
    void DoOnComplete(tHTTPRequestCommandType aCommand, tResponseData aData, const tResponseEvent& aOnSuccess,
                      const tResponseEvent& aOnFailure);

    tCloudCredentials fCredentials;
    tCloudApiVersion fApiVersion = tCloudApiVersion::cavNotSet;
    tEnumArray<tHTTPRequestCommandType::ctEditAssignment, tWebConnectResult> fLastRequestResult;
    tEnumArray<tHTTPRequestCommandType::ctEditAssignment, int> fAwaitedReplies;
    /// The commands that wait to be sent again, or have been and await their reply.
    std::vector<tHTTPRequestHandle> fAskedAgain;
    bool fIsAskingAgain = false;
    tLifetime fLifetime;
};

} // namespace velkora

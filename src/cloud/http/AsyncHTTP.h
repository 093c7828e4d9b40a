#pragma once

#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"
#include "foundation/time/DateTime.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace velkora {

enum class tHTTPRequestMethod : std::uint8_t { hrmPost, hrmHead };

/// What a request is for. A cloud command takes its own ordinal, up to `cLastCommand`.
namespace purpose {
inline constexpr int cAny = -1;
inline constexpr int cLastCommand = 100;
inline constexpr int cAnalytics = 101;
inline constexpr int cLiveInfo = 103;
inline constexpr int cUpdateCheck = 104;
inline constexpr int cDownloadList = 106;
} // namespace purpose

/// One exchange: the caller fills the request and the handlers, the manager the response.
struct tAsyncHTTPSend {
    using tHandler = std::function<void(const tAsyncHTTPSend&)>;
    static constexpr int cNoResponse = -1;
    static constexpr int cStatusOK = 200;
    /// Ample for any reply of the cloud or the web site; large files come by their own way.
    static constexpr qint64 cMaxResponseSize = qint64(64) << 20;

    bool IsCommand() const { return RequestType >= 0 && RequestType <= purpose::cLastCommand; }

    QString URL;
    tHTTPRequestMethod RequestMethod = tHTTPRequestMethod::hrmPost;
    int RequestType = purpose::cAny;
    QByteArray ContentType = "text/plain; charset=utf-8";
    QByteArray RequestDocument;
    /// A longer reply breaks off, as does one that states a greater length.
    qint64 MaxResponseSize = cMaxResponseSize;
    /// Free for the caller.
    tDateTime Timestamp = 0;
    /// Sent no sooner than so long after `Start`, on the program's clock; it awaits its response meanwhile.
    int DelayMs = 0;

    int ResponseCode = cNoResponse;
    QString ResponseText;
    QByteArray ResponseDocument;
    /// Why no whole response arrived; empty when one did.
    QString ExceptionText;
    /// The server answered, but with more than `MaxResponseSize` bytes, which were not kept: no response, and yet no
    /// sign that the server cannot be reached.
    bool ResponseTooLarge = false;
    /// The server answered, but the connection broke off before its reply was whole, as a proxy may cut it: no
    /// response, and yet no sign that the server cannot be reached.
    bool ResponseBrokeOff = false;
    /// No whole reply came in time: after the client's time-out for a pause, or at the deadline.
    bool TimedOut = false;

    /// Called in this order: always; when no command is left unfinished; when no request at all is.
    tHandler OnResponse;
    tHandler OnAllCommandRequestsComplete;
    tHandler OnAllRequestsComplete;
};

/// Names a started request without keeping it: it expires when the request has ended.
using tHTTPRequestHandle = std::weak_ptr<const tAsyncHTTPSend>;

/// Runs the program's HTTP exchanges, four at a time and in the order in which they were started.
///
/// Main thread only. Handlers are called from the event loop, never from inside `Start`. They may start and cancel
/// requests and run an event loop of their own. A cancelled request calls no handler.
class tAsyncHTTPManager {
public:
    static constexpr int cMaxRequests = 100;
    /// Every exchange ends by then, on the program's clock, however slowly the server goes on sending.
    static constexpr int cDeadlineMs = 120'000;

    tAsyncHTTPManager();
    ~tAsyncHTTPManager();

    /// The handle is expired when there are `cMaxRequests` already. The handlers are not called once the owner is gone.
    /// An address that `IsSafeAddress` refuses is answered like an unreachable one.
    tHTTPRequestHandle Start(const tOwner& aOwner, tAsyncHTTPSend aRequest);

    /// False when the request had ended.
    bool Cancel(const tHTTPRequestHandle& aRequest);
    void CancelAll(int aRequestType = purpose::cAny);
    void CancelAllOf(const tOwner& aOwner);

    /// Whether there is a request for that purpose, be it only that its handlers still run.
    bool IsCommandPending(int aRequestType) const;
    int RequestCount() const;
    /// The requests that still await their response, and the cloud commands among them.
    int RequestCountPending() const;
    int CommandCountPending() const;
    /// Those of them that have been sent, rather than waiting for their turn or their time.
    int RequestCountRunning() const;
    /// Cancelled requests call no handler, so whoever waits for commands hears here when a cancel has left none of
    /// them unfinished. Called after the current event, for as long as the owner lives. An owner has one.
    void WatchCommandsCancelled(const tOwner& aOwner, tNotifyEvent aOnCancelled);

    /// For a transfer that is too large to be held in memory.
    QNetworkAccessManager& Network();

private:
    struct tEntry;
    using tEntryPtr = std::shared_ptr<tEntry>;
    using tCondition = std::function<bool(const tEntry&)>;

    int CountWhere(const tCondition& aCondition) const;
    int CancelWhere(const tCondition& aCondition);
    void QueueDispatch();
    void Dispatch();
    void Execute(const tEntryPtr& aEntry);
    /// Ends the exchange as broken off, for the reason given. False when it had ended or been stopped already.
    static bool Stop(tEntry& aEntry, const QString& aReason);
    void Complete(const tEntryPtr& aEntry);
    void Notify(const tEntry& aEntry, const tAsyncHTTPSend::tHandler& aHandler);

    std::vector<tEntryPtr> fEntries;
    std::vector<std::pair<tOwner, tNotifyEvent>> fCancelWatchers;
    /// Made at the first request, for it is slow to start.
    std::unique_ptr<QNetworkAccessManager> fNetwork;
    tLifetime fLifetime;
};

/// Made by the start-up after the application object, and destroyed after all that make requests.
extern std::unique_ptr<tAsyncHTTPManager> gAsyncHTTPManager;

} // namespace velkora

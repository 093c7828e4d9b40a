/*
 * Queues HTTP requests and sends at most four of them at once through one shared
 * QNetworkAccessManager. An entry moves from pending to running, processing and finished: Start
 * adds it, Dispatch hands it to Execute when it is due and a slot is free, and the reply's
 * finished signal leads to Complete, which fills in the response, calls the handlers and drops the
 * entry. Dispatch and Complete run from the event queue, not inside the call or signal that asks
 * for them. fEntries owns the entries, while timers and queued calls hold weak pointers, so a
 * cancelled request simply vanishes under them.
 */
#include "cloud/http/AsyncHTTP.h"

#include "cloud/http/Transport.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/time/Deferred.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace velkora {

std::unique_ptr<tAsyncHTTPManager> gAsyncHTTPManager;

namespace {

constexpr int cMaxRunning = 4;
// Limits a pause in the transfer, not its whole length; cDeadlineMs does that.
constexpr int cTimeoutMs = 60'000;

// The order counts: AwaitsResponse compares with <=, so a state added before esProcessing would
// count as awaiting.
enum class tExecutionState : std::uint8_t { esPending, esRunning, esProcessing, esFinished };
using enum tExecutionState;

QString SocketError(const QString& aReason)
{
    return "Socket error: " + aReason;
}

/// An error status is a response like any other; a connection that broke off is not, whatever status it had sent.
void TakeResponse(QNetworkReply& aReply, tAsyncHTTPSend& aSend)
{
    const QVariant lStatus = aReply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 also sets a Qt error, but its status is not 200, so it is kept as a response. A 200
    // with an error means that the body was cut short.
    const bool lBrokeOff = aReply.error() != QNetworkReply::NoError && lStatus.toInt() == tAsyncHTTPSend::cStatusOK;
    // Without any status, as when the host is not found, ResponseCode stays at cNoResponse.
    if (!lStatus.isValid() || lBrokeOff) {
        aSend.ExceptionText = SocketError(aReply.errorString());
        // A cancel here is the client's time-out for a pause, which the caller tells apart.
        aSend.ResponseBrokeOff = lBrokeOff && aReply.error() != QNetworkReply::OperationCanceledError;
        return;
    }
    aSend.ResponseCode = lStatus.toInt();
    aSend.ResponseText = aReply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (aReply.isReadable())
        aSend.ResponseDocument = aReply.readAll();
}

} // namespace

struct tAsyncHTTPManager::tEntry {
    bool AwaitsResponse() const { return State <= esRunning; }

    tAsyncHTTPSend Send;
    tOwner Owner;
    tExecutionState State = esPending;
    /// Until its delay has passed.
    bool IsDue = true;
    // Still needed after the entry has left fEntries: Complete may be holding it while its handler
    // cancels it, and Notify then skips the handlers that remain.
    bool Cancelled = false;
    QPointer<QNetworkReply> Reply;
    /// Why the exchange was ended before its reply was whole.
    QString StopReason;
};

// Defined here because the unique_ptr member needs the complete QNetworkAccessManager type.
tAsyncHTTPManager::tAsyncHTTPManager() = default;

tAsyncHTTPManager::~tAsyncHTTPManager()
{
    CancelAll();
}

tHTTPRequestHandle tAsyncHTTPManager::Start(const tOwner& aOwner, tAsyncHTTPSend aRequest)
{
    // A refused request gets an empty handle and none of its handlers is called.
    if (RequestCount() >= cMaxRequests)
        return {};
    const tEntryPtr lEntry = std::make_shared<tEntry>(tEntry{.Send = std::move(aRequest), .Owner = aOwner});
    fEntries.push_back(lEntry);
    if (lEntry->Send.DelayMs > 0) {
        lEntry->IsDue = false;
        // If the request is cancelled during the delay, the weak pointer has expired and nothing
        // is sent.
        RunDelayed(lEntry->Send.DelayMs, fLifetime, [this, lWeak = std::weak_ptr(lEntry)] {
            if (const tEntryPtr lDelayed = lWeak.lock()) {
                lDelayed->IsDue = true;
                QueueDispatch();
            }
        });
    }
    QueueDispatch();
    // The pointer leads to Send but shares ownership of the whole entry. It becomes a weak handle
    // on return, so the handle expires with the entry and does not prolong its life.
    return std::shared_ptr<const tAsyncHTTPSend>(lEntry, &lEntry->Send);
}

bool tAsyncHTTPManager::Cancel(const tHTTPRequestHandle& aRequest)
{
    const auto lRequest = aRequest.lock();
    // An expired handle locks to null, which equals no entry's address, so the result is false.
    return CancelWhere([&](const tEntry& aEntry) { return &aEntry.Send == lRequest.get(); }) > 0;
}

void tAsyncHTTPManager::CancelAll(int aRequestType)
{
    CancelWhere([&](const tEntry& aEntry) { return aRequestType < 0 || aEntry.Send.RequestType == aRequestType; });
}

void tAsyncHTTPManager::CancelAllOf(const tOwner& aOwner)
{
    CancelWhere([&](const tEntry& aEntry) { return aEntry.Owner == aOwner; });
}

bool tAsyncHTTPManager::IsCommandPending(int aRequestType) const
{
    return CountWhere([&](const tEntry& aEntry) { return aEntry.Send.RequestType == aRequestType; }) > 0;
}

int tAsyncHTTPManager::RequestCount() const
{
    return CountOf(fEntries);
}

int tAsyncHTTPManager::RequestCountPending() const
{
    return CountWhere(&tEntry::AwaitsResponse);
}

int tAsyncHTTPManager::CommandCountPending() const
{
    return CountWhere([](const tEntry& aEntry) { return aEntry.AwaitsResponse() && aEntry.Send.IsCommand(); });
}

int tAsyncHTTPManager::RequestCountRunning() const
{
    return CountWhere([](const tEntry& aEntry) { return aEntry.State == esRunning; });
}

QNetworkAccessManager& tAsyncHTTPManager::Network()
{
    if (!fNetwork)
        fNetwork = std::make_unique<QNetworkAccessManager>();
    return *fNetwork;
}

int tAsyncHTTPManager::CountWhere(const tCondition& aCondition) const
{
    return static_cast<int>(std::ranges::count_if(fEntries, [&](const auto& aEntry) { return aCondition(*aEntry); }));
}

void tAsyncHTTPManager::WatchCommandsCancelled(const tOwner& aOwner, tNotifyEvent aOnCancelled)
{
    std::erase_if(fCancelWatchers,
                  [&](const auto& aWatcher) { return !aWatcher.first.IsAlive() || aWatcher.first == aOwner; });
    fCancelWatchers.emplace_back(aOwner, std::move(aOnCancelled));
}

// Marks and aborts the matching requests first and erases them in a second step, so fEntries does
// not change while the loop walks it.
int tAsyncHTTPManager::CancelWhere(const tCondition& aCondition)
{
    bool lCancelsCommand = false;
    for (const tEntryPtr& lEntry : fEntries) {
        lEntry->Cancelled = aCondition(*lEntry);
        lCancelsCommand = lCancelsCommand || (lEntry->Cancelled && lEntry->Send.IsCommand());
        if (lEntry->Cancelled && lEntry->Reply) {
            // abort() emits finished at once, so the connection goes first and a cancel queues no
            // completion.
            QObject::disconnect(lEntry->Reply, &QNetworkReply::finished, lEntry->Reply, nullptr);
            lEntry->Reply->abort();
            lEntry->Reply->deleteLater();
        }
    }
    QueueDispatch();
    const int lCount = static_cast<int>(std::erase_if(fEntries, [](const auto& aEntry) { return aEntry->Cancelled; }));
    // With two commands waiting and one cancelled, the count is 1 and no watcher is told.
    if (lCancelsCommand && CommandCountPending() == 0) {
        for (const auto& lWatcher : fCancelWatchers)
            RunQueued(fLifetime, [this, lWatcher] {
                const auto& [lOwner, lEvent] = lWatcher;
                // Tested again because, between queueing and running, the owner may have gone or a
                // new command may have been started.
                if (lOwner.IsAlive() && CommandCountPending() == 0)
                    Fire(lEvent);
            });
    }
    return lCount;
}

void tAsyncHTTPManager::QueueDispatch()
{
    RunQueued(fLifetime, [this] { Dispatch(); });
}

void tAsyncHTTPManager::Dispatch()
{
    int lRunning = CountWhere([](const tEntry& aEntry) { return aEntry.State == esRunning; });
    for (const tEntryPtr& lEntry : fEntries) {
        // The counter rises only for entries that are pending and due. With three running and two
        // due, the first sees 3 and starts, the second sees 4 and stays pending. An entry still in
        // its delay is passed over without holding up those behind it.
        if (lEntry->State == esPending && lEntry->IsDue && lRunning++ < cMaxRunning)
            Execute(lEntry);
    }
}

void tAsyncHTTPManager::Execute(const tEntryPtr& aEntry)
{
    // Set before the address is tested, so that a refused entry is not picked up by the next
    // Dispatch either.
    aEntry->State = esRunning;
    // Queued, because a handler may run an event loop, which must not happen inside a signal of the network layer.
    const auto lQueueCompletion = [this, lWeak = std::weak_ptr(aEntry)] {
        RunQueued(fLifetime, [this, lWeak] {
            if (const tEntryPtr lEntry = lWeak.lock(); lEntry && !lEntry->Cancelled)
                Complete(lEntry);
        });
    };

    tAsyncHTTPSend& lSend = aEntry->Send;
    const QUrl lAddress(lSend.URL);
    if (!IsSafeAddress(lAddress)) {
        lSend.ExceptionText = SocketError("the address is not an HTTPS address");
        // Takes the same way as a finished reply, so the handlers still come from the event loop.
        // Reply is null then, and Complete keeps the text set here.
        lQueueCompletion();
        return;
    }

    QNetworkRequest lRequest = MakeNetworkRequest(lAddress, cTimeoutMs);
    lRequest.setHeader(QNetworkRequest::ContentTypeHeader, lSend.ContentType);
    aEntry->Reply = lSend.RequestMethod == tHTTPRequestMethod::hrmPost ? Network().post(lRequest, lSend.RequestDocument)
                                                                       : Network().head(lRequest);
    QObject::connect(aEntry->Reply, &QNetworkReply::finished, aEntry->Reply, lQueueCompletion);
    // Used for the stated length and again for the bytes received. A reply that states no length
    // yields 0 and passes the first test, so only the second can catch it. A length equal to the
    // limit is accepted.
    const auto lCheckLength = [lWeak = std::weak_ptr(aEntry)](qint64 aLength) {
        const tEntryPtr lEntry = lWeak.lock();
        if (lEntry && aLength > lEntry->Send.MaxResponseSize
            && Stop(*lEntry, QString("the reply is longer than %1 bytes").arg(lEntry->Send.MaxResponseSize)))
            lEntry->Send.ResponseTooLarge = true;
    };
    QNetworkReply* lReply = aEntry->Reply;
    QObject::connect(lReply, &QNetworkReply::metaDataChanged, lReply, [lReply, lCheckLength] {
        lCheckLength(lReply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(lReply, &QNetworkReply::downloadProgress, lReply,
                     [lCheckLength](qint64 aReceived, qint64) { lCheckLength(aReceived); });
    // Counted from the sending, not from Start, so time spent in the queue or in a delay does not
    // use it up.
    RunDelayed(cDeadlineMs, fLifetime, [lWeak = std::weak_ptr(aEntry)] {
        if (const tEntryPtr lEntry = lWeak.lock();
            lEntry && Stop(*lEntry, QString("no whole reply within %1 seconds").arg(cDeadlineMs / 1000)))
            lEntry->Send.TimedOut = true;
    });
}

bool tAsyncHTTPManager::Stop(tEntry& aEntry, const QString& aReason)
{
    // Reply is null before sending and once Complete has taken it. A reason already set means an
    // earlier stop, and the first reason stands.
    if (!aEntry.Reply || !aEntry.StopReason.isEmpty())
        return false;
    // Must precede abort(), whose signals may lead back into Stop at once.
    aEntry.StopReason = aReason;
    // The finished signal only queues Complete, so the flag that the caller sets after this
    // returns is in place before any handler reads the result.
    aEntry.Reply->abort();
    return true;
}

void tAsyncHTTPManager::Complete(const tEntryPtr& aEntry)
{
    // Clearing Reply makes a later deadline or a cancel from a handler leave this reply alone.
    if (QNetworkReply* lReply = std::exchange(aEntry->Reply, nullptr)) {
        if (aEntry->StopReason.isEmpty()) {
            TakeResponse(*lReply, aEntry->Send);
            // What cancels an exchange here calls no handler, so this is the client's time-out for a pause.
            aEntry->Send.TimedOut = lReply->error() == QNetworkReply::OperationCanceledError;
            if (aEntry->Send.TimedOut)
                aEntry->Send.ExceptionText = SocketError(QString("nothing came for %1 seconds").arg(cTimeoutMs / 1000));
        } else {
            aEntry->Send.ExceptionText = SocketError(aEntry->StopReason);
        }
        lReply->deleteLater();
    }
    // Frees the slot before the handlers run, so the next request can go out even while a handler
    // runs its own event loop.
    aEntry->State = esProcessing;
    QueueDispatch();
    Notify(*aEntry, aEntry->Send.OnResponse);

    // Set before counting, so that the entry does not count itself. If the handler has started
    // another command, the count is 1 and the notice is left to a request that ends later.
    aEntry->State = esFinished;
    if (CountWhere([](const tEntry& aOther) { return aOther.State != esFinished && aOther.Send.IsCommand(); }) == 0)
        Notify(*aEntry, aEntry->Send.OnAllCommandRequestsComplete);
    if (CountWhere([](const tEntry& aOther) { return aOther.State != esFinished; }) == 0)
        Notify(*aEntry, aEntry->Send.OnAllRequestsComplete);
    // Erased by value, since handlers may have added or removed entries; if a cancel has already
    // removed this one, nothing happens.
    std::erase(fEntries, aEntry);
}

void tAsyncHTTPManager::Notify(const tEntry& aEntry, const tAsyncHTTPSend::tHandler& aHandler)
{
    // Tested before each handler, because the one before it may have cancelled the request or
    // ended the owner.
    if (aHandler && !aEntry.Cancelled && aEntry.Owner.IsAlive())
        Guarded("tAsyncHTTPManager.Notify", [&] { aHandler(aEntry.Send); });
}

} // namespace velkora

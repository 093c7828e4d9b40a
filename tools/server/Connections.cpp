#include "server/Connections.h"

#include "server/Addresses.h"
#include "server/ServerState.h"

#include "foundation/core/Exception.h"

#include <QFile>

#include <array>
#include <string_view>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>

namespace velkora::server {
namespace {

/// A request that held this much hands the memory back to the system when it ends.
constexpr std::size_t cLargeRequest = 4 << 20;
/// Once connections that cost this much together have ended since the memory was last handed back to the system, it
/// is handed back again: connections cut and opened again by the thousand, in TLS above all, leave what they held with
/// the allocator, which would keep it from the system beyond the margin.
constexpr std::size_t cEndedBeforeRelease = 16 << 20;
constexpr auto cAcceptRetry = 50ms;
/// What is read and dropped after a refusal is read in pieces of this size.
constexpr std::size_t cDrainBlock = 4 << 10;

/// Whether the sender closed the connection, or it broke, while its request waited; what it sent meanwhile stays to be
/// read. The system tells so past what is still unread, as the alert that a client in TLS sends before it closes.
bool HasClosed(tcp::socket& aSocket)
{
    pollfd lPoll{.fd = aSocket.native_handle(), .events = POLLRDHUP, .revents = 0};
    return ::poll(&lPoll, 1, 0) > 0 && (lPoll.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

/// How many more bytes the client's first flight of a TLS handshake needs, at least, beyond the `aRead` that came of it
/// so far: none once its hello has come whole, or where what came is no hello, which the handshake refuses without
/// signing. The hello is one message of the handshake, in as many records as it needs.
std::size_t FirstFlightLacks(std::string_view aRead)
{
    constexpr std::size_t cRecordHead = 5;
    constexpr std::size_t cMessageHead = 4;
    constexpr unsigned char cHandshakeRecord = 22;
    const auto lByte = [&](std::size_t aAt) {
        return static_cast<std::size_t>(static_cast<unsigned char>(aRead[aAt]));
    };
    // Of the message, the head as it comes, perhaps across records, and the bytes that came in all.
    std::array<std::size_t, cMessageHead> lMessageHead{};
    std::size_t lMessage = 0;
    for (std::size_t lAt = 0;;) {
        if (lMessage >= cMessageHead) {
            const std::size_t lWhole = cMessageHead + (lMessageHead[1] << 16 | lMessageHead[2] << 8 | lMessageHead[3]);
            if (lMessage >= lWhole)
                return 0;
        }
        if (aRead.size() < lAt + cRecordHead)
            return lAt + cRecordHead - aRead.size();
        const std::size_t lLength = lByte(lAt + 3) << 8 | lByte(lAt + 4);
        if (lByte(lAt) != cHandshakeRecord || lLength == 0)
            return 0;
        const std::size_t lEnd = lAt + cRecordHead + lLength;
        if (aRead.size() < lEnd)
            return lEnd - aRead.size();
        for (std::size_t lOf = 0; lOf < lLength && lMessage + lOf < cMessageHead; ++lOf)
            lMessageHead[lMessage + lOf] = lByte(lAt + cRecordHead + lOf);
        lMessage += lLength;
        lAt = lEnd;
    }
}

/// Refuses a hello whose lists take more than `cMostListedBytes`, before the handshake makes anything of them.
int RefuseLongLists(SSL* aTls, int* aAlert, void* /*aUnused*/)
{
    const unsigned char* lList = nullptr;
    std::size_t lListed = SSL_client_hello_get0_ciphers(aTls, &lList);
    for (const unsigned lType : {TLSEXT_TYPE_supported_groups, TLSEXT_TYPE_signature_algorithms,
                                 TLSEXT_TYPE_signature_algorithms_cert, TLSEXT_TYPE_certificate_authorities}) {
        std::size_t lLength = 0;
        if (SSL_client_hello_get0_ext(aTls, lType, &lList, &lLength) == 1)
            lListed += lLength;
    }
    if (lListed <= cMostListedBytes)
        return SSL_CLIENT_HELLO_SUCCESS;
    *aAlert = SSL_AD_HANDSHAKE_FAILURE;
    return SSL_CLIENT_HELLO_ERROR;
}

/// What a request that is held back waits for, on the thread of its connection.
struct tHeldWait {
    /// The timer of the wait, while it waits.
    asio::steady_timer* Hold = nullptr;
    bool IsWoken = false;
    /// The sender sent something, or closed, while it waited.
    bool HasSent = false;
};

/// A request that waits watches its connection for its sender's going, but the system tells of bytes as long as they
/// are unread: once bytes that are no close have come, as a request sent behind this one or the alert that a client in
/// TLS sends before it closes, the wait looks again at this interval, so that the end behind them is seen soon.
constexpr auto cLookAgain = 1s;

} // namespace

tTurns& tHttpServer::tState::TurnsOn(const asio::any_io_executor& aExecutor)
{
    const asio::execution_context* lContext = &asio::query(aExecutor, asio::execution::context);
    for (std::size_t lIo = 0; lIo < Ios.size(); ++lIo)
        if (lContext == Ios[lIo].get())
            return *Turns[lIo];
    return *Turns.front();
}

awaitable<void> tHttpServer::tState::Accept()
{
    asio::steady_timer lRetry(Door);
    for (;;) {
        error_code lError;
        tcp::socket lSocket =
            co_await Acceptor.async_accept(*Ios[NextIo++ % Ios.size()], asio::redirect_error(use_awaitable, lError));
        if (lError == asio::error::operation_aborted || !Acceptor.is_open())
            co_return;
        if (lError) {
            // Out of file handles, most likely: others' connections end meanwhile.
            lRetry.expires_after(cAcceptRetry);
            co_await lRetry.async_wait(asio::redirect_error(use_awaitable, lError));
            continue;
        }
        const std::string lAddress = AddressGroup(lSocket.remote_endpoint(lError).address().to_string());
        if (lError)
            continue;
        // What the connection costs, and what a small request needs before its sender is known, is held from when it
        // takes its place, as its sender's, not yet known; where the budget has no room, it waits in its line for one.
        auto lShare = std::make_shared<tBudgetShare>(Budget, lAddress, false);
        std::shared_ptr<tLink> lLink = Places.TakeSlot(lAddress, lSocket.get_executor(), lShare, Budget.FirstPart());
        if (!lLink)
            continue;
        asio::co_spawn(lSocket.get_executor(), Serve(std::move(lSocket), std::move(lLink), std::move(lShare)),
                       asio::detached);
    }
}

awaitable<void> tHttpServer::tState::Serve(tcp::socket aSocket, std::shared_ptr<tLink> aLink,
                                           std::shared_ptr<tBudgetShare> aShare)
{
    const tPlaces::tSlot lSlot(Places, aLink);
    // Given back before the place, so that whoever waits for its room finds it.
    std::shared_ptr<tBudgetShare> lShare = std::move(aShare);
    error_code lError;
    aSocket.set_option(tcp::no_delay(true), lError);
    beast::tcp_stream lStream(std::move(aSocket));
    asio::steady_timer lHold(lStream.get_executor());
    if (aLink->IsClosed)
        co_return;
    // One that found no place waits for one unread, for as long as its head may take; the pace counts from its place.
    if (Places.IsWaiting(*aLink)) {
        aLink->Line = &lHold;
        lHold.expires_after(Limits.Pace.Grace);
        while (!aLink->IsClosed && Places.IsWaiting(*aLink) && lError != asio::error::timed_out) {
            co_await lHold.async_wait(asio::redirect_error(use_awaitable, lError));
            if (!lError)
                lError = asio::error::timed_out;
        }
        aLink->Line = nullptr;
        if (aLink->IsClosed || Places.IsWaiting(*aLink))
            co_return;
        lError = {};
    }
    const auto lTaken = tClock::now();
    aLink->Stream = &lStream;
    aLink->Hold = &lHold;
    try {
        if (!Tls)
            co_await Converse(lStream, *aLink, lTaken, std::move(lShare));
        else {
            asio::ssl::stream<beast::tcp_stream&> lTls(lStream, *Tls);
            lStream.expires_at(lTaken + Limits.Pace.Grace);
            // The client's first flight is read whole before the handshake's work, which signs and so takes the
            // thread for a while, waits for a turn of the handshakes: strangers who shake hands by the thousand then
            // delay neither the bytes of the connections that the thread serves nor a newcomer of another network,
            // however long their hellos. Its bytes count towards the connection's pace, as a head's do, and a flight
            // longer than a piece is paid for as its buffer grows.
            std::string lHello(cHelloPiece, '\0');
            std::size_t lHelloBytes = 0;
            for (std::size_t lLacks = cHelloPiece; lLacks > 0;
                 lLacks = FirstFlightLacks({lHello.data(), lHelloBytes})) {
                if (lHelloBytes + lLacks > cMostHelloBytes)
                    throw boost::system::system_error(asio::error::message_size);
                if (lHelloBytes + lLacks > lHello.size()) {
                    lHello.resize(lHelloBytes + lLacks);
                    if (!lShare->GrowTo(ConnectionCost() + cHelloCopies * (lHello.capacity() - cHelloPiece)))
                        throw boost::system::system_error(asio::error::no_buffer_space);
                }
                const std::size_t lRead = co_await lStream.async_read_some(
                    asio::buffer(lHello.data() + lHelloBytes, lHello.size() - lHelloBytes), use_awaitable);
                lHelloBytes += lRead;
                Places.Received(*aLink, lRead);
            }
            // One closed for another meanwhile has gone at once, its handshake's work not done.
            co_await TurnsOn(lStream.get_executor()).Handshake(aLink->Network, lHold);
            if (!aLink->IsClosed) {
                co_await lTls.async_handshake(asio::ssl::stream_base::server, asio::buffer(lHello.data(), lHelloBytes),
                                              use_awaitable);
                Free(lHello);
                co_await Converse(lTls, *aLink, lTaken, std::move(lShare));
                lStream.expires_after(cLingering);
                co_await lTls.async_shutdown(asio::redirect_error(use_awaitable, lError));
            }
        }
    } catch (const boost::system::system_error&) {
        // The client went, was too slow, or gave its place to another.
    }
    aLink->Stream = nullptr;
    aLink->Hold = nullptr;
    lStream.socket().shutdown(tcp::socket::shutdown_both, lError);
    lStream.close();
    if (EndedSinceRelease.fetch_add(ConnectionCost()) + ConnectionCost() >= cEndedBeforeRelease) {
        EndedSinceRelease = 0;
        // On the pool, for it takes a few milliseconds, which no network thread waits for.
        Pool.Run({}, [] { ReleaseFreedMemory(); });
    }
}

awaitable<tHttpResponse> tHttpServer::tState::Handled(tHttpRequest& aRequest)
{
    std::function<tHttpResponse()> lHandle = [this, &aRequest] {
        // A body that went to its file is read from there for the handler alone, paid for before it is read, and goes
        // again while the request is held back.
        if (aRequest.BodyFile && aRequest.Body.empty()) {
            // A body that came whole within the window is known here if its sender logged in: only then is its memory
            // taken beside the strangers'.
            if (!aRequest.IsSenderSeen) {
                aRequest.IsSenderSeen = true;
                const tSenderVerdict lVerdict = SenderOf(aRequest);
                if (lVerdict.Refusal)
                    return *lVerdict.Refusal;
                if (lVerdict.IsKnown
                    && (!aRequest.Share->Know(lVerdict.User) || !aRequest.DiskShare->Know(lVerdict.User)))
                    return Refuse(aRequest, cStatusUnavailable, cBusy);
            }
            if (!aRequest.Share->GrowTo(aRequest.Share->Held() + aRequest.BodyFile->Size()))
                return Refuse(aRequest, cStatusUnavailable, cBusy);
            aRequest.Body = aRequest.BodyFile->Read(0, aRequest.BodyFile->Size());
        }
        tHttpResponse lResponse;
        try {
            lResponse = Handle(aRequest);
        } catch (const std::exception&) {
            lResponse = {.Status = cStatusInternalError};
        }
        if (lResponse.HoldBack > 0ms) {
            if (aRequest.BodyFile)
                Free(aRequest.Body);
            return lResponse;
        }
        // Before the budget can be taken again, what the request held goes back to the system. From now on the share
        // holds the connection and the reply, until it is sent or the connection closes, with a block of a reply that
        // is read from a file; a handler pays for a large one as it builds it.
        Free(aRequest.Body);
        aRequest.BodyFile.reset();
        if (aRequest.Share->Held() >= cLargeRequest)
            ReleaseFreedMemory();
        const auto lHeld = [&](const tHttpResponse& aResponse) {
            return ConnectionCost() + aResponse.Body.capacity()
                   + (aResponse.Spooled || !aResponse.File.isEmpty() ? cBlockSize : 0);
        };
        if (!aRequest.Share->SetTo(lHeld(lResponse))) {
            lResponse = Refuse(aRequest, cStatusUnavailable, cBusy);
            aRequest.Share->SetTo(lHeld(lResponse));
        }
        if (aRequest.DiskShare)
            aRequest.DiskShare->SetTo(lResponse.Spooled ? lResponse.Spooled->Size() : 0);
        return lResponse;
    };
    co_return co_await OnPool(aRequest, lHandle);
}

template <class tStream>
awaitable<void> tHttpServer::tState::Converse(tStream& aStream, tLink& aLink, tClock::time_point aTaken,
                                              std::shared_ptr<tBudgetShare> aShare)
{
    tHttpRequest lRequest{.Sender = aLink.Address, .Share = std::move(aShare)};
    tHttpResponse lResponse;
    const tReceived lReceived = co_await Receive(aStream, lRequest, lResponse, aTaken, aLink);
    if (lReceived == tReceived::Lost)
        co_return;
    if (lReceived == tReceived::Refused) {
        // The rest of the request is read and dropped for a while, so that the client sees the refusal.
        Free(lRequest.Body);
        lRequest.BodyFile.reset();
        lRequest.DiskShare.reset();
        lRequest.Share->SetTo(ConnectionCost() + lResponse.Body.capacity() + cDrainBlock);
        co_await Reply(aStream, lRequest, lResponse);
        Free(lResponse.Body);
        auto& lLowest = beast::get_lowest_layer(aStream);
        error_code lError;
        lLowest.socket().shutdown(tcp::socket::shutdown_send, lError);
        lLowest.expires_after(cLingering);
        std::string lDrain(cDrainBlock, '\0');
        while (!lError)
            co_await lLowest.async_read_some(asio::buffer(lDrain), asio::redirect_error(use_awaitable, lError));
        co_return;
    }

    if (StrandOf) {
        // The strand is named by the start, which a body that went to its file gives for a moment.
        if (lRequest.BodyFile)
            lRequest.Body = lRequest.BodyFile->Read(0, Limits.SenderWindow);
        lRequest.Strand = StrandOf(lRequest);
        if (lRequest.BodyFile)
            Free(lRequest.Body);
    }
    // A wake and the end of the connection's wait both come on the connection's own thread.
    const auto lWait = std::make_shared<tHeldWait>();
    lRequest.Wake = [lWait, lExecutor = aLink.Hold->get_executor(), lIsEnded = IsEnded] {
        if (*lIsEnded)
            return;
        asio::post(lExecutor, [lWait] {
            lWait->IsWoken = true;
            if (lWait->Hold)
                lWait->Hold->cancel();
        });
    };
    auto& lSocket = beast::get_lowest_layer(aStream).socket();
    bool lWatchesTheSender = true;
    lResponse = co_await Handled(lRequest);
    while (lResponse.HoldBack > 0ms) {
        // Closing the connection for another cancels the wait, and the request is not handled again.
        if (!lResponse.KeepsItsPlace && !Places.HeldBack(aLink))
            co_return;
        const auto lSince = tClock::now();
        const auto lUntil = lSince + lResponse.HoldBack;
        while (!lWait->IsWoken && tClock::now() < lUntil) {
            // A sender that goes while its request waits is seen as it goes: what waits long is not kept for nobody.
            // One that went while its request was handled, or behind bytes that came first, is seen here.
            if (HasClosed(lSocket))
                co_return;
            aLink.Hold->expires_at(lWatchesTheSender ? lUntil : std::min(lUntil, tClock::now() + cLookAgain));
            lWait->Hold = aLink.Hold;
            if (lWatchesTheSender)
                lSocket.async_wait(tcp::socket::wait_read, [lWait](const error_code& aError) {
                    if (aError)
                        return;
                    lWait->HasSent = true;
                    if (lWait->Hold)
                        lWait->Hold->cancel();
                });
            error_code lError;
            co_await aLink.Hold->async_wait(asio::redirect_error(use_awaitable, lError));
            lWait->Hold = nullptr;
            if (error_code lIgnored; lWatchesTheSender && !lWait->HasSent)
                lSocket.cancel(lIgnored);
            if (lError == asio::error::operation_aborted && !lWait->IsWoken && !lWait->HasSent)
                co_return;
            // Bytes that are not a close are left unread, and the wait goes on, looking again now and then.
            lWatchesTheSender = lWatchesTheSender && !std::exchange(lWait->HasSent, false);
        }
        lWait->IsWoken = false;
        // A request whose sender has gone is not asked again, nor hashed for nobody.
        if (!Places.Arrived(aLink) || HasClosed(lSocket))
            co_return;
        lRequest.Waited += std::max(std::chrono::ceil<std::chrono::milliseconds>(tClock::now() - lSince), 1ms);
        lResponse = co_await Handled(lRequest);
    }
    // The reply holds its share until it is sent; where the connection closes first, both end with this frame, the
    // reply first.
    co_await Reply(aStream, lRequest, lResponse);
    Free(lResponse.Body);
    lResponse.Spooled.reset();
    lRequest.DiskShare.reset();
    lRequest.Share.reset();
}

tHttpServer::tHttpServer(const QString& aCertificateFile, const QString& aKeyFile, tHttpLimits aLimits,
                         tHeadCheck aCheckHead, tHttpHandler aHandle, tFramingRefusal aRefuse,
                         tSenderCheck aCheckSender, tStrandOf aStrandOf)
    : fState(std::make_unique<tState>(WithinTheFileHandles(aLimits), !aCertificateFile.isEmpty(), std::move(aCheckHead),
                                      std::move(aHandle), std::move(aRefuse), std::move(aCheckSender),
                                      std::move(aStrandOf)))
{
    if (aCertificateFile.isEmpty())
        return;
    try {
        auto& lTls = fState->Tls.emplace(asio::ssl::context::tls_server);
        SSL_CTX_set_min_proto_version(lTls.native_handle(), TLS1_2_VERSION);
        lTls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_compression);
        SSL_CTX_set_client_hello_cb(lTls.native_handle(), RefuseLongLists, nullptr);
        lTls.use_certificate_chain_file(QFile::encodeName(aCertificateFile).toStdString());
        lTls.use_private_key_file(QFile::encodeName(aKeyFile).toStdString(), asio::ssl::context::pem);
    } catch (const boost::system::system_error&) {
        ERR_clear_error();
        Raise("Cannot use the certificate %s with the key %s", aCertificateFile, aKeyFile);
    }
}

tHttpServer::~tHttpServer()
{
    Stop();
}

int tHttpServer::Listen(const std::string& aAddress, int aPort)
{
    error_code lError;
    tcp::resolver lResolver(*fState->Ios.front());
    const auto lFound = lResolver.resolve(aAddress, std::to_string(aPort), tcp::resolver::passive, lError);
    if (lError || lFound.empty())
        Raise("Cannot listen on %s", QString::fromStdString(aAddress));
    auto& lAcceptor = fState->Acceptor;
    const tcp::endpoint lEndpoint = lFound.begin()->endpoint();
    lAcceptor.open(lEndpoint.protocol(), lError);
    if (!lError)
        lAcceptor.set_option(tcp::acceptor::reuse_address(true), lError);
    if (!lError)
        lAcceptor.bind(lEndpoint, lError);
    // The queue of connections not yet accepted is as long as the system allows, for a whole class at once.
    if (!lError)
        lAcceptor.listen(asio::socket_base::max_listen_connections, lError);
    if (lError)
        Raise("Cannot listen on %s port %d", QString::fromStdString(aAddress), aPort);
    const int lPort = lAcceptor.local_endpoint().port();
    asio::co_spawn(fState->Door, fState->Accept(), asio::detached);
    fState->KeptRunning.push_back(asio::make_work_guard(fState->Door));
    fState->NetworkThreads.emplace_back([&lDoor = fState->Door] { lDoor.run(); });
    for (const auto& lIo : fState->Ios) {
        fState->KeptRunning.push_back(asio::make_work_guard(*lIo));
        fState->NetworkThreads.emplace_back([&lIo = *lIo] { lIo.run(); });
    }
    return lPort;
}

void tHttpServer::Stop()
{
    if (!fState)
        return;
    fState->Door.stop();
    for (const auto& lIo : fState->Ios)
        lIo->stop();
    for (std::thread& lThread : fState->NetworkThreads)
        lThread.join();
    fState->NetworkThreads.clear();
    // Before the door, which is ended before the network's threads.
    fState->KeptRunning.clear();
    fState->Places.Stop();
    fState->Pool.Shutdown();
    *fState->IsEnded = true;
    // Closes the connections.
    fState.reset();
}

std::size_t tHttpServer::StrangersWaited() const
{
    std::size_t lWaited = 0;
    if (fState)
        for (const auto& lTurns : fState->Turns)
            lWaited += lTurns->Waited();
    return lWaited;
}

std::size_t tHttpServer::KnownPlacesOf(const std::string& aAddress) const
{
    return fState ? fState->Places.KnownOf(aAddress) : 0;
}

} // namespace velkora::server

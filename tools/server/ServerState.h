#pragma once

// The server's state, which its connections' files share.

#include "server/Connections.h"
#include "server/Http.h"
#include "server/Places.h"
#include "server/Turns.h"

#include "foundation/platform/System.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace velkora::server {

/// The connections' threads: they never wait, but compress and encrypt.
constexpr unsigned cMostNetworkThreads = 4;
constexpr std::size_t cLeastHandlerThreads = 16;
/// What a connection holds in memory before it has sent anything: its socket, its timers, the frames of the
/// coroutines that serve it and the parser of its request; and what TLS adds to that at its most, while the handshake
/// waits for the client's last flight (some 87 KiB, against 40 to 50 KiB once it is done).
constexpr std::size_t cConnectionCost = 8 << 10;
constexpr std::size_t cTlsCost = 88 << 10;
/// The blocks of strangers' bodies that each turn of a network thread reads, beside all that known senders' and
/// newcomers' connections have ready; and the TLS handshakes that it lets on, each of which signs once.
constexpr std::size_t cStrangersPerTurn = 16;
constexpr std::size_t cHandshakesPerTurn = 1;
/// The client's first flight of a TLS handshake is read in a piece of this size, before the handshake's turn, and in a
/// buffer that grows as it must where its hello is longer, up to the most that a hello may take: a browser's or the
/// program's takes 0.5 to 2 KiB, and a longer one, which only a client that offers much sends, is paid for as it grows.
constexpr std::size_t cHelloPiece = 4 << 10;
constexpr std::size_t cMostHelloBytes = 64 << 10;
/// Of the lists that a hello offers, the handshake keeps for as long as the connection lives what it makes of them: up
/// to five times their bytes of its cipher suites, four of its groups and signature schemes, and ten and more of the
/// names of authorities that it trusts. Together they may take this much, several times what a client's ever do, so
/// that what a stranger's hello holds stays within what its connection is paid for.
constexpr std::size_t cMostListedBytes = 1 << 10;
/// What a hello longer than a piece holds, for each byte past it, while its handshake waits for the client's last
/// flight: its buffer, and what the handshake keeps of it, 1.9 times as much.
constexpr std::size_t cHelloCopies = 3;
/// The head is read in pieces of this size at most, into a buffer that grows as it must.
constexpr std::size_t cHeadPiece = 1 << 10;
/// What a head takes of memory, for each byte of its buffer: the buffer, the parser's fields and the request's.
constexpr std::size_t cHeadCopies = 3;
/// The buffer of a head of the usual size, such as the program sends.
constexpr std::size_t cUsualHead = 2 * cHeadPiece;

using tPlainStream = beast::tcp_stream;
using tTlsStream = asio::ssl::stream<beast::tcp_stream&>;

struct tHttpServer::tState {
    using tLink = tPlaces::tLink;

    tState(tHttpLimits aLimits, bool aIsTls, tHeadCheck aCheckHead, tHttpHandler aHandle, tFramingRefusal aRefuse,
           tSenderCheck aCheckSender, tStrandOf aStrandOf)
        : Limits(aLimits)
        , CheckHead(std::move(aCheckHead))
        , Handle(std::move(aHandle))
        , Refuse(std::move(aRefuse))
        , CheckSender(std::move(aCheckSender))
        , StrandOf(std::move(aStrandOf))
        , Budget(aLimits.Budget, FirstPart(aLimits, aIsTls))
        , Disk(aLimits.DiskBudget, aLimits.SenderWindow + aLimits.SmallBody)
        , Pool(aLimits.Threads ? aLimits.Threads
                               : std::max(static_cast<std::size_t>(2 * OSUsableCores()), cLeastHandlerThreads))
    {
        Places.WakeOn(Door.get_executor());
        // The hash of a password that is checked is a stranger's until it is found right, and finds its room as a
        // newcomer does.
        Budget.MakeRoomBy([this](tMemoryBudget& aBudget, std::size_t aBytes, tMemoryBudget::tTold aTold) {
            return Places.ClaimRoom(aBudget, aBytes, std::move(aTold));
        });
    }

    enum class tReceived : std::uint8_t { Whole, Refused, Lost };

    static std::vector<std::unique_ptr<asio::io_context>> MakeIos()
    {
        std::vector<std::unique_ptr<asio::io_context>> lIos;
        const unsigned lThreads = std::min(static_cast<unsigned>(OSUsableCores()), cMostNetworkThreads);
        for (unsigned lIo = 0; lIo < lThreads; ++lIo)
            lIos.push_back(std::make_unique<asio::io_context>(1));
        return lIos;
    }

    /// The turns of the network thread that runs the executor.
    tTurns& TurnsOn(const asio::any_io_executor& aExecutor);

    static std::vector<std::unique_ptr<tTurns>> MakeTurns(const std::vector<std::unique_ptr<asio::io_context>>& aIos)
    {
        std::vector<std::unique_ptr<tTurns>> lTurns;
        for (const auto& lIo : aIos)
            lTurns.push_back(std::make_unique<tTurns>(*lIo, cStrangersPerTurn, cHandshakesPerTurn));
        return lTurns;
    }

    awaitable<void> Accept();
    /// Reads a request whole, or the refusal that it gets.
    template <class tStream>
    awaitable<tReceived> Receive(tStream& aStream, tHttpRequest& aRequest, tHttpResponse& aRefusal,
                                 tClock::time_point aTaken, tLink& aLink);
    template <class tStream>
    awaitable<void> Converse(tStream& aStream, tLink& aLink, tClock::time_point aTaken,
                             std::shared_ptr<tBudgetShare> aShare);
    /// A block, as it is or as a chunk.
    template <class tStream>
    awaitable<void> Send(tStream& aStream, std::string_view aBytes, bool aIsChunk);
    template <class tStream>
    awaitable<void> Reply(tStream& aStream, const tHttpRequest& aRequest, tHttpResponse& aResponse);
    /// Runs the work on the pool, in the turn of the request's sender.
    template <class tResult>
    awaitable<tResult> OnPool(tHttpRequest& aRequest, std::function<tResult()>& aWork);
    /// What the check of senders finds of the request's start, read for it from the body's file where it went there;
    /// on a thread of the pool.
    tSenderVerdict SenderOf(tHttpRequest& aRequest) const;
    awaitable<tHttpResponse> Handled(tHttpRequest& aRequest);
    awaitable<void> Serve(tcp::socket aSocket, std::shared_ptr<tLink> aLink, std::shared_ptr<tBudgetShare> aShare);
    /// What a connection costs before its request has come, charged before it is taken.
    std::size_t ConnectionCost() const { return cConnectionCost + (Tls ? cTlsCost : 0); }
    /// What a small request holds before its sender is known: its connection, a head of the usual size, the block
    /// that its body is read in and the start of its body, up to where that goes to its file or its start tag is
    /// checked. Each connection holds so much from when it takes its place, so that what it takes after never finds
    /// the room gone; it counts outside the strangers' quarter, so that a student's login, or the start of an upload,
    /// never waits for the room that strangers' bodies hold; the three quarters that strangers may hold in all bound
    /// their first parts too, and where those are full, a newcomer waits for one to be closed for it.
    static std::size_t FirstPart(const tHttpLimits& aLimits, bool aIsTls)
    {
        return cConnectionCost + (aIsTls ? cTlsCost : 0) + cHeadCopies * cUsualHead + 3 * aLimits.SmallBody;
    }

    const tHttpLimits Limits;
    const tHeadCheck CheckHead;
    const tHttpHandler Handle;
    const tFramingRefusal Refuse;
    const tSenderCheck CheckSender;
    const tStrandOf StrandOf;
    tMemoryBudget Budget;
    /// The files of the bodies and replies in flight, by the same rules; a body's start, up to where its sender is
    /// checked, counts as a known sender's.
    tMemoryBudget Disk;
    /// Declared before the network's threads, for the connections that these end give their places back.
    tPlaces Places{Limits};
    /// Each of the network's threads runs one, and a connection stays on one: so nothing that serves it runs at the
    /// same time, and it needs no strand.
    std::vector<std::unique_ptr<asio::io_context>> Ios = MakeIos();
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> KeptRunning;
    /// Set once the network's threads have ended: what the requests kept, ended with their connections as the contexts
    /// go, may wake others no more, whose contexts may be gone before them.
    std::shared_ptr<std::atomic<bool>> IsEnded = std::make_shared<std::atomic<bool>>(false);
    /// Of each network thread, in the order of `Ios`; ended before them, with the strangers that wait in them.
    std::vector<std::unique_ptr<tTurns>> Turns = MakeTurns(Ios);
    std::size_t NextIo = 0;
    /// The door's thread takes the new connections and gives the places, and does nothing else: so a newcomer, a
    /// classmate's among thousands of strangers', is taken as soon as it comes, not after a turn of the connections
    /// that a network thread serves, and the system's queue of connections not yet taken never fills behind them.
    /// Ended before the network's threads, whose sockets the connections that it takes are.
    asio::io_context Door{1};
    std::optional<asio::ssl::context> Tls;
    tcp::acceptor Acceptor{Door};
    tFairPool Pool;
    /// What the connections that ended since the memory was last handed back to the system cost.
    std::atomic<std::size_t> EndedSinceRelease = 0;
    std::vector<std::thread> NetworkThreads;
};

template <class tResult>
awaitable<tResult> tHttpServer::tState::OnPool(tHttpRequest& aRequest, std::function<tResult()>& aWork)
{
    auto lExecutor = co_await asio::this_coro::executor;
    co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(tResult)>(
        [this, &aRequest, &aWork, lExecutor](auto aHandler) {
            auto lHandler = std::make_shared<decltype(aHandler)>(std::move(aHandler));
            Pool.Run(
                aRequest.Sender,
                [lExecutor, lHandler, lWork = std::move(aWork)] {
                    tResult lResult = lWork();
                    asio::post(lExecutor,
                               [lHandler, lResult = std::move(lResult)]() mutable { (*lHandler)(std::move(lResult)); });
                },
                aRequest.Strand);
        },
        use_awaitable);
}

// Defined beside the framing of requests and replies, for the two kinds of connection.
extern template awaitable<tHttpServer::tState::tReceived>
tHttpServer::tState::Receive(tPlainStream&, tHttpRequest&, tHttpResponse&, tClock::time_point, tLink&);
extern template awaitable<tHttpServer::tState::tReceived>
tHttpServer::tState::Receive(tTlsStream&, tHttpRequest&, tHttpResponse&, tClock::time_point, tLink&);
extern template awaitable<void> tHttpServer::tState::Reply(tPlainStream&, const tHttpRequest&, tHttpResponse&);
extern template awaitable<void> tHttpServer::tState::Reply(tTlsStream&, const tHttpRequest&, tHttpResponse&);

} // namespace velkora::server

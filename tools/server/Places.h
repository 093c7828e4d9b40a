#pragma once

#include "server/Connections.h"
#include "server/Http.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace velkora::server {

/// Each connection takes a file handle, and a server may use all that it is allowed. Where that is less than the
/// connections that it would take, it takes fewer, so that when they run short an idle one still gives way.
tHttpLimits WithinTheFileHandles(tHttpLimits aLimits);

/// The connections' places, among those of their address and in all. Until its request has come whole, and while the
/// request is held back, a connection gives its place to a new one when places run short: the one that has sent least
/// for longest, that is, the one that fell furthest behind the least pace of `tArrivalPace` without its grace time,
/// and never one whose bytes are arriving at that pace or better, where the new one is closed instead. So connections
/// that send nothing, a head and then nothing, or guesses, cannot keep out a student whose request is on its way, and
/// an upload goes on. A request held back for the guesses before it gives way as one that has sent nothing since its
/// wait began. One that is closed for another is not handled again, and its sender gains nothing by sending it again,
/// for it waits as long as before. Safe on any thread.
class tPlaces {
public:
    using tTime = std::chrono::steady_clock::time_point;
    struct tLink;
    /// Of the connections that may give way, ordered by when each falls behind the least pace.
    using tLinks = std::multimap<tTime, std::shared_ptr<tLink>>;

    struct tLink : std::enable_shared_from_this<tLink> {
        tLink(std::string aAddress, asio::any_io_executor aExecutor)
            : Address(std::move(aAddress))
            , Executor(std::move(aExecutor))
        {
        }

        const std::string Address;
        const asio::any_io_executor Executor;
        // Under the count's lock:
        bool IsCounted = true;
        /// Its request has come whole and is not held back: it keeps its place.
        bool IsKept = false;
        /// When it falls behind the least pace: the time that it was taken, or that its wait began, and as long again
        /// as what it sent since takes at that pace.
        tTime Due;
        tLinks::iterator InAll;
        tLinks::iterator OfAddress;
        // On the connection's own thread:
        beast::tcp_stream* Stream = nullptr;
        /// The timer that a request held back waits on.
        asio::steady_timer* Hold = nullptr;
        bool IsClosed = false;
    };

    /// Gives the place back when the connection ends.
    class tSlot {
    public:
        tSlot(tPlaces& aPlaces, std::shared_ptr<tLink> aLink)
            : fPlaces(aPlaces)
            , fLink(std::move(aLink))
        {
        }
        ~tSlot()
        {
            const std::scoped_lock lLock(fPlaces.CountLock);
            fPlaces.Release(*fLink);
        }
        tSlot(const tSlot&) = delete;
        tSlot& operator=(const tSlot&) = delete;

    private:
        tPlaces& fPlaces;
        std::shared_ptr<tLink> fLink;
    };

    explicit tPlaces(const tHttpLimits& aLimits)
        : Limits(aLimits)
    {
    }

    /// None when the address, or the server, has as many connections as it may, and none of them may give way.
    std::shared_ptr<tLink> TakeSlot(const std::string& aAddress, const asio::any_io_executor& aExecutor);
    /// Bytes of the request have come.
    void Received(tLink& aLink, std::uint64_t aBytes);
    /// The whole request has come, or is handled again after it was held back: the connection keeps its place.
    /// False when it gave its place away meanwhile.
    bool Arrived(tLink& aLink);
    /// The request is held back: the connection gives way again, as one that has sent nothing since now. False when it
    /// gave its place away already.
    bool HeldBack(tLink& aLink);

private:
    /// Under the count's lock, as all that follows: the connection may give way, and falls behind at `aDue`.
    void GiveWay(tLink& aLink, tTime aDue);
    /// The connection no longer gives way.
    void Keep(tLink& aLink);
    void Release(tLink& aLink);
    void Forget(const std::string& aAddress);
    /// Closes the connection that fell furthest behind the pace, where one has, on its own thread, and takes its place
    /// at once. False when there is none.
    bool CloseFurthestBehind(tLinks& aLinks, tTime aNow);
    bool Close(std::shared_ptr<tLink> aLink);

    const tHttpLimits Limits;
    std::mutex CountLock;
    std::map<std::string, std::size_t> OfAddress;
    std::size_t InAll = 0;
    tLinks GivingWay;
    std::map<std::string, tLinks> GivingWayOf;
};

} // namespace velkora::server

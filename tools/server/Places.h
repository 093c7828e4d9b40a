#pragma once

#include "server/Connections.h"
#include "server/Http.h"

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace velkora::server {

/// Each connection takes a file handle, and a server may use all that it is allowed. Where that is less than the
/// connections that it would take, it takes fewer, so that when they run short an idle one still gives way.
tHttpLimits WithinTheFileHandles(tHttpLimits aLimits);

/// The connections' places, among those of their address and in all. Safe on any thread.
class tPlaces {
public:
    struct tLink;
    using tLinks = std::list<std::shared_ptr<tLink>>;
    /// Where a connection's request stands: nothing of it or held back, its head, or all of it, or the connection is
    /// closed.
    enum class tStage : std::uint8_t { Idle, Unfinished, Kept };

    /// One connection's place among those of its address and in all. Until its request has come whole, and while the
    /// request is held back, it gives its place to a new connection when places run short: first one that has sent no
    /// head or is held back, the one that waited longest, and where there is none, one whose body has not come, the
    /// one that came last, so that an upload that came before goes on. A request is held back only for the time that
    /// the wrong passwords before it earned: so guesses held back behind a school's address cannot keep its class out.
    /// One that is closed for another is not handled again, and its sender gains nothing by sending it again, for it
    /// waits as long as before.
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
        tStage Stage = tStage::Idle;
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

    /// None when the address, or the server, has as many connections as it may, and none of them is idle.
    std::shared_ptr<tLink> TakeSlot(const std::string& aAddress, const asio::any_io_executor& aExecutor);
    /// The request's head has come: the connection gives way only where none has sent nothing.
    void Busy(tLink& aLink);
    /// The whole request has come, or is handled again after it was held back: the connection keeps its place.
    /// False when it gave its place away meanwhile.
    bool Arrived(tLink& aLink);
    /// The request is held back: the connection gives way again, as one that began to wait now. False when it gave
    /// its place away already.
    bool HeldBack(tLink& aLink);

private:
    /// Under the count's lock, as all that follows: the connection no longer gives way.
    void Keep(tLink& aLink);
    void Release(tLink& aLink);
    void Forget(const std::string& aAddress);
    /// Closes the connection that came first, or last, of those that may give way, on its own thread, and takes its
    /// place at once. False when there is none.
    bool CloseOldest(tLinks& aLinks) { return !aLinks.empty() && Close(aLinks.front()); }
    bool CloseNewest(tLinks& aLinks) { return !aLinks.empty() && Close(aLinks.back()); }
    bool Close(std::shared_ptr<tLink> aLink);

    const tHttpLimits Limits;
    std::mutex CountLock;
    std::map<std::string, std::size_t> OfAddress;
    std::size_t InAll = 0;
    /// The connections that sent no head, and those whose body has not come whole, in the order that they came.
    tLinks Idle;
    std::map<std::string, tLinks> IdleOf;
    tLinks Unfinished;
    std::map<std::string, tLinks> UnfinishedOf;
};

} // namespace velkora::server

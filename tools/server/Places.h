#pragma once

#include "server/Addresses.h"
#include "server/Connections.h"
#include "server/Http.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velkora::server {

/// Each connection takes a file handle, and a server may use all that it is allowed. Where that is less than the
/// connections that it would take, it takes fewer, so that when they run short an idle one still gives way, and keeps
/// handles for the connections that wait for a place.
tHttpLimits WithinTheFileHandles(tHttpLimits aLimits);

/// The connections' places, among those of their address and in all.
///
/// Until its request has come whole, and while the request is held back, a connection gives its place to a new one
/// when places run short: the one that has sent least for longest, that is, the one that fell furthest behind the
/// least pace of `tArrivalPace` without its grace time, and never one whose bytes are arriving at that pace or better.
/// Nor does one give way in its first moment (`tArrivalPace::FirstMoment`), before it has had the chance to show its
/// pace: so a client who opens a new connection as each is cut cannot turn every place over faster than a classmate's
/// body follows its head. Places are given away one at a time, each a share of the first moment after the last, so
/// that the connections that a client took at once are taken from it one after another, and their first moments end
/// so too.
///
/// A new connection that finds no place to take waits, unread, in the line of its address for the next place that is
/// freed or falls behind, for as long as its head may take. The places are shared between networks first
/// (`AddressNetwork`), for one client may hold thousands of addresses of one, and then between the addresses of a
/// network: the next such place goes to the network that holds fewest, of those the address that holds fewest, and
/// its line's oldest. One place counts as none, so that networks or addresses that hold one each, cut and opened
/// again, take turns in the order that they came with one that holds its one: a newcomer never waits behind another
/// network's connections, nor behind a flood of networks that each hold one or none.
/// Where the line of its address, or the lines in all, are full, the newcomer is closed; but one whose network waits
/// fewer than the one that waits most, once the newcomer is counted, takes the place in line of the newest of that
/// one, and so does one whose address waits two fewer than the one of its network that waits most. A network that
/// holds a place whose sender was found right (`Known`) counts as waiting half a connection fewer than it does: so a
/// school's newcomer takes a place in line from strangers' networks that wait as many as it would, and theirs none
/// from it; of strangers, or of networks that were both found right, one takes from another that waits two more.
/// Either way the place in line goes to the one that waits fewer, each counted as it stands after the trade, so that
/// no two connections trade places in line forever. The lines are kept in both orders as they change, so that a
/// newcomer finds its place, or its place in line, without a look at every line: the door keeps up with thousands of
/// networks that are cut and come again, and the system's queue of connections not yet taken does not overflow.
///
/// Each newcomer holds its room of the memory budget from when it takes its place: what a small request will need
/// before its sender is known. Where the budget has not that room for it, as when strangers hold all that they may,
/// it waits in its line as for a place, and the connection that has sent least for longest is closed for it by the
/// same rule, of its own address where that holds all that one may: never one in its first moment, nor one whose bytes
/// arrive at the least pace or better, nor one whose sender is known, for that holds none of the strangers' room. One
/// is closed for a newcomer at a time, until it has ended and given its room back.
///
/// What takes a stranger's room but is no connection, as the hash of a password that is checked, which is a
/// stranger's until it is found right, finds its room so too (`ClaimRoom`): where there is too little, it takes what
/// there is and its claim waits, holding no thread, while the strangers' connections that have sent least for longest
/// are closed for it by the same rule, in all, as many as hold what it still lacks; what they give back goes to it, in
/// the order that such waits came, before any newcomer. They are closed at once, not one at a time: a hash needs the
/// room of a thousand first parts before it can begin, and those closed have all fallen behind, none in its first
/// moment; the newcomers that come for their places find no room that the hash took, and close further ones one at a
/// time by the rule above. It waits no longer than a newcomer in its line.
///
/// A request held back for the guesses before it gives way as one that has sent nothing since its wait began. One
/// that is closed for another is not handled again, and its sender gains nothing by sending it again, for it waits as
/// long as before. Safe on any thread.
class tPlaces {
public:
    using tTime = std::chrono::steady_clock::time_point;
    struct tLink;
    struct tRoomWait;
    /// Of the connections that may give way, ordered by when each falls behind the least pace.
    using tLinks = std::multimap<tTime, std::shared_ptr<tLink>>;
    /// Of the connections in a line, in the order that they came.
    using tLine = std::list<std::shared_ptr<tLink>>;

    struct tLink : std::enable_shared_from_this<tLink> {
        enum class tStand : std::uint8_t {
            /// In the line of its address, unread.
            Waiting,
            /// In its place, in its first moment.
            New,
            /// In its place, and gives way when places run short and it has fallen behind.
            GivingWay,
            /// Its request has come whole and is not held back: it keeps its place.
            Kept,
            /// Closed for another, or ended.
            Gone,
        };

        tLink(std::string aAddress, asio::any_io_executor aExecutor)
            : Address(std::move(aAddress))
            , Network(AddressNetwork(Address))
            , Executor(std::move(aExecutor))
        {
        }

        const std::string Address;
        const std::string Network;
        const asio::any_io_executor Executor;
        // Under the count's lock:
        tStand Stand = tStand::Waiting;
        tTime Came;
        /// When it falls behind the least pace: the time that it was placed, or that its wait began, and as long again
        /// as what it sent since takes at that pace.
        tTime Due;
        /// Among those that give way, in all and of its address, or among the new ones.
        tLinks::iterator InAll;
        tLinks::iterator OfAddress;
        tLine::iterator InLine;
        /// What it holds of the budget, and the room that it needs there before it takes its place.
        std::weak_ptr<tBudgetShare> Share;
        std::size_t Room = 0;
        /// Found no room when it last looked: in all, or of its address; and one was closed for it that has not ended.
        bool IsShortOfRoom = false;
        bool IsShortOfOwnRoom = false;
        bool IsRoomComing = false;
        /// The newcomer that it was closed for; or what else waits for room that it was closed for, and what it held
        /// then, which comes to that when it ends.
        std::weak_ptr<tLink> RoomFor;
        std::weak_ptr<tRoomWait> RoomForOther;
        std::size_t Gives = 0;
        // On the connection's own thread:
        beast::tcp_stream* Stream = nullptr;
        /// The timer that a request held back waits on, and the one that a connection waits on in its line.
        asio::steady_timer* Hold = nullptr;
        asio::steady_timer* Line = nullptr;
        bool IsClosed = false;
        /// Its sender was found right, by a session or a password: under the count's lock.
        bool IsKnown = false;
    };

    /// Gives the place back, or leaves the line, when the connection ends.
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
            fPlaces.Ended(*fLink);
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

    /// Where the places look again, at the time that one may fall behind, for the connections that wait: on that
    /// executor's thread. Until then, only a connection that comes or ends lets one in.
    void WakeOn(const asio::any_io_executor& aExecutor);
    /// From now on nothing is woken or closed, as the server's threads have stopped.
    void Stop();

    /// A place for the connection, or one in the line of its address; none when it has neither. Where a share is
    /// given, it holds `aRoom` of its budget from when the connection has its place.
    std::shared_ptr<tLink> TakeSlot(const std::string& aAddress, const asio::any_io_executor& aExecutor,
                                    const std::shared_ptr<tBudgetShare>& aShare = {}, std::size_t aRoom = 0);
    /// Whether the connection still waits in its line. Once it has its place, its line's timer is cancelled on its
    /// thread; once it is closed for another, both timers are.
    bool IsWaiting(const tLink& aLink);
    /// Whether the connection was closed for another, or has ended.
    bool IsGone(const tLink& aLink);
    /// Bytes of the request have come.
    void Received(tLink& aLink, std::uint64_t aBytes);
    /// The sender of the connection's request was found right: while it holds its place, its network holds a place
    /// that its users were found right from.
    void Known(tLink& aLink);
    /// Of the places that the network of the address holds, those whose senders were found right.
    std::size_t KnownOf(const std::string& aAddress);
    /// The whole request has come, or is handled again after it was held back: the connection keeps its place.
    /// False when it gave its place away meanwhile.
    bool Arrived(tLink& aLink);
    /// The request is held back: the connection gives way again, as one that has sent nothing since now. False when it
    /// gave its place away already.
    bool HeldBack(tLink& aLink);
    /// Lets in the connections that wait, as places have fallen behind by now.
    void Review();
    /// Takes `aBytes` of the budget as a sender's not known of no holder, where that fits, and answers nothing; where
    /// it does not, answers a claim that waits for the room while connections are closed for it, holding no thread,
    /// and tells `aTold` as all of it has come, or as it gives up: once it has waited as long as a newcomer waits in
    /// its line, or as the places stop.
    std::unique_ptr<tMemoryBudget::tRoomClaim> ClaimRoom(tMemoryBudget& aBudget, std::size_t aBytes,
                                                         tMemoryBudget::tTold aTold);
    /// The same, waiting on the calling thread: false, holding nothing, where the room has not all come.
    bool TakeRoom(tMemoryBudget& aBudget, std::size_t aBytes);

    /// What waits for room that is not a connection; under the count's lock.
    struct tRoomWait {
        tMemoryBudget& Budget;
        const std::size_t Bytes;
        const tTime GivesUpAt;
        tMemoryBudget::tTold Told;
        std::size_t Taken = 0;
        /// What the connections closed for it, which have not ended yet, held.
        std::size_t Coming = 0;
        tMemoryBudget::tRoomClaim::tState State = tMemoryBudget::tRoomClaim::tState::Waiting;
        /// All of it came and is its claimer's now.
        bool IsTakenOver = false;
    };

private:
    class tClaim;

    /// Under the count's lock, as all that follows: the connection may give way, and falls behind at `aDue`.
    void GiveWay(tLink& aLink, tTime aDue);
    /// The connection no longer gives way, or waits.
    void Leave(tLink& aLink);
    void Release(tLink& aLink);
    /// The connection ended: its place goes to whoever waits.
    void Ended(tLink& aLink);
    void Forget(const std::string& aAddress);
    /// The new connections whose first moment has passed give way from now on.
    void Ripen(tTime aNow);
    /// Lets in whoever waits, as long as places are free or have fallen behind.
    void Admit(tTime aNow);
    /// Where a newcomer of the address takes its place: a free one, or one of those that give way, of its address
    /// where its places are all taken, else in all; and when one of those may next be given away.
    struct tSource {
        bool IsFree = false;
        tLinks* Links = nullptr;
        tTime* Next = nullptr;
        std::size_t Places = 0;
    };
    tSource SourceFor(const std::string& aAddress);
    /// The time from which the source has a place to give.
    tTime ChanceOf(const tSource& aSource) const;
    /// Whether a connection of the address could take a place now, and takes it where `aLink` is given.
    bool Place(const std::string& aAddress, tTime aNow, tLink* aLink);
    /// Whether the newcomer holds its room of the budget, taking it where there is room.
    bool HasRoom(tLink& aLink);
    /// Closes the connection that has fallen furthest behind for the newcomer that has no room, where one may be
    /// closed by now; answers whether the room is short in all, not only of the newcomer's address.
    bool MakeRoom(tLink& aLink, tTime aNow);
    /// Of those that give way, the first whose sender is not known; and the time that a newcomer that waits for room
    /// may close one for it.
    tLinks::iterator Straggler(tLinks& aLinks);
    tTime ChanceOfRoom(const tLink& aLink);
    /// Gives what has come back of the budget to what else waits for room, before newcomers, and closes connections
    /// that have fallen behind for what it still lacks beyond what is coming.
    void ServeRoomWaits(tTime aNow);
    /// The wait stops, with all of its room or giving back what came, and its claimer is told.
    void EndRoomWait(std::list<std::shared_ptr<tRoomWait>>::iterator aWait, tMemoryBudget::tRoomClaim::tState aState);
    /// The claim goes: what came and was not taken over goes to whoever waits.
    void EndClaim(tRoomWait& aWait);
    /// Puts the newcomer in its line; false when there is no room for it.
    bool Queue(tLink& aLink);
    /// Asks to be woken when a place may next fall behind.
    void Arm(tTime aNow);
    /// Closes the connection on its own thread, and takes its place at once.
    void Close(std::shared_ptr<tLink> aLink);

    struct tQueue;
    struct tNetwork;
    /// Where a line stands among those of its network in the order in which places are given: the places that its
    /// address holds, one counting as none, when its oldest came, and its address, which no other line has.
    struct tAdmitKey {
        std::size_t Held = 0;
        tTime Came;
        const std::string* Address = nullptr;
        tQueue* Queue = nullptr;
        bool operator<(const tAdmitKey& aOther) const;
    };
    /// Where a line stands among those of its network in the order in which they give places in line: the longest
    /// first, and of those the first address.
    struct tTradeKey {
        std::size_t Size = 0;
        const std::string* Address = nullptr;
        tQueue* Queue = nullptr;
        bool operator<(const tTradeKey& aOther) const;
    };
    /// Where a network stands among the networks: by its rank, and then by its first line. A network's rank in the
    /// order of places is counted from the places that it holds, the fewest first; in the order of places in line,
    /// from the connections that it waits, the most first.
    struct tNetworkAdmitKey {
        std::size_t Rank = 0;
        tAdmitKey First;
        tNetwork* Network = nullptr;
        bool operator<(const tNetworkAdmitKey& aOther) const;
    };
    struct tNetworkTradeKey {
        std::size_t Rank = 0;
        tTradeKey First;
        tNetwork* Network = nullptr;
        bool operator<(const tNetworkTradeKey& aOther) const;
    };
    /// The line of an address, and where it stands in its network's orders while it is not empty.
    struct tQueue {
        tLine Links;
        std::optional<tAdmitKey> Admitting;
        std::optional<tTradeKey> Trading;
    };

    const tHttpLimits Limits;
    std::mutex CountLock;
    std::map<std::string, std::size_t> OfAddress;
    /// The addresses that hold all the places that one may: a newcomer of theirs takes one of their own.
    std::set<std::string> Full;
    /// Of each network, the places that it holds and the connections that wait in its lines.
    struct tNetwork {
        std::size_t Places = 0;
        std::size_t Waiting = 0;
        /// Of its places, those whose senders were found right.
        std::size_t Known = 0;
        /// Of each of its addresses, the places that it holds and the connections that wait.
        std::map<std::string, std::size_t> Addresses;
        /// Its lines that are not empty, in the order in which they take places and give places in line; and where
        /// the network stands among the others in those orders, while it has such lines.
        std::set<tAdmitKey> Admitting;
        std::set<tTradeKey> Trading;
        std::optional<tNetworkAdmitKey> AdmitKey;
        std::optional<tNetworkTradeKey> TradeKey;
    };
    std::map<std::string, tNetwork> Networks;
    /// The networks that wait, in the order in which they take places and give places in line: so a newcomer finds
    /// its place, or its place in line, without looking at every line.
    std::set<tNetworkAdmitKey> AdmitOrder;
    std::set<tNetworkTradeKey> TradeOrder;
    /// A place or a wait of the connection's network and address begins (`aBy` 1) or ends (-1).
    void Count(const tLink& aLink, bool aIsPlace, int aBy);
    /// The line of the address, or the places that it holds, changed: where it stands in its network, and where the
    /// network stands, follow.
    void Restand(const std::string& aAddress, const std::string& aNetwork);
    /// The network's places, waits or lines changed: where it stands among the others follows.
    void Restand(tNetwork& aNetwork);
    /// The first line that may take a place now, of those not passed over: in the order of the networks that hold
    /// fewest places, then of their addresses that hold fewest, then of their oldest newcomers.
    tQueue* FirstInLine(tTime aNow, const std::vector<const tQueue*>& aPassedOver);
    std::size_t InAll = 0;
    tLinks GivingWay;
    std::map<std::string, tLinks> GivingWayOf;
    /// In their first moments, ordered by when those end.
    tLinks New;
    /// When a place in all, and one of each address whose places are all taken, may next be given away.
    tTime NextGiving;
    std::map<std::string, tTime> NextGivingOf;
    std::map<std::string, tQueue> Lines;
    std::size_t Waiting = 0;
    /// In the order that they came, and where they are woken when they have their room, or should look again.
    std::list<std::shared_ptr<tRoomWait>> RoomWaits;
    std::condition_variable RoomCame;
    std::unique_ptr<asio::steady_timer> Wake;
    /// The time that the places are woken at, where they are.
    tTime WokenAt = tTime::max();
    bool IsStopped = false;
};

} // namespace velkora::server

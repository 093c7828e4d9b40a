#include "server/Places.h"

#include <sys/resource.h>

#include <algorithm>
#include <ratio>
#include <tuple>
#include <vector>

namespace velkora::server {
namespace {

/// The file handles that the server keeps for other than connections: the database and its readers, files of the
/// site, logs.
constexpr rlim_t cHandlesOfTheServer = 256;
/// A time that is due comes this much after it, for a connection falls behind only once it is past.
constexpr auto cPast = std::chrono::microseconds(1);

} // namespace

tHttpLimits WithinTheFileHandles(tHttpLimits aLimits)
{
    rlimit lLimit{};
    if (getrlimit(RLIMIT_NOFILE, &lLimit) != 0)
        return aLimits;
    if (lLimit.rlim_cur < lLimit.rlim_max) {
        lLimit.rlim_cur = lLimit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lLimit);
        getrlimit(RLIMIT_NOFILE, &lLimit);
    }
    const rlim_t lUsable = lLimit.rlim_cur > cHandlesOfTheServer ? lLimit.rlim_cur - cHandlesOfTheServer : 2;
    // An eighth of what is left goes to the lines, at most.
    aLimits.MostWaiting = std::min<std::size_t>(aLimits.MostWaiting, std::max<rlim_t>(lUsable / 8, 1));
    aLimits.MostInAll = std::min<std::size_t>(aLimits.MostInAll, std::max<rlim_t>(lUsable - aLimits.MostWaiting, 1));
    return aLimits;
}

void tPlaces::WakeOn(const asio::any_io_executor& aExecutor)
{
    const std::scoped_lock lLock(CountLock);
    Wake = std::make_unique<asio::steady_timer>(aExecutor);
}

void tPlaces::Stop()
{
    const std::scoped_lock lLock(CountLock);
    IsStopped = true;
    Wake.reset();
    // What waits for room gives up.
    while (!RoomWaits.empty())
        EndRoomWait(RoomWaits.begin(), tMemoryBudget::tRoomClaim::tState::GivenUp);
}

std::shared_ptr<tPlaces::tLink> tPlaces::TakeSlot(const std::string& aAddress, const asio::any_io_executor& aExecutor,
                                                  const std::shared_ptr<tBudgetShare>& aShare, std::size_t aRoom)
{
    const std::scoped_lock lLock(CountLock);
    const tTime lNow = Limits.Clock();
    ServeRoomWaits(lNow);
    Admit(lNow);
    auto lLink = std::make_shared<tLink>(aAddress, aExecutor);
    lLink->Came = lNow;
    lLink->Share = aShare;
    lLink->Room = aRoom;
    const auto lLine = Lines.find(aAddress);
    if ((lLine == Lines.end() || lLine->second.Links.empty()) && Place(aAddress, lNow, nullptr) && HasRoom(*lLink)) {
        Place(aAddress, lNow, lLink.get());
        return lLink;
    }
    if (!Queue(*lLink)) {
        Forget(aAddress);
        return nullptr;
    }
    // One that found no room may have a connection closed for it at once.
    if (lLink->IsShortOfRoom)
        Admit(lNow);
    Arm(lNow);
    return lLink;
}

bool tPlaces::IsWaiting(const tLink& aLink)
{
    const std::scoped_lock lLock(CountLock);
    return aLink.Stand == tLink::tStand::Waiting;
}

bool tPlaces::IsGone(const tLink& aLink)
{
    const std::scoped_lock lLock(CountLock);
    return aLink.Stand == tLink::tStand::Gone;
}

void tPlaces::Received(tLink& aLink, std::uint64_t aBytes)
{
    const std::scoped_lock lLock(CountLock);
    if (aBytes == 0)
        return;
    const auto lEarned = std::chrono::nanoseconds(aBytes * std::nano::den / Limits.Pace.LeastBytesPerSecond);
    const tTime lDue = aLink.Due + std::chrono::duration_cast<tTime::duration>(lEarned);
    if (aLink.Stand == tLink::tStand::New)
        aLink.Due = lDue;
    else if (aLink.Stand == tLink::tStand::GivingWay) {
        Leave(aLink);
        GiveWay(aLink, lDue);
    }
}

void tPlaces::Known(tLink& aLink)
{
    const std::scoped_lock lLock(CountLock);
    if (aLink.IsKnown || aLink.Stand == tLink::tStand::Waiting || aLink.Stand == tLink::tStand::Gone)
        return;
    aLink.IsKnown = true;
    tNetwork& lNetwork = Networks.at(aLink.Network);
    ++lNetwork.Known;
    Restand(lNetwork);
}

std::size_t tPlaces::KnownOf(const std::string& aAddress)
{
    const std::scoped_lock lLock(CountLock);
    const auto lNetwork = Networks.find(AddressNetwork(aAddress));
    return lNetwork == Networks.end() ? 0 : lNetwork->second.Known;
}

bool tPlaces::Arrived(tLink& aLink)
{
    const std::scoped_lock lLock(CountLock);
    if (aLink.Stand == tLink::tStand::Gone)
        return false;
    Leave(aLink);
    aLink.Stand = tLink::tStand::Kept;
    return true;
}

bool tPlaces::HeldBack(tLink& aLink)
{
    const std::scoped_lock lLock(CountLock);
    if (aLink.Stand == tLink::tStand::Gone)
        return false;
    const tTime lNow = Limits.Clock();
    Leave(aLink);
    GiveWay(aLink, lNow);
    Arm(lNow);
    return true;
}

void tPlaces::Review()
{
    const std::scoped_lock lLock(CountLock);
    const tTime lNow = Limits.Clock();
    WokenAt = tTime::max();
    ServeRoomWaits(lNow);
    Admit(lNow);
    Arm(lNow);
}

/// A wait for room as its claimer holds it.
class tPlaces::tClaim final : public tMemoryBudget::tRoomClaim {
public:
    tClaim(tPlaces& aPlaces, std::shared_ptr<tRoomWait> aWait)
        : fPlaces(aPlaces)
        , fWait(std::move(aWait))
    {
    }
    ~tClaim() override
    {
        const std::scoped_lock lLock(fPlaces.CountLock);
        fPlaces.EndClaim(*fWait);
    }
    tClaim(const tClaim&) = delete;
    tClaim& operator=(const tClaim&) = delete;

    tState State() const override
    {
        const std::scoped_lock lLock(fPlaces.CountLock);
        return fWait->State;
    }
    tState Wait() override
    {
        std::unique_lock lLock(fPlaces.CountLock);
        fPlaces.RoomCame.wait(lLock, [this] { return fWait->State != tState::Waiting; });
        return fWait->State;
    }
    bool TakeOver() override
    {
        const std::scoped_lock lLock(fPlaces.CountLock);
        if (fWait->State != tState::Taken)
            return false;
        fWait->IsTakenOver = true;
        return true;
    }

private:
    tPlaces& fPlaces;
    const std::shared_ptr<tRoomWait> fWait;
};

std::unique_ptr<tMemoryBudget::tRoomClaim> tPlaces::ClaimRoom(tMemoryBudget& aBudget, std::size_t aBytes,
                                                              tMemoryBudget::tTold aTold)
{
    const std::scoped_lock lLock(CountLock);
    const tTime lNow = Limits.Clock();
    // Whatever waits already goes first.
    ServeRoomWaits(lNow);
    if (aBudget.Take({.Bytes = aBytes, .IsStrangers = true}))
        return nullptr;
    const auto lWait = std::make_shared<tRoomWait>(
        tRoomWait{.Budget = aBudget,
                  .Bytes = aBytes,
                  .GivesUpAt = lNow + std::chrono::duration_cast<tTime::duration>(Limits.Pace.Grace),
                  .Told = std::move(aTold)});
    if (IsStopped) {
        lWait->State = tMemoryBudget::tRoomClaim::tState::GivenUp;
        return std::make_unique<tClaim>(*this, lWait);
    }
    RoomWaits.push_back(lWait);
    // It is told nothing before its claimer holds the claim: what comes at once is found by asking it.
    tMemoryBudget::tTold lTold = std::exchange(lWait->Told, {});
    ServeRoomWaits(lNow);
    lWait->Told = std::move(lTold);
    Arm(lNow);
    return std::make_unique<tClaim>(*this, lWait);
}

bool tPlaces::TakeRoom(tMemoryBudget& aBudget, std::size_t aBytes)
{
    const std::unique_ptr<tMemoryBudget::tRoomClaim> lClaim = ClaimRoom(aBudget, aBytes, {});
    return !lClaim || (lClaim->Wait() == tMemoryBudget::tRoomClaim::tState::Taken && lClaim->TakeOver());
}

void tPlaces::ServeRoomWaits(tTime aNow)
{
    if (RoomWaits.empty())
        return;
    Ripen(aNow);
    using enum tMemoryBudget::tRoomClaim::tState;
    // Those that have waited long enough give back what came first, so that it goes to the others.
    for (auto lWait = RoomWaits.begin(); lWait != RoomWaits.end();)
        if (IsStopped || (*lWait)->GivesUpAt <= aNow)
            EndRoomWait(lWait++, GivenUp);
        else
            ++lWait;
    for (auto lAt = RoomWaits.begin(); lAt != RoomWaits.end();) {
        tRoomWait& lWait = **lAt;
        lWait.Taken += lWait.Budget.TakeUpTo(lWait.Bytes - lWait.Taken);
        if (lWait.Taken == lWait.Bytes) {
            EndRoomWait(lAt++, Taken);
            continue;
        }
        // As many as hold what it lacks, at once: each has fallen behind, and none is in its first moment.
        while (lWait.Taken + lWait.Coming < lWait.Bytes) {
            const auto lStraggler = Straggler(GivingWay);
            if (lStraggler == GivingWay.end() || lStraggler->first + cPast > aNow)
                break;
            const std::shared_ptr<tLink> lLink = lStraggler->second;
            // A share that has ended meanwhile has given its room back already.
            const std::shared_ptr<tBudgetShare> lShare = lLink->Share.lock();
            lLink->RoomForOther = *lAt;
            lLink->Gives = lShare ? lShare->Taken() : 0;
            lWait.Coming += lLink->Gives;
            Close(lLink);
        }
        ++lAt;
    }
}

void tPlaces::EndRoomWait(std::list<std::shared_ptr<tRoomWait>>::iterator aWait,
                          tMemoryBudget::tRoomClaim::tState aState)
{
    const std::shared_ptr<tRoomWait> lWait = *aWait;
    RoomWaits.erase(aWait);
    if (aState == tMemoryBudget::tRoomClaim::tState::GivenUp) {
        lWait->Budget.Give({.Bytes = lWait->Taken, .IsStrangers = true});
        lWait->Taken = 0;
    }
    lWait->State = aState;
    RoomCame.notify_all();
    if (lWait->Told)
        lWait->Told(aState);
}

void tPlaces::EndClaim(tRoomWait& aWait)
{
    using enum tMemoryBudget::tRoomClaim::tState;
    if (aWait.State == GivenUp || aWait.IsTakenOver)
        return;
    if (aWait.State == Waiting)
        RoomWaits.remove_if([&](const std::shared_ptr<tRoomWait>& aOther) { return aOther.get() == &aWait; });
    // What it held goes to whoever waits for it.
    aWait.Budget.Give({.Bytes = aWait.Taken, .IsStrangers = true});
    aWait.Taken = 0;
    aWait.State = GivenUp;
    const tTime lNow = Limits.Clock();
    ServeRoomWaits(lNow);
    Admit(lNow);
    Arm(lNow);
}

void tPlaces::GiveWay(tLink& aLink, tTime aDue)
{
    const std::shared_ptr<tLink> lLink = aLink.shared_from_this();
    aLink.Stand = tLink::tStand::GivingWay;
    aLink.Due = aDue;
    aLink.InAll = GivingWay.emplace(aDue, lLink);
    aLink.OfAddress = GivingWayOf[aLink.Address].emplace(aDue, lLink);
}

void tPlaces::Leave(tLink& aLink)
{
    // The link is erased last, for its lists may hold the last reference to it.
    const std::shared_ptr<tLink> lLink = aLink.shared_from_this();
    switch (aLink.Stand) {
    case tLink::tStand::Waiting:
        Lines.at(aLink.Address).Links.erase(aLink.InLine);
        --Waiting;
        // Where the line stands is followed before its network may end.
        Restand(aLink.Address, aLink.Network);
        Count(aLink, false, -1);
        break;
    case tLink::tStand::New: New.erase(aLink.InAll); break;
    case tLink::tStand::GivingWay:
        GivingWay.erase(aLink.InAll);
        GivingWayOf[aLink.Address].erase(aLink.OfAddress);
        break;
    case tLink::tStand::Kept:
    case tLink::tStand::Gone: break;
    }
    aLink.Stand = tLink::tStand::Kept;
}

void tPlaces::Release(tLink& aLink)
{
    const bool lHasPlace = aLink.Stand != tLink::tStand::Waiting && aLink.Stand != tLink::tStand::Gone;
    Leave(aLink);
    aLink.Stand = tLink::tStand::Gone;
    if (lHasPlace) {
        --InAll;
        if (--OfAddress[aLink.Address] < Limits.MostOfOneAddress)
            Full.erase(aLink.Address);
        if (aLink.IsKnown)
            --Networks.at(aLink.Network).Known;
        Count(aLink, true, -1);
        Restand(aLink.Address, aLink.Network);
    }
    Forget(aLink.Address);
}

void tPlaces::Ended(tLink& aLink)
{
    const tTime lNow = Limits.Clock();
    // Its room has come back to the budget by now.
    if (const std::shared_ptr<tLink> lFor = aLink.RoomFor.lock())
        lFor->IsRoomComing = false;
    if (const std::shared_ptr<tRoomWait> lFor = aLink.RoomForOther.lock())
        lFor->Coming -= std::min(lFor->Coming, aLink.Gives);
    Release(aLink);
    ServeRoomWaits(lNow);
    Admit(lNow);
    Arm(lNow);
}

void tPlaces::Forget(const std::string& aAddress)
{
    if (const auto lCount = OfAddress.find(aAddress); lCount != OfAddress.end() && lCount->second == 0) {
        OfAddress.erase(lCount);
        NextGivingOf.erase(aAddress);
    }
    if (const auto lLinks = GivingWayOf.find(aAddress); lLinks != GivingWayOf.end() && lLinks->second.empty())
        GivingWayOf.erase(lLinks);
    if (const auto lLine = Lines.find(aAddress); lLine != Lines.end() && lLine->second.Links.empty())
        Lines.erase(lLine);
}

void tPlaces::Ripen(tTime aNow)
{
    while (!New.empty() && New.begin()->first <= aNow) {
        const std::shared_ptr<tLink> lLink = New.begin()->second;
        Leave(*lLink);
        GiveWay(*lLink, lLink->Due);
        Forget(lLink->Address);
    }
}

void tPlaces::Admit(tTime aNow)
{
    Ripen(aNow);
    // The lines whose newcomers' addresses hold all the room that one may, passed over until this turn ends.
    std::vector<const tQueue*> lShortOfOwnRoom;
    while (Waiting > 0 && (InAll < Limits.MostInAll || ChanceOf({.Links = &GivingWay}) <= aNow)) {
        // The network that holds fewest places goes first, then its address that holds fewest, and of those the one
        // whose newcomer came first (`FirstInLine`).
        tQueue* const lChosen = FirstInLine(aNow, lShortOfOwnRoom);
        if (!lChosen)
            return;
        const std::shared_ptr<tLink> lLink = lChosen->Links.front();
        // Where room is short in all, the others' newcomers find none either.
        if (!HasRoom(*lLink)) {
            if (MakeRoom(*lLink, aNow))
                return;
            lShortOfOwnRoom.push_back(lChosen);
            continue;
        }
        Leave(*lLink);
        Place(lLink->Address, aNow, lLink.get());
        Forget(lLink->Address);
        if (!IsStopped)
            asio::post(lLink->Executor, [lLink] {
                if (lLink->Line)
                    lLink->Line->cancel();
            });
    }
}

void tPlaces::Count(const tLink& aLink, bool aIsPlace, int aBy)
{
    tNetwork& lNetwork = Networks[aLink.Network];
    std::size_t& lCount = aIsPlace ? lNetwork.Places : lNetwork.Waiting;
    std::size_t& lOfAddress = lNetwork.Addresses[aLink.Address];
    lCount = aBy > 0 ? lCount + 1 : lCount - 1;
    lOfAddress = aBy > 0 ? lOfAddress + 1 : lOfAddress - 1;
    if (lOfAddress == 0)
        lNetwork.Addresses.erase(aLink.Address);
    // Where a network neither holds nor waits, its lines are empty, and it leaves the orders as it ends.
    Restand(lNetwork);
    if (lNetwork.Places == 0 && lNetwork.Waiting == 0)
        Networks.erase(aLink.Network);
}

bool tPlaces::tAdmitKey::operator<(const tAdmitKey& aOther) const
{
    return std::tie(Held, Came, *Address) < std::tie(aOther.Held, aOther.Came, *aOther.Address);
}

bool tPlaces::tTradeKey::operator<(const tTradeKey& aOther) const
{
    return Size != aOther.Size ? Size > aOther.Size : *Address < *aOther.Address;
}

bool tPlaces::tNetworkAdmitKey::operator<(const tNetworkAdmitKey& aOther) const
{
    return Rank != aOther.Rank ? Rank < aOther.Rank : First < aOther.First;
}

bool tPlaces::tNetworkTradeKey::operator<(const tNetworkTradeKey& aOther) const
{
    return Rank != aOther.Rank ? Rank > aOther.Rank : First < aOther.First;
}

void tPlaces::Restand(const std::string& aAddress, const std::string& aNetwork)
{
    const auto lNetwork = Networks.find(aNetwork);
    if (const auto lQueue = Lines.find(aAddress); lQueue != Lines.end()) {
        tQueue& lLine = lQueue->second;
        if (lNetwork != Networks.end()) {
            if (lLine.Admitting)
                lNetwork->second.Admitting.erase(*lLine.Admitting);
            if (lLine.Trading)
                lNetwork->second.Trading.erase(*lLine.Trading);
        }
        lLine.Admitting.reset();
        lLine.Trading.reset();
        if (!lLine.Links.empty() && lNetwork != Networks.end()) {
            const auto lHeld = OfAddress.find(aAddress);
            lLine.Admitting = tAdmitKey{.Held = std::max<std::size_t>(lHeld == OfAddress.end() ? 0 : lHeld->second, 1),
                                        .Came = lLine.Links.front()->Came,
                                        .Address = &lQueue->first,
                                        .Queue = &lLine};
            lLine.Trading = tTradeKey{.Size = lLine.Links.size(), .Address = &lQueue->first, .Queue = &lLine};
            lNetwork->second.Admitting.insert(*lLine.Admitting);
            lNetwork->second.Trading.insert(*lLine.Trading);
        }
    }
    if (lNetwork != Networks.end())
        Restand(lNetwork->second);
}

void tPlaces::Restand(tNetwork& aNetwork)
{
    if (aNetwork.AdmitKey)
        AdmitOrder.erase(*aNetwork.AdmitKey);
    if (aNetwork.TradeKey)
        TradeOrder.erase(*aNetwork.TradeKey);
    aNetwork.AdmitKey.reset();
    aNetwork.TradeKey.reset();
    // One place counts as none, so that a flood of networks that each hold one, cut and opened again, takes turns with
    // one that holds its one, in the order that they came; and a network that holds a place whose sender was found
    // right counts half a place fewer, so that it goes before those that hold as many, and after those that hold
    // fewer. In line it is counted by the connections that it waits, twice, and one more where none of its places was
    // found right.
    const std::size_t lIsStranger = aNetwork.Known == 0 ? 1 : 0;
    if (!aNetwork.Admitting.empty()) {
        aNetwork.AdmitKey = tNetworkAdmitKey{.Rank = 2 * std::max<std::size_t>(aNetwork.Places, 1) + lIsStranger,
                                             .First = *aNetwork.Admitting.begin(),
                                             .Network = &aNetwork};
        AdmitOrder.insert(*aNetwork.AdmitKey);
    }
    if (!aNetwork.Trading.empty()) {
        aNetwork.TradeKey = tNetworkTradeKey{
            .Rank = 2 * aNetwork.Waiting + lIsStranger, .First = *aNetwork.Trading.begin(), .Network = &aNetwork};
        TradeOrder.insert(*aNetwork.TradeKey);
    }
}

tPlaces::tQueue* tPlaces::FirstInLine(tTime aNow, const std::vector<const tQueue*>& aPassedOver)
{
    const auto lIsPassedOver = [&](const tQueue* aQueue) {
        return std::ranges::find(aPassedOver, aQueue) != aPassedOver.end();
    };
    std::optional<tNetworkAdmitKey> lFound;
    // Where no place in all may be given yet, only an address that holds all its places may take one, of its own.
    if (InAll >= Limits.MostInAll && ChanceOf({.Links = &GivingWay, .Next = &NextGiving}) > aNow) {
        for (const std::string& lAddress : Full) {
            const auto lLine = Lines.find(lAddress);
            if (lLine == Lines.end() || !lLine->second.Admitting || lIsPassedOver(&lLine->second)
                || !Place(lAddress, aNow, nullptr))
                continue;
            const tNetwork& lNetwork = Networks.at(lLine->second.Links.front()->Network);
            if (const tNetworkAdmitKey lThis{.Rank = lNetwork.AdmitKey->Rank, .First = *lLine->second.Admitting};
                !lFound || lThis < *lFound)
                lFound = lThis;
        }
        return lFound ? lFound->First.Queue : nullptr;
    }
    // Each network's first line that may take a place; networks after one whose first line comes after the best found
    // have none that comes before it. Lines are passed over only where their addresses hold all their places, or all
    // the room that one may, so few are looked at.
    for (const tNetworkAdmitKey& lNetwork : AdmitOrder) {
        if (lFound && !(lNetwork < *lFound))
            break;
        for (const tAdmitKey& lLine : lNetwork.Network->Admitting) {
            if (lIsPassedOver(lLine.Queue) || (Full.contains(*lLine.Address) && !Place(*lLine.Address, aNow, nullptr)))
                continue;
            if (const tNetworkAdmitKey lThis{.Rank = lNetwork.Rank, .First = lLine}; !lFound || lThis < *lFound)
                lFound = lThis;
            break;
        }
    }
    return lFound ? lFound->First.Queue : nullptr;
}

bool tPlaces::HasRoom(tLink& aLink)
{
    const std::shared_ptr<tBudgetShare> lShare = aLink.Share.lock();
    aLink.IsShortOfRoom = lShare && !lShare->Reserve(aLink.Room);
    return !aLink.IsShortOfRoom;
}

bool tPlaces::MakeRoom(tLink& aLink, tTime aNow)
{
    const std::shared_ptr<tBudgetShare> lShare = aLink.Share.lock();
    aLink.IsShortOfOwnRoom = lShare && !lShare->Budget().HolderHasRoomFor(aLink.Address, aLink.Room);
    const bool lIsInAll = !aLink.IsShortOfOwnRoom;
    if (ChanceOfRoom(aLink) > aNow)
        return lIsInAll;
    // As a place is given: one at a time, each its share of the first moment after the last.
    tLinks& lLinks = lIsInAll ? GivingWay : GivingWayOf.at(aLink.Address);
    const std::shared_ptr<tLink> lStraggler = Straggler(lLinks)->second;
    const auto lFirstMoment = std::chrono::duration_cast<tTime::duration>(Limits.Pace.FirstMoment);
    const std::size_t lPlaces = std::max<std::size_t>(lIsInAll ? Limits.MostInAll : Limits.MostOfOneAddress, 1);
    (lIsInAll ? NextGiving : NextGivingOf[aLink.Address]) = aNow + lFirstMoment / static_cast<tTime::rep>(lPlaces);
    lStraggler->RoomFor = aLink.weak_from_this();
    aLink.IsRoomComing = true;
    Close(lStraggler);
    return lIsInAll;
}

tPlaces::tLinks::iterator tPlaces::Straggler(tLinks& aLinks)
{
    return std::ranges::find_if(aLinks, [](const tLinks::value_type& aGivingWay) {
        const std::shared_ptr<tBudgetShare> lShare = aGivingWay.second->Share.lock();
        return lShare && !lShare->IsKnown();
    });
}

tPlaces::tTime tPlaces::ChanceOfRoom(const tLink& aLink)
{
    if (aLink.IsRoomComing)
        return tTime::max();
    tLinks* lLinks = &GivingWay;
    const tTime* lNext = &NextGiving;
    if (aLink.IsShortOfOwnRoom) {
        const auto lOwn = GivingWayOf.find(aLink.Address);
        if (lOwn == GivingWayOf.end())
            return tTime::max();
        lLinks = &lOwn->second;
        const auto lNextOf = NextGivingOf.find(aLink.Address);
        lNext = lNextOf == NextGivingOf.end() ? nullptr : &lNextOf->second;
    }
    const auto lStraggler = Straggler(*lLinks);
    if (lStraggler == lLinks->end())
        return tTime::max();
    return lNext ? std::max(lStraggler->first + cPast, *lNext) : lStraggler->first + cPast;
}

tPlaces::tSource tPlaces::SourceFor(const std::string& aAddress)
{
    const auto lCount = OfAddress.find(aAddress);
    if (lCount != OfAddress.end() && lCount->second >= Limits.MostOfOneAddress) {
        const auto lOwn = GivingWayOf.find(aAddress);
        const auto lNext = NextGivingOf.find(aAddress);
        return {.Links = lOwn == GivingWayOf.end() ? nullptr : &lOwn->second,
                .Next = lNext == NextGivingOf.end() ? nullptr : &lNext->second,
                .Places = Limits.MostOfOneAddress};
    }
    // One of the address's own that gives way frees a place in all too.
    if (InAll >= Limits.MostInAll)
        return {.Links = &GivingWay, .Next = &NextGiving, .Places = Limits.MostInAll};
    return {.IsFree = true};
}

tPlaces::tTime tPlaces::ChanceOf(const tSource& aSource) const
{
    if (aSource.IsFree)
        return tTime::min();
    if (!aSource.Links || aSource.Links->empty())
        return tTime::max();
    const tTime lBehind = aSource.Links->begin()->first + cPast;
    return aSource.Next ? std::max(lBehind, *aSource.Next) : lBehind;
}

bool tPlaces::Place(const std::string& aAddress, tTime aNow, tLink* aLink)
{
    const tSource lSource = SourceFor(aAddress);
    if (ChanceOf(lSource) > aNow)
        return false;
    if (!aLink)
        return true;
    if (!lSource.IsFree) {
        // Places are given away one at a time, each its share of the first moment after the last, so that those
        // that a client took at once are taken from it one after another, and their first moments end so too.
        const auto lFirstMoment = std::chrono::duration_cast<tTime::duration>(Limits.Pace.FirstMoment);
        const tTime lNext = aNow + lFirstMoment / static_cast<tTime::rep>(std::max<std::size_t>(lSource.Places, 1));
        if (lSource.Next)
            *lSource.Next = lNext;
        else
            NextGivingOf[aAddress] = lNext;
        Close(lSource.Links->begin()->second);
    }
    ++InAll;
    if (++OfAddress[aAddress] >= Limits.MostOfOneAddress)
        Full.insert(aAddress);
    Count(*aLink, true, 1);
    Restand(aAddress, aLink->Network);
    aLink->Stand = tLink::tStand::New;
    aLink->Due = aNow;
    aLink->InAll = New.emplace(aNow + Limits.Pace.FirstMoment, aLink->shared_from_this());
    return true;
}

bool tPlaces::Queue(tLink& aLink)
{
    tQueue& lQueue = Lines[aLink.Address];
    tLine& lOwn = lQueue.Links;
    if (lOwn.size() >= Limits.MostWaitingOfOneAddress)
        return false;
    if (Waiting >= Limits.MostWaiting) {
        // The newest of the address that waits most, of the network that waits most, gives its place in line, where
        // this one waits fewer once it is counted: a network counted by the connections that it waits, twice, and one
        // more where none of its places was found right. Within its network, an address gives its place where it
        // waits at least two more than this one's. As each is counted after the trade as before it, none trade places.
        const auto lRankOf = [&](const std::string& aNetwork, std::size_t aMore) {
            const auto lNetwork = Networks.find(aNetwork);
            if (lNetwork == Networks.end())
                return 2 * aMore + 1;
            return 2 * (lNetwork->second.Waiting + aMore) + (lNetwork->second.Known == 0 ? 1 : 0);
        };
        tLine* lLongest = nullptr;
        std::pair<std::size_t, std::size_t> lMost{lRankOf(aLink.Network, 0), lOwn.size()};
        if (!TradeOrder.empty())
            if (const tNetworkTradeKey& lFirst = *TradeOrder.begin();
                std::pair{lFirst.Rank, lFirst.First.Size} > lMost) {
                lLongest = &lFirst.First.Queue->Links;
                lMost = {lFirst.Rank, lFirst.First.Size};
            }
        const bool lIsOwnNetwork = lLongest && lLongest->front()->Network == aLink.Network;
        if (!lLongest || (lIsOwnNetwork ? lMost.second <= lOwn.size() + 1 : lMost.first <= lRankOf(aLink.Network, 1)))
            return false;
        Close(lLongest->back());
    }
    aLink.Stand = tLink::tStand::Waiting;
    aLink.InLine = lOwn.insert(lOwn.end(), aLink.shared_from_this());
    ++Waiting;
    Count(aLink, false, 1);
    Restand(aLink.Address, aLink.Network);
    return true;
}

void tPlaces::Arm(tTime aNow)
{
    if (!Wake || IsStopped || (Waiting == 0 && RoomWaits.empty()))
        return;
    // A new connection's first moment ends, or one that gives way falls behind: of the address where that is full,
    // else in all; or what waits for room gives up.
    tTime lNext = New.empty() ? tTime::max() : New.begin()->first;
    const auto lStraggler = RoomWaits.empty() ? GivingWay.end() : Straggler(GivingWay);
    for (const std::shared_ptr<tRoomWait>& lWait : RoomWaits) {
        lNext = std::min(lNext, lWait->GivesUpAt);
        if (lWait->Taken + lWait->Coming < lWait->Bytes && lStraggler != GivingWay.end())
            lNext = std::min(lNext, lStraggler->first + cPast);
    }
    const auto lChanceOf = [&](const std::string& aAddress, const tLine& aLine) {
        tTime lChance = ChanceOf(SourceFor(aAddress));
        if (aLine.front()->IsShortOfRoom)
            lChance = std::max(lChance, ChanceOfRoom(*aLine.front()));
        lNext = std::min(lNext, lChance);
    };
    // The lines take places in their order (`FirstInLine`), so the next to take one is the first whose address neither
    // holds all its places nor all the room that one may, or one before it, or one of an address that holds all its
    // places, which takes one of its own.
    for (const std::string& lAddress : Full)
        if (const auto lLine = Lines.find(lAddress); lLine != Lines.end() && !lLine->second.Links.empty())
            lChanceOf(lAddress, lLine->second.Links);
    std::optional<tNetworkAdmitKey> lFirst;
    for (const tNetworkAdmitKey& lNetwork : AdmitOrder) {
        if (lFirst && !(lNetwork < *lFirst))
            break;
        for (const tAdmitKey& lLine : lNetwork.Network->Admitting) {
            const tLine& lLinks = lLine.Queue->Links;
            lChanceOf(*lLine.Address, lLinks);
            if (Full.contains(*lLine.Address) || lLinks.front()->IsShortOfOwnRoom)
                continue;
            if (const tNetworkAdmitKey lThis{.Rank = lNetwork.Rank, .First = lLine}; !lFirst || lThis < *lFirst)
                lFirst = lThis;
            break;
        }
    }
    lNext = std::max(lNext, aNow + cPast);
    if (lNext == tTime::max() || lNext >= WokenAt)
        return;
    WokenAt = lNext;
    const auto lAfter = lNext - aNow;
    asio::post(Wake->get_executor(), [this, lAfter] {
        // Under the lock, for the timer goes with the places.
        const std::scoped_lock lLock(CountLock);
        if (!Wake)
            return;
        Wake->expires_after(lAfter);
        Wake->async_wait([this](const error_code& aError) {
            if (!aError)
                Review();
        });
    });
}

void tPlaces::Close(std::shared_ptr<tLink> aLink)
{
    std::shared_ptr<tLink> lLink = std::move(aLink);
    Release(*lLink);
    if (IsStopped)
        return;
    asio::post(lLink->Executor, [lLink] {
        lLink->IsClosed = true;
        if (lLink->Stream)
            lLink->Stream->close();
        if (lLink->Hold)
            lLink->Hold->cancel();
        if (lLink->Line)
            lLink->Line->cancel();
    });
}

} // namespace velkora::server

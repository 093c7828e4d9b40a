#include "server/Places.h"

#include <sys/resource.h>

#include <algorithm>
#include <ratio>

namespace velkora::server {
namespace {

/// The file handles that the server keeps for other than connections: the database and its readers, files of the
/// site, logs.
constexpr rlim_t cHandlesOfTheServer = 256;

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
    const rlim_t lUsable = lLimit.rlim_cur > cHandlesOfTheServer ? lLimit.rlim_cur - cHandlesOfTheServer : 1;
    aLimits.MostInAll = std::min<std::size_t>(aLimits.MostInAll, lUsable);
    return aLimits;
}

std::shared_ptr<tPlaces::tLink> tPlaces::TakeSlot(const std::string& aAddress, const asio::any_io_executor& aExecutor)
{
    const std::scoped_lock lLock(CountLock);
    const tTime lNow = Limits.Clock();
    if (OfAddress[aAddress] >= Limits.MostOfOneAddress && !CloseFurthestBehind(GivingWayOf[aAddress], lNow)) {
        Forget(aAddress);
        return nullptr;
    }
    if (InAll >= Limits.MostInAll && !CloseFurthestBehind(GivingWay, lNow)) {
        Forget(aAddress);
        return nullptr;
    }
    auto lLink = std::make_shared<tLink>(aAddress, aExecutor);
    ++InAll;
    ++OfAddress[aAddress];
    GiveWay(*lLink, lNow);
    return lLink;
}

void tPlaces::Received(tLink& aLink, std::uint64_t aBytes)
{
    const std::scoped_lock lLock(CountLock);
    if (aLink.IsKept || !aLink.IsCounted || aBytes == 0)
        return;
    const auto lEarned = std::chrono::nanoseconds(aBytes * std::nano::den / Limits.Pace.LeastBytesPerSecond);
    const tTime lDue = aLink.Due + std::chrono::duration_cast<tTime::duration>(lEarned);
    Keep(aLink);
    GiveWay(aLink, lDue);
}

bool tPlaces::Arrived(tLink& aLink)
{
    const std::scoped_lock lLock(CountLock);
    Keep(aLink);
    return aLink.IsCounted;
}

bool tPlaces::HeldBack(tLink& aLink)
{
    const std::scoped_lock lLock(CountLock);
    if (!aLink.IsCounted)
        return false;
    if (aLink.IsKept)
        GiveWay(aLink, Limits.Clock());
    return true;
}

void tPlaces::GiveWay(tLink& aLink, tTime aDue)
{
    const std::shared_ptr<tLink> lLink = aLink.shared_from_this();
    aLink.IsKept = false;
    aLink.Due = aDue;
    aLink.InAll = GivingWay.emplace(aDue, lLink);
    aLink.OfAddress = GivingWayOf[aLink.Address].emplace(aDue, lLink);
}

void tPlaces::Keep(tLink& aLink)
{
    if (aLink.IsKept)
        return;
    // The link is erased last, for its lists may hold the last reference to it.
    const std::shared_ptr<tLink> lLink = aLink.shared_from_this();
    GivingWay.erase(aLink.InAll);
    GivingWayOf[aLink.Address].erase(aLink.OfAddress);
    aLink.IsKept = true;
}

void tPlaces::Release(tLink& aLink)
{
    Keep(aLink);
    if (!aLink.IsCounted)
        return;
    aLink.IsCounted = false;
    --InAll;
    --OfAddress[aLink.Address];
    Forget(aLink.Address);
}

void tPlaces::Forget(const std::string& aAddress)
{
    if (OfAddress[aAddress] == 0)
        OfAddress.erase(aAddress);
    if (GivingWayOf[aAddress].empty())
        GivingWayOf.erase(aAddress);
}

bool tPlaces::CloseFurthestBehind(tLinks& aLinks, tTime aNow)
{
    return !aLinks.empty() && aLinks.begin()->first < aNow && Close(aLinks.begin()->second);
}

bool tPlaces::Close(std::shared_ptr<tLink> aLink)
{
    std::shared_ptr<tLink> lLink = std::move(aLink);
    Release(*lLink);
    asio::post(lLink->Executor, [lLink] {
        lLink->IsClosed = true;
        if (lLink->Stream)
            lLink->Stream->close();
        if (lLink->Hold)
            lLink->Hold->cancel();
    });
    return true;
}

} // namespace velkora::server

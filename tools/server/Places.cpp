#include "server/Places.h"

#include <sys/resource.h>

#include <algorithm>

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
    if (OfAddress[aAddress] >= Limits.MostOfOneAddress && !CloseOldest(IdleOf[aAddress])
        && !CloseNewest(UnfinishedOf[aAddress])) {
        Forget(aAddress);
        return nullptr;
    }
    if (InAll >= Limits.MostInAll && !CloseOldest(Idle) && !CloseNewest(Unfinished)) {
        Forget(aAddress);
        return nullptr;
    }
    auto lLink = std::make_shared<tLink>(aAddress, aExecutor);
    ++InAll;
    ++OfAddress[aAddress];
    lLink->InAll = Idle.insert(Idle.end(), lLink);
    lLink->OfAddress = IdleOf[aAddress].insert(IdleOf[aAddress].end(), lLink);
    return lLink;
}

void tPlaces::Busy(tLink& aLink)
{
    const std::scoped_lock lLock(CountLock);
    if (aLink.Stage != tStage::Idle)
        return;
    const std::shared_ptr<tLink> lLink = *aLink.InAll;
    Keep(aLink);
    aLink.Stage = tStage::Unfinished;
    aLink.InAll = Unfinished.insert(Unfinished.end(), lLink);
    aLink.OfAddress = UnfinishedOf[aLink.Address].insert(UnfinishedOf[aLink.Address].end(), lLink);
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
    if (aLink.Stage == tStage::Kept) {
        aLink.Stage = tStage::Idle;
        aLink.InAll = Idle.insert(Idle.end(), aLink.shared_from_this());
        aLink.OfAddress = IdleOf[aLink.Address].insert(IdleOf[aLink.Address].end(), aLink.shared_from_this());
    }
    return true;
}

void tPlaces::Keep(tLink& aLink)
{
    if (aLink.Stage == tStage::Kept)
        return;
    const bool lIsIdle = aLink.Stage == tStage::Idle;
    (lIsIdle ? Idle : Unfinished).erase(aLink.InAll);
    (lIsIdle ? IdleOf : UnfinishedOf)[aLink.Address].erase(aLink.OfAddress);
    aLink.Stage = tStage::Kept;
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
    if (IdleOf[aAddress].empty())
        IdleOf.erase(aAddress);
    if (UnfinishedOf[aAddress].empty())
        UnfinishedOf.erase(aAddress);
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

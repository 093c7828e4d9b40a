#pragma once

#include "foundation/core/Guarded.h"
#include "foundation/time/Deferred.h"

#include <condition_variable>
#include <thread>

namespace velkora {

/// Keeps a listing of devices up to date, for libraries that report no changes. It lists them once when it is made,
/// and from then on in the background.
template <class tListing>
class tDeviceWatcher {
public:
    /// `aOnChanged` runs on the main thread, when Current has the new listing already.
    tDeviceWatcher(std::function<tListing()> aScan, std::function<void(const tListing& aBefore)> aOnChanged)
        : fScan(std::move(aScan))
        , fOnChanged(std::move(aOnChanged))
        , fCurrent(Scan())
        , fThread([this](const std::stop_token& aStop, const tListing& aFirst) { Watch(aStop, aFirst); }, fCurrent)
    {
    }

    /// Main thread only.
    const tListing& Current() const { return fCurrent; }

private:
    static constexpr std::chrono::seconds cInterval{2};

    tListing Scan() const
    {
        tListing lListing;
        Guarded(omtExceptionInternal, "tDeviceWatcher.Scan", [&] { lListing = fScan(); });
        return lListing;
    }

    void Watch(const std::stop_token& aStop, tListing aLast)
    {
        std::mutex lMutex;
        std::unique_lock lLock(lMutex);
        std::condition_variable_any lSleep;
        while (!lSleep.wait_for(lLock, aStop, cInterval, [&] { return aStop.stop_requested(); })) {
            const tListing lListing = Scan();
            if (lListing != std::exchange(aLast, lListing))
                RunQueued(fLifetime, [this, lListing] { fOnChanged(std::exchange(fCurrent, lListing)); });
        }
    }

    std::function<tListing()> fScan;
    std::function<void(const tListing&)> fOnChanged;
    tListing fCurrent;
    tLifetime fLifetime;
    std::jthread fThread;
};

} // namespace velkora

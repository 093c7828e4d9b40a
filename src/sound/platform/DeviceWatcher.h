#pragma once

#include "foundation/core/Guarded.h"
#include "foundation/time/Deferred.h"

#include <condition_variable>
#include <cstdint>
#include <thread>

namespace velkora {

/// When the first listing is made: at once, or on the watcher's thread, for libraries that may take long to answer.
enum class tFirstScan : std::uint8_t { fsNow, fsInBackground };

/// Keeps a listing of devices up to date, for libraries that report no changes. It lists them once when it is made,
/// or at once in the background, and from then on every few seconds in the background.
template <class tListing>
class tDeviceWatcher {
public:
    /// `aOnChanged` runs on the main thread, when Current has the new listing already. A first listing made in the
    /// background is announced like a change, unless it is empty.
    tDeviceWatcher(std::function<tListing()> aScan, std::function<void(const tListing& aBefore)> aOnChanged,
                   tFirstScan aFirstScan = tFirstScan::fsNow)
        : fScan(std::move(aScan))
        , fOnChanged(std::move(aOnChanged))
        , fCurrent(aFirstScan == tFirstScan::fsNow ? Scan() : tListing())
        , fThread([this, aFirstScan](const std::stop_token& aStop,
                                     const tListing& aLast) { Watch(aStop, aLast, aFirstScan); },
                  fCurrent)
    {
    }

    /// Main thread only. Empty until the first listing.
    const tListing& Current() const { return fCurrent; }

private:
    static constexpr std::chrono::seconds cInterval{2};

    tListing Scan() const
    {
        tListing lListing;
        Guarded(omtExceptionInternal, "tDeviceWatcher.Scan", [&] { lListing = fScan(); });
        return lListing;
    }

    void Watch(const std::stop_token& aStop, tListing aLast, tFirstScan aFirstScan)
    {
        std::mutex lMutex;
        std::unique_lock lLock(lMutex);
        std::condition_variable_any lSleep;
        bool lAtOnce = aFirstScan == tFirstScan::fsInBackground;
        while ((std::exchange(lAtOnce, false) && !aStop.stop_requested())
               || !lSleep.wait_for(lLock, aStop, cInterval, [&] { return aStop.stop_requested(); })) {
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

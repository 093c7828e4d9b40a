/*
 * Counts time through a chain of delayed calls, in which `Tick` runs the handler and queues the
 * next tick only afterwards. Every queued tick has `fRun` as its owner, and stopping a running
 * timer renews that, so a tick left over from an earlier run is dropped.
 */
#include "foundation/time/Timer.h"

#include "foundation/core/Guarded.h"
#include "foundation/time/Clock.h"
#include "foundation/time/Deferred.h"

namespace velkora {

tTimer::tTimer(int aInterval, tNotifyEvent aOnTimer)
    : OnTimer(std::move(aOnTimer))
    , fInterval(aInterval)
{
}

void tTimer::Start()
{
    Restart(fInterval, true);
}

void tTimer::Start(int aInterval)
{
    Restart(aInterval, true);
}

void tTimer::StartOnce()
{
    Restart(fInterval, false);
}

void tTimer::StartOnce(int aInterval)
{
    Restart(aInterval, false);
}

void tTimer::Stop()
{
    if (std::exchange(fEnabled, false))
        fRun.Renew();
}

void tTimer::SetEnabled(bool aEnabled)
{
    if (!aEnabled)
        Stop();
    else if (!fEnabled)
        Start();
}

void tTimer::SetInterval(int aInterval)
{
    if (fEnabled && aInterval != fInterval)
        Restart(aInterval, fRepeats);
    fInterval = aInterval;
}

void tTimer::Restart(int aInterval, bool aRepeats)
{
    Stop();
    fInterval = aInterval;
    fRepeats = aRepeats;
    fEnabled = true;
    ScheduleTick(fInterval);
}

void tTimer::ScheduleTick(int aDelay)
{
    // A repeating timer without any delay would never let the clock move on.
    RunDelayed(fRepeats ? std::max(aDelay, 1) : aDelay, fRun, [this] { Tick(); });
}

void tTimer::Tick()
{
    // The handler may destroy the timer, so this local copy is asked before any member is touched
    // again.
    const tOwner lRun = fRun;
    const int lBegan = OSGetTickCount();
    if (!fRepeats)
        Stop();
    Guarded("tTimer.OnTimer", [this] { Fire(OnTimer); });
    // With an interval of 1000 and a handler that took 30 ms, the next delay is 970.
    if (lRun.IsAlive())
        ScheduleTick(fInterval - std::max(OSGetTickCount() - lBegan, 0));
}

} // namespace velkora

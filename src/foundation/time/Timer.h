#pragma once

#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"

namespace velkora {

/// The program's one timer, used in place of `QTimer` because it follows the replaceable clock. Main thread only.
///
/// The handler may stop, restart or destroy the timer. An exception from it is reported. A tick never interrupts the
/// one before it, even when that runs an event loop.
class tTimer {
public:
    explicit tTimer(int aInterval = 1000, tNotifyEvent aOnTimer = {});
    tTimer(const tTimer&) = delete;
    tTimer& operator=(const tTimer&) = delete;

    /// Ticks after every interval, counted from now.
    void Start();
    void Start(int aInterval);
    /// Ticks once, after the interval from now, and has stopped by then.
    void StartOnce();
    void StartOnce(int aInterval);
    void Stop();

    bool Enabled() const { return fEnabled; }
    /// Starts or stops; a timer that runs already keeps its pace.
    void SetEnabled(bool aEnabled);

    /// In milliseconds. Changing it restarts a running timer.
    int Interval() const { return fInterval; }
    void SetInterval(int aInterval);

    tNotifyEvent OnTimer;

private:
    void Restart(int aInterval, bool aRepeats);
    void ScheduleTick(int aDelay);
    void Tick();

    int fInterval;
    bool fEnabled = false;
    bool fRepeats = true;
    tLifetime fRun;
};

} // namespace velkora

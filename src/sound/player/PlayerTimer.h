#pragma once

#include "foundation/core/Events.h"

#include <memory>

namespace velkora {

/// Runs the player's steps at their times, however busy the main thread is. May be called on any thread.
class iPlayerTimer {
public:
    /// Waits for an event that is running.
    virtual ~iPlayerTimer() = default;

    /// Events run one at a time, and those due at the same moment in the order in which they were set.
    virtual void SetTimeEvent(int aDelayMs, tRefProc aEventProc) = 0;
    /// An event that has begun already is not stopped.
    virtual void ClearTimerEvents() = 0;
};

/// A `tTimerThread`, unless the hook makes another timer: a thread cannot follow a clock that is moved by hand.
std::unique_ptr<iPlayerTimer> MakePlayerTimer();
extern std::function<std::unique_ptr<iPlayerTimer>()> gMakePlayerTimer;

} // namespace velkora

#pragma once

#include "foundation/core/Events.h"
#include "foundation/time/DateTime.h"

namespace velkora {

/// Where all time comes from. The program never reads another clock, so that tests can put their own in its place.
class iClock {
public:
    virtual ~iClock() = default;

    virtual int TickCount() const = 0;
    virtual QDateTime CurrentDateTime() const = 0;
    /// Runs the procedure on the main thread after the delay. Called on any thread.
    virtual void CallAfter(int aMilliseconds, tRefProc aProc) = 0;
    virtual void Pause(int aMilliseconds) = 0;
};

iClock& Clock();
/// The clock is borrowed; null brings back the system's.
void SetClock(iClock* aClock);

/// Milliseconds since about the start of the program. Never 0, which callers keep for "not set". Any thread.
int OSGetTickCount();
/// The local date and time.
tDateTime Now();
tDateTime NowUtc();
/// The local date.
tDateTime Today();

/// Waits. On the main thread timers and queued closures run meanwhile, but the user's input does not.
void Pause(int aMilliseconds);

} // namespace velkora

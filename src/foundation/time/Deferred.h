#pragma once

#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"

#include <thread>

namespace velkora {

bool IsMainThread();

// These two may be called on any thread. The closure runs on the main thread, never inside the call, and not at all
// once its owner is gone. An exception from it is reported.

/// Runs the closure after the current event. Closures run in the order in which they were queued.
void RunQueued(const tOwner& aOwner, tRefProc aProc);
/// Runs the closure after a delay on the replaceable clock.
void RunDelayed(int aMilliseconds, const tOwner& aOwner, tRefProc aProc);

/// Runs a short job on a thread of its own, and reports an exception from it. Destroying or assigning to the object
/// waits for the job, so the job must never wait for the main thread.
class tProcThread {
public:
    tProcThread() = default;
    explicit tProcThread(tRefProc aProc);

    void WaitFor();

private:
    std::jthread fThread;
};

} // namespace velkora

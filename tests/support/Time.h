#pragma once

#include "foundation/time/Clock.h"

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace velkora::test {

// In a test, time stands still until the test moves it.

/// Runs the queued closures, Qt's pending events and the timers that are due, until none is left.
void Settle();
/// Moves time on, running every timer and delayed closure at its moment.
void Advance(int aMilliseconds);
/// Sets the calendar; the tick count goes on as it was. A test begins at noon on 15 March 2024.
void SetNow(tDateTime aNow);

/// Runs events until another thread or process has made the condition true, without moving the test's time.
/// False when that has not happened after the limit: many seconds, or more for work as slow as a program's first
/// start under the sanitisers.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& aCondition,
                             std::chrono::seconds aLimit = std::chrono::seconds(30));
/// For the rest of the test, time passes by itself. Only for tests against real devices or processes.
void UseRealClock();

/// The clock of the running test. `Pause` on the main thread advances it.
class tManualClock : public iClock {
public:
    tManualClock();
    ~tManualClock() override;

    int TickCount() const override { return fTicks; }
    QDateTime CurrentDateTime() const override;
    void CallAfter(int aMilliseconds, tRefProc aProc) override;
    void Pause(int aMilliseconds) override;

    void Advance(int aMilliseconds);
    void SetNow(tDateTime aNow);

private:
    tRefProc TakeNextDueBy(int aTicks);

    std::atomic<int> fTicks = 10'000;
    mutable std::mutex fLock;
    QDateTime fTimeAtTickZero;
    std::multimap<int, tRefProc> fScheduled;
};

} // namespace velkora::test

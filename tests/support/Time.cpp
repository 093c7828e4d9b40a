/*
 * Replaces the program's clock by one that tests move by hand. Advance alternates between Qt's
 * events and scheduled closures, taking the closures in order of their due ticks. The free
 * functions reach the clock through the current rig.
 */
#include "support/Time.h"

#include "foundation/time/Deferred.h"
#include "support/Rig.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>

namespace velkora::test {

namespace {

using namespace std::chrono_literals;

void RunPendingEvents()
{
    // An event may post another. The limit is for those that do so for ever.
    constexpr int cMostRounds = 1000;
    for (int lRound = 0; lRound < cMostRounds; ++lRound) {
        // Deferred deletions are sent explicitly, because processEvents may leave them waiting for
        // an outer event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
            break;
    }
}

} // namespace

void Settle()
{
    Advance(0);
}

void Advance(int aMilliseconds)
{
    Rig().Clock.Advance(aMilliseconds);
}

void SetNow(tDateTime aNow)
{
    Rig().Clock.SetNow(aNow);
}

bool WaitUntil(const std::function<bool()>& aCondition, std::chrono::seconds aLimit)
{
    const QDeadlineTimer lDeadline(aLimit);
    // The condition is tested before the deadline, so it gets a last chance after the final sleep.
    // The limit counts real time, while the test's clock stands still.
    for (Settle(); !aCondition(); Settle()) {
        if (lDeadline.hasExpired())
            return false;
        std::this_thread::sleep_for(200us);
    }
    return true;
}

void UseRealClock()
{
    SetClock(nullptr);
}

tManualClock::tManualClock()
{
    SetNow(EncodeDateTime(2024, 3, 15, 12));
    SetClock(this);
}

tManualClock::~tManualClock()
{
    SetClock(nullptr);
}

QDateTime tManualClock::CurrentDateTime() const
{
    const std::scoped_lock lLock(fLock);
    return fTimeAtTickZero.addMSecs(fTicks);
}

void tManualClock::SetNow(tDateTime aNow)
{
    const std::scoped_lock lLock(fLock);
    // Stores the calendar time at which the tick count would have been 0. Noon set at tick 10000
    // is kept as 11:59:50, so tick 12500 reads 12:00:02.5.
    fTimeAtTickZero = ToQDateTime(aNow).addMSecs(-fTicks);
}

void tManualClock::CallAfter(int aMilliseconds, tRefProc aProc)
{
    const std::scoped_lock lLock(fLock);
    // Closures with the same due tick keep the order in which they were added.
    fScheduled.emplace(fTicks + aMilliseconds, std::move(aProc));
}

void tManualClock::Pause(int aMilliseconds)
{
    // Other threads just yield here, so that a pause in a worker does not move the test's time.
    if (IsMainThread())
        Advance(aMilliseconds);
    else
        std::this_thread::yield();
}

void tManualClock::Advance(int aMilliseconds)
{
    const int lEnd = fTicks + aMilliseconds;
    RunPendingEvents();
    // A closure may schedule another within the same span. Advancing 100 from 10000, one run at
    // 10030 that asks for 50 more has its successor run at 10080.
    while (const tRefProc lProc = TakeNextDueBy(lEnd)) {
        lProc();
        RunPendingEvents();
    }
    // A closure may itself have advanced the clock past lEnd, and time must not go back.
    fTicks = std::max(fTicks.load(), lEnd);
}

tRefProc tManualClock::TakeNextDueBy(int aTicks)
{
    // The lock is released on return, before the closure runs, so the closure can call CallAfter
    // without a deadlock.
    const std::scoped_lock lLock(fLock);
    if (fScheduled.empty() || fScheduled.begin()->first > aTicks)
        return {};
    const auto lNext = fScheduled.extract(fScheduled.begin());
    fTicks = std::max(fTicks.load(), lNext.key());
    return std::move(lNext.mapped());
}

} // namespace velkora::test

/*
 * Keeps events sorted by the tick at which they are due and runs them one after another on a
 * thread of its own. The thread sleeps until the first is due or the list changes; one lock guards
 * the list and the flag that ends the thread.
 */
#include "sound/player/TimerThread.h"

#include "foundation/core/Format.h"
#include "foundation/core/Guarded.h"
#include "foundation/time/Clock.h"

namespace velkora {

std::function<std::unique_ptr<iPlayerTimer>()> gMakePlayerTimer;

std::unique_ptr<iPlayerTimer> MakePlayerTimer()
{
    return gMakePlayerTimer ? gMakePlayerTimer() : std::make_unique<tTimerThread>();
}

// fThread is the last member, so the others exist when Execute starts. It is also destroyed first,
// and joins after the destructor's body has released the lock.
tTimerThread::tTimerThread()
    : fThread([this] { Execute(); })
{
}

tTimerThread::~tTimerThread()
{
    const std::scoped_lock lLock(fLock);
    fTerminated = true;
    fChanged.notify_one();
}

void tTimerThread::SetTimeEvent(int aDelayMs, tRefProc aEventProc)
{
    const std::scoped_lock lLock(fLock);
    // Equal keys keep their order of insertion in a multimap. The thread is woken because the new
    // event may be due before the one it waits for.
    fTimerEventList.emplace(OSGetTickCount() + aDelayMs, tTimerEvent{++fTimerEventID, std::move(aEventProc)});
    fChanged.notify_one();
}

void tTimerThread::ClearTimerEvents()
{
    const std::scoped_lock lLock(fLock);
    fTimerEventList.clear();
}

void tTimerThread::Execute()
{
    // The event has left the list and the lock is free by now, so an event may itself set or clear
    // events.
    while (const auto lEvent = TakeNextEvent()) {
        const auto lName = [&] { return OSFormat("tTimerThread.DoEventTime: EventID:%d", lEvent->EventID); };
        Guarded(omtExceptionInternal, lName, lEvent->EventProc);
    }
}

std::optional<tTimerThread::tTimerEvent> tTimerThread::TakeNextEvent()
{
    std::unique_lock lLock(fLock);
    // After each wake-up the list is looked at afresh, as it may have been cleared or have a new
    // first event.
    while (!fTerminated) {
        if (fTimerEventList.empty())
            fChanged.wait(lLock);
        else if (const int lWaitMs = fTimerEventList.begin()->first - OSGetTickCount(); lWaitMs > 0)
            fChanged.wait_for(lLock, std::chrono::milliseconds(lWaitMs));
        else
            return std::move(fTimerEventList.extract(fTimerEventList.begin()).mapped());
    }
    return std::nullopt;
}

} // namespace velkora

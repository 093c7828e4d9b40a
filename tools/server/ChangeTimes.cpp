#include "server/ChangeTimes.h"

#include <QDateTime>

#include <thread>

namespace velkora::server {

tChangeTimes::tChangeTimes(std::int64_t aLastGiven, tClock aClock, std::function<void()> aWait)
    : fClock(std::move(aClock))
    , fWait(std::move(aWait))
    , fLast(aLastGiven)
{
}

std::int64_t tChangeTimes::ForChange(bool aIsWritten)
{
    std::unique_lock lLock(fLock);
    if (fLast + 1 > fClock() + cMostAhead) {
        // Not while holding the lock, so that readers meanwhile are served.
        lLock.unlock();
        fWait();
        lLock.lock();
    }
    fLast = std::max(fLast + 1, fClock());
    if (aIsWritten && !fBeingWritten)
        fBeingWritten = fLast;
    return fLast;
}

std::int64_t tChangeTimes::ForReading()
{
    const std::scoped_lock lLock(fLock);
    if (fBeingWritten)
        return *fBeingWritten - 1;
    fLast = std::max(fLast, fClock() - 1);
    return fLast;
}

void tChangeTimes::Settled()
{
    const std::scoped_lock lLock(fLock);
    fBeingWritten.reset();
}

std::int64_t tChangeTimes::SystemClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void tChangeTimes::Sleep()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace velkora::server

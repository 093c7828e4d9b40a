/*
 * Hands out times that rise with each change, and tells readers a time that no later change can
 * share. ForChange opens a written transaction's span, Settled closes it, and readers meanwhile
 * stay before its first time. MarkToStore proposes a mark, and Stored is to be called once that
 * mark is written.
 */
#include "server/ChangeTimes.h"

#include <QDateTime>

#include <thread>

namespace velkora::server {

tChangeTimes::tChangeTimes(std::int64_t aLastStored, bool aIsStored, tClock aClock, std::function<void()> aWait)
    : fClock(std::move(aClock))
    , fWait(std::move(aWait))
    , fLast(aLastStored)
{
    if (aIsStored)
        fMark = aLastStored;
}

std::int64_t tChangeTimes::ForChange(bool aIsWritten)
{
    std::unique_lock lLock(fLock);
    // With the clock at 1000 and the last time 1100, the next would be 1101, over the 100 allowed,
    // so the change waits.
    if (fLast + 1 > fClock() + cMostAhead) {
        // Not while holding the lock, so that readers meanwhile are served.
        lLock.unlock();
        fWait();
        lLock.lock();
    }
    fLast = std::max(fLast + 1, fClock());
    // Just the first change of a transaction sets this, so readers stay before all of them.
    if (aIsWritten && !fBeingWritten)
        fBeingWritten = fLast;
    return fLast;
}

std::int64_t tChangeTimes::ForReading(bool* aIsHeld)
{
    const std::scoped_lock lLock(fLock);
    std::int64_t lSeen = 0;
    // Otherwise the reader's time goes into fLast, which makes the next change later than it.
    if (fBeingWritten)
        lSeen = *fBeingWritten - 1;
    else
        lSeen = fLast = std::max(fLast, fClock() - 1);
    // Beyond the mark stored, the time might be given again after a restart.
    const bool lIsHeld = fMark && lSeen > *fMark;
    if (aIsHeld)
        *aIsHeld = lIsHeld;
    return lIsHeld ? *fMark : lSeen;
}

void tChangeTimes::Settled(bool aIsStored)
{
    const std::scoped_lock lLock(fLock);
    if (aIsStored && fMark)
        fMark = std::max(*fMark, fMarkBeingWritten);
    fBeingWritten.reset();
    fMarkBeingWritten = 0;
}

std::int64_t tChangeTimes::StartAnew()
{
    const std::scoped_lock lLock(fLock);
    // Answers the old value and moves on by one, so that readers too get later times.
    return fLast++;
}

std::optional<std::int64_t> tChangeTimes::MarkToStore(bool aWithChanges)
{
    const std::scoped_lock lLock(fLock);
    if (!fMark)
        return std::nullopt;
    const std::int64_t lLatest = std::max(fLast, fClock() - 1);
    // With the mark at 5000, a latest time of 4000 needs none; 4001 asks for 6001.
    if (lLatest + cMarkAhead / 2 <= std::max(*fMark, aWithChanges ? fMarkBeingWritten : 0))
        return std::nullopt;
    return lLatest + cMarkAhead;
}

void tChangeTimes::Stored(std::int64_t aMark, bool aWithChanges)
{
    const std::scoped_lock lLock(fLock);
    if (aWithChanges)
        fMarkBeingWritten = std::max(fMarkBeingWritten, aMark);
    else if (fMark)
        fMark = std::max(*fMark, aMark);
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

#include "foundation/time/Deferred.h"

#include "foundation/core/Guarded.h"
#include "foundation/time/Clock.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

namespace velkora {

namespace {

/// Held while a closure is queued, and taken before one runs. Qt's queue orders the two already, but in a way that
/// the thread sanitiser cannot see, so that it would take every closure queued by another thread for a race.
std::mutex gQueueLock;

tRefProc GuardedWhileAlive(const char* aName, const tOwner& aOwner, tRefProc aProc)
{
    return [aName, aOwner, lProc = std::move(aProc)] {
        if (lProc && aOwner.IsAlive())
            Guarded(aName, lProc);
    };
}

} // namespace

bool IsMainThread()
{
    const QCoreApplication* lApplication = QCoreApplication::instance();
    return !lApplication || lApplication->thread() == QThread::currentThread();
}

void RunQueued(const tOwner& aOwner, tRefProc aProc)
{
    if (QCoreApplication* lApplication = QCoreApplication::instance()) {
        // A plain lambda rather than a function object, so that nothing of it is read before the lock is taken.
        auto lRun = [aOwner, lProc = std::move(aProc)] {
            {
                const std::scoped_lock lLock(gQueueLock);
            }
            if (lProc && aOwner.IsAlive())
                Guarded("RunQueued", lProc);
        };
        const std::scoped_lock lLock(gQueueLock);
        QMetaObject::invokeMethod(lApplication, std::move(lRun), Qt::QueuedConnection);
    }
}

void RunDelayed(int aMilliseconds, const tOwner& aOwner, tRefProc aProc)
{
    if (QCoreApplication::instance())
        Clock().CallAfter(std::max(aMilliseconds, 0), GuardedWhileAlive("RunDelayed", aOwner, std::move(aProc)));
}

tProcThread::tProcThread(tRefProc aProc)
    : fThread([lProc = std::move(aProc)] { Guarded(omtExceptionInternal, "tProcThread", lProc); })
{
}

void tProcThread::WaitFor()
{
    if (fThread.joinable())
        fThread.join();
}

} // namespace velkora

#include "foundation/time/Deferred.h"

#include "foundation/core/Guarded.h"
#include "foundation/time/Clock.h"

#include <QCoreApplication>
#include <QThread>

namespace velkora {

namespace {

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
    if (QCoreApplication* lApplication = QCoreApplication::instance())
        QMetaObject::invokeMethod(lApplication, GuardedWhileAlive("RunQueued", aOwner, std::move(aProc)),
                                  Qt::QueuedConnection);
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

#include "foundation/time/Clock.h"

#include "foundation/time/Deferred.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <limits>

namespace velkora {

namespace {

class tSystemClock : public iClock {
public:
    int TickCount() const override
    {
        // A program that runs for 24 days starts again at the first tick, rather than at 0 or below.
        constexpr int cFirstTick = 10'000;
        constexpr int cPeriod = std::numeric_limits<int>::max() - cFirstTick;
        const auto lElapsed = (std::chrono::steady_clock::now() - fStart) / std::chrono::milliseconds(1);
        return cFirstTick + static_cast<int>(lElapsed % cPeriod);
    }

    QDateTime CurrentDateTime() const override { return QDateTime::currentDateTime(); }

    void CallAfter(int aMilliseconds, tRefProc aProc) override
    {
        // Qt starts timers only on a thread with an event loop.
        if (IsMainThread())
            QTimer::singleShot(aMilliseconds, Qt::PreciseTimer, QCoreApplication::instance(), std::move(aProc));
        else
            RunQueued(tOwner::Program(), [this, aMilliseconds, aProc] { CallAfter(aMilliseconds, aProc); });
    }

    void Pause(int aMilliseconds) override
    {
        const auto lEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(aMilliseconds);
        if (QCoreApplication::instance() && IsMainThread()) {
            QEventLoop lLoop;
            QTimer::singleShot(aMilliseconds, Qt::PreciseTimer, &lLoop, &QEventLoop::quit);
            lLoop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        // Also for the main thread: while the program quits, an event loop returns at once.
        std::this_thread::sleep_until(lEnd);
    }

private:
    const std::chrono::steady_clock::time_point fStart = std::chrono::steady_clock::now();
};

std::atomic<iClock*> gReplacementClock = nullptr;

} // namespace

iClock& Clock()
{
    static tSystemClock lSystemClock;
    iClock* lReplacement = gReplacementClock;
    return lReplacement ? *lReplacement : lSystemClock;
}

void SetClock(iClock* aClock)
{
    gReplacementClock = aClock;
}

int OSGetTickCount()
{
    return Clock().TickCount();
}

tDateTime Now()
{
    return ToDateTime(Clock().CurrentDateTime());
}

tDateTime NowUtc()
{
    return ToDateTime(Clock().CurrentDateTime().toUTC());
}

tDateTime Today()
{
    return ToDateTime(Clock().CurrentDateTime().date());
}

void Pause(int aMilliseconds)
{
    Clock().Pause(std::max(aMilliseconds, 0));
}

} // namespace velkora

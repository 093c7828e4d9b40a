#include "Rig.h"

#include "foundation/core/Random.h"
#include "foundation/time/Clock.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxedFoundation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHashSeed>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace velkora::fuzz {
namespace {

/// Time that moves only when a reader pauses, from the same moment in every run, so that neither the calendar nor a
/// slow machine changes what an input does. A delayed closure runs when a pause reaches its moment, as a timer of the
/// system's clock runs only in a pause: between two inputs no event loop turns.
class tFuzzClock final : public iClock {
public:
    int TickCount() const override { return fTicks; }
    QDateTime CurrentDateTime() const override { return cStart.addMSecs(fTicks); }

    void CallAfter(int aMilliseconds, tRefProc aProc) override
    {
        const std::lock_guard lGuard(fLock);
        fScheduled.emplace(fTicks + std::max(aMilliseconds, 0), std::move(aProc));
    }

    void Pause(int aMilliseconds) override
    {
        const int lEnd = fTicks + std::max(aMilliseconds, 0);
        while (tRefProc lProc = TakeDueBy(lEnd))
            lProc();
        fTicks = lEnd;
        QCoreApplication::sendPostedEvents();
    }

private:
    tRefProc TakeDueBy(int aTicks)
    {
        const std::lock_guard lGuard(fLock);
        if (fScheduled.empty() || fScheduled.begin()->first > aTicks)
            return nullptr;
        auto lNode = fScheduled.extract(fScheduled.begin());
        fTicks = std::max<int>(fTicks, lNode.key());
        return std::move(lNode.mapped());
    }

    inline static const QDateTime cStart{QDate(2026, 3, 1), QTime(12, 0)};
    std::atomic<int> fTicks = 10'000;
    std::mutex fLock;
    std::multimap<int, tRefProc> fScheduled;
};

/// Lives until the process ends; the engine never returns to tear it down.
struct tWorld {
    tWorld(int& aArgumentCount, char** aArguments)
        : Application(aArgumentCount, aArguments)
    {
    }

    tSandbox Sandbox;
    QGuiApplication Application;
    tSandboxedFoundation Foundation;
};

tFuzzClock gClock;
tWorld* gWorld = nullptr;

} // namespace

int Finish()
{
    QCoreApplication::sendPostedEvents();
    return 0;
}

QString ScratchFolder()
{
    static const QString cFolder = [] {
        const QString lFolder = QDir::homePath() + "/scratch";
        QDir().mkpath(lFolder);
        return lFolder;
    }();
    return cFolder;
}

void WriteSeed(const QString& aFolder, const QString& aName, const QByteArray& aBytes)
{
    QDir().mkpath(aFolder);
    QFile lFile(aFolder + "/" + aName);
    if (!lFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || lFile.write(aBytes) != aBytes.size())
        std::abort();
}

QString WriteScratchFile(const QString& aName, const QByteArray& aBytes)
{
    const QString lPath = ScratchFolder() + "/" + aName;
    QFile lFile(lPath);
    if (!lFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || lFile.write(aBytes) != aBytes.size())
        std::abort();
    return lPath;
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerInitialize(int* aArgumentCount, char*** aArguments)
{
    // The sandbox must set the environment before the application object reads it. The engine ignores arguments
    // that begin with two dashes, and leaves them to the target.
    static int sArgumentCount = 1;
    // Containers hashed with a seed of their own each run would visit their items in another order.
    QHashSeed::setDeterministicGlobalSeed();
    velkora::SetClock(&velkora::fuzz::gClock);
    velkora::fuzz::gWorld = new velkora::fuzz::tWorld(sArgumentCount, *aArguments);
    velkora::SeedRandom(1);
    const QString cSeedsOption = "--seeds=";
    for (int lIndex = 1; lIndex < *aArgumentCount; ++lIndex) {
        const QString lArgument = QString::fromLocal8Bit((*aArguments)[lIndex]);
        if (lArgument.startsWith(cSeedsOption)) {
            velkora::fuzz::WriteSeeds(lArgument.sliced(cSeedsOption.size()));
            std::exit(0);
        }
    }
    return 0;
}

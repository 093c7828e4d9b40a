#include "Rig.h"

#include "foundation/core/Random.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxedFoundation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace velkora::fuzz {
namespace {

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

// velkora-probe runs one part of the real code on a file and prints the result.

#include "Command.h"
#include "music/keys/TonesNaming.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxedFoundation.h"

#include <QApplication>

#include <iostream>
#include <map>

namespace velkora::probe {
namespace {

std::map<QString, tCommand>& Commands()
{
    // A local static is created at the first call. The other files register their commands while
    // their own globals are initialised, in no fixed order between files, so a global map might
    // not exist yet.
    static std::map<QString, tCommand> lCommands;
    return lCommands;
}

QString Synopsis(const tCommand& aCommand)
{
    return QString(aCommand.Name) + ' ' + aCommand.Arguments;
}

const tCommand& FindCommand(const QString& aName)
{
    // An unknown or empty name ends in the usage line, which lists the commands in the map's
    // sorted order.
    if (const auto lFound = Commands().find(aName); lFound != Commands().end())
        return lFound->second;
    QStringList lSynopses;
    for (const auto& [lName, lCommand] : Commands())
        lSynopses << Synopsis(lCommand);
    throw tBadInput("usage: velkora-probe " + lSynopses.join(" | "));
}

void CheckArgumentCount(const tCommand& aCommand, qsizetype aCount)
{
    const QString lArguments = aCommand.Arguments;
    // Each word is one argument and each opening bracket makes one optional: "FILE.wav
    // [SENSITIVITY]" has two words and one bracket, so one or two arguments pass.
    const qsizetype lMost = lArguments.split(' ', Qt::SkipEmptyParts).size();
    if (aCount > lMost || aCount < lMost - lArguments.count('['))
        throw tBadInput("usage: velkora-probe " + Synopsis(aCommand));
}

void Run(const QStringList& aCommandLine)
{
    // Without a sub-command, value(1) gives an empty string instead of reading past the end, and
    // FindCommand answers with the usage.
    const tCommand& lCommand = FindCommand(aCommandLine.value(1));
    const QStringList lArguments = aCommandLine.mid(2);
    CheckArgumentCount(lCommand, lArguments.size());
    lCommand.Run(lArguments);
}

} // namespace

bool Register(const tCommand& aCommand)
{
    // A name that is already taken keeps its first command, and the result is false.
    return Commands().emplace(aCommand.Name, aCommand).second;
}

} // namespace velkora::probe

int main(int aArgumentCount, char* aArguments[])
try {
    const velkora::tSandbox lSandbox;
    const QApplication lApplication(aArgumentCount, aArguments);
    const velkora::tSandboxedFoundation lFoundation;
    velkora::gTonesNaming = std::make_unique<velkora::tTonesNaming>();
    velkora::probe::Run(QApplication::arguments());
    return 0;
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 2;
}

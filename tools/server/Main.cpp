// velkora-server: the cloud service for a class or a school. docs/cloud.md tells how to run it.

#include "foundation/files/Files.h"
#include "foundation/files/TextFiles.h"
#include "server/Demo.h"
#include "server/Roster.h"
#include "server/Server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

namespace velkora::server {
namespace {

// Fills the caller's parser in place, since `Serve` asks the same parser for its values
// afterwards.
void Parse(QCommandLineParser& aParser)
{
    aParser.setApplicationDescription("Serves Velkora's cloud, web site and analytics endpoint.");
    const QCommandLineOption lHelp = aParser.addHelpOption();
    aParser.addOptions({
        {"data", "The folder that holds all data.", "folder"},
        {"port", "The port; without it, a free one.", "number", "0"},
        {"listen", "The address. Any but loopback needs a certificate.", "address", "127.0.0.1"},
        {"certificate", "The TLS certificate, as PEM.", "file"},
        {"key", "The certificate's private key, as PEM.", "file"},
        {"roster", "Creates the accounts, classes and users of this list that are missing.", "file"},
        {"demo", "Fills an empty folder with sample accounts."},
    });
    // `parse` only returns false on a bad option, where `process` would print and end the program
    // itself, so the error can take the same way out through `main` as the others.
    if (!aParser.parse(QCoreApplication::arguments()))
        Raise(aParser.errorText());
    // `showHelp` ends the process, so it comes before the check for `--data`: `--help` alone
    // works.
    if (aParser.isSet(lHelp))
        aParser.showHelp();
    // A stray word is refused, not ignored: `--data d 8080` stops here instead of starting on a
    // free port.
    if (!aParser.isSet("data") || !aParser.positionalArguments().isEmpty())
        Raise("usage: velkora-server --data FOLDER [--port N] [--demo]; --help lists all options");
}

tServerOptions OptionsOf(const QCommandLineParser& aParser)
{
    bool lIsPort = false;
    // `toUShort` sets the range: 65535 passes, while 65536, -1 and an empty text fail. The default
    // "0" passes too.
    const int lPort = aParser.value("port").toUShort(&lIsPort);
    if (!lIsPort)
        Raise("%s is no port", aParser.value("port"));
    // The values go by position, and an option that was not given comes as an empty text, so two
    // texts swapped here would still compile.
    return {aParser.value("data"), aParser.value("listen"), lPort, aParser.value("certificate"), aParser.value("key")};
}

void Print(const std::vector<tNewLogin>& aLogins)
{
    for (const tNewLogin& lLogin : aLogins)
        std::cout << OSFormat("%-12s %-20s %-14s %s\n", lLogin.Account, lLogin.Username, cRoleNames.Name(lLogin.Role),
                              lLogin.Password)
                         .toStdString();
}

QStringList ReadRoster(const QString& aPath)
{
    const QStringList lLines = ReadLines(aPath);
    if (lLines.isEmpty())
        Raise("Cannot read a roster from %s", aPath);
    return lLines;
}

/// A roster that was applied before writes nothing, so that the server starts with it on a full disk too.
std::vector<tNewLogin> ApplyRosterFile(tStore& aStore, const QString& aPath)
{
    try {
        return ApplyRoster(aStore, ReadRoster(aPath), cDefaultPasswordCost);
    } catch (const eSQLite3Error& aError) {
        // Only a full disk is reworded; the bare `throw` passes any other database error on with
        // its type kept.
        if (aError.IsDiskFull())
            Raise("The disk is full, so nothing of the roster %s was stored", aPath);
        throw;
    }
}

int Serve()
{
    QCommandLineParser lParser;
    Parse(lParser);
    tServer lServer(OptionsOf(lParser));
    lServer.WithStore([&](tStore& aStore) {
        // Both options may be given. The samples want an empty folder, so they come before the
        // roster adds accounts.
        if (lParser.isSet("demo")) {
            Print(FillWithSamples(aStore, DemoCourse(), cDefaultPasswordCost));
            OfferSystemSoundBank(lServer.SiteFolder());
        }
        if (lParser.isSet("roster"))
            Print(ApplyRosterFile(aStore, lParser.value("roster")));
    });
    // `std::endl` flushes, so that a program reading through a pipe gets the address while the
    // server runs on.
    return lServer.ServeUntilStopped(
        [&] { std::cout << "Listening on " << lServer.BaseAddress().toStdString() << std::endl; });
}

} // namespace
} // namespace velkora::server

// The handler covers the whole body, and `lApplication` is already destroyed when it runs. Bad
// options and failures while serving both end with 2.
int main(int aArgumentCount, char* aArguments[])
try {
    const QCoreApplication lApplication(aArgumentCount, aArguments);
    return velkora::server::Serve();
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 2;
}

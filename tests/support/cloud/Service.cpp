/*
 * Runs the server inside the test process on a temporary data folder and points the product
 * settings at it. The logins created with the sample data are kept, so tests can look up passwords
 * later.
 */
#include "support/cloud/Service.h"

#include "foundation/settings/ProductSettings.h"

#include <QProcess>

namespace velkora::test {
namespace {

/// The sample passwords guard nothing, so hashing them need not be slow.
constexpr int cPasswordCost = 4;

// File names are appended directly, so aFolder has to end with a slash, as DataFolder() does.
server::tServerOptions Options(const QString& aFolder, bool aUseTls)
{
    server::tServerOptions lOptions{.DataFolder = aFolder, .PasswordCost = cPasswordCost};
    if (!aUseTls)
        return lOptions;
    lOptions.CertificateFile = aFolder + "server.pem";
    lOptions.KeyFile = aFolder + "server.key";
    QProcess lOpenSsl;
    // The key has no passphrase, and the certificate names the IP address, because clients compare
    // it with the host they connect to.
    lOpenSsl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                               "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-out",
                               lOptions.CertificateFile, "-keyout", lOptions.KeyFile});
    // The certificate and key must be on disk before the options reach the server.
    lOpenSsl.waitForFinished();
    gProductSettings.SetValue("TrustedCertificate", lOptions.CertificateFile);
    return lOptions;
}

} // namespace

// fFolder is declared before fServer and therefore exists when DataFolder() is called here.
tService::tService(const std::optional<server::tSampleCourse>& aAssignedCourse, bool aUseTls)
    : fServer(Options(DataFolder(), aUseTls))
{
    fServer.WithStore([&](auto& aStore) { fLogins = server::FillWithSamples(aStore, aAssignedCourse, cPasswordCost); });
    // The samples are in the store before the server starts, and its address is read after that.
    fServer.Start();
    for (const char* lKey : {"CloudSite", "WebSite", "AnalyticsSite"})
        gProductSettings.SetValue(lKey, fServer.BaseAddress());
}

QString tService::Password(const QString& aAccount, const QString& aUsername) const
{
    for (const server::tNewLogin& lLogin : fLogins) {
        if (lLogin.Account == aAccount && lLogin.Username == aUsername)
            return lLogin.Password;
    }
    Raise("%s has no user %s", aAccount, aUsername);
}

void tService::AddUsers(const QStringList& aRoster)
{
    fServer.WithStore([&](auto& aStore) {
        // New logins join those of the samples, so Password finds them as well.
        std::ranges::copy(server::ApplyRoster(aStore, aRoster, cPasswordCost), std::back_inserter(fLogins));
    });
}

} // namespace velkora::test

/*
 * Decides which addresses may be requested and builds requests with the program's common network
 * settings. AsyncHTTP.cpp tests an address with IsSafeAddress before it calls MakeNetworkRequest,
 * which makes no such test itself.
 */
#include "cloud/http/Transport.h"

#include "foundation/core/Check.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/settings/VersionInfo.h"

#include <QHostAddress>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace velkora {
namespace {

QSslConfiguration TlsConfiguration()
{
    QSslConfiguration lConfiguration = QSslConfiguration::defaultConfiguration();
    lConfiguration.setProtocol(QSsl::TlsV1_2OrLater);
    lConfiguration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Adds to the default authorities instead of replacing them.
    if (const QString lFile = gProductSettings.TrustedCertificate(); !lFile.isEmpty())
        Check(lConfiguration.addCaCertificates(lFile), "_WARNHTTP_TlsConfiguration: no certificate in %s", lFile);
    return lConfiguration;
}

} // namespace

bool IsSafeAddress(const QUrl& aAddress)
{
    if (aAddress.host().isEmpty())
        return false;
    // A host name other than localhost does not parse as an IP address, so it does not count as
    // loopback, even if it would resolve to this machine.
    const bool lIsLocal = aAddress.host() == "localhost" || QHostAddress(aAddress.host()).isLoopback();
    return aAddress.scheme() == "https" || (aAddress.scheme() == "http" && lIsLocal);
}

QNetworkRequest MakeNetworkRequest(const QUrl& aAddress, int aTimeoutMs)
{
    QNetworkRequest lRequest(aAddress);
    lRequest.setHeader(QNetworkRequest::UserAgentHeader, gVersionInfo.UserAgentStr());
    // A redirect to another scheme, host or port fails instead of being followed.
    lRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    lRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    lRequest.setTransferTimeout(aTimeoutMs);
    // Loading the system's certificates takes a while, so it is done only when they are needed.
    if (aAddress.scheme() == "https")
        lRequest.setSslConfiguration(TlsConfiguration());
    return lRequest;
}

QString WebSiteAddress(const QString& aPath)
{
    const QString lSite = gProductSettings.WebSite();
    // The slash is added here, so aPath should not begin with one.
    return lSite.isEmpty() ? QString() : lSite + '/' + aPath;
}

} // namespace velkora

#pragma once

#include <QByteArray>
#include <QUrl>

class QNetworkRequest;

namespace velkora {

/// HTTPS anywhere, and plain HTTP on this machine alone: requests carry passwords.
bool IsSafeAddress(const QUrl& aAddress);

/// A request with the program's user agent, a time-out, and TLS 1.2 or later with certificate checks. Besides the
/// system's authorities it trusts the one that the product settings name. Redirects stay on the same host.
QNetworkRequest MakeNetworkRequest(const QUrl& aAddress, int aTimeoutMs);

/// The address of a file or page of the product's web site; empty while no web site is set up.
QString WebSiteAddress(const QString& aPath);

} // namespace velkora

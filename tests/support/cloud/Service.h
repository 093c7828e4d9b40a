#pragma once

#include "server/Roster.h"
#include "server/Server.h"

#include <QTemporaryDir>

namespace velkora::test {

/// The real server on a free port, filled with the sample accounts of "server/Roster.h". While it lives, the product
/// settings name it as the cloud, the web site and the analytics service.
class tService {
public:
    /// With TLS it makes itself a certificate, which the product settings trust.
    explicit tService(const std::optional<server::tSampleCourse>& aAssignedCourse = {}, bool aUseTls = false);

    server::tServer& Server() { return fServer; }
    QString DataFolder() const { return fFolder.path() + '/'; }
    /// Throws for an unknown user.
    QString Password(const QString& aAccount, const QString& aUsername) const;
    /// Lines as `ApplyRoster` takes them.
    void AddUsers(const QStringList& aRoster);

private:
    QTemporaryDir fFolder;
    server::tServer fServer;
    std::vector<server::tNewLogin> fLogins;
};

} // namespace velkora::test

#pragma once

#include <QString>

#include <memory>

namespace velkora {

/// The desktop's safe for the remembered cloud password. Where there is none, nothing is remembered.
class iCredentialStore {
public:
    virtual ~iCredentialStore() = default;

    /// Empty when none is stored.
    virtual QString ReadPassword() = 0;
    /// An empty password removes the stored one.
    virtual void WritePassword(const QString& aPassword) = 0;
};

/// The store behind QtKeychain. Its calls wait for the desktop, while timers and queued closures run.
std::unique_ptr<iCredentialStore> MakeKeychainStore();

/// Null until the program sets it, which remembers nothing.
extern std::unique_ptr<iCredentialStore> gCredentialStore;

} // namespace velkora

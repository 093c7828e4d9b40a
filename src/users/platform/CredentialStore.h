#pragma once

#include <QString>

#include <memory>

namespace velkora {

/// The desktop's safe for the remembered cloud password. Where there is none, nothing is remembered, and the writer
/// hears of it.
class iCredentialStore {
public:
    virtual ~iCredentialStore() = default;

    /// Empty when none is stored.
    virtual QString ReadPassword() = 0;
    /// An empty password removes the stored one. False when the safe is missing, locked or refuses.
    virtual bool WritePassword(const QString& aPassword) = 0;
};

/// The store behind QtKeychain. Its calls wait for the desktop, while timers and queued closures run.
std::unique_ptr<iCredentialStore> MakeKeychainStore();

/// Null until the program sets it, which remembers nothing.
extern std::unique_ptr<iCredentialStore> gCredentialStore;

} // namespace velkora

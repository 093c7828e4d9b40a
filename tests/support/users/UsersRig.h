#pragma once

#include "users/people/LocalUsers.h"
#include "users/platform/CredentialStore.h"
#include "users/settings/UserSettings.h"

namespace velkora::test {

class tFakeCredentialStore final : public iCredentialStore {
public:
    QString ReadPassword() override { return Refuses ? QString() : Password; }
    bool WritePassword(const QString& aPassword) override
    {
        if (!Refuses)
            Password = aPassword;
        return !Refuses;
    }

    QString Password;
    /// As a desktop without a keyring, or with one that stays locked.
    bool Refuses = false;
};

/// The globals of this module, with the local user logged in. Whatever else a user needs, such as the tone library,
/// the course cache and the assignments, the test makes before.
class tUsersRig {
public:
    explicit tUsersRig(tScoreLibraryBase* aScoreLibrary = nullptr);
    ~tUsersRig();

    /// Makes them anew from their files, without saving first.
    void Restart();

private:
    tScoreLibraryBase* fScoreLibrary;
};

} // namespace velkora::test

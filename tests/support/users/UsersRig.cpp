/*
 * Builds the user globals as a program start would, and Restart builds them anew over the same
 * credential store, which only the constructor makes.
 */
#include "support/users/UsersRig.h"

#include "foundation/settings/RegAccess.h"
#include "users/people/CloudCacheUsers.h"
#include "users/settings/ClientSettings.h"

namespace velkora::test {

tUsersRig::tUsersRig(tScoreLibraryBase* aScoreLibrary)
    : fScoreLibrary(aScoreLibrary)
{
    gCredentialStore = std::make_unique<tFakeCredentialStore>();
    Restart();
}

tUsersRig::~tUsersRig()
{
    gCloudCacheUsers.reset();
    gLocalUsers.reset();
    gSettings.reset();
    gClientSettings.reset();
    gRegAccess.reset();
    gCredentialStore.reset();
}

void tUsersRig::Restart()
{
    gRegAccess = std::make_unique<tOSregAccess>();
    gClientSettings = std::make_unique<tClientSettings>();
    gClientSettings->Load();
    gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
    // Destroys the old list first; assignment alone would construct the new one while the old
    // still lived.
    gLocalUsers.reset();
    gLocalUsers = std::make_unique<tMainUserFileList>(fScoreLibrary);
    gLocalUsers->PerformLocalAutoLogin();
    gSettings = std::make_unique<tUserSettings>();
    // Needs the login above, whose user ID selects the settings.
    gSettings->LoadFromFile(LoginUser()->UserID());
}

} // namespace velkora::test

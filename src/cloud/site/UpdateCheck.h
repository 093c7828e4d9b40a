#pragma once

#include "cloud/http/GetTextFile.h"
#include "users/people/BaseUser.h"

namespace velkora {

/// Tells the user, once a run, when the web site names a newer build than this one, and remembers the answer in the
/// user's file under the edition key.
class tUpdateCheck {
public:
    /// Fetches the version file. Without a logged-in user it fetches nothing.
    tUpdateCheck();

    /// -1 until a valid version file has arrived.
    int RemoteBuild() const { return fRemoteBuild; }
    static int CurrentBuild();

    /// The version file and the update page are the web site's: without one named there is nothing to check.
    static bool CheckForUpdatesEnabled();
    /// 1 when `gUpdateCheck` has seen a newer build, 0 when not, and -1 when it does not know.
    static int UpdatesAvailable();
    /// Opens the update page, or else shows its address.
    static void CheckForUpdates();
    static QString GenerateUpdateURL();
    static void SaveLoginUser(int aBuild, tDateTime aTime, tLastNotifiedUpdateOption aOption);

private:
    void OnVersionFile(const QStringList& aLines);
    void ShowUpdateBox();

    tHTTPGetTextFile fGetTextFile;
    int fRemoteBuild = -1;
    tLifetime fLifetime;
};

/// The automatic check of this run, made by the start-up.
extern std::unique_ptr<tUpdateCheck> gUpdateCheck;

} // namespace velkora

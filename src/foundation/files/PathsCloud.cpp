// The cloud account and its cache folder.

#include "foundation/files/Paths.h"

#include "foundation/core/Check.h"
#include "foundation/files/Files.h"
#include "foundation/settings/ProductSettings.h"

namespace velkora {
namespace {

/// Resolves "." and "..", so that a prefix tells where a path leads.
QString Normalised(const QString& aPath)
{
    // cleanPath drops a closing "/", which is put back because the prefixes compared with end in
    // one: "/c/a/../b/" gives "/c/b/". That "/" also keeps "/c/ab/" from passing as part of
    // "/c/a/".
    const QString lPath = QDir::cleanPath(aPath);
    return aPath.endsWith('/') ? OSIncludeTrailingPathDelimiter(lPath) : lPath;
}

QString FolderNameOfAccount(const QString& aAccountName)
{
    // With a leading point it would be the cache's own folder, its parent, or a hidden one that is never cleared.
    const QString lName = OSValidFileName(aAccountName);
    // The hexadecimal form keeps such names usable and distinct: ".." becomes "_2e2e".
    return lName.isEmpty() || lName.startsWith('.') ? QString('_' + aAccountName.toUtf8().toHex()) : lName;
}

} // namespace

void tVelkoraPath::SetCloudAccountLoggedIn(bool aLoggedIn, const QString& aAccountName,
                                           tCloudApiVersion aCloudApiVersion)
{
    if (!aLoggedIn) {
        fCloudAccountName.clear();
        fCloudAccountFolder.clear();
        return;
    }
    // CloudMode tests whether this name is empty, so the personal account needs a name too.
    fCloudAccountName = aAccountName.isEmpty() ? "velkora" : aAccountName;
    fCloudAccountFolder = FolderNameOfAccount(fCloudAccountName);
    fCloudApiVersion = aCloudApiVersion;
    // Comes last, since CloudCacheAccountFolder needs both the account's name and its folder name.
    OSForceDirectoriesAll(CloudCacheAccountFolder());
}

bool tVelkoraPath::IsOnPlayAccount() const
{
    return gProductSettings.PlayAccounts().contains(fCloudAccountName);
}

bool tVelkoraPath::UseDoubleResultVersionFiles() const
{
    return fCloudApiVersion == tCloudApiVersion::cavApi12 && IsOnPlayAccount();
}

tResultDataVersion tVelkoraPath::CloudResultVersion() const
{
    return UseDoubleResultVersionFiles() ? tResultDataVersion::rdv21 : tResultDataVersion::rdv10;
}

QStringList tVelkoraPath::GetFilesIdsOfInterest() const
{
    return IsOnPlayAccount() ? QStringList{GetPlayAccountFileId()} : QStringList();
}

QString tVelkoraPath::GetPlayAccountFileId() const
{
    // Any name but "playtest" gets the second id, even with no account, so test IsOnPlayAccount
    // first, as GetFilesIdsOfInterest does.
    return fCloudAccountName == "playtest" ? "playtest_sf_complete" : "play_sf_complete";
}

QString tVelkoraPath::CloudCacheAccountFolder() const
{
    if (!Check(CloudMode(), "_WARNINTERNAL_tVelkoraPath.GetCloudCacheFolderPath: CloudAccountName not set"))
        return {};
    return CloudCacheRootFolder() + fCloudAccountFolder + '/';
}

QString tVelkoraPath::GetClassFile() const
{
    // CloudMode is asked first because CloudCacheAccountFolder warns when there is no account.
    return CloudMode() ? CloudCacheAccountFolder() + "Class.da6" : GetLocalClassFile();
}

QString tVelkoraPath::GetAssignmentFile() const
{
    return AddCloudCachePath("Assignment.da7", "tVelkoraPath.GetAssignmentFile");
}

bool tVelkoraPath::IsCloudCachePath(const QString& aPath, bool aAnyAccount) const
{
    if (aAnyAccount)
        return Normalised(aPath).startsWith(CloudCacheRootFolder());
    return CloudMode() && Normalised(aPath).startsWith(CloudCacheAccountFolder());
}

QString tVelkoraPath::AddCloudCachePath(const QString& aFilename, const QString& aCaller) const
{
    if (aFilename.isEmpty())
        return {};
    const QString lFolder = CloudCacheAccountFolder();
    if (lFolder.isEmpty())
        return {};

    // The prefix is tested after "..", wherever it stands, is resolved. In "/c/a/", the name
    // "x/../y" gives "/c/a/y" and is accepted, while "../b/y" gives "/c/b/y" and is refused.
    const QString lPath = Normalised(aFilename.startsWith(lFolder) ? aFilename : lFolder + aFilename);
    const bool lIsInside =
        Check(lPath.startsWith(lFolder),
              "_WARNINTERNAL_tVelkoraPath.AddCloudCachePath: Outside the cache:%s aCaller:%s", aFilename, aCaller);
    return lIsInside ? lPath : QString();
}

QString tVelkoraPath::RemoveCloudCachePath(const QString& aFilepath, const QString& aCaller) const
{
    const QString lFolder = CloudMode() ? CloudCacheAccountFolder() : QString();
    // The cut is made in the normalised path, the one whose prefix was tested; the raw text may
    // differ in length before the same point. With the folder "/c/a/", "/c/a/x/../Class.da6" gives
    // "Class.da6".
    const QString lResult = IsCloudCachePath(aFilepath) ? Normalised(aFilepath).sliced(lFolder.size()) : aFilepath;
    Check(!aFilepath.isEmpty(),
          "_WARNINTERNAL_tVelkoraPath.RemoveCloudCachePath: Empty Path:%s result:%s CloudCacheAccountFolder:%s "
          "aCaller:%s",
          aFilepath, lResult, lFolder, aCaller);
    return lResult;
}

bool tVelkoraPath::ClearCloudCache() const
{
    // Covers the folders of all accounts, including the one in use, hence the refusal while logged
    // in.
    return !CloudMode() && OSDeleteFiles(CloudCacheRootFolder(), "*", true);
}

} // namespace velkora

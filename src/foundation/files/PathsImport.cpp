// The one-time import of a version-6 installation's data.

#include "foundation/files/Paths.h"

#include "foundation/core/Exception.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Files.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/User.h"
#include "foundation/settings/ProductSettings.h"

namespace velkora {
namespace {

QString FreeBackupName(const QString& aFirstChoice)
{
    QString lName = aFirstChoice;
    // Tries "Data.bak", then "Data.bak2", "Data.bak3" and so on, so an earlier backup is never the
    // target of the rename.
    for (int lNumber = 2; QFileInfo::exists(lName); ++lNumber)
        lName = aFirstChoice + QString::number(lNumber);
    return lName;
}

// This helper and the two below turn a false result into an exception, so that the first failure
// ends CopyVersion6Files and reaches the Guarded call.
void Copy(const QString& aSource, const QString& aDestination)
{
    if (!OSCopyFile(aSource, aDestination))
        Raise("Cannot copy %s", aSource);
}

void CopyAll(const QString& aSourceFolder, const QString& aMask, const QString& aDestinationFolder)
{
    if (!OSCopyFolderFiles(aSourceFolder, aDestinationFolder, aMask))
        Raise("Cannot copy %s%s", aSourceFolder, aMask);
}

void CreateEmpty(const QString& aFile)
{
    if (!tSharedFiles::CreateEmptyFile(aFile))
        Raise("Cannot create %s", aFile);
}

} // namespace

QStringList tVelkoraPath::GetDefaultDataPathV6()
{
    // Candidates only: nothing here tests whether they exist.
    return {"/Users/Shared/Velkora/6.0/",
            OSRealHomeDirectory() + "Library/Containers/" + gProductSettings.Version6BundleId() + "/Data/"};
}

bool tVelkoraPath::ImportDataFilesV6toV7(const QString& aFromV6DataPath) const
{
    // Renaming the folder is one step, so neither making the backup nor going back to it can stop halfway.
    const QString lData = GetDataFolder().chopped(1);
    // The closing "/" was cut off above so that ".bak" extends the folder's own name; otherwise
    // the backup would lie inside the folder to be renamed.
    const QString lBackup = FreeBackupName(lData + ".bak");
    if (!QDir().rename(lData, lBackup)) {
        OSShowMessage(omtAlert, "Import failed: error making backup of existing files");
        return false;
    }

    const bool lImported = Guarded("tVelkoraPath.ImportDataFilesV6toV7", [&] {
        CopyVersion6Files(OSIncludeTrailingPathDelimiter(aFromV6DataPath), lBackup + '/');
    });
    if (!lImported) {
        // The partly filled folder must go first, because the backup cannot be renamed to a name
        // that is taken. After a success the backup stays.
        QDir(lData).removeRecursively();
        QDir().rename(lBackup, lData);
    }
    return lImported;
}

void tVelkoraPath::CopyVersion6Files(const QString& aSource, const QString& aBackup) const
{
    // "Data/" has just been renamed away, so its folders must be made anew before anything is
    // copied into them.
    if (!CheckCreateSharedDataFolders())
        Raise("Cannot create %s", GetDataFolder());

    // The chord file takes its version-7 name at once, whereas the common file keeps its version-6
    // name beside an empty version-7 one.
    Copy(aSource + "Chord.da6", GetChordFile());
    Copy(aSource + "Common.da6", GetCommonFileV6());
    CreateEmpty(GetCommonFile());
    Copy(aSource + "Userindx.da6", GetUserIndexFile());
    Copy(aSource + "Class.da6", GetLocalClassFile());
    CopyAll(aSource + "Results/", "Res*.da6", GetResultsFolder());
    CopyAll(aSource + "Users/", "User*.da6", GetUsersFolder());
    Copy(aSource + "SongDatabase/songdatabase.db", GetSongDatabaseFile());

    // The client id comes from the backup, not from the version-6 folder. Having none is no
    // failure.
    if (const QString lClientId = aBackup + OSExtractFileName(GetClientIdFile()); OSFileExists(lClientId))
        Copy(lClientId, GetClientIdFile());
    CreateEmpty(GetSettingFile());
}

} // namespace velkora

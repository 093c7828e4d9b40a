/*
 * Works out the paths under the data root and makes sure on disk of the folders and files that the
 * program expects there. Init comes first: it fixes the three root folders, from which the getters
 * build their answers. It then looks for the user index to tell an existing data root from a new
 * one, and a new one also gets empty data files. Some getters further down create the folder that
 * they answer.
 */
#include "foundation/files/Paths.h"

#include "foundation/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/files/Files.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/System.h"
#include "foundation/platform/User.h"
#include "foundation/texts/Texts.h"

#include <QCoreApplication>

namespace velkora {

// Before Init its folders are empty, so a getter would give a path relative to the current
// directory, such as "Data/Userindx.da6".
tVelkoraPath gPath;

tRootFolders tRootFolders::Standard()
{
    return {.DataRoot = OSApplicationSupportFolder() + "Velkora/7.0/",
            .Settings = OSHomeDirectory() + ".velkora/",
            .Resources = QCoreApplication::applicationDirPath() + "/../share/velkora/"};
}

void tVelkoraPath::Init(const tRootFolders& aFolders)
{
    // Makes the folder absolute and resolves "..", so "/opt/bin/../share/velkora/" becomes
    // "/opt/share/velkora/". Cleaning drops the last "/", which the getters rely on, so it is put
    // back.
    const auto lFullPath = [](const QString& aFolder) {
        return OSIncludeTrailingPathDelimiter(QDir::cleanPath(QDir(aFolder).absolutePath()));
    };
    *this = {};
    fSharedRootFolder = lFullPath(aFolders.DataRoot);
    fSettingsFolder = lFullPath(aFolders.Settings);
    fResourcesFolder = lFullPath(aFolders.Resources);

    if (VerifySharedRootFolder())
        CheckCreateSharedDataFolders();
    else
        CreateDataFiles();
}

bool tVelkoraPath::VerifySharedRootFolder()
{
    if (OSFileExists(GetUserIndexFile()))
        return true;
    // The root given may be the data folder itself. For "/x/Data/" the first test looked in
    // "/x/Data/Data/"; if the index lies in "/x/Data/", the root becomes "/x/".
    const bool lNamesDataFolder =
        fSharedRootFolder.endsWith("/Data/") && OSFileExists(fSharedRootFolder + OSExtractFileName(GetUserIndexFile()));
    if (lNamesDataFolder)
        fSharedRootFolder = OSGoUpFolders(fSharedRootFolder, 1);
    return lNamesDataFolder;
}

bool tVelkoraPath::CheckCreateSharedDataFolders() const
{
    const QString lFolders[] = {
        GetResultsFolder(),       GetUsersFolder(),  GetSongDatabaseFolder(),         GetReportTemplatesFolder(),
        CloudCacheRootFolder(),   DownloadsFolder(), InstallContentSoundFontFolder(), DynamicContentSoundFontFolder(),
        GetDataFolder() + "Temp/"};
    // Stops at the first folder that cannot be made. Parents such as "Data/" need no entry of
    // their own.
    return std::ranges::all_of(lFolders, OSForceDirectoriesAll);
}

bool tVelkoraPath::CreateDataFiles() const
{
    if (!CheckCreateSharedDataFolders()) {
        OSShowMessage(omtAlert, "tVelkoraPath.CreateDataFiles: Unable to create data directories");
        return false;
    }
    for (const QString& lFile : {GetUserIndexFile(), GetChordFile(), GetCommonFile(), GetLocalClassFile(),
                                 GetSettingFile(), GetClientIdFile(), GetResultsIndexFile()}) {
        // CreateEmptyFile empties a file that exists, so only missing ones may reach it.
        if (!OSFileExists(lFile) && !tSharedFiles::CreateEmptyFile(lFile)) {
            OSShowMessage(omtAlert, "tVelkoraPath.CreateDataFiles: Unable to create Userdata files");
            return false;
        }
    }
    return true;
}

QString tVelkoraPath::GetResultsFile(int aUserID) const
{
    Check(aUserID > 0, "_WARNINTERNAL_tVelkoraPath.GetResultsFile: aUserID:%d", aUserID);
    if (aUserID == 0)
        return {};
    OSForceDirectoriesAll(GetResultsFolder());
    return GetResultsFolder() + OSFormat("Res%.3d.da6", aUserID);
}

bool tVelkoraPath::DeleteResultsFile(int aUserID) const
{
    const QString lFile = GetResultsFile(aUserID);
    if (lFile.isEmpty())
        return true;
    // The results are in the ".er2" file; a failure with either one is reported.
    const auto lDelete = [](const QString& aPath) { return !OSFileExists(aPath) || OSDeleteFile(aPath); };
    const bool lOldIsGone = lDelete(lFile);
    // The deletion stands before the "&&", so the ".er2" file is tried even when the first one
    // could not be deleted.
    const bool lIsGone = lDelete(OSRemoveFileExt(lFile) + ".er2") && lOldIsGone;
    if (!lIsGone)
        OSShowMessage(omtAlert, Text(text::CannotDeleteResults, aUserID));
    return lIsGone;
}

bool tVelkoraPath::ClearDynamicContent() const
{
    return OSDeleteFiles(DownloadsFolder(), "*", true) && OSDeleteFiles(DynamicContentFolder(), "*", true);
}

QString tVelkoraPath::GetTempFolder() const
{
    const QString lFolder = OSCacheFolder() + "Velkora/Temp/";
    OSForceDirectoriesAll(lFolder);
    QFile::setPermissions(lFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return lFolder;
}

QString tVelkoraPath::GetTempCourseLibraryFile(const QString& aID) const
{
    // The id becomes part of a file name, so characters such as "/" must go.
    return GetTempFolder() + OSValidFileName("QVTsongdata_" + aID + ".db");
}

QString tVelkoraPath::GetDefaultExportPath() const
{
    const QString lFolder = DefaultExportFolder();
    OSForceDirectoriesAll(lFolder);
    return lFolder;
}

QString tVelkoraPath::DefaultExportFolder() const
{
    return OSGetDesktopFolder() + "VelkoraCSV/";
}

} // namespace velkora

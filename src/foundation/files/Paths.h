#pragma once

#include "foundation/types/Versions.h"

#include <QStringList>

namespace velkora {

/// The three folders from which all other paths follow.
struct tRootFolders {
    QString DataRoot;
    QString Settings;
    QString Resources;

    /// The user's own folders, and the resources beside the running program. Needs the application object.
    static tRootFolders Standard();
};

/// Knows where everything lives; no other code builds a path to the data root. Folders end in "/".
class tVelkoraPath {
public:
    /// Forgets the cloud account, and creates what the data root lacks.
    void Init(const tRootFolders& aFolders);

    QString SharedRootFolder() const { return fSharedRootFolder; }
    QString GetDataFolder() const { return fSharedRootFolder + "Data/"; }
    QString GetUserIndexFile() const { return GetDataFolder() + "Userindx.da6"; }
    QString GetChordFile() const { return GetDataFolder() + "Chord.da7"; }
    QString GetCommonFile() const { return GetDataFolder() + "Common.da7"; }
    QString GetCommonFileV6() const { return GetDataFolder() + "Common.da6"; }
    QString GetLocalClassFile() const { return GetDataFolder() + "Class.da6"; }
    QString GetSettingFile() const { return GetDataFolder() + "Setting.da6"; }
    QString GetClientIdFile() const { return GetDataFolder() + "Confact.da6"; }
    QString GetLiveInfoFile() const { return GetDataFolder() + "LiveInfo.da7"; }
    QString GetDeveloperSettingsFile() const { return GetDataFolder() + "DeveloperSettings.txt"; }
    QString GetUsersFolder() const { return GetDataFolder() + "Users/"; }
    QString GetSongDatabaseFolder() const { return GetDataFolder() + "SongDatabase/"; }
    QString GetSongDatabaseFile() const { return GetSongDatabaseFolder() + "songdatabase.db"; }
    QString GetReportTemplatesFolder() const { return fSharedRootFolder + "ReportTemplates/"; }
    QString GetBrandingImageFile() const { return fSharedRootFolder + "Branding.png"; }

    QString GetResultsFolder() const { return GetDataFolder() + "Results/"; }
    QString GetResultsIndexFile() const { return GetResultsFolder() + "Userindx.re6"; }
    /// "Res007.da6" for user 7. An id below 1 is a warning, and 0 gives no path.
    QString GetResultsFile(int aUserID) const;
    /// Deletes the ".er2" companion too. A failure is shown to the user.
    bool DeleteResultsFile(int aUserID) const;

    QString DownloadsFolder() const { return fSharedRootFolder + "Downloads/"; }
    QString DownloadInfoFile() const { return DownloadsFolder() + "DownloadsInfo.csv"; }
    QString InstallContentFolder() const { return fSharedRootFolder + "InstallContent/"; }
    QString InstallContentSoundFontFolder() const { return InstallContentFolder() + "Soundfonts/"; }
    QString DynamicContentFolder() const { return fSharedRootFolder + "DynamicContent/"; }
    QString DynamicContentSoundFontFolder() const { return DynamicContentFolder() + "Soundfonts/"; }
    /// Deletes the downloads and what was installed from them.
    bool ClearDynamicContent() const;

    QString GetSettingsFolder() const { return fSettingsFolder; }
    QString GetResourcesFolder() const { return fResourcesFolder; }
    QString GetLanguageFolder() const { return fResourcesFolder + "Language/"; }
    /// The program's own copy of the web site's pages that it links to, placed as on the site.
    QString GetSitePagesFolder() const { return fResourcesFolder + "Site/"; }
    QString GetCoursesFolder() const { return fResourcesFolder + "Courses/"; }
    QString GetSoundfontFolder() const { return fResourcesFolder + "Soundfonts/"; }

    /// Private to the user, so that fixed file names are safe in it. Created when missing.
    QString GetTempFolder() const;
    QString GetTempCourseLibraryFile(const QString& aID) const;
    /// "VelkoraCSV" on the desktop, or in the home folder where there is no desktop; created when missing.
    QString GetDefaultExportPath() const;
    /// The same folder, not created.
    QString DefaultExportFolder() const;
    QString GetVelkoraCSVExportPath() const { return GetDefaultExportPath(); }

    /// An empty name is the personal account. Logging in creates the account's cache folder.
    void SetCloudAccountLoggedIn(bool aLoggedIn, const QString& aAccountName = {},
                                 tCloudApiVersion aCloudApiVersion = tCloudApiVersion::cavNotSet);
    bool CloudMode() const { return !fCloudAccountName.isEmpty(); }
    QString CloudAccountName() const { return fCloudAccountName; }
    tCloudApiVersion CloudApiVersion() const { return fCloudApiVersion; }
    bool IsOnPlayAccount() const;
    bool UseDoubleResultVersionFiles() const;
    tResultDataVersion CloudResultVersion() const;
    /// The ids of the downloads that the account needs.
    QStringList GetFilesIdsOfInterest() const;
    QString GetPlayAccountFileId() const;

    QString CloudCacheRootFolder() const { return fSharedRootFolder + "CloudCache/"; }
    /// A warning, and empty, without an account.
    QString CloudCacheAccountFolder() const;
    /// The account's classes, or the local ones without an account.
    QString GetClassFile() const;
    /// Empty without an account.
    QString GetAssignmentFile() const;
    bool IsCloudCachePath(const QString& aPath, bool aAnyAccount = false) const;
    /// The place in the account's cache for a name from the server; a path that is there already stays.
    /// Empty, after a warning, for a name that leads out of that folder: callers must test for this.
    QString AddCloudCachePath(const QString& aFilename, const QString& aCaller) const;
    /// Any other path stays as it is.
    QString RemoveCloudCachePath(const QString& aFilepath, const QString& aCaller) const;
    /// Refuses while an account is logged in.
    bool ClearCloudCache() const;

    static bool HasFileName(const QString& aFilePath) { return !aFilePath.isEmpty() && !aFilePath.endsWith('/'); }

    /// Where version 6 may have kept its data.
    static QStringList GetDefaultDataPathV6();
    /// Replaces "Data/" by the files of a version-6 data folder, keeping the client id and a backup.
    /// After a failure "Data/" is as it was.
    bool ImportDataFilesV6toV7(const QString& aFromV6DataPath) const;
    /// The folder to import when the program ends, if any.
    QString QueuedImportDataPath;

private:
    bool VerifySharedRootFolder();
    bool CheckCreateSharedDataFolders() const;
    bool CreateDataFiles() const;
    void CopyVersion6Files(const QString& aSource, const QString& aBackup) const;

    QString fSharedRootFolder;
    QString fSettingsFolder;
    QString fResourcesFolder;
    QString fCloudAccountName;
    QString fCloudAccountFolder;
    tCloudApiVersion fCloudApiVersion = tCloudApiVersion::cavNotSet;
};

extern tVelkoraPath gPath;

} // namespace velkora

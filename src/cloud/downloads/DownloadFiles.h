#pragma once

#include "cloud/downloads/DownloadProgress.h"
#include "cloud/downloads/FileTransfer.h"
#include "cloud/http/GetTextFile.h"

namespace velkora {

using tDownloadFilesDownloadRequestProc = std::function<void(const tDownloadFileInfo&)>;
using tDownloadFilesCompleteProc = std::function<void(const tDownloadFileInfo&)>;

/// Keeps extra content, such as the complete sound bank, up to date from the web site, one download at a time.
/// What it has done is kept in a state file, so that a download goes on after a restart.
class tDownloadFiles {
public:
    /// Compares the web site's list with the state, and fetches a file with one of these ids that is still missing.
    ///
    /// `aDownloadBeginRequest`, if there is one, is asked first and answers through `DownloadPermissionGranted`.
    /// `aOnNewFileComplete` installs a verified file and reports through `ConfirmInstallationComplete` or
    /// `InstallationRequiresRestart`.
    void CheckForDownloads(const QStringList& aIdsOfInterest, bool aForceRefreshInfo,
                           tDownloadFilesDownloadRequestProc aDownloadBeginRequest,
                           tDownloadFilesCompleteProc aOnNewFileComplete);
    /// At start-up: hands over the files that could not be installed while the program ran.
    void CheckForPendingRestart(tDownloadFilesCompleteProc aOnProcessFile);

    void DownloadPermissionGranted(bool aIsGranted);
    void ConfirmInstallationComplete(const QString& aFileID);
    void InstallationRequiresRestart(const QString& aFileID);

    bool IsDownloadInProgress() const { return fTransfer != nullptr; }
    /// Keeps the part that has arrived.
    void StopDownloads();
    /// False while there is no state from which to resume.
    bool MarkResumeDownloads();
    void ResumeDownloadsIfMarked();

private:
    tDownloadFileInfo* Find(const QString& aFileID);
    void SetDownloadState(const QString& aFileID, tDownloadState aState, const char* aCaller);
    void OnInfoRequestSuccess(const QStringList& aLines);
    void AdoptRemoteList(const tDownloadFileInfoList& aRemoteFiles);
    void CheckForChanges();
    QString ChooseCandidate();
    void StartDownload(const QString& aFileID);
    void DoEndDownload(const QString& aFileID, tFileTransfer::tOutcome aOutcome);
    void InstallAll(tDownloadState aState);

    tHTTPGetTextFile fGetInfoTextFile;
    bool fHasRemoteList = false;
    tDownloadFileInfoList fLocalFiles;
    QStringList fIdsOfInterest;
    tDownloadFilesDownloadRequestProc fDownloadBeginRequest;
    tDownloadFilesCompleteProc fOnNewFileComplete;
    bool fDoResumeDownloads = false;
    /// The id of the file for which permission was asked.
    QString fDownloadAwaitingPermission;
    std::unique_ptr<tFileTransfer> fTransfer;
    /// Absent when the overlay was busy with something else.
    std::optional<tDownloadProgress> fProgress;
};

} // namespace velkora

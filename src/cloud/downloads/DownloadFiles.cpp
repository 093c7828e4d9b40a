#include "cloud/downloads/DownloadFiles.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Progress.h"

namespace velkora {

using enum tDownloadState;

void tDownloadFiles::CheckForDownloads(const QStringList& aIdsOfInterest, bool aForceRefreshInfo,
                                       tDownloadFilesDownloadRequestProc aDownloadBeginRequest,
                                       tDownloadFilesCompleteProc aOnNewFileComplete)
{
    if ((aIdsOfInterest.isEmpty() && fIdsOfInterest.isEmpty()) || IsDownloadInProgress())
        return;
    fIdsOfInterest = aIdsOfInterest;
    fDownloadBeginRequest = std::move(aDownloadBeginRequest);
    fOnNewFileComplete = std::move(aOnNewFileComplete);
    if (!Check(fOnNewFileComplete, "_WARNINTERNAL_tDownloadFiles.CheckForDownloads: fOnNewFileComplete not assigned"))
        return;

    if (fHasRemoteList && !aForceRefreshInfo) {
        CheckForChanges();
        return;
    }
    fLocalFiles = LoadDownloadState();
    fGetInfoTextFile.Fetch("download/qv_download_file_info.txt", purpose::cDownloadList,
                           [this](const QStringList& aLines) { OnInfoRequestSuccess(aLines); });
}

void tDownloadFiles::CheckForPendingRestart(tDownloadFilesCompleteProc aOnProcessFile)
{
    fLocalFiles = LoadDownloadState();
    fOnNewFileComplete = std::move(aOnProcessFile);
    InstallAll(dlsCompletePendingRestart);
}

void tDownloadFiles::DownloadPermissionGranted(bool aIsGranted)
{
    const QString lFileID = std::exchange(fDownloadAwaitingPermission, {});
    if (aIsGranted && !lFileID.isEmpty())
        StartDownload(lFileID);
}

void tDownloadFiles::ConfirmInstallationComplete(const QString& aFileID)
{
    SetDownloadState(aFileID, dlsComplete, "ConfirmInstallationComplete");
    fProgress.reset();
}

void tDownloadFiles::InstallationRequiresRestart(const QString& aFileID)
{
    SetDownloadState(aFileID, dlsCompletePendingRestart, "InstallationRequiresRestart");
    fProgress.reset();
}

void tDownloadFiles::StopDownloads()
{
    fTransfer.reset();
    fProgress.reset();
    fDoResumeDownloads = false;
}

bool tDownloadFiles::MarkResumeDownloads()
{
    fDoResumeDownloads = !fLocalFiles.empty();
    return fDoResumeDownloads;
}

void tDownloadFiles::ResumeDownloadsIfMarked()
{
    if (Check(!IsDownloadInProgress(), "_WARNINTERNAL_tDownloadFiles.ResumeDownloads: Download already in progress")
        && fDoResumeDownloads)
        CheckForChanges();
}

tDownloadFileInfo* tDownloadFiles::Find(const QString& aFileID)
{
    const auto lFound = std::ranges::find(fLocalFiles, aFileID, &tDownloadFileInfo::Id);
    return lFound == fLocalFiles.end() ? nullptr : &*lFound;
}

void tDownloadFiles::SetDownloadState(const QString& aFileID, tDownloadState aState, const char* aCaller)
{
    tDownloadFileInfo* lFile = Find(aFileID);
    if (Check(lFile, "_WARNINTERNAL_tDownloadFiles.%s: aFileID \"%s\" not found", aCaller, aFileID)
        && std::exchange(lFile->DownloadState, aState) != aState)
        SaveDownloadState(fLocalFiles);
}

void tDownloadFiles::OnInfoRequestSuccess(const QStringList& aLines)
{
    // A login page of a public network, say, must not pass for an empty list.
    if (!Check(aLines.value(0) == cDownloadListHeader,
               "_WARNINTERNAL_tDownloadFiles.OnInfoRequestSuccess: the list has no header line"))
        return;
    fHasRemoteList = true;
    AdoptRemoteList(ParseDownloadList(aLines));
    CheckForChanges();
}

void tDownloadFiles::AdoptRemoteList(const tDownloadFileInfoList& aRemoteFiles)
{
    const tDownloadFileInfoList lBefore = fLocalFiles;
    for (tDownloadFileInfo lRemote : aRemoteFiles) {
        lRemote.DownloadState = dlsNotDownloaded;
        tDownloadFileInfo* lLocal = Find(lRemote.Id);
        if (!lLocal) {
            fLocalFiles.push_back(lRemote);
        } else if (lLocal->Hash != lRemote.Hash) {
            *lLocal = lRemote;
            QFile::remove(lRemote.GetLocalFilepath());
        }
    }
    std::erase_if(fLocalFiles, [&](const tDownloadFileInfo& aLocal) {
        return std::ranges::count(aRemoteFiles, aLocal.Id, &tDownloadFileInfo::Id) == 0;
    });
    if (fLocalFiles != lBefore)
        SaveDownloadState(fLocalFiles);
}

void tDownloadFiles::CheckForChanges()
{
    const QString lFileID = ChooseCandidate();
    InstallAll(dlsCompletePending);

    const tDownloadFileInfo* lCandidate = Find(lFileID);
    if (!lCandidate)
        return;
    if (fDownloadBeginRequest) {
        fDownloadAwaitingPermission = lFileID;
        Fire(fDownloadBeginRequest, tDownloadFileInfo(*lCandidate));
    } else {
        StartDownload(lFileID);
    }
}

/// Pauses what is no longer wanted, wakes what is wanted again, and answers the last wanted file that is missing.
QString tDownloadFiles::ChooseCandidate()
{
    QString lCandidate;
    for (const tDownloadFileInfo& lFile : fLocalFiles) {
        const bool lIsWanted = fIdsOfInterest.contains(lFile.Id);
        if (IsAnyOf(lFile.DownloadState, dlsInProgress, dlsPaused))
            SetDownloadState(lFile.Id, lIsWanted ? dlsInProgress : dlsPaused, "CheckForChanges");
        if (lIsWanted && IsAnyOf(lFile.DownloadState, dlsInProgress, dlsNotDownloaded))
            lCandidate = lFile.Id;
    }
    return lCandidate;
}

void tDownloadFiles::StartDownload(const QString& aFileID)
{
    if (IsDownloadInProgress())
        return;
    SetDownloadState(aFileID, dlsInProgress, "StartDownload");
    const tDownloadFileInfo* lFile = Find(aFileID);
    if (!lFile
        || !Guarded("tDownloadFiles.StartDownload", [&] { fTransfer = std::make_unique<tFileTransfer>(*lFile); }))
        return;

    fTransfer->OnEnd = [this, aFileID](tFileTransfer::tOutcome aOutcome) { DoEndDownload(aFileID, aOutcome); };
    if (!ProgressGUINoReset().PFVisible()) {
        fProgress.emplace(*lFile, [this] { StopDownloads(); });
        fTransfer->OnProgress = std::bind_front(&tDownloadProgress::Update, &*fProgress);
    }
}

void tDownloadFiles::DoEndDownload(const QString& aFileID, tFileTransfer::tOutcome aOutcome)
{
    using enum tFileTransfer::tOutcome;

    fTransfer.reset();
    if (aOutcome == toVerified) {
        if (fProgress)
            fProgress->ShowInstalling();
        SetDownloadState(aFileID, dlsCompletePending, "DoEndDownload");
        InstallAll(dlsCompletePending);
        return;
    }
    fProgress.reset();
    if (aOutcome == toCorrupt)
        SetDownloadState(aFileID, dlsNotDownloaded, "DoEndDownload");
    else if (aOutcome == toNotWritten)
        OSShowMessage(omtException,
                      "tDownloadFiles.DoEndDownload: download failed to complete - restart Velkora to resume");
}

void tDownloadFiles::InstallAll(tDownloadState aState)
{
    // The callback changes the list, so a copy is walked.
    for (const tDownloadFileInfo& lFile : tDownloadFileInfoList(fLocalFiles)) {
        if (lFile.DownloadState == aState
            && !Guarded("tDownloadFiles.CallBackForIndex: error installing " + lFile.GetLocalFilename(),
                        [&] { Fire(fOnNewFileComplete, lFile); }))
            fProgress.reset();
    }
}

} // namespace velkora

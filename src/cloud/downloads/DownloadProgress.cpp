#include "cloud/downloads/DownloadProgress.h"

#include "cloud/TextIds.h"
#include "cloud/downloads/DownloadFileInfo.h"
#include "foundation/core/Numbers.h"
#include "foundation/messages/Progress.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"

namespace velkora {
namespace {

constexpr int cUpdateIntervalMs = 100;
constexpr int cBytesPerKB = 1024;

} // namespace

tDownloadProgress::tDownloadProgress(const tDownloadFileInfo& aInfo, tNotifyEvent aOnCancel)
    : fFileName(aInfo.GetLocalFilename())
    , fBeginTickCount(OSGetTickCount())
{
    iProgressGUI& lOverlay = ProgressGUINoReset();
    lOverlay.SetIndeterminate(false);
    lOverlay.SetMax(Trunc(aInfo.Size));
    lOverlay.SetPosition(0);
    lOverlay.SetParentAndTitle(nullptr, Text(text::Downloading));
    lOverlay.SetText(fFileName);
    lOverlay.SetCancelClickEvent(std::move(aOnCancel));
    lOverlay.ShowProgress();
}

tDownloadProgress::~tDownloadProgress()
{
    ProgressGUINoReset().SetCancelClickEvent({});
    ProgressGUINoReset().CloseProgress();
}

void tDownloadProgress::Update(std::int64_t aBytesOnDisk, std::int64_t aBytesReceived)
{
    const int lNow = OSGetTickCount();
    const int lElapsedMs = lNow - fBeginTickCount;
    if (lElapsedMs == 0 || lNow - fLastGuiUpdateTickCount <= cUpdateIntervalMs)
        return;
    fLastGuiUpdateTickCount = lNow;

    const std::int64_t lRate = aBytesReceived * cMillisecondsPerSecond / lElapsedMs / cBytesPerKB;
    ProgressGUINoReset().SetPosition(Trunc(aBytesOnDisk));
    ProgressGUINoReset().SetText(OSFormat("%s: (%d KB/s)", fFileName, lRate));
}

void tDownloadProgress::ShowInstalling()
{
    ProgressGUINoReset().SetIndeterminate(true);
    ProgressGUINoReset().SetText("Installing files...");
}

} // namespace velkora

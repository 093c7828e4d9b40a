#pragma once

#include <QString>

#include "foundation/core/Events.h"

namespace velkora {

struct tDownloadFileInfo;

/// Shows one download in the progress overlay, from construction until destruction.
class tDownloadProgress {
public:
    tDownloadProgress(const tDownloadFileInfo& aInfo, tNotifyEvent aOnCancel);
    ~tDownloadProgress();
    Q_DISABLE_COPY_MOVE(tDownloadProgress)

    void Update(std::int64_t aBytesOnDisk, std::int64_t aBytesReceived);
    void ShowInstalling();

private:
    QString fFileName;
    int fBeginTickCount;
    int fLastGuiUpdateTickCount = 0;
};

} // namespace velkora

#pragma once

#include "cloud/downloads/DownloadFileInfo.h"
#include "foundation/core/Owner.h"

#include <QFile>
#include <QPointer>

#include <functional>

class QNetworkReply;

namespace velkora {

/// Streams one offered file to the disk, going on from whatever part is there, and verifies it. Destroying the object
/// stops the transfer and keeps that part.
class tFileTransfer {
public:
    enum class tOutcome : std::uint8_t {
        toVerified,
        toInterrupted, ///< The network failed; what arrived is kept.
        toCorrupt,     ///< The size or the checksum was wrong; the file is deleted.
        toNotWritten   ///< The disk refused.
    };

    /// Both are called from the event loop. `OnEnd` is called once, and may destroy the transfer.
    std::function<void(std::int64_t aBytesOnDisk, std::int64_t aBytesReceived)> OnProgress;
    std::function<void(tOutcome)> OnEnd;

    /// Starts at once. Throws when the file cannot be opened.
    explicit tFileTransfer(const tDownloadFileInfo& aInfo);
    ~tFileTransfer();

private:
    void Request();
    void Receive();
    void Finish();
    tOutcome Verify();
    void End(tOutcome aOutcome);
    void DropReply();

    tDownloadFileInfo fInfo;
    QFile fFile;
    QPointer<QNetworkReply> fReply;
    std::int64_t fBytesReceived = 0;
    int fStatusCode = 0;
    QString fStatusText;
    tLifetime fLifetime;
};

} // namespace velkora

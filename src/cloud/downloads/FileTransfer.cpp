#include "cloud/downloads/FileTransfer.h"

#include "cloud/http/AsyncHTTP.h"
#include "cloud/http/Transport.h"
#include "foundation/core/Check.h"
#include "foundation/core/Exception.h"
#include "foundation/core/Lists.h"
#include "foundation/streams/Checksums.h"
#include "foundation/time/Deferred.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace velkora {
namespace {

using enum tFileTransfer::tOutcome;

constexpr int cTimeoutMs = 300'000;
constexpr int cBlockSize = 1 << 20;
constexpr int cStatusWholeFile = 200;
constexpr int cStatusRestOfFile = 206;
constexpr int cStatusNoSuchRange = 416;

} // namespace

tFileTransfer::tFileTransfer(const tDownloadFileInfo& aInfo)
    : fInfo(aInfo)
    , fFile(aInfo.GetLocalFilepath())
{
    if (!fFile.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        Raise("%s: %s", fFile.fileName(), fFile.errorString());

    if (fFile.size() >= fInfo.Size) {
        if (Verify() == toVerified) {
            End(toVerified);
            return;
        }
        fFile.resize(0);
    }
    Request();
}

tFileTransfer::~tFileTransfer()
{
    DropReply();
}

void tFileTransfer::Request()
{
    const QUrl lAddress(fInfo.Url);
    if (!Check(IsSafeAddress(lAddress), "_WARNHTTP_tFileTransfer.Request: not an HTTPS address: %s", fInfo.Url)) {
        End(toInterrupted);
        return;
    }
    QNetworkRequest lRequest = MakeNetworkRequest(lAddress, cTimeoutMs);
    // Large files often lie on another host, and this request carries no credentials.
    lRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    lRequest.setRawHeader("Accept-Encoding", "identity");
    if (fFile.size() > 0)
        lRequest.setRawHeader("Range", "bytes=" + QByteArray::number(fFile.size()) + '-');

    fReply = gAsyncHTTPManager->Network().get(lRequest);
    fReply->setReadBufferSize(cBlockSize);
    QObject::connect(fReply, &QNetworkReply::readyRead, &fFile, [this] { Receive(); });
    QObject::connect(fReply, &QNetworkReply::finished, &fFile, [this] { Finish(); });
}

void tFileTransfer::Receive()
{
    fStatusCode = fReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    fStatusText = fReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QByteArray lBytes = fReply->isReadable() ? fReply->readAll() : QByteArray();
    if (lBytes.isEmpty() || !IsAnyOf(fStatusCode, cStatusWholeFile, cStatusRestOfFile))
        return;

    // A server may ignore the range and send everything.
    if (fBytesReceived == 0 && fStatusCode == cStatusWholeFile)
        fFile.resize(0);
    fBytesReceived += lBytes.size();
    if (fFile.write(lBytes) != lBytes.size())
        End(toNotWritten);
    else if (fFile.size() > fInfo.Size)
        End(Verify());
    else
        Fire(OnProgress, fFile.size(), fBytesReceived);
}

void tFileTransfer::Finish()
{
    Receive();
    if (!fReply)
        return;
    const bool lCanGoOn = fReply->error() != QNetworkReply::NoError && fStatusCode != cStatusNoSuchRange;
    End(lCanGoOn && fFile.size() < fInfo.Size ? toInterrupted : Verify());
}

tFileTransfer::tOutcome tFileTransfer::Verify()
{
    std::uint32_t lHash = 0;
    for (fFile.seek(0); !fFile.atEnd() && fFile.error() == QFile::NoError;)
        lHash = Crc32(fFile.read(cBlockSize), lHash);
    const bool lIsGood = Check(fFile.size() == fInfo.Size && lHash == fInfo.Hash,
                               "_WARNINTERNAL_tDownloadFiles.DoEndDownload: Failed StatusCode:%d StatusText:%s "
                               "Size Source:%d Received:%d Hash Source:%.8x Received:%.8x",
                               fStatusCode, fStatusText, fInfo.Size, fFile.size(), fInfo.Hash, lHash);
    return lIsGood ? toVerified : toCorrupt;
}

void tFileTransfer::End(tOutcome aOutcome)
{
    DropReply();
    fFile.close();
    if (aOutcome == toCorrupt)
        fFile.remove();
    RunQueued(fLifetime, [this, aOutcome] { Fire(OnEnd, aOutcome); });
}

void tFileTransfer::DropReply()
{
    if (QNetworkReply* lReply = std::exchange(fReply, nullptr)) {
        lReply->disconnect(&fFile);
        lReply->abort();
        lReply->deleteLater();
    }
}

} // namespace velkora

#include "server/Server.h"

#include "foundation/core/Lists.h"
#include "foundation/files/Files.h"
#include "foundation/platform/StopSignals.h"
#include "server/Connections.h"
#include "server/Site.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <charconv>

namespace velkora::server {
namespace {

constexpr char cApiPath[] = "/api/1.2";
/// With its one older copy, the analytics log stays within 16 MiB.
constexpr qint64 cLargestLog = 8 << 20;
constexpr QFileDevice::Permissions cOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr const char* cOwnFiles[] = {"cloud.db",         "cloud.db-wal",  "cloud.db-shm",
                                     "cloud.db-journal", "analytics.log", "analytics.log.1"};
constexpr int cStatusNoContent = 204;
constexpr int cStatusNotFound = 404;
constexpr int cStatusMethodNotAllowed = 405;
constexpr int cStatusTooLarge = 413;
constexpr int cStatusUnsupportedMediaType = 415;
constexpr int cStatusInternalError = 500;
constexpr int cStatusBadGateway = 502;
constexpr int cStatusUnavailable = 503;
constexpr char cXml[] = "text/xml; charset=utf-8";
constexpr std::uint64_t cLargestOtherBody = 64 << 10;
/// The most that the checks of passwords hold at once, of the requests' budget: half of it, as one address may hold,
/// which is four hashes at the usual cost, whatever the cores.
constexpr std::size_t cChecksMemory = 128 << 20;

/// The folder holds password hashes and everyone's results, so no other local user may read it, also where an older
/// version made it readable. The database is made before it is opened, because its journals take its permissions.
void KeepToOwner(const QString& aFolder)
{
    bool lIsKept = QFile::setPermissions(aFolder, cOwnerOnly | QFileDevice::ExeOwner);
    if (QFile lDatabase(aFolder + "cloud.db"); !lDatabase.exists())
        lIsKept = lDatabase.open(QIODevice::WriteOnly | QIODevice::NewOnly, cOwnerOnly) && lIsKept;
    for (const char* lName : cOwnFiles) {
        if (const QString lPath = aFolder + lName; OSFileExists(lPath))
            lIsKept = QFile::setPermissions(lPath, cOwnerOnly) && lIsKept;
    }
    if (!lIsKept)
        Raise("Cannot keep the folder %s to its owner", aFolder);
}

tServerOptions Checked(tServerOptions aOptions)
{
    if (!IsAnyOf(aOptions.Address, "127.0.0.1", "::1", "localhost") && aOptions.CertificateFile.isEmpty())
        Raise("Listening on %s needs a certificate, because requests carry passwords", aOptions.Address);
    aOptions.DataFolder = OSIncludeTrailingPathDelimiter(aOptions.DataFolder);
    if (!OSForceDirectoriesAll(aOptions.DataFolder))
        Raise("Cannot make the folder %s", aOptions.DataFolder);
    KeepToOwner(aOptions.DataFolder);
    return aOptions;
}

bool IsProtocol(const tHttpRequest& aRequest)
{
    return aRequest.Method == "POST" && aRequest.Path == cApiPath;
}

tHttpResponse XmlReply(std::string aReply)
{
    return {.ContentType = cXml, .Body = std::move(aReply)};
}

tHttpResponse XmlReply(const QByteArray& aReply)
{
    return XmlReply(aReply.toStdString());
}

tHttpResponse XmlReply(tApiReply aReply)
{
    return {.ContentType = cXml, .Body = std::move(aReply.Text), .Spooled = std::move(aReply.File)};
}

/// A body that is stated to be too large is refused before it is read. A body without a stated length, or a
/// compressed one, which may unpack to any size, is taken only by the protocol, which reads it in pieces. The site and
/// the analytics read no body, and take none larger than a start of the protocol's, whose sender nobody knows.
std::optional<tHttpResponse> CheckHead(const tHttpRequest& aRequest)
{
    std::uint64_t lStated = 0;
    const std::string lLength = aRequest.Header("Content-Length");
    std::from_chars(lLength.data(), lLength.data() + lLength.size(), lStated);
    if (lStated > cLargestRequest
        || (!IsProtocol(aRequest) && (!aRequest.Header("Transfer-Encoding").empty() || lStated > cLargestOtherBody)))
        return tHttpResponse{.Status = cStatusTooLarge};
    if (!IsProtocol(aRequest) && !IsAnyOf(aRequest.Header("Content-Encoding"), "", "identity"))
        return tHttpResponse{.Status = cStatusUnsupportedMediaType};
    return std::nullopt;
}

/// A user's requests of the protocol from one address, with one password, are answered one at a time, so that one who
/// sends many at once takes one thread, and one reply's memory, and others' requests go on; one who guesses the
/// password from the same address waits in none of the user's turns.
std::string StrandOf(const tHttpRequest& aRequest)
{
    return IsProtocol(aRequest) ? tApi::SenderNamed(aRequest.Body).toStdString() : std::string();
}

/// The protocol refuses with a reply of its own, as a request that it read. Code 199 says that it may succeed later.
tHttpResponse RefuseFraming(const tHttpRequest& aRequest, int aStatus, const std::string& aWhy)
{
    if (!IsProtocol(aRequest))
        return {.Status = aStatus};
    const tErrorCode lCode = aStatus == cStatusUnavailable ? tErrorCode::InternalServerError : tErrorCode::BadRequest;
    return XmlReply(tApi::Refusal({lCode, QString::fromStdString(aWhy)}));
}

} // namespace

tServer::tServer(const tServerOptions& aOptions)
    : fOptions(Checked(aOptions))
    , fStore(fOptions.DataFolder + "cloud.db")
    , fApi(fStore, fOptions.PasswordCost, {.Memory = cChecksMemory, .Cost = fOptions.PasswordCost})
{
}

tServer::~tServer()
{
    Stop();
}

void tServer::Start()
{
    Stop();
    PrepareSite(SiteFolder());
    KeepLargeBlocksApart();
    // Large bodies and replies wait on the disk, in files of their own, not in memory.
    const std::string lSpool = PrepareSpool(QFile::encodeName(fOptions.DataFolder).toStdString());
    fApi.SpoolLargeReplies(lSpool);
    fHttp = std::make_unique<tHttpServer>(
        fOptions.CertificateFile, fOptions.KeyFile, tHttpLimits{.LargestBody = cLargestRequest, .SpoolFolder = lSpool},
        CheckHead, [this](tHttpRequest& aRequest) { return Handle(aRequest); }, RefuseFraming,
        [this](const tHttpRequest& aRequest) { return CheckSender(aRequest); }, StrandOf);
    fOptions.Port = fHttp->Listen(fOptions.Address.toStdString(), fOptions.Port);
}

void tServer::Stop()
{
    fHttp.reset();
}

int tServer::ServeUntilStopped(const std::function<void()>& aOnListening)
{
    const tStopSignals lStopSignals([] { QCoreApplication::quit(); });
    Start();
    aOnListening();
    const int lStatus = QCoreApplication::exec();
    Stop();
    // The journal is copied into the database and removed, so that nothing is left to recover at the next start.
    fApi.CloseStore();
    return lStatus;
}

QString tServer::BaseAddress() const
{
    const QString lHost = fOptions.Address.contains(':') ? '[' + fOptions.Address + ']' : fOptions.Address;
    return OSFormat("%s://%s:%d", fOptions.CertificateFile.isEmpty() ? "http" : "https", lHost, fOptions.Port);
}

void tServer::WithStore(const std::function<void(tStore&)>& aWork)
{
    fApi.WithStore(aWork);
}

tHttpResponse tServer::Handle(tHttpRequest& aRequest)
{
    if (IsProtocol(aRequest)) {
        bool lIsTaken = true;
        {
            const std::scoped_lock lLock(fLock);
            lIsTaken = !OnArrived || OnArrived(aRequest.Body);
        }
        if (!lIsTaken)
            return XmlReply(tApi::Refusal({tErrorCode::InternalServerError, tApi::cBusy}));
        std::chrono::milliseconds lHoldBack{0};
        bool lIsForItsTurn = false;
        // The check of the password keeps its place from one ask to the next, and wakes the request as it may go on.
        if (!aRequest.Kept && aRequest.Wake)
            aRequest.Kept = std::shared_ptr<tPasswordChecks::tWaiter>(fApi.Waiter(aRequest.Wake));
        std::optional<tApiReply> lReply = fApi.AnswerUnlessHeldBack(
            aRequest.Body, QString::fromStdString(aRequest.Sender), aRequest.Share.get(), aRequest.DiskShare.get(),
            aRequest.Waited > std::chrono::milliseconds::zero(), lHoldBack, &lIsForItsTurn,
            static_cast<tPasswordChecks::tWaiter*>(aRequest.Kept.get()));
        if (!lReply)
            return {.HoldBack = lHoldBack, .KeepsItsPlace = lIsForItsTurn};
        bool lIsAnswered = true;
        {
            const std::scoped_lock lLock(fLock);
            lIsAnswered = !OnAnswered || OnAnswered(aRequest.Body);
        }
        return lIsAnswered ? XmlReply(std::move(*lReply)) : tHttpResponse{.Status = cStatusBadGateway};
    }
    if (aRequest.Method == "POST" && aRequest.Path == "/g/collect")
        return {.Status = LogAnalytics(aRequest.Target) ? cStatusNoContent : cStatusInternalError};
    if (!IsAnyOf(aRequest.Method, "GET", "HEAD", "POST"))
        return {.Status = cStatusMethodNotAllowed};
    const QString lFile = SiteFile(SiteFolder(), QString::fromStdString(aRequest.Path));
    if (lFile.isEmpty())
        return {.Status = cStatusNotFound};
    return {.ContentType = ContentTypeOf(lFile), .File = lFile};
}

/// A body of the protocol is read on only for a sender that the store holds, and with the memory of known senders only
/// for one whose password is found right, before or from the body's start: one who knows just a name stays among the
/// strangers, and one whose password is wrong is refused before the rest of the body is read. The bodies of other paths
/// are for nobody, so they stay among those of senders not known.
tSenderVerdict tServer::CheckSender(const tHttpRequest& aRequest)
{
    if (!IsProtocol(aRequest))
        return {};
    if (!tApi::HoldsItsStart(aRequest.Body))
        return {.IsStartUnread = true};
    if (const std::optional<QByteArray> lRefusal = fApi.RefusalOfStranger(aRequest.Body))
        return {.Refusal = XmlReply(*lRefusal)};
    if (!fApi.IsLoggedIn(aRequest.Body)) {
        // The server may not remember the password, as after a restart: it is checked now, as the whole request's
        // would be, so that neither a student's body nor a wrong password's is read whole among the strangers'.
        const tApi::tStartCheck lChecked = fApi.CheckStart(aRequest.Body, QString::fromStdString(aRequest.Sender),
                                                           aRequest.Share.get(), aRequest.DiskShare.get());
        if (lChecked.Refusal)
            return {.Refusal = XmlReply(*lChecked.Refusal)};
        if (!lChecked.IsRight)
            return {};
    }
    return {.IsKnown = true, .User = tApi::SenderNamed(aRequest.Body).toStdString()};
}

/// Anyone may post, so the log keeps only its newest lines: when it is full, it replaces its older copy.
bool tServer::LogAnalytics(const std::string& aTarget)
{
    const QByteArray lLine = QByteArray::fromStdString(aTarget.substr(aTarget.find('?') + 1)) + '\n';
    const QString lPath = fOptions.DataFolder + "analytics.log";
    const std::scoped_lock lLock(fLogLock);
    if (QFileInfo(lPath).size() + lLine.size() > cLargestLog) {
        QFile::remove(lPath + ".1");
        QFile::rename(lPath, lPath + ".1");
    }
    QFile lLog(lPath);
    return lLog.open(QIODevice::Append, cOwnerOnly) && lLog.write(lLine) == lLine.size() && lLog.flush();
}

} // namespace velkora::server

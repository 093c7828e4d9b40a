#include "server/Server.h"

#include "foundation/core/Lists.h"
#include "foundation/files/Files.h"
#include "server/Connections.h"
#include "server/Site.h"

#include <QFileInfo>

#include <httplib.h>

namespace velkora::server {
namespace {

constexpr char cApiPath[] = "/api/1.2";
constexpr qint64 cBlockSize = 64 << 10;
/// With its one older copy, the analytics log stays within 16 MiB.
constexpr qint64 cLargestLog = 8 << 20;
constexpr QFileDevice::Permissions cOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr const char* cOwnFiles[] = {"cloud.db",         "cloud.db-wal",  "cloud.db-shm",
                                     "cloud.db-journal", "analytics.log", "analytics.log.1"};
constexpr int cStatusOk = 200;
constexpr int cStatusNoContent = 204;
constexpr int cStatusNotFound = 404;
constexpr int cStatusTooLarge = 413;
constexpr int cStatusInternalError = 500;
constexpr int cStatusUnsupportedMediaType = 415;
constexpr int cStatusBadGateway = 502;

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

std::unique_ptr<httplib::Server> MakeHttpServer(const tServerOptions& aOptions)
{
    auto lServer = MakeGuardedServer(aOptions.CertificateFile, aOptions.KeyFile);
    if (!lServer->is_valid())
        Raise("Cannot use the certificate %s with the key %s", aOptions.CertificateFile, aOptions.KeyFile);
    return lServer;
}

/// In blocks, from wherever a range asks for.
void ServeFile(const QString& aPath, httplib::Response& aResponse)
{
    const auto lFile = std::make_shared<QFile>(aPath);
    if (aPath.isEmpty() || !lFile->open(QIODevice::ReadOnly)) {
        aResponse.status = cStatusNotFound;
        return;
    }
    if (lFile->size() == 0)
        return;
    aResponse.set_content_provider(lFile->size(), ContentTypeOf(aPath),
                                   [lFile](std::size_t aOffset, std::size_t aLength, httplib::DataSink& aSink) {
                                       lFile->seek(static_cast<qint64>(aOffset));
                                       const QByteArray lBlock =
                                           lFile->read(std::min(static_cast<qint64>(aLength), cBlockSize));
                                       return !lBlock.isEmpty() && aSink.write(lBlock.data(), lBlock.size());
                                   });
}

/// The whole body, or nothing once it grows past the largest request. A stated length, never too large here, is held
/// in one piece; a body without one grows in blocks, so that no doubled buffer holds twice the limit before it fails.
std::optional<std::string> BodyOf(const httplib::Request& aRequest, const httplib::ContentReader& aReader)
{
    constexpr std::size_t cBodyBlock = 1 << 20;
    std::vector<std::string> lBlocks(1);
    lBlocks.front().reserve(aRequest.get_header_value<std::uint64_t>("Content-Length"));
    std::size_t lSize = 0;
    const bool lIsWhole = aReader([&](const char* aData, std::size_t aLength) {
        lSize += aLength;
        if (lSize > cLargestRequest)
            return false;
        if (lBlocks.back().size() + aLength > lBlocks.back().capacity())
            lBlocks.emplace_back().reserve(std::max(aLength, cBodyBlock));
        lBlocks.back().append(aData, aLength);
        return true;
    });
    if (!lIsWhole)
        return std::nullopt;
    if (lBlocks.size() == 1)
        return std::move(lBlocks.front());
    std::string lBody;
    lBody.reserve(lSize);
    for (const std::string& lBlock : lBlocks)
        lBody += lBlock;
    return lBody;
}

} // namespace

tServer::tServer(const tServerOptions& aOptions)
    : fOptions(Checked(aOptions))
    , fStore(fOptions.DataFolder + "cloud.db")
    , fApi(fStore, fOptions.PasswordCost)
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
    fHttp = MakeHttpServer(fOptions);
    fHttp->set_payload_max_length(cLargestRequest);
    // An open connection holds a thread, and would keep a whole class waiting for a few idle clients.
    fHttp->set_keep_alive_max_count(1);
    fHttp->set_tcp_nodelay(true);
    fHttp->set_socket_options([](socket_t aSocket) {
        const int cOn = 1;
        setsockopt(aSocket, SOL_SOCKET, SO_REUSEADDR, &cOn, sizeof cOn);
    });
    AddRoutes();

    const std::string lHost = fOptions.Address.toStdString();
    if (fOptions.Port == 0)
        fOptions.Port = fHttp->bind_to_any_port(lHost);
    else if (!fHttp->bind_to_port(lHost, fOptions.Port))
        Raise("Cannot listen on %s", BaseAddress());
    if (fOptions.Port < 0)
        Raise("Cannot listen on %s", fOptions.Address);
    WidenBacklog(*fHttp);

    // The accept loop may also end by itself, even before it was seen to run, when accepting fails.
    fListenEnded = false;
    fThread = std::jthread([this] {
        fHttp->listen_after_bind();
        fListenEnded = true;
    });
    while (!fHttp->is_running() && !fListenEnded)
        std::this_thread::yield();
    if (!fHttp->is_running())
        Raise("Cannot listen on %s", BaseAddress());
}

void tServer::Stop()
{
    if (fHttp)
        fHttp->stop();
    fThread = {};
    fHttp.reset();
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

void tServer::AddRoutes()
{
    // A body that is stated to be too large is refused before it is read, so that it holds no thread. A body without
    // a stated length, or a compressed one, which may unpack to any size, would be read whole elsewhere, so only the
    // protocol takes one, and reads it in pieces.
    fHttp->set_pre_routing_handler([](const httplib::Request& aRequest, httplib::Response& aResponse) {
        const bool lIsProtocol = aRequest.method == "POST" && aRequest.path == cApiPath;
        if (aRequest.get_header_value<std::uint64_t>("Content-Length") > cLargestRequest
            || (!lIsProtocol && aRequest.has_header("Transfer-Encoding")))
            aResponse.status = cStatusTooLarge;
        else if (!lIsProtocol && !IsAnyOf(aRequest.get_header_value("Content-Encoding"), "", "identity"))
            aResponse.status = cStatusUnsupportedMediaType;
        else
            return httplib::Server::HandlerResponse::Unhandled;
        return httplib::Server::HandlerResponse::Handled;
    });
    fHttp->Post("/api/1\\.2", [this](const httplib::Request& aRequest, httplib::Response& aResponse,
                                     const httplib::ContentReader& aReader) {
        const std::optional<std::string> lBody = BodyOf(aRequest, aReader);
        if (!lBody) {
            aResponse.status = cStatusOk;
            const QByteArray lRefusal = tApi::Refusal({tErrorCode::BadRequest, "The request is larger than 32 MiB"});
            aResponse.set_content(lRefusal.data(), lRefusal.size(), "text/xml; charset=utf-8");
            return;
        }
        const QByteArray lReply = fApi.Answer(*lBody, QString::fromStdString(aRequest.remote_addr));
        const std::scoped_lock lLock(fLock);
        if (!OnAnswered || OnAnswered(*lBody))
            aResponse.set_content(lReply.data(), lReply.size(), "text/xml; charset=utf-8");
        else
            aResponse.status = cStatusBadGateway;
    });
    fHttp->Post("/g/collect", [this](const httplib::Request& aRequest, httplib::Response& aResponse) {
        aResponse.status = LogAnalytics(aRequest.target) ? cStatusNoContent : cStatusInternalError;
    });

    const auto lServeSite = [this](const httplib::Request& aRequest, httplib::Response& aResponse) {
        ServeFile(SiteFile(SiteFolder(), QString::fromStdString(aRequest.path)), aResponse);
    };
    fHttp->Get(".*", lServeSite);
    fHttp->Post(".*", lServeSite);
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

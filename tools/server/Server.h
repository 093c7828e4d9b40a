#pragma once

#include "foundation/cipher/PasswordHash.h"
#include "server/Connections.h"
#include "server/api/Api.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace velkora::server {

struct tServerOptions {
    QString DataFolder;
    QString Address = "127.0.0.1";
    /// 0 takes a free one.
    int Port = 0;
    /// PEM files. With them the server speaks TLS, and only with them may it listen beyond loopback.
    QString CertificateFile;
    QString KeyFile;
    int PasswordCost = cDefaultPasswordCost;
};

/// The cloud service, its web site and its analytics endpoint, served by threads of its own.
class tServer {
public:
    /// Opens the data folder, creating what it lacks. Throws when it cannot, as `Start` does.
    explicit tServer(const tServerOptions& aOptions);
    ~tServer();

    /// Returns once it listens. After `Stop` it starts again on the same port.
    void Start();
    /// Takes no more requests, and cuts those in flight once the handlers that run have ended.
    void Stop();
    /// Starts, and serves until the system asks the program to end (SIGTERM, SIGINT, or the terminal closing); then
    /// stops, closes the store and answers 0. `aOnListening` runs once it listens.
    int ServeUntilStopped(const std::function<void()>& aOnListening);
    /// Scheme, host and port.
    QString BaseAddress() const;
    QString SiteFolder() const { return fOptions.DataFolder + "site/"; }

    /// Runs the work while no request uses the store.
    void WithStore(const std::function<void(tStore&)>& aWork);

    /// Sees each request of the protocol as it arrives, on a thread of the server. When it answers false, the request
    /// is refused as one for which the server is too busy, code 199, and nothing of it is carried out.
    std::function<bool(QByteArrayView aRequest)> OnArrived;
    /// Sees each request of the protocol once it was carried out, on a thread of the server. When it answers false,
    /// the client gets a failure in place of the reply.
    std::function<bool(QByteArrayView aRequest)> OnAnswered;

private:
    tHttpResponse Handle(tHttpRequest& aRequest);
    tSenderVerdict CheckSender(const tHttpRequest& aRequest);
    /// False when the line could not be written whole.
    bool LogAnalytics(const std::string& aTarget);

    tServerOptions fOptions;
    /// Guards `OnArrived` and `OnAnswered`.
    std::mutex fLock;
    std::mutex fLogLock;
    tStore fStore;
    tApi fApi;
    std::unique_ptr<tHttpServer> fHttp;
};

} // namespace velkora::server

#include "server/Connections.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace velkora::server {
namespace {

using namespace std::chrono_literals;

/// Enough for a school whose students all log in at once after a restart.
constexpr std::size_t cMostThreads = 512;
constexpr auto cIdleThreadLife = 30s;
/// The longest pause between two bytes of a request, and the longest wait for the client to take a reply's bytes.
constexpr auto cLongestPause = 5s;

const tArrivalPace cPace;

int Milliseconds(std::chrono::steady_clock::duration aDuration)
{
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(aDuration).count());
}

bool IsRetryable()
{
    return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
}

void AddressOf(int aSocket, bool aIsPeer, std::string& aAddress, int& aPort)
{
    sockaddr_storage lAddress{};
    socklen_t lSize = sizeof lAddress;
    auto* lRaw = reinterpret_cast<sockaddr*>(&lAddress);
    std::array<char, NI_MAXHOST> lHost{};
    std::array<char, NI_MAXSERV> lPort{};
    if ((aIsPeer ? getpeername(aSocket, lRaw, &lSize) : getsockname(aSocket, lRaw, &lSize)) == 0
        && getnameinfo(lRaw, lSize, lHost.data(), lHost.size(), lPort.data(), lPort.size(),
                       NI_NUMERICHOST | NI_NUMERICSERV)
               == 0) {
        aAddress = lHost.data();
        aPort = std::atoi(lPort.data());
    }
}

class tBacklog {
public:
    virtual void Widen() = 0;

protected:
    ~tBacklog() = default;
};

/// Serves each connection itself, so that its bytes keep the pace, on a pool that grows.
template <class tBase>
class tGuardedServer final : public tBase, public tBacklog {
public:
    template <class... tArguments>
    explicit tGuardedServer(tArguments&&... aArguments)
        : tBase(std::forward<tArguments>(aArguments)...)
    {
        this->new_task_queue = [] { return new tGrowingPool(cMostThreads); };
    }

    void Widen() override { listen(this->svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t aSocket) override
    {
        SSL* lTls = nullptr;
        if constexpr (std::is_same_v<tBase, httplib::SSLServer>) {
            {
                const std::scoped_lock lLock(fTlsLock);
                lTls = SSL_new(this->ssl_context());
            }
            if (!lTls || SSL_set_fd(lTls, aSocket) != 1) {
                SSL_free(lTls);
                close(aSocket);
                return false;
            }
        }
        tConnection lConnection(aSocket, lTls, cPace);
        if (lTls && !lConnection.ShakeHands())
            return false;
        bool lIsClosed = false;
        return this->process_request(lConnection, true, lIsClosed, [&](httplib::Request& aRequest) {
            if constexpr (std::is_same_v<tBase, httplib::SSLServer>)
                aRequest.ssl = lTls;
        });
    }

    std::mutex fTlsLock;
};

} // namespace

tArrivalPace::tDuration tArrivalPace::TimeLeft(tDuration aElapsed, std::uint64_t aReceived) const
{
    const auto lEarned = tDuration(static_cast<tDuration::rep>(aReceived * 1000 / LeastBytesPerSecond));
    return std::max(Grace + lEarned - aElapsed, tDuration::zero());
}

tConnection::tConnection(int aSocket, SSL* aTls, const tArrivalPace& aPace, tClock aClock)
    : fSocket(aSocket)
    , fTls(aTls)
    , fPace(aPace)
    , fClock(std::move(aClock))
    , fTaken(fClock())
{
    fcntl(fSocket, F_SETFL, fcntl(fSocket, F_GETFL) | O_NONBLOCK);
    const int cOn = 1;
    setsockopt(fSocket, IPPROTO_TCP, TCP_NODELAY, &cOn, sizeof cOn);
}

tConnection::~tConnection()
{
    if (fTls) {
        SSL_shutdown(fTls);
        SSL_free(fTls);
        ERR_clear_error();
    }
    ::shutdown(fSocket, SHUT_RDWR);
    close(fSocket);
}

bool tConnection::ShakeHands()
{
    return RetryTls([this] { return SSL_accept(fTls); }) == 1;
}

bool tConnection::Await(tWait aWait) const
{
    std::chrono::steady_clock::duration lLongest = cLongestPause;
    if (aWait == tWait::Read) {
        const auto lElapsed = std::chrono::duration_cast<tArrivalPace::tDuration>(fClock() - fTaken);
        lLongest = std::min<std::chrono::steady_clock::duration>(lLongest, fPace.TimeLeft(lElapsed, fReceived));
        if (lLongest <= lLongest.zero())
            return false;
    }
    pollfd lPoll{.fd = fSocket, .events = static_cast<short>(aWait == tWait::Read ? POLLIN : POLLOUT), .revents = 0};
    int lReady = 0;
    do
        lReady = poll(&lPoll, 1, Milliseconds(lLongest));
    while (lReady < 0 && errno == EINTR);
    return lReady > 0;
}

int tConnection::RetryTls(const std::function<int()>& aCall)
{
    for (;;) {
        // What an earlier connection on this thread left in the queue of errors would be taken for this call's.
        ERR_clear_error();
        const int lResult = aCall();
        if (lResult > 0)
            return lResult;
        const int lError = SSL_get_error(fTls, lResult);
        if ((lError != SSL_ERROR_WANT_READ && lError != SSL_ERROR_WANT_WRITE)
            || !Await(lError == SSL_ERROR_WANT_READ ? tWait::Read : tWait::Write))
            return -1;
    }
}

bool tConnection::is_readable() const
{
    return (fTls && SSL_pending(fTls) > 0) || Await(tWait::Read);
}

bool tConnection::is_writable() const
{
    return Await(tWait::Write);
}

ssize_t tConnection::read(char* aBuffer, size_t aSize)
{
    // Bytes already here count as late as those still to come, or a client could trickle them into the buffers.
    const auto lElapsed = std::chrono::duration_cast<tArrivalPace::tDuration>(fClock() - fTaken);
    if (fPace.TimeLeft(lElapsed, fReceived) <= tArrivalPace::tDuration::zero())
        return -1;
    ssize_t lRead = -1;
    if (fTls)
        lRead = RetryTls([&] { return SSL_read(fTls, aBuffer, static_cast<int>(std::min<size_t>(aSize, INT_MAX))); });
    else
        while ((lRead = recv(fSocket, aBuffer, aSize, 0)) < 0 && IsRetryable())
            if (errno != EINTR && !Await(tWait::Read))
                return -1;
    if (lRead > 0) {
        fReceived += static_cast<std::uint64_t>(lRead);
        if (!FollowHead({aBuffer, static_cast<std::size_t>(lRead)}))
            return -1;
    }
    return lRead;
}

bool tConnection::FollowHead(std::string_view aBytes)
{
    constexpr std::string_view cHeadEnd = "\r\n\r\n";
    for (const char lByte : aBytes) {
        if (fIsHeadWhole)
            return true;
        if (++fHeadBytes > fPace.MostHeadBytes)
            return false;
        fHeadEndSeen = lByte == cHeadEnd[fHeadEndSeen] ? fHeadEndSeen + 1 : (lByte == '\r' ? 1 : 0);
        fIsHeadWhole = fHeadEndSeen == cHeadEnd.size();
    }
    return true;
}

ssize_t tConnection::write(const char* aData, size_t aSize)
{
    if (fTls)
        return RetryTls([&] { return SSL_write(fTls, aData, static_cast<int>(std::min<size_t>(aSize, INT_MAX))); });
    ssize_t lWritten = -1;
    while ((lWritten = send(fSocket, aData, aSize, MSG_NOSIGNAL)) < 0 && IsRetryable())
        if (errno != EINTR && !Await(tWait::Write))
            return -1;
    return lWritten;
}

void tConnection::get_remote_ip_and_port(std::string& aAddress, int& aPort) const
{
    AddressOf(fSocket, true, aAddress, aPort);
}

void tConnection::get_local_ip_and_port(std::string& aAddress, int& aPort) const
{
    AddressOf(fSocket, false, aAddress, aPort);
}

tGrowingPool::tGrowingPool(std::size_t aMostThreads)
    : fMostThreads(aMostThreads)
{
}

tGrowingPool::~tGrowingPool()
{
    shutdown();
}

void tGrowingPool::enqueue(std::function<void()> aTask)
{
    std::vector<std::thread> lEnded;
    {
        const std::scoped_lock lLock(fLock);
        for (const std::thread::id lID : std::exchange(fEndedIDs, {}))
            lEnded.push_back(std::move(fWorkers.extract(lID).mapped()));
        fTasks.push_back(std::move(aTask));
        if (fTasks.size() <= fIdle)
            fWoken.notify_one();
        else if (fWorkers.size() < fMostThreads) {
            std::thread lWorker(&tGrowingPool::Work, this);
            const std::thread::id lID = lWorker.get_id();
            fWorkers.emplace(lID, std::move(lWorker));
        }
    }
    for (std::thread& lThread : lEnded)
        lThread.join();
}

void tGrowingPool::shutdown()
{
    std::map<std::thread::id, std::thread> lWorkers;
    {
        const std::scoped_lock lLock(fLock);
        fIsShutDown = true;
        lWorkers = std::move(fWorkers);
        fWorkers.clear();
    }
    fWoken.notify_all();
    for (auto& [lID, lThread] : lWorkers)
        lThread.join();
}

void tGrowingPool::Work()
{
    std::unique_lock lLock(fLock);
    for (;;) {
        ++fIdle;
        const bool lIsWoken =
            fWoken.wait_for(lLock, cIdleThreadLife, [this] { return !fTasks.empty() || fIsShutDown; });
        --fIdle;
        if (fTasks.empty()) {
            if (!lIsWoken || fIsShutDown)
                break;
            continue;
        }
        std::function<void()> lTask = std::move(fTasks.front());
        fTasks.pop_front();
        lLock.unlock();
        lTask();
        lLock.lock();
    }
    if (!fIsShutDown)
        fEndedIDs.push_back(std::this_thread::get_id());
}

void WidenBacklog(httplib::Server& aServer)
{
    if (auto* lBacklog = dynamic_cast<tBacklog*>(&aServer))
        lBacklog->Widen();
}

std::unique_ptr<httplib::Server> MakeGuardedServer(const QString& aCertificateFile, const QString& aKeyFile)
{
    if (aCertificateFile.isEmpty())
        return std::make_unique<tGuardedServer<httplib::Server>>();
    return std::make_unique<tGuardedServer<httplib::SSLServer>>(QFile::encodeName(aCertificateFile).constData(),
                                                                QFile::encodeName(aKeyFile).constData());
}

} // namespace velkora::server

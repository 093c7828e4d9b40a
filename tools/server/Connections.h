#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace velkora::server {

/// How fast a request must arrive, so that a client who sends a byte now and then cannot hold a thread: its headers
/// (and a TLS handshake) within a grace time, and each further byte at a least rate. And how long its head may be, for
/// the parser keeps every header line in memory.
struct tArrivalPace {
    using tDuration = std::chrono::milliseconds;

    /// What the bytes received so far still allow, `aElapsed` after the connection was taken; none when it is late.
    tDuration TimeLeft(tDuration aElapsed, std::uint64_t aReceived) const;

    tDuration Grace{10'000};
    std::uint64_t LeastBytesPerSecond = 8 << 10;
    /// The request line and the headers, up to the blank line that ends them.
    std::uint64_t MostHeadBytes = 64 << 10;
};

/// A connection that reads at the pace above, optionally through TLS, for the parser of requests. It owns the socket
/// and closes it. A read that comes too late fails as one whose peer went away.
class tConnection final : public httplib::Stream {
public:
    using tClock = std::function<std::chrono::steady_clock::time_point()>;

    /// Takes over `aTls`, which is bound to the socket but has not yet shaken hands.
    tConnection(int aSocket, SSL* aTls, const tArrivalPace& aPace, tClock aClock = std::chrono::steady_clock::now);
    ~tConnection() override;
    tConnection(const tConnection&) = delete;
    tConnection& operator=(const tConnection&) = delete;

    /// False when the TLS handshake failed or came too late.
    bool ShakeHands();
    SSL* Tls() const { return fTls; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* aBuffer, size_t aSize) override;
    ssize_t write(const char* aData, size_t aSize) override;
    void get_remote_ip_and_port(std::string& aAddress, int& aPort) const override;
    void get_local_ip_and_port(std::string& aAddress, int& aPort) const override;
    int socket() const override { return fSocket; }

private:
    enum class tWait : std::uint8_t { Read, Write };
    /// Until the socket is ready or the time that the pace leaves is spent (for writing, a fixed time).
    bool Await(tWait aWait) const;
    /// Retries a non-blocking TLS call for as long as it waits on the socket.
    int RetryTls(const std::function<int()>& aCall);
    /// Follows the head through bytes just read; false once it has grown too long.
    bool FollowHead(std::string_view aBytes);

    int fSocket;
    SSL* fTls;
    tArrivalPace fPace;
    tClock fClock;
    std::chrono::steady_clock::time_point fTaken;
    std::uint64_t fReceived = 0;
    /// The bytes of the head so far, and how much of the blank line's CR LF CR LF its last bytes were.
    std::uint64_t fHeadBytes = 0;
    std::size_t fHeadEndSeen = 0;
    bool fIsHeadWhole = false;
};

/// Runs each task at once on an idle thread or a new one, up to a most: a request that waits on a slow client or on a
/// check of a password must not make all the others wait. Threads that stay idle end.
class tGrowingPool final : public httplib::TaskQueue {
public:
    explicit tGrowingPool(std::size_t aMostThreads);
    ~tGrowingPool() override;
    tGrowingPool(const tGrowingPool&) = delete;
    tGrowingPool& operator=(const tGrowingPool&) = delete;

    void enqueue(std::function<void()> aTask) override;
    /// Runs what was queued, then waits for every thread to end.
    void shutdown() override;

private:
    void Work();

    const std::size_t fMostThreads;
    std::mutex fLock;
    std::condition_variable fWoken;
    std::deque<std::function<void()>> fTasks;
    std::map<std::thread::id, std::thread> fWorkers;
    /// Threads that ended for want of work, to be joined.
    std::vector<std::thread::id> fEndedIDs;
    std::size_t fIdle = 0;
    bool fIsShutDown = false;
};

/// An HTTP server, with TLS when a certificate is given, whose connections keep the pace above and run on a growing
/// pool. Its state is that of `httplib::Server::is_valid`.
std::unique_ptr<httplib::Server> MakeGuardedServer(const QString& aCertificateFile, const QString& aKeyFile);
/// Lets a whole class connect at the same moment, for the library's queue of connections not yet accepted is short.
/// For a server of `MakeGuardedServer` that is bound, before it listens.
void WidenBacklog(httplib::Server& aServer);

} // namespace velkora::server

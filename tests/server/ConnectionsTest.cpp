#include "server/Connections.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkora::server {
namespace {

using namespace std::chrono_literals;
using tMs = tArrivalPace::tDuration;

/// Both ends of a connection on loopback.
struct tSocketPair {
    tSocketPair()
    {
        const int lListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in lAddress{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t lSize = sizeof lAddress;
        EXPECT_EQ(bind(lListener, reinterpret_cast<sockaddr*>(&lAddress), lSize), 0);
        EXPECT_EQ(listen(lListener, 1), 0);
        getsockname(lListener, reinterpret_cast<sockaddr*>(&lAddress), &lSize);
        Client = ::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(connect(Client, reinterpret_cast<sockaddr*>(&lAddress), lSize), 0);
        Server = accept(lListener, nullptr, nullptr);
        close(lListener);
    }
    ~tSocketPair() { close(Client); }
    tSocketPair(const tSocketPair&) = delete;
    tSocketPair& operator=(const tSocketPair&) = delete;

    void Send(const std::string& aBytes) const
    {
        EXPECT_EQ(send(Client, aBytes.data(), aBytes.size(), 0), aBytes.size());
    }

    int Client = -1;
    /// Taken over by the connection under test.
    int Server = -1;
};

TEST(ArrivalPace, GivesTheHeadersAGraceTimeAndTheRestALeastRate)
{
    const tArrivalPace lPace{.Grace = 10s, .LeastBytesPerSecond = 1000};
    const struct {
        tMs Elapsed;
        std::uint64_t Received;
        tMs Left;
    } cCases[] = {{0s, 0, 10s}, {9s, 5, 1005ms}, {10s, 0, 0s}, {30s, 7, 0s}, {30s, 25'000, 5s}, {40s, 25'000, 0s}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(lPace.TimeLeft(lCase.Elapsed, lCase.Received), lCase.Left)
            << lCase.Elapsed.count() << " ms, " << lCase.Received << " bytes";
}

TEST(Connection, CutsAClientThatSendsTooSlowly)
{
    const tArrivalPace lPace{.Grace = 10s, .LeastBytesPerSecond = 1000};
    const auto lStart = std::chrono::steady_clock::now();
    auto lNow = lStart;
    std::array<char, 4096> lBuffer{};

    tSocketPair lSlow;
    tConnection lCut(lSlow.Server, nullptr, lPace, [&] { return lNow; });
    lSlow.Send("P");
    lNow = lStart + 10100ms;
    EXPECT_EQ(lCut.read(lBuffer.data(), lBuffer.size()), -1);

    lNow = lStart;
    tSocketPair lSteady;
    tConnection lKept(lSteady.Server, nullptr, lPace, [&] { return lNow; });
    lSteady.Send("POST");
    lNow = lStart + 9s;
    EXPECT_EQ(lKept.read(lBuffer.data(), lBuffer.size()), 4);
    lSteady.Send(std::string(2000, 'x'));
    lNow = lStart + 9500ms;
    EXPECT_EQ(lKept.read(lBuffer.data(), lBuffer.size()), 2000);
    lSteady.Send("y");
    lNow = lStart + 11900ms;
    EXPECT_EQ(lKept.read(lBuffer.data(), lBuffer.size()), 1) << "each byte earns a millisecond";
    // Bytes that wait in the buffers are as late as those still to come, or a sender could trickle them in.
    lSteady.Send("z");
    lNow = lStart + 12100ms;
    EXPECT_EQ(lKept.read(lBuffer.data(), lBuffer.size()), -1);
}

TEST(Connection, CutsAHeadLongerThanItsMostButNotTheBodyAfterIt)
{
    const tArrivalPace lPace{.MostHeadBytes = 100};
    std::array<char, 4096> lBuffer{};
    const auto lReadAll = [&](tConnection& aConnection, std::size_t aBlock) {
        std::size_t lTotal = 0;
        for (ssize_t lRead; (lRead = aConnection.read(lBuffer.data(), aBlock)) > 0;)
            lTotal += static_cast<std::size_t>(lRead);
        return lTotal;
    };

    tSocketPair lLong;
    tConnection lCut(lLong.Server, nullptr, lPace);
    lLong.Send("GET / HTTP/1.1\r\nX-Filler: " + std::string(90, 'x') + "\r\n\r\n");
    shutdown(lLong.Client, SHUT_WR);
    EXPECT_LT(lReadAll(lCut, lBuffer.size()), 100U);

    // The blank line may come across two reads, and the body after it is not the head's.
    tSocketPair lShort;
    tConnection lKept(lShort.Server, nullptr, lPace);
    const std::string lRequest = "POST / HTTP/1.1\r\nA: b\r\n\r\n" + std::string(1000, 'y');
    lShort.Send(lRequest);
    shutdown(lShort.Client, SHUT_WR);
    EXPECT_EQ(lReadAll(lKept, 7), lRequest.size());
}

/// Lets tasks wait until a number of them have come, or until it is opened.
class tGate {
public:
    explicit tGate(int aExpected)
        : fExpected(aExpected)
    {
    }

    void Pass()
    {
        std::unique_lock lLock(fLock);
        ++fArrived;
        fChanged.notify_all();
        fChanged.wait(lLock, [this] { return fArrived >= fExpected || fIsOpen; });
        ++fPassed;
        fChanged.notify_all();
    }

    /// Whether all passed before the guard time, after which it opens for the rest.
    bool AllPassed(int aCount)
    {
        std::unique_lock lLock(fLock);
        const bool lPassed = fChanged.wait_for(lLock, 60s, [&] { return fPassed == aCount; });
        fIsOpen = true;
        fChanged.notify_all();
        return lPassed;
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    const int fExpected;
    int fArrived = 0;
    int fPassed = 0;
    bool fIsOpen = false;
};

TEST(GrowingPool, RunsAsManyTasksAtOnceAsItMay)
{
    constexpr int cTasks = 40;
    tGrowingPool lPool(cTasks);
    tGate lGate(cTasks);
    for (int lTask = 0; lTask < cTasks; ++lTask)
        lPool.enqueue([&] { lGate.Pass(); });
    EXPECT_TRUE(lGate.AllPassed(cTasks)) << "tasks waited for others to end";
    lPool.shutdown();
}

TEST(GrowingPool, QueuesTheTasksBeyondItsMost)
{
    tGrowingPool lPool(2);
    std::mutex lLock;
    std::vector<int> lRun;
    for (int lTask = 0; lTask < 10; ++lTask)
        lPool.enqueue([&, lTask] {
            const std::scoped_lock lGuard(lLock);
            lRun.push_back(lTask);
        });
    lPool.shutdown();
    EXPECT_THAT(lRun, testing::UnorderedElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
}

} // namespace
} // namespace velkora::server

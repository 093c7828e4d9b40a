#include "server/Turns.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

/// Connections on one network thread, each posting once for every block that it reads: strangers that wait for their
/// turn before each, and a known sender that does not. Answers who read, in the order that they read.
std::vector<std::string> Served(std::size_t aShare, int aStrangers, int aBlocks, int aKnownBlocks)
{
    asio::io_context lIo(1);
    std::vector<std::string> lRead;
    {
        tTurns lTurns(lIo, aShare);
        const auto lStranger = [&](std::string aName) -> awaitable<void> {
            for (int lBlock = 0; lBlock < aBlocks; ++lBlock) {
                co_await lTurns.Stranger();
                lRead.push_back(aName);
                co_await asio::post(lIo, use_awaitable);
            }
        };
        const auto lKnown = [&]() -> awaitable<void> {
            for (int lBlock = 0; lBlock < aKnownBlocks; ++lBlock) {
                lRead.emplace_back("known");
                co_await asio::post(lIo, use_awaitable);
            }
        };
        for (int lIndex = 0; lIndex < aStrangers; ++lIndex)
            asio::co_spawn(lIo, lStranger("s" + std::to_string(lIndex)), asio::detached);
        asio::co_spawn(lIo, lKnown(), asio::detached);
        lIo.run();
        EXPECT_EQ(lTurns.Waiting(), 0U);
    }
    return lRead;
}

TEST(Turns, LetsAKnownSendersBlocksOnBehindATurnsShareOfStrangersAtMost)
{
    for (const std::size_t lShare : {1, 4, 16}) {
        SCOPED_TRACE(lShare);
        const std::vector<std::string> lRead = Served(lShare, 200, 5, 30);
        std::size_t lKnown = 0;
        std::size_t lStrangersSince = 0;
        std::size_t lMostBetween = 0;
        std::map<std::string, int> lBlocksOf;
        for (const std::string& lWho : lRead) {
            if (lWho == "known") {
                lMostBetween = std::max(lMostBetween, lStrangersSince);
                lStrangersSince = 0;
                ++lKnown;
            } else {
                ++lBlocksOf[lWho];
                lStrangersSince += lKnown < 30 ? 1 : 0;
            }
        }
        EXPECT_EQ(lKnown, 30U);
        EXPECT_LE(lMostBetween, lShare);
        // Nobody is left out: every stranger read all its blocks.
        EXPECT_EQ(lBlocksOf.size(), 200U);
        for (const auto& [lWho, lBlocks] : lBlocksOf)
            EXPECT_EQ(lBlocks, 5) << lWho;
    }
}

TEST(Turns, LetsTheStrangersOnInTheOrderThatTheyCameAndEachAgainBehindThoseThatWaited)
{
    const std::vector<std::string> lRead = Served(2, 5, 2, 0);
    EXPECT_THAT(lRead, testing::ElementsAre("s0", "s1", "s2", "s3", "s4", "s0", "s1", "s2", "s3", "s4"));
}

/// Handshakes on one network thread, of the networks given in the order that they came, beside a known sender that
/// posts once for each block that it reads; those whose index is given are closed as soon as they wait. Answers who
/// went on, in that order, those closed as "gone".
std::vector<std::string> Shaken(std::size_t aPerTurn, const std::vector<std::string>& aNetworks, int aKnownBlocks,
                                const std::set<std::size_t>& aClosed = {})
{
    asio::io_context lIo(1);
    std::vector<std::string> lOrder;
    {
        tTurns lTurns(lIo, 1, aPerTurn);
        std::vector<std::unique_ptr<asio::steady_timer>> lWaits;
        std::vector<bool> lIsClosed(aNetworks.size(), false);
        const auto lShake = [&](std::size_t aIndex) -> awaitable<void> {
            co_await lTurns.Handshake(aNetworks[aIndex], *lWaits[aIndex]);
            lOrder.push_back(lIsClosed[aIndex] ? "gone" : aNetworks[aIndex]);
        };
        const auto lKnown = [&]() -> awaitable<void> {
            for (int lBlock = 0; lBlock < aKnownBlocks; ++lBlock) {
                lOrder.emplace_back("known");
                co_await asio::post(lIo, use_awaitable);
            }
        };
        for (std::size_t lIndex = 0; lIndex < aNetworks.size(); ++lIndex) {
            lWaits.push_back(std::make_unique<asio::steady_timer>(lIo));
            asio::co_spawn(lIo, lShake(lIndex), asio::detached);
            if (aClosed.contains(lIndex))
                asio::post(lIo, [&, lIndex] {
                    lIsClosed[lIndex] = true;
                    lWaits[lIndex]->cancel();
                });
        }
        asio::co_spawn(lIo, lKnown(), asio::detached);
        lIo.run();
        EXPECT_EQ(lTurns.Waiting(), 0U);
    }
    return lOrder;
}

// Strangers who shake hands by the hundred delay a known sender's blocks by a turn's handshakes at most, and a
// newcomer of another network, who came last, by one of theirs.
TEST(Turns, LetsHandshakesOnATurnsShareAtATimeAndANewcomersNetworkInItsRound)
{
    for (const std::size_t lShare : {1, 3}) {
        SCOPED_TRACE(lShare);
        std::vector<std::string> lNetworks(120, "strangers");
        lNetworks.emplace_back("school");
        const std::vector<std::string> lOrder = Shaken(lShare, lNetworks, 30);
        std::size_t lKnown = 0;
        std::size_t lSince = 0;
        std::size_t lMostBetween = 0;
        std::vector<std::string> lShaken;
        for (const std::string& lWho : lOrder) {
            if (lWho == "known") {
                lMostBetween = std::max(lMostBetween, lSince);
                lSince = 0;
                ++lKnown;
            } else {
                lShaken.push_back(lWho);
                lSince += lKnown < 30 ? 1 : 0;
            }
        }
        EXPECT_EQ(lKnown, 30U);
        EXPECT_LE(lMostBetween, lShare);
        ASSERT_EQ(lShaken.size(), 121U) << "every handshake went on";
        EXPECT_EQ(std::ranges::find(lShaken, "school") - lShaken.begin(), 1);
    }
    EXPECT_THAT(Shaken(2, {"a", "a", "a", "b", "b", "c"}, 0), testing::ElementsAre("a", "b", "c", "a", "b", "a"));
}

// A handshake whose connection was closed while it waited ends before any turn, and leaves the turn's room and its
// network's round to those behind it: the first of its network that still waits goes on in the first turn, the next
// network's in the second.
TEST(Turns, EndsAClosedConnectionsHandshakeAtOnceWithoutATurnsRoom)
{
    const std::vector<std::string> lOrder = Shaken(1, {"a", "a", "a", "b"}, 5, {0, 1});
    EXPECT_THAT(lOrder, testing::ElementsAre("known", "gone", "gone", "known", "a", "known", "b", "known", "known"));
}

} // namespace
} // namespace velkora::server

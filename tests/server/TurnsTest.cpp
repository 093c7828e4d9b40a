#include "server/Turns.h"

#include <map>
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

} // namespace
} // namespace velkora::server

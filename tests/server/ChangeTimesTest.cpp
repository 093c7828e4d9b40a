#include "server/ChangeTimes.h"

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

TEST(ChangeTimes, AFloodOfChangesWaitsForTheClockOnceItIsAMomentAhead)
{
    std::int64_t lClock = 5000;
    int lWaits = 0;
    tChangeTimes lTimes(
        0, [&] { return lClock; }, [&] { ++lWaits, ++lClock; });
    std::int64_t lLast = 0;
    for (int lChange = 0; lChange < 1000; ++lChange) {
        const std::int64_t lTime = lTimes.ForChange(false);
        EXPECT_GT(lTime, lLast);
        EXPECT_LE(lTime, lClock + tChangeTimes::cMostAhead);
        lLast = lTime;
    }
    // The first takes the clock's time, and as many more as may run ahead come without a wait.
    EXPECT_EQ(lWaits, 1000 - 1 - tChangeTimes::cMostAhead);

    // A clock set back is not followed, and a reader is given the last time, which no change takes again.
    lClock -= 10'000;
    EXPECT_EQ(lTimes.ForReading(), lLast);
    EXPECT_EQ(lTimes.ForChange(false), lLast + 1);
}

TEST(ChangeTimes, AReaderIsGivenNoTimeThatAChangeMayStillTake)
{
    const std::int64_t lClock = 5000;
    tChangeTimes lTimes(
        100, [&] { return lClock; }, [] {});
    // Readers take no time: the clock's last millisecond, however many ask.
    for (int lRead = 0; lRead < 10; ++lRead)
        EXPECT_EQ(lTimes.ForReading(), lClock - 1);
    EXPECT_EQ(lTimes.ForChange(false), lClock);
    EXPECT_EQ(lTimes.ForReading(), lClock);
    EXPECT_EQ(lTimes.ForChange(false), lClock + 1);

    // While a transaction is being written, a reader does not see its changes, and is given a time before them.
    const std::int64_t lWritten = lTimes.ForChange(true);
    lTimes.ForChange(true);
    EXPECT_EQ(lTimes.ForReading(), lWritten - 1);
    lTimes.Settled();
    EXPECT_EQ(lTimes.ForReading(), lWritten + 1);
}

} // namespace
} // namespace velkora::server

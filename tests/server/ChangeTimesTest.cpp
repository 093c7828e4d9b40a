#include "server/ChangeTimes.h"

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

TEST(ChangeTimes, AFloodOfChangesWaitsForTheClockOnceItIsAMomentAhead)
{
    std::int64_t lClock = 5000;
    int lWaits = 0;
    tChangeTimes lTimes(
        0, false, [&] { return lClock; }, [&] { ++lWaits, ++lClock; });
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
        100, false, [&] { return lClock; }, [] {});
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
    lTimes.Settled(true);
    EXPECT_EQ(lTimes.ForReading(), lWritten + 1);
}

TEST(ChangeTimes, AReaderIsGivenNoTimeBeyondTheMarkStoredWhichReadingStoresAboutOnceASecond)
{
    std::int64_t lClock = 3000;
    std::int64_t lMark = 5000;
    const auto lStoreMark = [&](tChangeTimes& aTimes) {
        if (const auto lNew = aTimes.MarkToStore()) {
            EXPECT_GT(*lNew, lMark);
            lMark = *lNew;
            aTimes.Stored(lMark);
            return 1;
        }
        return 0;
    };
    // A clock set back since the last mark was stored: the times go on from the mark.
    tChangeTimes lTimes(
        lMark, true, [&] { return lClock; }, [] {});
    EXPECT_EQ(lTimes.ForReading(), lMark);
    lClock = 9000;
    EXPECT_EQ(lTimes.ForReading(), lMark);
    EXPECT_EQ(lStoreMark(lTimes), 1);
    EXPECT_EQ(lTimes.ForReading(), lClock - 1);

    // Ten seconds of reading, a read every millisecond, store a mark once a second.
    int lStored = 0;
    for (const std::int64_t lEnd = lClock + 10'000; lClock < lEnd; ++lClock) {
        lStored += lStoreMark(lTimes);
        EXPECT_EQ(lTimes.ForReading(), lClock - 1);
    }
    EXPECT_NEAR(lStored, 10'000 / (tChangeTimes::cMarkAhead / 2), 1);

    // A change near the mark stores one after its time with itself, which counts once the change is stored. Changes
    // that are undone run ahead of the mark stored, and readers are not given their times.
    lClock = lMark - 10;
    for (int lChange = 0; lChange < 200; ++lChange) {
        const std::int64_t lTime = lTimes.ForChange(true);
        const auto lDue = lTimes.MarkToStore(true);
        ASSERT_EQ(lDue, lTime + tChangeTimes::cMarkAhead);
        lTimes.Stored(*lDue, true);
        EXPECT_EQ(lTimes.MarkToStore(true), std::nullopt);
        lTimes.Settled(false);
    }
    EXPECT_EQ(lTimes.ForReading(), lMark);
    const std::int64_t lStoredChange = lTimes.ForChange(true);
    lTimes.Stored(lTimes.MarkToStore(true).value_or(0), true);
    lTimes.Settled(true);
    EXPECT_EQ(lTimes.ForReading(), lStoredChange);
    EXPECT_EQ(lTimes.MarkToStore(), std::nullopt);
}

} // namespace
} // namespace velkora::server

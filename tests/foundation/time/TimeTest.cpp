/*
 * Tests deferred calls, the repeating timer and the date and duration functions. Most cases run on
 * a simulated clock: nothing happens until test::Advance moves it, so the moments of execution can
 * be compared exactly. The worker thread case switches to the real clock and waits instead.
 */
#include "support/Time.h"
#include "foundation/core/Check.h"
#include "foundation/time/Deferred.h"
#include "foundation/time/Timer.h"
#include "support/Reports.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;

TEST(Deferred, RunsLaterAndInOrderOfTime)
{
    QString lOrder;
    const tLifetime lOwner;
    RunDelayed(20, lOwner, [&] { lOrder += 'c'; });
    RunDelayed(0, lOwner, [&] { lOrder += 'b'; });
    // Added last but run first: a queued call comes before a delay of 0, and both wait until the
    // clock is advanced.
    RunQueued(lOwner, [&] { lOrder += 'a'; });
    EXPECT_EQ(lOrder, "");
    test::Advance(19);
    EXPECT_EQ(lOrder, "ab");
    test::Advance(1);
    EXPECT_EQ(lOrder, "abc");
}

TEST(Deferred, DiesWithItsOwner)
{
    const auto lNever = [] { ADD_FAILURE() << "ran without its owner"; };
    {
        // All three kinds of owner, a QObject, a tLifetime and a shared pointer, end with this
        // block, before the clock moves and the calls fall due.
        const QObject lObject;
        const tLifetime lLifetime;
        const auto lShared = std::make_shared<int>();
        RunQueued(&lObject, lNever);
        RunDelayed(5, lLifetime, lNever);
        RunDelayed(5, lShared, lNever);
    }
    test::Advance(10);
}

TEST(Deferred, ReachesTheMainThreadFromAWorkerOnTheSystemsClock)
{
    test::UseRealClock();
    EXPECT_GT(OSGetTickCount(), 0);
    bool lRanOnMainThread = false;
    const tLifetime lOwner;
    // Declared after the owner and the flag, so the thread object is destroyed before the things
    // its work refers to.
    const tProcThread lWorker([&] { RunDelayed(1, lOwner, [&] { lRanOnMainThread = IsMainThread(); }); });
    EXPECT_TRUE(test::WaitUntil([&] { return lRanOnMainThread; }));
}

TEST(Deferred, ReportsExceptionsAndGoesOn)
{
    test::ExpectReport("RunQueued: Queued");
    test::ExpectReport("tProcThread: Threaded");
    test::AllowReports("Queued");
    bool lWentOn = false;
    tProcThread([] { Raise("Threaded"); }).WaitFor();
    // The exception must neither escape from the queue nor keep the next call from running.
    RunQueued(tOwner::Program(), [] { Fail("_ERR_Queued"); });
    RunQueued(tOwner::Program(), [&] { lWentOn = true; });
    test::Settle();
    EXPECT_TRUE(lWentOn);
}

TEST(Timer, KeepsItsPaceUntilRestartedOrStopped)
{
    const int lStart = OSGetTickCount();
    std::vector<int> lTicks;
    // Ticks come at 100 and 200, since enabling a running timer at 150 does not restart it.
    // Changing the interval at 250 does, giving 280, and the stop at 290 forestalls 310. The
    // single start at 400 ticks at 430 and then leaves the timer disabled.
    tTimer lTimer(100, [&] { lTicks.push_back(OSGetTickCount() - lStart); });
    lTimer.Start();
    test::Advance(150);
    lTimer.SetEnabled(true);
    test::Advance(100);
    lTimer.SetInterval(30);
    test::Advance(40);
    lTimer.Stop();
    test::Advance(110);
    lTimer.StartOnce();
    test::Advance(1000);
    EXPECT_THAT(lTicks, ElementsAre(100, 200, 280, 430));
    EXPECT_FALSE(lTimer.Enabled());
}

TEST(Timer, SurvivesAHandlerThatWaitsThrowsOrDestroysIt)
{
    test::ExpectReport("Second tick");
    int lTicks = 0;
    auto lTimer = std::make_unique<tTimer>(10);
    lTimer->OnTimer = [&] {
        if (++lTicks == 1) {
            // Five intervals pass during this pause, yet the handler must not be entered again
            // while it is still running.
            Pause(50);
            EXPECT_EQ(lTicks, 1);
        } else if (lTicks == 2) {
            Raise("Second tick");
        } else {
            // Destroys the timer from within its own handler; no tick may follow in the time that
            // remains.
            lTimer.reset();
        }
    };
    lTimer->Start();
    test::Advance(1000);
    EXPECT_EQ(lTicks, 3);
}

TEST(DateTime, CountsDaysFromTheEndOf1899)
{
    EXPECT_EQ(EncodeDateTime(1970, 1, 1, 18), 25569.75);
    EXPECT_EQ(ToQDateTime(25569.75).toString("yyyy-MM-dd hh:mm"), "1970-01-01 18:00");
    // 45000.5 days of 864,000 deciseconds each, a result too large for 32 bits.
    EXPECT_EQ(DaysToDeciseconds(45000.5), 38'880'432'000);

    test::SetNow(45000.75);
    test::Advance(cMillisecondsPerDay / 2);
    EXPECT_EQ(Now(), 45001.25);
    EXPECT_EQ(Today(), 45001);
}

TEST(DateTime, WordsDurationsWithoutASixty)
{
    // Rounding must carry over: 59.6 seconds become "1m 0s", never "60s". The coarse form rounds
    // 5m 45s up to 6m, but from an hour on the seconds are dropped, so 7194, which is 1h 59m 54s,
    // stays at 59m in both.
    const struct {
        double Seconds;
        const char *Full, *Coarse;
    } cCases[] = {{0, "0s", "0m"},       {59.6, "1m 0s", "1m"},      {13 * 60, "13m 0s", "13m"},
                  {345, "5m 45s", "6m"}, {3599.7, "1h 0m", "1h 0m"}, {7194, "1h 59m", "1h 59m"}};
    for (const auto& lCase : cCases) {
        EXPECT_EQ(OSFormatDuration(lCase.Seconds / cSecondsPerDay), lCase.Full);
        EXPECT_EQ(OSFormatDurationHM(lCase.Seconds / cSecondsPerDay), lCase.Coarse);
    }
    EXPECT_EQ(TimeToText(true, true, 3905.0 / cSecondsPerDay), "1:05:05");
    EXPECT_EQ(TimeToText(true, true, 12.0 / cSecondsPerDay), "12 sec");
    EXPECT_EQ(TimeToText(false, false, 1e300), "??");
}

} // namespace
} // namespace velkora

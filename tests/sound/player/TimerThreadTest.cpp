/*
 * Checks that timed events run in order, that one which throws does not stop the rest, and that
 * restarting a playback drops what the earlier ones had queued.
 */
#include "sound/player/TimerThread.h"

#include "foundation/core/Exception.h"
#include "music/notes/NoteValue.h"
#include "sound/player/BufferPlayer.h"
#include "support/Reports.h"
#include "support/Time.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

TEST(TimerThread, WakesForAnEarlierEventAndOutlivesOneThatThrows)
{
    std::atomic<int> lDigits = 0;
    tTimerThread lTimer;
    // This event is a day away, and the thread must wake for the later ones that are due now. They
    // append digits in turn, 0 to 1 to 12, so a swapped order would give 21.
    lTimer.SetTimeEvent(cMillisecondsPerDay, [&] { lDigits = -1; });

    test::ExpectReport("tTimerThread.DoEventTime: EventID:3");
    lTimer.SetTimeEvent(0, [&] { lDigits = lDigits * 10 + 1; });
    lTimer.SetTimeEvent(0, [] { Raise("broken"); });
    lTimer.SetTimeEvent(0, [&] { lDigits = lDigits * 10 + 2; });
    EXPECT_TRUE(test::WaitUntil([&] { return lDigits == 12; }));
}

TEST(TimerThread, CarriesOnlyTheLastOfManyRestartedPlaybacks)
{
    test::UseRealClock();
    tBufferPlayer lPlayer;
    std::vector<int> lBars;
    lPlayer.OnPlayerCallback = [&](std::uint64_t aData, int) { lBars.push_back(UnpackCallbackData(aData).BarNum); };

    constexpr int cLastRound = 2000;
    for (int lRound = 1; lRound <= cLastRound; ++lRound) {
        lPlayer.ClearAll();
        lPlayer.SetCallbackDelay(lRound % 2);
        lPlayer.PutData(cMetronomeTrack, tPlayerCallbackData{.BarNum = lRound, .BeatsInBar = 4, .CurrentBeat = 1});
        lPlayer.PutRest(cMetronomeTrack, cTicksPerQuarter / 64);
        lPlayer.PlayStart(true);
    }
    EXPECT_TRUE(test::WaitUntil([&] { return !lPlayer.IsAwaitedToEnd(); }));
    // What is left is the bar of the last round and the -1 of its end.
    EXPECT_THAT(lBars, testing::ElementsAre(cLastRound, -1));
}

} // namespace
} // namespace velkora

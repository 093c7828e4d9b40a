/*
 * Checks that a profiling event prints its distance in milliseconds to the closer of two time
 * points.
 */
#include "foundation/log/Profiling.h"

namespace velkora {
namespace {

using namespace std::chrono_literals;

TEST(Profiling, PrintsTheDurationToTheNearerNeighbour)
{
    // The event lies one second after the epoch, so two empty time points must print nothing
    // rather than 1000 ms.
    const tProfilingEvent lEvent{tProfilingClock::time_point(1s)};
    EXPECT_EQ(lEvent.PrintTimeStampMinDurationStr(lEvent.TimeStamp + 3ms, lEvent.TimeStamp - 1500us), "0000001.500");
    EXPECT_EQ(lEvent.PrintTimeStampMinDurationStr(lEvent.TimeStamp - 3ms, {}), "0000003.000");
    EXPECT_EQ(lEvent.PrintTimeStampMinDurationStr({}, {}), "");
}

} // namespace
} // namespace velkora

/*
 * Turns the bytes received into time earned, adds the grace, caps the sum and subtracts the time
 * elapsed.
 */
#include "server/ArrivalPace.h"

#include <algorithm>

namespace velkora::server {

tArrivalPace::tDuration tArrivalPace::TimeLeft(tDuration aElapsed, std::uint64_t aReceived) const
{
    // At 8192 bytes a second, 81920 bytes earn 10000 ms, which makes 20 s with the default grace.
    const auto lEarned = tDuration(static_cast<tDuration::rep>(aReceived * 1000 / LeastBytesPerSecond));
    return std::max(std::min(Grace + lEarned, Longest) - aElapsed, tDuration::zero());
}

} // namespace velkora::server

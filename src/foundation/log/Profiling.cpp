/*
 * Records events with the time of a steady clock and prints the milliseconds between them.
 */
#include "foundation/log/Profiling.h"

namespace velkora {

double tProfilingEvent::Duration(tProfilingTimeStamp aSince) const
{
    // Negative if `aSince` is later than this event.
    return std::chrono::duration<double, std::milli>(TimeStamp - aSince.value_or(TimeStamp)).count();
}

QString tProfilingEvent::PrintTimeStampDurationStr(tProfilingTimeStamp aSince) const
{
    constexpr int cWidth = 11;
    constexpr int cDecimals = 3;
    // Zeros fill the width, so that durations line up: 12.5 becomes "0000012.500".
    return aSince ? QString("%1").arg(Duration(aSince), cWidth, 'f', cDecimals, '0') : QString();
}

QString tProfilingEvent::PrintTimeStampMinDurationStr(tProfilingTimeStamp aPrevious, tProfilingTimeStamp aNext) const
{
    // Compares sizes without sign. With 8 ms since the previous event and 3 ms to the next, the
    // next is chosen and prints as negative; a tie goes to the previous.
    const bool lNextIsNearer = aNext && (!aPrevious || std::abs(Duration(aNext)) < std::abs(Duration(aPrevious)));
    return PrintTimeStampDurationStr(lNextIsNearer ? aNext : aPrevious);
}

void tProfiling::ProfilingStart(const QString& aTitle)
{
    Name = aTitle;
    // `SubSum` is not reset here and keeps adding up across starts.
    Events.clear();
    TimeStampStart = tProfilingClock::now();
}

void tProfiling::ProfilingEvent(const tProfilingEventData& aEventData)
{
    Events.push_back({tProfilingClock::now(), aEventData});
}

void tProfiling::ProfilingSubSum(tProfilingClock::time_point aSince)
{
    SubSum += tProfilingClock::now() - aSince;
}

} // namespace velkora

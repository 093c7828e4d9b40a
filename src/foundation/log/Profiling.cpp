#include "foundation/log/Profiling.h"

#include "foundation/core/Format.h"

namespace velkora {

double tProfilingEvent::Duration(tProfilingTimeStamp aSince) const
{
    return std::chrono::duration<double, std::milli>(TimeStamp - aSince.value_or(TimeStamp)).count();
}

QString tProfilingEvent::PrintTimeStampDurationStr(tProfilingTimeStamp aSince) const
{
    return aSince ? OSFormat("%011.3f", Duration(aSince)) : QString();
}

QString tProfilingEvent::PrintTimeStampMinDurationStr(tProfilingTimeStamp aPrevious, tProfilingTimeStamp aNext) const
{
    const bool lNextIsNearer = aNext && (!aPrevious || std::abs(Duration(aNext)) < std::abs(Duration(aPrevious)));
    return PrintTimeStampDurationStr(lNextIsNearer ? aNext : aPrevious);
}

void tProfiling::ProfilingStart(const QString& aTitle)
{
    Name = aTitle;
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

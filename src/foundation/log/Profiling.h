#pragma once

#include "foundation/types/Basic.h"

#include <QString>

#include <chrono>
#include <optional>
#include <variant>
#include <vector>

// An instrument for a developer who is chasing latency; the product records nothing. It measures real time, finer than
// the program's replaceable clock can.

namespace velkora {

using tProfilingClock = std::chrono::steady_clock;
using tProfilingTimeStamp = std::optional<tProfilingClock::time_point>;

enum class tMidiPlayerEventType : std::uint8_t { metNotSet, metMetronome };

struct tProfilingEventData {
    QString Name;
    /// Nothing for a generic event, else how the user answered or what the player did.
    std::variant<std::monostate, tAnswerInputMethod, tMidiPlayerEventType> Source;
};

struct tProfilingEvent {
    tProfilingClock::time_point TimeStamp;
    tProfilingEventData EventData;

    /// Milliseconds from the time stamp to this event; 0 without one.
    double Duration(tProfilingTimeStamp aSince) const;
    /// Empty without a time stamp.
    QString PrintTimeStampDurationStr(tProfilingTimeStamp aSince) const;
    /// The duration from whichever is nearer.
    QString PrintTimeStampMinDurationStr(tProfilingTimeStamp aPrevious, tProfilingTimeStamp aNext) const;
};

struct tProfiling {
    QString Name;
    tProfilingClock::time_point TimeStampStart = tProfilingClock::now();
    std::vector<tProfilingEvent> Events;
    tProfilingClock::duration SubSum{};

    /// Forgets the events so far.
    void ProfilingStart(const QString& aTitle);
    void ProfilingEvent(const tProfilingEventData& aEventData);
    /// Adds the time that has passed since then to `SubSum`.
    void ProfilingSubSum(tProfilingClock::time_point aSince);
};

} // namespace velkora

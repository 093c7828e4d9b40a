#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace velkora::server {

/// The times that the store gives to what changes, in milliseconds since 1970, and that replies name, so that a reader
/// can ask for what changed after the time of its last reply. Safe on any thread.
/// - Each change takes a time later than every time given before, to a change or to a reply, so a reader who was
///   given a time has seen every change up to it, also those of the same millisecond.
/// - A time follows the clock, and runs ahead of it only by as many changes in one millisecond as there were; once it
///   is a moment ahead, each change waits for the clock's next millisecond, so that a flood of changes cannot carry
///   the times away from the clock. A clock set back is not followed back.
/// - A reader takes no time of its own: it is given the clock's last millisecond, or the last time given where that is
///   later, but never one of a change that is still being written.
class tChangeTimes {
public:
    /// Milliseconds since 1970.
    using tClock = std::function<std::int64_t()>;
    /// How far a time may run ahead of the clock before a change waits for it.
    static constexpr std::int64_t cMostAhead = 100;

    /// `aLastGiven` is the latest time that is stored. `aWait` waits about a millisecond.
    explicit tChangeTimes(std::int64_t aLastGiven, tClock aClock = SystemClock, std::function<void()> aWait = Sleep);

    /// A new time for a change. `aIsWritten` tells that the change is being written in a transaction that has not
    /// ended, which `Settled` then tells.
    std::int64_t ForChange(bool aIsWritten);
    /// The time up to which a reader who begins to read now sees every change. Ask before reading.
    std::int64_t ForReading();
    /// The transaction that held changes ended, stored or undone.
    void Settled();

    static std::int64_t SystemClock();
    static void Sleep();

private:
    tClock fClock;
    std::function<void()> fWait;
    std::mutex fLock;
    std::int64_t fLast;
    /// The first time of the transaction that is being written.
    std::optional<std::int64_t> fBeingWritten;
};

} // namespace velkora::server

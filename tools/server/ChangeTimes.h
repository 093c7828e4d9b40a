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
/// - Where the times outlast this object, a mark is stored a little ahead of the times given, and they go on after it
///   when the store is opened again, even after a crash and however the clock was set meanwhile; so they may start up
///   to `cMarkAhead` ahead of the clock. A reader is given no time after the latest that is stored, a mark or a
///   change's, and a change stores a mark after its time with itself where one is due (`MarkToStore`). A mark is
///   stored anew only once the times come within half of `cMarkAhead` of it, so that reading, however much of it
///   there is, writes to the store about once a second.
class tChangeTimes {
public:
    /// Milliseconds since 1970.
    using tClock = std::function<std::int64_t()>;
    /// How far a time may run ahead of the clock before a change waits for it.
    static constexpr std::int64_t cMostAhead = 100;
    /// A mark is written this far ahead of the times given, once they come within half of it.
    static constexpr std::int64_t cMarkAhead = 2000;

    /// `aLastStored` is the latest time that is stored, a change's or a mark. `aIsStored` tells that the times outlast
    /// this object, so that each is stored before it is given. `aWait` waits about a millisecond.
    explicit tChangeTimes(std::int64_t aLastStored, bool aIsStored = false, tClock aClock = SystemClock,
                          std::function<void()> aWait = Sleep);

    /// A new time for a change. `aIsWritten` tells that the change is being written in a transaction that has not
    /// ended, which `Settled` then tells.
    std::int64_t ForChange(bool aIsWritten);
    /// The time up to which a reader who begins to read now sees every change. Ask before reading. `aIsHeld` tells
    /// that it is held at the mark stored, and stays there until one is stored, as on a full disk.
    std::int64_t ForReading(bool* aIsHeld = nullptr);
    /// The transaction that held changes ended: stored, with the mark that it stored, or undone.
    void Settled(bool aIsStored);
    /// A time after which every time is new: none later was given before, also before the store was opened. Readers
    /// are given later ones from now on.
    std::int64_t StartAnew();

    /// The mark to store next, where the times given come near the last mark stored or, for a change of the
    /// transaction being written (`aWithChanges`), near the mark that it stores with itself.
    std::optional<std::int64_t> MarkToStore(bool aWithChanges = false);
    /// The mark is stored or, where `aWithChanges`, written in the transaction being written.
    void Stored(std::int64_t aMark, bool aWithChanges = false);

    static std::int64_t SystemClock();
    static void Sleep();

private:
    tClock fClock;
    std::function<void()> fWait;
    std::mutex fLock;
    std::int64_t fLast;
    /// Where the times are stored, the latest time that is: up to it, a time may be given.
    std::optional<std::int64_t> fMark;
    /// The first time of the transaction that is being written, and the mark that it stores.
    std::optional<std::int64_t> fBeingWritten;
    std::int64_t fMarkBeingWritten = 0;
};

} // namespace velkora::server

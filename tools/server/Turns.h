#pragma once

#include "server/Http.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>

namespace velkora::server {

/// The order in which one network thread serves the bodies of its connections. A connection whose sender was found
/// right, or whose sender is not known yet, reads on as soon as its bytes come, in the thread's own order; one whose
/// sender was found a stranger waits before each read in a line of its own, of which each turn of the thread lets on
/// a few, in the order that they came. So a known sender's bytes wait for no more than a turn's share of strangers'
/// blocks, however many strangers' connections the thread serves, and every stranger still reads on within as many
/// turns as there are strangers ahead of it, divided by that share. Used on the thread alone.
class tTurns {
public:
    /// `aStrangersPerTurn` is at least one.
    tTurns(asio::io_context& aIo, std::size_t aStrangersPerTurn);
    tTurns(const tTurns&) = delete;
    tTurns& operator=(const tTurns&) = delete;

    /// Resumes in the next turn that has room for it, behind whatever is ready on the thread meanwhile.
    awaitable<void> Stranger();
    std::size_t Waiting() const { return fStrangers.size(); }
    /// How many times a stranger has waited for a turn on this thread: safe to read on any thread.
    std::size_t Waited() const { return fWaited.load(); }

private:
    /// Lets on the oldest of the strangers, as many as a turn takes, and asks for the next turn where more wait.
    void Turn();
    void AskForTurn();

    asio::io_context& fIo;
    const std::size_t fStrangersPerTurn;
    std::deque<std::function<void()>> fStrangers;
    bool fIsTurnAsked = false;
    std::atomic<std::size_t> fWaited = 0;
};

} // namespace velkora::server

#pragma once

#include "server/Http.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velkora::server {

/// The order in which one network thread serves the bodies of its connections. A connection whose sender was found
/// right, or whose sender is not known yet, reads on as soon as its bytes come, in the thread's own order; one whose
/// sender was found a stranger waits before each read in a line of its own, of which each turn of the thread lets on
/// a few, in the order that they came. So a known sender's bytes wait for no more than a turn's share of strangers'
/// blocks, however many strangers' connections the thread serves, and every stranger still reads on within as many
/// turns as there are strangers ahead of it, divided by that share.
///
/// The work of a TLS handshake, which cannot tell a known sender before it ends, waits so too, in lines of its own, one
/// for each network: each turn lets on as many handshakes as it takes, the networks that wait taking turns, each its
/// oldest. So the bytes of the connections that the thread serves wait for no more than a turn's handshakes, however
/// many strangers shake hands at once, and a newcomer's handshake waits for no more than one of each other network's
/// that wait. One whose connection is closed meanwhile ends at once, and takes no handshake's room in a turn. Used on
/// the thread alone.
class tTurns {
public:
    /// `aStrangersPerTurn` and `aHandshakesPerTurn` are at least one.
    tTurns(asio::io_context& aIo, std::size_t aStrangersPerTurn, std::size_t aHandshakesPerTurn = 1);
    tTurns(const tTurns&) = delete;
    tTurns& operator=(const tTurns&) = delete;

    /// Resumes in the next turn that has room for it, behind whatever is ready on the thread meanwhile.
    awaitable<void> Stranger();
    /// Resumes in the next turn that has room for a handshake of the network, behind whatever is ready on the thread
    /// meanwhile and the handshakes that other networks waited with; or as soon as the timer, which it waits on, is
    /// cancelled by another, as when the connection is closed.
    awaitable<void> Handshake(const std::string& aNetwork, asio::steady_timer& aWait);
    std::size_t Waiting() const { return fStrangers.size() + fHandshakesWaiting; }
    /// How many times a stranger has waited for a turn on this thread: safe to read on any thread.
    std::size_t Waited() const { return fWaited.load(); }

private:
    /// Lets on the oldest of the strangers, as many as a turn takes, and asks for the next turn where more wait.
    void Turn();
    void AskForTurn();

    /// Lets on the handshakes that a turn takes, each of the next network in the round.
    void LetOnHandshakes();

    asio::io_context& fIo;
    const std::size_t fStrangersPerTurn;
    const std::size_t fHandshakesPerTurn;
    std::deque<std::function<void()>> fStrangers;
    /// Of each network that waits, its handshakes in the order that they came, each the timer that it waits on until
    /// it goes on, or none once it went otherwise; and the networks in the order of their next turns.
    std::map<std::string, std::deque<std::shared_ptr<asio::steady_timer*>>> fHandshakes;
    std::deque<std::string> fRound;
    std::size_t fHandshakesWaiting = 0;
    bool fIsTurnAsked = false;
    std::atomic<std::size_t> fWaited = 0;
};

} // namespace velkora::server

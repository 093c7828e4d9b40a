#include "server/Turns.h"

#include <algorithm>
#include <memory>

namespace velkora::server {

tTurns::tTurns(asio::io_context& aIo, std::size_t aStrangersPerTurn, std::size_t aHandshakesPerTurn)
    : fIo(aIo)
    , fStrangersPerTurn(std::max<std::size_t>(aStrangersPerTurn, 1))
    , fHandshakesPerTurn(std::max<std::size_t>(aHandshakesPerTurn, 1))
{
}

awaitable<void> tTurns::Stranger()
{
    ++fWaited;
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void()>(
        [this](auto aHandler) {
            auto lHandler = std::make_shared<decltype(aHandler)>(std::move(aHandler));
            fStrangers.emplace_back([lHandler] { (*lHandler)(); });
            AskForTurn();
        },
        use_awaitable);
}

awaitable<void> tTurns::Handshake(const std::string& aNetwork, asio::steady_timer& aWait)
{
    auto lTicket = std::make_shared<asio::steady_timer*>(&aWait);
    auto& lLine = fHandshakes[aNetwork];
    if (lLine.empty())
        fRound.push_back(aNetwork);
    lLine.push_back(lTicket);
    ++fHandshakesWaiting;
    AskForTurn();
    aWait.expires_at(asio::steady_timer::time_point::max());
    error_code lError;
    co_await aWait.async_wait(asio::redirect_error(use_awaitable, lError));
    *lTicket = nullptr;
}

void tTurns::LetOnHandshakes()
{
    // One whose wait was cancelled otherwise leaves its line here, without a handshake's room or its network's turn.
    for (std::size_t lLeft = fHandshakesPerTurn; lLeft > 0 && fHandshakesWaiting > 0;) {
        const auto lLine = fHandshakes.find(fRound.front());
        const std::shared_ptr<asio::steady_timer*> lTicket = std::move(lLine->second.front());
        lLine->second.pop_front();
        --fHandshakesWaiting;
        const bool lIsLetOn = *lTicket && (*lTicket)->cancel() > 0;
        *lTicket = nullptr;
        if (lLine->second.empty()) {
            fHandshakes.erase(lLine);
            fRound.pop_front();
        } else if (lIsLetOn) {
            fRound.push_back(std::move(fRound.front()));
            fRound.pop_front();
        }
        if (lIsLetOn)
            --lLeft;
    }
}

void tTurns::AskForTurn()
{
    if (fIsTurnAsked)
        return;
    fIsTurnAsked = true;
    // Posted behind whatever is ready by now, so that the known senders' bytes that came meanwhile go first.
    asio::post(fIo, [this] { Turn(); });
}

void tTurns::Turn()
{
    fIsTurnAsked = false;
    // Those let on here that come back to wait wait for a later turn, behind those that waited already.
    for (std::size_t lLeft = std::min(fStrangersPerTurn, fStrangers.size()); lLeft > 0; --lLeft) {
        const std::function<void()> lResume = std::move(fStrangers.front());
        fStrangers.pop_front();
        lResume();
    }
    LetOnHandshakes();
    if (Waiting() > 0)
        AskForTurn();
}

} // namespace velkora::server

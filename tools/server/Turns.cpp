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

awaitable<void> tTurns::Handshake(const std::string& aNetwork)
{
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void()>(
        [this, &aNetwork](auto aHandler) {
            auto lHandler = std::make_shared<decltype(aHandler)>(std::move(aHandler));
            auto& lLine = fHandshakes[aNetwork];
            if (lLine.empty())
                fRound.push_back(aNetwork);
            lLine.emplace_back([lHandler] { (*lHandler)(); });
            ++fHandshakesWaiting;
            AskForTurn();
        },
        use_awaitable);
}

void tTurns::LetOnHandshakes()
{
    for (std::size_t lLeft = std::min(fHandshakesPerTurn, fHandshakesWaiting); lLeft > 0; --lLeft) {
        const std::string lNetwork = std::move(fRound.front());
        fRound.pop_front();
        const auto lLine = fHandshakes.find(lNetwork);
        const std::function<void()> lResume = std::move(lLine->second.front());
        lLine->second.pop_front();
        if (lLine->second.empty())
            fHandshakes.erase(lLine);
        else
            fRound.push_back(lNetwork);
        --fHandshakesWaiting;
        lResume();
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

#include "server/Turns.h"

#include <algorithm>
#include <memory>

namespace velkora::server {

tTurns::tTurns(asio::io_context& aIo, std::size_t aStrangersPerTurn)
    : fIo(aIo)
    , fStrangersPerTurn(std::max<std::size_t>(aStrangersPerTurn, 1))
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
    if (!fStrangers.empty())
        AskForTurn();
}

} // namespace velkora::server

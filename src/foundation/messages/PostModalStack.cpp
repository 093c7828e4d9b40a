#include "foundation/messages/PostModalStack.h"

#include <ranges>
#include <utility>

namespace velkora {

void tPostModalStack::Add(tPostModalProc aProc)
{
    fProcs.push_back(std::move(aProc));
}

void tPostModalStack::ExecuteAll(bool aAnswer)
{
    const auto lProcs = std::exchange(fProcs, {});
    for (const tPostModalProc& lProc : lProcs | std::views::reverse)
        lProc(aAnswer);
}

} // namespace velkora

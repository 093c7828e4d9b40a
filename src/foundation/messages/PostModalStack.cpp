/*
 * Keeps follow-up procedures and runs them in reverse order, handing one shared answer from each
 * to the next.
 */
#include "foundation/messages/PostModalStack.h"

#include "foundation/core/Ranges.h"

#include <utility>

namespace velkora {

void tPostModalStack::Add(tPostModalProc aProc)
{
    fProcs.push_back(std::move(aProc));
}

void tPostModalStack::ExecuteAll(bool aAnswer)
{
    // The member is emptied first, so a procedure added during the run waits for the next
    // `ExecuteAll`.
    const auto lProcs = std::exchange(fProcs, {});
    for (const tPostModalProc& lProc : Reversed(lProcs))
        lProc(aAnswer);
}

} // namespace velkora

/*
 * Draws item numbers from a pool that is refilled only when empty. With three items and no random
 * choice the answers are 0, 1, 2 and then 0 again.
 */
#include "setup/generators/ItemSelection.h"

#include "foundation/core/Check.h"
#include "foundation/core/Random.h"

namespace velkora {

void tVGItemSelection::Reset()
{
    if (!ExampleMode())
        fQuestionSelectionSet.clear();
}

void tVGItemSelection::SetItemCount(int aCount)
{
    // Setting the same count again keeps the round going where it was.
    if (std::exchange(fItemCount, aCount) != aCount)
        fQuestionSelectionSet.clear();
}

int tVGItemSelection::GetScoreIndex(bool aRandom)
{
    CheckNotExampleMode("tVGItemSelection.GetScoreIndex");
    if (fQuestionSelectionSet.empty())
        for (int lItem = 0; lItem < fItemCount; ++lItem)
            fQuestionSelectionSet.push_back(lItem);
    return TakeAt(fQuestionSelectionSet, aRandom ? Random(CountOf(fQuestionSelectionSet)) : 0);
}

} // namespace velkora

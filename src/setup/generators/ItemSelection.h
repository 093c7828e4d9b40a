#pragma once

#include "setup/generators/VoiceGenerator.h"

#include <vector>

namespace velkora {

/// A generator that asks each of a number of items once before it asks any again.
class tVGItemSelection : public tBasicVoiceGenerator {
public:
    /// Ends the round, unless in example mode.
    void Reset() override;

protected:
    /// Another count ends the round.
    void SetItemCount(int aCount);
    /// The next item of the round: any of those that are left, or the first. Throws when there are no items.
    int GetScoreIndex(bool aRandom);

private:
    int fItemCount = 0;
    std::vector<int> fQuestionSelectionSet; ///< What is left of the round.
};

} // namespace velkora

#pragma once

#include "foundation/core/Random.h"

namespace velkora {

/// One of the candidates, each as likely as its `Weight` says. Throws when there are none.
template <class tCandidate>
const tCandidate& DrawByWeight(const std::vector<tCandidate>& aCandidates)
{
    int lTotal = 0;
    for (const tCandidate& lCandidate : aCandidates)
        lTotal += lCandidate.Weight;
    int lLot = Random(lTotal);
    return At(aCandidates,
              IndexWhere(aCandidates, [&](const tCandidate& aItem) { return (lLot -= aItem.Weight) < 0; }));
}

} // namespace velkora

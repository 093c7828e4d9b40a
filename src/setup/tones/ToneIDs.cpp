/*
 * Id bookkeeping for lists, merges and upgrades, kept in plain vectors and searched from front to
 * back, so the order of arrival lasts until a sort.
 */
#include "setup/tones/ToneIDs.h"

namespace velkora {

int tUniqueIntegerList::Add(int aValue)
{
    if (Contains(aValue))
        return -1;
    fValues.push_back(aValue);
    return Count() - 1;
}

void tUniqueIntegerList::Sort()
{
    std::ranges::sort(fValues);
}

std::optional<int> tIntegerRemap::GetMapNewValue(int aOldID) const
{
    // The first pair added for an old id wins. An id without a pair gives none, which Remapped
    // turns into the id itself.
    const auto lPair = std::ranges::find(fPairs, aOldID, &tPair::OldID);
    return lPair == fPairs.end() ? std::nullopt : std::optional(lPair->NewID);
}

bool tToneLibraryRemap::ContainsMapData() const
{
    return std::ranges::any_of(fToneDefinitionRemap, [](const tIntegerRemap& aRemap) { return aRemap.Count() > 0; });
}

void tToneLibraryIDs::Sort()
{
    std::ranges::for_each(fToneDefLists, &tUniqueIntegerList::Sort);
}

int tToneLibraryIDs::Count() const
{
    int lCount = 0;
    for (const tUniqueIntegerList& lList : fToneDefLists)
        lCount += lList.Count();
    return lCount;
}

} // namespace velkora

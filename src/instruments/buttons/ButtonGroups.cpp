/*
 * Sorts buttons into groups by id and shares a number of columns out among the groups. The buttons
 * have to be added first, because the shares depend on how many rows each group would need. Each
 * distribution starts afresh, so it can be repeated at any new width.
 */
#include "instruments/buttons/ButtonGroups.h"

#include "foundation/core/Check.h"

#include <algorithm>
#include <numeric>

namespace velkora {
namespace {

/// Up to this many rows, a column is better spent on a group that has only one.
constexpr int cComfortableRows = 4;

} // namespace

void tListOfButtonGroups::AddButton(int aButton, tGroupId aGroupID)
{
    // The binary search relies on the groups being sorted by id. Inserting at the place it found
    // keeps them so.
    auto lGroup = std::ranges::lower_bound(*this, aGroupID, {}, &tButtonGroup::GroupID);
    if (lGroup == end() || lGroup->GroupID != aGroupID)
        lGroup = insert(lGroup, {.GroupID = aGroupID});
    lGroup->Buttons.push_back(aButton);
}

void tListOfButtonGroups::DistributeColumns(int aMaxPossibleColumns, bool aPreferSingleColumnGroups)
{
    if (empty())
        return;
    const int lCount = CountOf(*this);
    Check(aMaxPossibleColumns == 1 || aMaxPossibleColumns >= lCount,
          "_WARNINTERNAL_tListOfButtonGroups.DistributeColumns: Count:%d aMaxPossibleColumns:%d", lCount,
          aMaxPossibleColumns);

    // Three groups with 7 columns start at two each and leave one to share out. With 5 columns
    // they start at one each and leave two.
    const int lStart = aPreferSingleColumnGroups || aMaxPossibleColumns < 2 * lCount ? 1 : 2;
    for (tButtonGroup& lGroup : *this)
        lGroup.Columns = lStart;

    for (int lRemaining = aMaxPossibleColumns - lStart * lCount; lRemaining > 0; --lRemaining) {
        // Of groups with equally many rows the first is chosen, which is the one with the lowest
        // id.
        tButtonGroup* lChosen = &*std::ranges::max_element(*this, {}, &tButtonGroup::GetRowCount);
        if (aPreferSingleColumnGroups && lChosen->GetRowCount() <= cComfortableRows) {
            const auto lLastSingle = std::ranges::find(rbegin(), rend(), 1, &tButtonGroup::Columns);
            if (lLastSingle != rend())
                lChosen = &*lLastSingle;
        }
        // A column that the chosen group has no use for is still counted as spent, so the total
        // can stay below the maximum.
        if (lChosen->WouldLikeAnotherColumn())
            ++lChosen->Columns;
    }
}

int tListOfButtonGroups::GetMaxRows() const
{
    return empty() ? 0 : std::ranges::max_element(*this, {}, &tButtonGroup::GetRowCount)->GetRowCount();
}

int tListOfButtonGroups::GetMaxColumns() const
{
    return empty() ? 1 : std::ranges::max_element(*this, {}, &tButtonGroup::Columns)->Columns;
}

int tListOfButtonGroups::GetTotalColumns() const
{
    return std::accumulate(begin(), end(), 0,
                           [](int aSum, const tButtonGroup& aGroup) { return aSum + aGroup.Columns; });
}

} // namespace velkora

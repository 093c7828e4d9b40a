#pragma once

#include "users/results/OrganizedResults.h"

#include <array>

namespace velkora {

class tUserInfo;

/// A choice of the date-range box: its id is the number of days back, and 1 stands for tomorrow.
struct tDateRangeEntry {
    int DaysBack;
    int TextID;
};

/// All time, the last year, month and week, today and tomorrow.
const std::array<tDateRangeEntry, 6>& DateRangeEntries();

/// What the results screen shows, without its widgets: whose tree, how deep the breadcrumb goes, and the filter,
/// which lasts from one showing to the next.
class tVMResults {
public:
    static constexpr int cMaxLevel = 3;
    /// The id of the date range that shows the picture of tomorrow.
    static constexpr int cTomorrow = 1;

    tVMResults();

    tFilteredResultList& FilteredResultList() { return fFilteredResultList; }
    tFilterSettings& Filter() { return fFilteredResultList.FilterSettings(); }

    tUserInfo* UserShown() const { return fUserShown; }
    tOrganizedResults* Tree() const { return fOrganizedResults; }
    void SetShown(tUserInfo* aUser, tOrganizedResults* aTree);

    /// 0 is the overview.
    int Level() const { return fLevel; }
    /// The node of a breadcrumb step 1 to 3; null for the overview and for steps not reached.
    tResultSumBase* StepNode(int aLevel) const;
    void SetLevel(int aLevel);
    /// The level that it reached, which stays at the last step beyond it.
    int StepDown(tResultSumBase& aNode);
    /// Forgets every node, before the tree is rebuilt.
    void ClearSteps();

    /// Whether a top item of the tree is the one that a selection names: others by their content type, courses by
    /// their id, and never a course for a non-course selection or the reverse.
    static bool Matches(const tResultSumBase& aItem, const tSelectedResultItem& aSelection);
    /// Whether customised results show under the tree's permission.
    bool CustomizedVisible() const;

private:
    tFilteredResultList fFilteredResultList;
    tUserInfo* fUserShown = nullptr;
    tOrganizedResults* fOrganizedResults = nullptr;
    int fLevel = 0;
    std::array<tResultSumBase*, cMaxLevel + 1> fSteps{};
};

} // namespace velkora

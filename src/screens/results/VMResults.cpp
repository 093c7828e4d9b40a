/*
 * Keeps the state of the results screen: the user and tree on show, the filter, and the breadcrumb
 * path. The path is an array of borrowed nodes indexed by level, whose slot 0 stays null because
 * the overview has no node.
 */
#include "screens/results/VMResults.h"

#include "screens/TextIds.h"

#include <algorithm>

namespace velkora {

const std::array<tDateRangeEntry, 6>& DateRangeEntries()
{
    static const std::array<tDateRangeEntry, 6> cEntries{{{tFilterSettings::cAllTime, text::AllTime},
                                                          {-365, text::LastYear},
                                                          {-30, text::LastMonth},
                                                          {-7, text::LastWeek},
                                                          {0, text::RangeToday},
                                                          {tVMResults::cTomorrow, text::RangeTomorrow}}};
    return cEntries;
}

tVMResults::tVMResults()
{
    Filter().SetDaysBack(tFilterSettings::cAllTime);
    Filter().SetExerciseID(tExerciseID::excNone);
}

// The steps point into the former tree, so they are dropped before the new one takes its place.
void tVMResults::SetShown(tUserInfo* aUser, tOrganizedResults* aTree)
{
    ClearSteps();
    fUserShown = aUser;
    fOrganizedResults = aTree;
}

tResultSumBase* tVMResults::StepNode(int aLevel) const
{
    return aLevel >= 1 && aLevel <= fLevel ? fSteps[static_cast<std::size_t>(aLevel)] : nullptr;
}

// Going from level 3 to level 1 nulls slots 2 and 3, so no slot above the level keeps an old node.
void tVMResults::SetLevel(int aLevel)
{
    fLevel = std::clamp(aLevel, 0, cMaxLevel);
    for (std::size_t lLevel = static_cast<std::size_t>(fLevel) + 1; lLevel < fSteps.size(); ++lLevel)
        fSteps[lLevel] = nullptr;
}

// At level 3 neither the level nor slot 3 changes, and aNode is not recorded.
int tVMResults::StepDown(tResultSumBase& aNode)
{
    if (fLevel < cMaxLevel) {
        ++fLevel;
        fSteps[static_cast<std::size_t>(fLevel)] = &aNode;
    }
    return fLevel;
}

void tVMResults::ClearSteps()
{
    fSteps.fill(nullptr);
    fLevel = 0;
}

bool tVMResults::Matches(const tResultSumBase& aItem, const tSelectedResultItem& aSelection)
{
    const bool lItemIsCourse = IsCourseContent(aItem.ContentType());
    if (lItemIsCourse != IsCourseContent(aSelection.ContentType))
        return false;
    return lItemIsCourse ? aItem.IDvalue() == aSelection.CourseID : aItem.ContentType() == aSelection.ContentType;
}

bool tVMResults::CustomizedVisible() const
{
    return fOrganizedResults && fOrganizedResults->CustomizedResultsPermit() == tResultViewPermission::rvpAll;
}

} // namespace velkora

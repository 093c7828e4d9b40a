#pragma once

#include "controls/tables/ColumnItem.h"
#include "users/reports/Columns.h"
#include "users/results/OrganizedResults.h"

namespace velkora {

/// A row of the results list for a node that has nodes below: an overview item, a course, an activity or a module.
/// The row points at its node, so the list must be cleared before the tree is rebuilt.
class tListBoxItemModule : public tCustomExpandListBoxItem {
public:
    /// A statistics row shows its title alone; a disabled one cannot be clicked and shows no score.
    tListBoxItemModule(tListBox& aList, tResultSumBase& aNode, tListBoxColumnsPtr aColumns, bool aIsStatistics,
                       bool aEnabled);

    tResultSumBase& Node() const { return fResultSumList; }

private:
    tResultSumBase& fResultSumList;
};

enum class tResultType : std::uint8_t { retLesson, retResult, retAttempt, retBestAttempt };

/// A row for a lesson, for one result or attempt, or for the results that are hidden from the user.
class tListBoxItemLesson : public tCustomExpandListBoxItem {
public:
    /// A lesson row, filled from its best result. The node must be a list of results.
    tListBoxItemLesson(tListBox& aList, tResultSumBase& aLesson, const tDetailedResultIDs* aDetailedIDs,
                       tListBoxColumnsPtr aColumns);
    /// A row for one result. The attempts are counted in `aSiblings` when it is given.
    static tListBoxItemLesson* CreateFromResult(tListBox& aList, tResultInfoPtr aResult,
                                                const tDetailedResultIDs* aDetailedIDs, tListBoxColumnsPtr aColumns,
                                                tResultType aType, const std::vector<tResultInfoPtr>* aSiblings = {});
    /// The line that counts the customised attempts that the user may not see.
    static tListBoxItemLesson* CreateHiddenResultsItem(tListBox& aList, tResultListAll& aNode,
                                                       tListBoxColumnsPtr aColumns);

    /// Null for result rows; the all-results node for the hidden-results row.
    tResultList* Lesson() const { return fResultList; }
    const tResultInfoPtr& Result() const { return fResult; }
    tResultType ResultType() const { return fResultType; }
    tPassStatus PassStatus() const { return fPassStatus; }
    bool IsHiddenResultsItem() const { return fIsHiddenResults; }

private:
    tListBoxItemLesson(tListBox& aList, tListBoxColumnsPtr aColumns);
    void ConfigFromResult(const tResultInfo* aResult, const std::vector<tResultInfoPtr>* aSiblings);

    tResultList* fResultList = nullptr;
    /// Copied, so that a row never outlives the columns that it was made for.
    tDetailedResultIDs fDetailedResultIDs;
    tResultInfoPtr fResult;
    tResultType fResultType = tResultType::retLesson;
    tPassStatus fPassStatus = tPassStatus::pasNotSet;
    bool fIsHiddenResults = false;
};

} // namespace velkora

#pragma once

#include "users/people/CloudFilteredUsers.h"
#include "users/reports/ReportGenerator.h"
#include "users/results/MergedResults.h"
#include "users/results/ResultFilter.h"
#include "users/results/ResultsView.h"

#include <QDate>

#include <functional>
#include <optional>

namespace velkora {

struct tTeacherViewSettings;

/// One entry of the choice of results: a heading between sections, which cannot be chosen, or a top item.
struct tUsersRootChoice {
    QString Text;
    /// Null for a heading.
    tMergedRootItem* Root = nullptr;
};

/// The teacher's view of the students' results, without its widgets: which students are listed, which part of their
/// results is shown, and their figures.
class tVMUsersResults {
public:
    tVMUsersResults();

    /// Whether the teacher is connected now; the kernel's answer unless a test says otherwise.
    std::function<bool()> IsOnline;

    /// The class from the settings, when the teacher is enrolled in it: -1 and a class the teacher is not in give
    /// none, and no class at all the first enrolled one. The dates go to the filter.
    void TakeSettings(const tTeacherViewSettings& aSettings, const tEnrolledClasses& aEnrolled);
    void StoreSettings(tTeacherViewSettings& aSettings) const;

    std::int32_t SelectedClassID() const { return fSelectedClassID; }
    void SetSelectedClassID(std::int32_t aClassID) { fSelectedClassID = aClassID; }

    /// Reads the account's students from the cache, and when online fetches those that changed.
    void PrepareUsers();
    /// Lists the cached students of the selected class, sorted as the list is.
    void FilterUsers();
    /// Fetches the results that are older than that many seconds, and the students' courses, then builds and
    /// merges their trees and selects the top item again. False when the service could not give them all.
    bool UpdateUsers(int aMinimumAge, bool aFull);
    /// Lists the selected class anew and updates the students that were not asked for lately.
    bool Rebuild();
    /// Fetches the changed students, or with `aFull` all students and classes again, and updates them all.
    bool Refresh(bool aFull);

    const tCloudFilteredUsers& Users() const { return fUsers; }
    const tMergedOrganizedStructure& Merged() const { return fMerged; }
    tFilterSettings& Filter() { return fFilter; }
    /// After the filter has changed.
    void ApplyFilter();
    /// An entry of the date-range choice: days back, or `cCustomDateRange` for the filter's own dates.
    void SetDateRange(int aDaysBack);
    /// The filter's own dates, both days included. When the start falls after the end, the other date follows the
    /// one that changed; answers the dates as taken.
    std::pair<QDate, QDate> SetCustomDates(QDate aFrom, QDate aTo, bool aFromChanged);
    static constexpr int cCustomDateRange = 2;

    /// The choices of results, with the headings of their sections.
    std::vector<tUsersRootChoice> RootChoices() const;
    /// Null shows nothing. Drops the selected lesson.
    void SelectRoot(tMergedRootItem* aRoot);
    /// A place below the top item, by its encoded id.
    void SelectSub(std::uint32_t aTag);
    bool IsColumnVisible(tUserColumnID aColumn) const;
    /// Only all results are shown by date.
    bool ShowsDateRange() const;
    /// What the figures are of.
    QString ShowingResultsFor() const;

    /// The questions of the selected lesson over all students, one column each; empty unless a lesson is selected.
    const tDetailedResultIDs& DetailIDs() const { return fDetailIDs; }
    /// A student's score per question column, -1 where the student has no such question.
    std::vector<double> DetailPercents(const tCloudCacheUser& aUser) const;
    /// The student's figures of the selected place.
    static tSelectedResultValues Values(const tCloudCacheUser& aUser);
    tUserColumnStatistics Statistics() const { return fUsers.CalculateStatistics(); }

    void SortBy(tUserColumnID aColumn, bool aReversed);
    std::optional<tUserColumnID> SortColumn() const { return fSortColumn; }
    bool SortReversed() const { return fSortReversed; }

    /// What opens one student's results at the selected place. Null for a student without a tree.
    std::unique_ptr<tShowSpecificUserResults> StudentRequest(tCloudCacheUser& aUser) const;
    /// What the report panel works on; it lives as long as this model.
    tResultReportData ReportData() const;

private:
    void ReportDownloadFailure(const QString& aFailingUser) const;

    std::int32_t fSelectedClassID = cNoClassSelected;
    tCloudFilteredUsers fUsers;
    tMergedOrganizedStructure fMerged;
    tFilterSettings fFilter;
    tDetailedResultIDs fDetailIDs;
    std::optional<tUserColumnID> fSortColumn = tUserColumnID::uclName;
    bool fSortReversed = false;
};

} // namespace velkora

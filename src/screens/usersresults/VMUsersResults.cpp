/*
 * Keeps a teacher's table of student results in step with the cloud cache, the service and the
 * choices of class, dates and lesson. FilterUsers picks fUsers from the shared cache; UpdateUsers
 * then fetches their results, has a tree built per student and merges the trees into fMerged,
 * whose roots and places are what can be selected. A selection is passed back to the listed
 * students' trees, and the figures are read from each tree's own selected node. PrepareUsers loads
 * the cache but leaves fUsers alone, so Rebuild or Refresh has to follow it, as after a change of
 * class.
 */
#include "screens/usersresults/VMUsersResults.h"

#include "cloud/protocol/ErrorMessages.h"
#include "cloud/sync/CloudSync.h"
#include "cloud/sync/CourseCaches.h"
#include "courses/assignments/Classes.h"
#include "courses/catalogue/CourseCache.h"
#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/DateTime.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "users/settings/FileSettings.h"

#include <ranges>

namespace velkora {

namespace {

/// The courses that the account's cloud cache holds, as the students' trees are built from them.
std::vector<tCoursePtr> CachedCourses()
{
    std::vector<tCoursePtr> lCourses;
    // Without either cache there are no courses. A listed course that cannot be had is left out
    // below, so the answer may be shorter than the local list.
    if (!gCloudCourseCache || !gCourseCache)
        return lCourses;
    for (const tCourseListItem& lItem : gCloudCourseCache->LocalList().Items())
        if (tCoursePtr lCourse =
                gCourseCache->GetCourse(gPath.AddCloudCachePath(lItem.Filename, "tVMUsersResults.CachedCourses"),
                                        tCourseCategory::ccStandardCloud))
            lCourses.push_back(std::move(lCourse));
    return lCourses;
}

const tMergedSubItem* FindSubItem(const tMergedRootItem& aRoot, std::uint32_t aTag)
{
    // This value stands for no selection below the root, so it must not be compared with the tags
    // at all.
    if (aTag == tEncodedIDsHelper::cNoPlace)
        return nullptr;
    // Each child is compared first and then asked for the tag among its own places, before its
    // next sibling gets a turn.
    for (const tMergedSubItem& lItem : aRoot.SubItems)
        if (lItem.Tag == aTag)
            return &lItem;
        else if (const tMergedSubItem* lFound = lItem.GetSubItem(aTag, true))
            return lFound;
    return nullptr;
}

/// A name that the service cannot match may hold characters that would not show.
QString PrintableName(const QString& aName)
{
    QString lName;
    // A tab, for example, becomes \x09: the code in hexadecimal, padded to two digits. Other
    // characters are kept as they are.
    for (const QChar lChar : aName)
        lName += lChar.category() == QChar::Other_Control ? QString("\\x%1").arg(lChar.unicode(), 2, 16, QChar('0'))
                                                          : QString(lChar);
    return lName;
}

/// Names the students whose results the service did not give, though it answered.
void ReportNotFetched(const std::vector<tResultsNotFetched>& aStudents)
{
    if (aStudents.empty())
        return;
    // A whole class would not fit the message.
    constexpr int cMaxNamed = 9;
    QStringList lNames;
    for (const tResultsNotFetched& lStudent : aStudents) {
        // Twelve students give nine names and the ellipsis; exactly nine give nine names without
        // it.
        if (lNames.size() == cMaxNamed)
            break;
        lNames << PrintableName(lStudent.Username);
    }
    if (std::ssize(aStudents) > cMaxNamed)
        lNames << "…";
    // One message serves them all, with the result and error text of the first student; of the
    // others only the names are told.
    ShowResultsNotFetchedMsg(aStudents.front().Result, "Failing user: " + lNames.join(", "),
                             aStudents.front().ErrorMessage);
}

} // namespace

tVMUsersResults::tVMUsersResults()
    : IsOnline([] { return gVelKernel && gVelKernel->IsUserOnline(); })
{
}

void tVMUsersResults::TakeSettings(const tTeacherViewSettings& aSettings, const tEnrolledClasses& aEnrolled)
{
    fSelectedClassID = aSettings.SelectedClassID;
    if (fSelectedClassID >= cStudentsNotInClass && !aEnrolled.IsEnrolled(fSelectedClassID))
        fSelectedClassID = cNoClassSelected;
    // This looks at what the test above has left, so the two cannot change places. Calling front()
    // needs an enrolled class; with none the value stays as it is.
    if (fSelectedClassID < cStudentsNotInClass && aEnrolled.Count() > 0)
        fSelectedClassID = aEnrolled.EnrolledClasses.front();
    fFilter.SetDatesFromSettings(aSettings);
}

void tVMUsersResults::StoreSettings(tTeacherViewSettings& aSettings) const
{
    aSettings.SelectedClassID = fSelectedClassID;
    fFilter.GetDatesToSettings(aSettings);
}

void tVMUsersResults::PrepareUsers()
{
    // The cached students come first, so that there is a list even when offline. Sorting waits
    // until the download has brought its changes into the same cache.
    gCloudCacheUsers->LoadAccountUsers(gCloudCacheUsers->LoadedAccountName());
    if (IsOnline())
        gCloudSync->DownloadAllModifiedUsersSync();
    gCloudCacheUsers->Sort();
}

void tVMUsersResults::FilterUsers()
{
    // The list is filled anew from the shared cache, so the order of the chosen column has to be
    // applied again each time.
    fUsers.FilterList(*gCloudCacheUsers, fSelectedClassID);
    if (fSortColumn)
        fUsers.SortBy(*fSortColumn, fSortReversed);
}

void tVMUsersResults::ReportDownloadFailure(const QString& aFailingUser) const
{
    ShowGeneralErrorMsg(tHTTPRequestCommandType::ctGetResults, tWebConnectResult::weUserNotExists,
                        aFailingUser.isEmpty() ? QString() : "Failing user: " + PrintableName(aFailingUser));
}

bool tVMUsersResults::UpdateUsers(int aMinimumAge, bool aFull)
{
    bool lComplete = true;
    try {
        const QStringList lNames = fUsers.GetResultRequestList(aMinimumAge);
        QString lFailing;
        // With nobody to ask for, or offline, nothing is downloaded and the update still counts as
        // complete.
        if (!lNames.isEmpty() && IsOnline() && !gCloudSync->DownloadResultsForUsersSync(lNames, lFailing)) {
            lComplete = false;
            // Else the service did not give some students' results, and named nobody who had gone.
            if (!lFailing.isEmpty() || gCloudSync->ResultsNotFetched().empty()) {
                // A student has gone: learn who is left, and ask again for all of them.
                gCloudSync->DownloadAllModifiedUsersSync();
                gCloudCacheUsers->Sort();
                // The names to ask for come from fUsers, which must be filtered again from the new
                // cache before the second request, or it would name the missing student once more.
                FilterUsers();
                const QStringList lAll = fUsers.GetResultRequestList(0);
                // After the new listing the class may be empty or the connection gone. Then there
                // is no second request, and the first failing name is the one reported.
                const bool lRetries = !lAll.isEmpty() && IsOnline();
                QString lFailingAgain;
                // A second request that succeeds makes the whole update complete again, and no
                // message about a missing student appears.
                lComplete = lRetries && gCloudSync->DownloadResultsForUsersSync(lAll, lFailingAgain);
                if (!lRetries || !lFailingAgain.isEmpty())
                    ReportDownloadFailure(lFailingAgain.isEmpty() ? lFailing : lFailingAgain);
            }
            // Those whom the service answered with a failure of their own; the others' results are there.
            ReportNotFetched(gCloudSync->ResultsNotFetched());
        }
        // New courses make the trees built from the old ones stale. Clearing them here lets the
        // build below make them anew.
        if (IsOnline() && gCloudSync->DownloadAllAssignedCoursesSync(fUsers.Items(), aFull))
            gCloudCacheUsers->ClearOrganizedResults();
    } catch (const std::exception& lException) {
        OSShowMessage(tOSMessageType::omtException, tMessageBoxSync::sncPlatform,
                      "tUsersResultsFrame.UpdateUsers: Cloud Refresh", QString::fromUtf8(lException.what()));
        // Leaving here skips the merge, so fMerged and its selection stay as they were before the
        // call.
        return false;
    }
    fUsers.CheckBuildOrganizedResults(CachedCourses());
    fUsers.CheckGuessedCourseStructure();
    fUsers.ApplyResultFilter(&fFilter);

    // The selection is remembered by value, because Clear destroys the root items and a pointer to
    // one would dangle. The same place is then looked up among the new roots.
    const std::optional<tSelectedResultItem> lSelected =
        fMerged.GetSelectedRootItem() ? std::optional(fMerged.GetSelectedRootItem()->Selection()) : std::nullopt;
    fMerged.SetSelectedRootItem(nullptr);
    fMerged.Clear();
    for (const tCloudCacheUserPtr& lUser : fUsers.Items())
        if (lUser->HasOrganizedResults())
            for (const auto& lItem : lUser->GetOrganizedResults().Items())
                fMerged.CheckAddItem(*lItem);
    tMergedRootItem* lRoot = lSelected ? fMerged.Find(*lSelected) : nullptr;
    if (!lRoot) {
        const std::vector<tUsersRootChoice> lChoices = RootChoices();
        // When the old root is gone, the first real entry is taken. Headings have a null Root and
        // are passed over; with no real entry at all, null is selected.
        const auto lFirst =
            std::ranges::find_if(lChoices, [](const tUsersRootChoice& aChoice) { return aChoice.Root; });
        lRoot = lFirst != lChoices.end() ? lFirst->Root : nullptr;
    }
    // This also runs when the root was found again, since rebuilt student trees have to be told of
    // the selection. It drops the selected place and the question columns too.
    SelectRoot(lRoot);
    return lComplete;
}

bool tVMUsersResults::Rebuild()
{
    FilterUsers();
    // Results fetched within the last ten minutes are not asked for again, which keeps switching
    // between classes quick.
    return UpdateUsers(600, false);
}

bool tVMUsersResults::Refresh(bool aFull)
{
    bool lComplete = true;
    if (IsOnline()) {
        // The choice of class is put back after the calls below, so that a change made to it
        // meanwhile does not last.
        const std::int32_t lClassID = fSelectedClassID;
        if (aFull) {
            // The selection and the list of students are let go before the cache behind them is
            // emptied. With no root selected, UpdateUsers later starts at the first choice.
            fMerged.SetSelectedRootItem(nullptr);
            fUsers = {};
            gClasses->Clear();
            gCloudCacheUsers->ClearAccountCache();
        }
        gCloudSync->ListClassesAsync(false);
        gCloudSync->ListTutorsAsync();
        lComplete = aFull ? gCloudSync->DownloadAllUsersSync() : gCloudSync->DownloadAllModifiedUsersSync();
        fSelectedClassID = lClassID;
    }
    gCloudCacheUsers->Sort();
    FilterUsers();
    // UpdateUsers stands first so that it runs even when the student list was incomplete; the
    // other way round, the short-circuit would skip it.
    return UpdateUsers(0, aFull) && lComplete;
}

void tVMUsersResults::ApplyFilter()
{
    fUsers.ApplyResultFilter(&fFilter);
}

void tVMUsersResults::SetDateRange(int aDaysBack)
{
    // The marker is 2, so a range of two days back cannot be asked for through this method.
    if (aDaysBack == cCustomDateRange)
        fFilter.SetUsesCustomDateRange(true);
    else
        fFilter.SetDaysBack(aDaysBack);
    ApplyFilter();
}

std::pair<QDate, QDate> tVMUsersResults::SetCustomDates(QDate aFrom, QDate aTo, bool aFromChanged)
{
    // With 10 May to 5 May, a changed start gives 10 May for both dates, and a changed end gives 5
    // May for both.
    if (aFrom > aTo)
        (aFromChanged ? aTo : aFrom) = aFromChanged ? aFrom : aTo;
    fFilter.SetCustomDateRange(ToDateTime(aFrom), ToDateTime(aTo));
    fFilter.SetUsesCustomDateRange(true);
    ApplyFilter();
    return {aFrom, aTo};
}

std::vector<tUsersRootChoice> tVMUsersResults::RootChoices() const
{
    std::vector<tUsersRootChoice> lChoices;
    std::optional<int> lSection;
    for (const auto& lRoot : fMerged.Roots()) {
        if (lRoot->ContentType == tResultContentType::rctCustomized)
            continue;
        // lSection starts empty, so the first root always opens a section. Roots have to come
        // grouped by section, or headings would repeat. Customized roots are skipped before this
        // test and so never cause a heading of their own.
        if (lSection != lRoot->GUISection) {
            lSection = lRoot->GUISection;
            if (lRoot->GUISection == 1)
                lChoices.push_back({"*** " + Text(text::AssignedCourses).toUpper() + " ***"});
            else if (lRoot->GUISection == 2)
                lChoices.push_back({"*** " + Text(text::OtherCourses).toUpper() + " ***"});
            else if (!lChoices.empty())
                lChoices.push_back({"-"});
        }
        // The pointer is borrowed from fMerged and is valid until UpdateUsers clears that
        // structure, so choices must be asked for again after an update.
        lChoices.push_back({lRoot->Title, lRoot.get()});
    }
    return lChoices;
}

void tVMUsersResults::SelectRoot(tMergedRootItem* aRoot)
{
    fMerged.SetSelectedRootItem(aRoot);
    fMerged.SelectedSubItem = tEncodedIDsHelper::cNoPlace;
    fDetailIDs.Clear();
    for (const tCloudCacheUserPtr& lUser : fUsers.Items())
        if (lUser->HasOrganizedResults())
            lUser->GetOrganizedResults().SelectResultRoot(aRoot ? aRoot->Selection() : tSelectedResultItem{});
}

void tVMUsersResults::SelectSub(std::uint32_t aTag)
{
    fMerged.SelectedSubItem = aTag;
    // The students' trees must have moved to the place before the loop below reads their selected
    // nodes.
    fUsers.SelectResultSub(aTag);
    fDetailIDs.Clear();
    for (const tCloudCacheUserPtr& lUser : fUsers.Items()) {
        tOrganizedResults* lTree = lUser->FindOrganizedResults();
        tResultSumBase* lNode = lTree ? lTree->SelectedNode() : nullptr;
        // Only lessons have question columns. A student without a tree or without this lesson adds
        // none.
        if (!lNode || lNode->IDtype() != tResultGroupIDtype::rgiLesson)
            continue;
        // The node's question ids are calculated on demand, so this has to precede reading them.
        lNode->CreateAndCalcDetailedResultIDs(nullptr);
        for (const tDetailedResultID& lID : lNode->DetailedResultIDs().Items())
            fDetailIDs.Add(lID.ToneDefinitionID, lID.Name);
    }
}

bool tVMUsersResults::IsColumnVisible(tUserColumnID aColumn) const
{
    using enum tResultContentType;
    const tMergedRootItem* lRoot = fMerged.GetSelectedRootItem();
    // No selected root counts as all results, which hides the lesson counts, the best score and
    // the attempts.
    const tResultContentType lType = lRoot ? lRoot->ContentType : rctAllResults;
    switch (aColumn) {
    case tUserColumnID::uclCompletedLessons:
    case tUserColumnID::uclPassedLessons: return lType == rctIsMixedMode || lType == rctIsOrganizedByExercise;
    case tUserColumnID::uclScoreBest:
    case tUserColumnID::uclAttempts: return lType != rctAllResults;
    case tUserColumnID::uclDetailResults: return fDetailIDs.Count() > 0;
    default: return true;
    }
}

bool tVMUsersResults::ShowsDateRange() const
{
    const tMergedRootItem* lRoot = fMerged.GetSelectedRootItem();
    return lRoot && lRoot->ContentType == tResultContentType::rctAllResults;
}

QString tVMUsersResults::ShowingResultsFor() const
{
    const tMergedRootItem* lRoot = fMerged.GetSelectedRootItem();
    if (!lRoot)
        return {};
    QString lText = fMerged.GetSelectedBreadCrumbStr();
    // Only in these two kinds of root is the exercise named as well, and only when the selected
    // place has one.
    if (lRoot->ContentType == tResultContentType::rctGuessMixedMode
        || lRoot->ContentType == tResultContentType::rctIsMixedMode)
        if (const tMergedSubItem* lSub = FindSubItem(*lRoot, fMerged.SelectedSubItem);
            lSub && lSub->ExerciseID != tExerciseID::excNone)
            lText += QString(" [%1]").arg(gProgStr.ExerciseName(lSub->ExerciseID));
    return lText;
}

std::vector<double> tVMUsersResults::DetailPercents(const tCloudCacheUser& aUser) const
{
    // With three columns and a student who answered only the second at 80 percent, the answer is
    // -1, 80, -1.
    std::vector<double> lPercents(static_cast<std::size_t>(fDetailIDs.Count()), -1);
    if (lPercents.empty())
        return lPercents;
    const tSelectedResultValues lValues = Values(aUser);
    if (!lValues.Result)
        return lPercents;
    for (int lItem = 0; lItem < lValues.Result->QuestionItemCount(); ++lItem) {
        const int lIndex = fDetailIDs.IndexOfID(lValues.Result->QuestionItems()[lItem].ID);
        // The columns were gathered by SelectSub from the same nodes. An id that is not among them
        // means the two are out of step, and the index -1 must not reach the vector.
        Check(lIndex >= 0, "tListBoxItemLesson.ConfigFromResult: item %d is not among the columns",
              lValues.Result->QuestionItems()[lItem].ID);
        lPercents[static_cast<std::size_t>(lIndex)] = lValues.Result->ResultPercent(lItem);
    }
    return lPercents;
}

tSelectedResultValues tVMUsersResults::Values(const tCloudCacheUser& aUser)
{
    const tOrganizedResults* lTree = aUser.FindOrganizedResults();
    // A student without a tree goes through the same call with a null node, so callers have to
    // test Result before using it.
    return GetSelectedResultValues(lTree ? lTree->SelectedNode() : nullptr);
}

void tVMUsersResults::SortBy(tUserColumnID aColumn, bool aReversed)
{
    // Remembered so that FilterUsers can restore this order after it has refilled the list.
    fSortColumn = aColumn;
    fSortReversed = aReversed;
    fUsers.SortBy(aColumn, aReversed);
}

std::unique_ptr<tShowSpecificUserResults> tVMUsersResults::StudentRequest(tCloudCacheUser& aUser) const
{
    if (!aUser.HasOrganizedResults())
        return nullptr;
    auto lRequest = std::make_unique<tShowSpecificUserResults>();
    // The request points to the caller's student and does not own it, so the student must outlive
    // the request.
    lRequest->User = &aUser;
    if (const tMergedRootItem* lRoot = fMerged.GetSelectedRootItem())
        lRequest->SelectedItem = lRoot->Selection();
    lRequest->SelectedSubItem = fMerged.SelectedSubItem;
    return lRequest;
}

tResultReportData tVMUsersResults::ReportData() const
{
    // These are pointers to the model's own members, so the report sees later changes of class,
    // filter and selection.
    return {.CloudUserList = &fUsers, .MergedStructure = &fMerged, .ResultFilter = &fFilter};
}

} // namespace velkora

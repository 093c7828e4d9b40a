// What the teacher's screens do and wait for: students, their results, classes, courses and assignments.

#include "cloud/sync/CloudSync.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "cloud/protocol/ErrorMessages.h"
#include "cloud/sync/CourseCaches.h"
#include "courses/assignments/Assignments.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/model/CourseHeader.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "users/people/LocalUsers.h"

#include <QFile>

#include <set>

namespace velkora {

using enum tCloudApiVersion;
using enum tHTTPRequestCommandType;
using enum tWebConnectResult;

namespace {

/// Results go to the service in requests of so many users.
constexpr int cResultsBatch = 30;
/// Queues start requests while fewer commands than this are outstanding.
constexpr int cMaxQueuedRequests = 5;
/// With more students than this, the in-use message gives their number.
constexpr int cMaxNamedStudents = 9;

// Counts whatever the manager has outstanding, not only the requests of one queue: with four
// pending another may start, with five the queue has to wait.
bool HasRoomForQueuedRequest()
{
    return gAsyncHTTPManager->CommandCountPending() < cMaxQueuedRequests;
}

bool IsCloudMode(const char* aCaller)
{
    return Check(gLocalUsers && gLocalUsers->CloudMode(), "_WARNINTERNAL_tCloudSync.%s: Not in cloud mode", aCaller);
}

void ShowRefreshNeeded(tWebConnectResult aResult)
{
    if (aResult == weMaximumRequestExceeded)
        ShowGeneralErrorMsg(ctGetTutor, aResult, "Please Refresh");
}

} // namespace

// Returns true when every requested result came, and also outside cloud mode, where there is
// nothing to fetch. An empty list queues nothing and only waits for what is already under way.
// aUserNameFailing is written only if the service did not know a student; for other failures it
// keeps its value, and only the return value tells of them.
bool tCloudSync::DownloadResultsForUsersSync(const QStringList& aUsernames, QString& aUserNameFailing)
{
    if (!IsCloudMode("DownloadResultsForUsersSync"))
        return true;
    int lCount = 0;
    if (!aUsernames.isEmpty()) {
        WaitForSyncOperations("tCloudSync.DownloadResultsForUsersSync: before");
        std::ranges::copy(aUsernames, std::back_inserter(fResultsDownloadQueue));
        // Taken before the queue is drained, since draining removes names at once and the progress
        // text needs the full number.
        lCount = static_cast<int>(fResultsDownloadQueue.size());
        DrainResultsDownloadQueue();
    }
    // From here until the wait ends, IsFailureOfBatch may put a failure down to single students.
    // The fields below are cleared first, so that the verdict at the end does not rest on an
    // earlier download.
    fWatchingMissingUsers = true;
    fResultsRequestFailed = false;
    fResultsRequestFailedUserName.clear();
    fResultsNotFetched.clear();
    fResultsCame = false;
    WaitForSyncOperations("tCloudSync.DownloadResultsForUsersSync", Text(text::CloudFetchingResults, 1, lCount), lCount,
                          true);
    fWatchingMissingUsers = false;
    if (fResultsRequestFailed)
        aUserNameFailing = fResultsRequestFailedUserName;
    return !fResultsRequestFailed && fResultsNotFetched.empty();
}

void tCloudSync::DrainResultsDownloadQueue()
{
    // Names without a cached user send nothing, and so use up no turn.
    while ((!fResultsSoloQueue.empty() || !fResultsDownloadQueue.empty()) && HasRoomForQueuedRequest()) {
        // Names in the solo queue go first and one to a request, because they come from a batch
        // that failed as a whole. The rest are grouped: 65 names make requests of 30, 30 and 5 as
        // room allows.
        QStringList lNames;
        if (!fResultsSoloQueue.empty()) {
            lNames << fResultsSoloQueue.front();
            fResultsSoloQueue.pop_front();
        } else {
            while (!fResultsDownloadQueue.empty() && lNames.size() < cResultsBatch) {
                lNames << fResultsDownloadQueue.front();
                fResultsDownloadQueue.pop_front();
            }
        }
        RequestResults(lNames);
    }
}

void tCloudSync::DoOnDeleteUser(const QString& aUsername)
{
    // Only the first unknown student is kept; later ones leave the name as it is.
    if (!std::exchange(fResultsRequestFailed, true))
        fResultsRequestFailedUserName = aUsername;
}

// Tells whether a failure concerns the students of this request, so that the others can still be
// fetched, or would meet every request alike. Outside DownloadResultsForUsersSync the answer is
// no.
bool tCloudSync::IsFailureOfBatch(const tResponseData& aData, qsizetype aBatchSize) const
{
    if (!fWatchingMissingUsers)
        return false;
    // A timeout counts against the batch if it held several students, or if other results have
    // already come and so shown that the connection works. A single student's timeout before any
    // result is taken for a lost connection.
    if (aData.Result == weNoConnection)
        return aData.TimedOut && (aBatchSize > 1 || fResultsCame);
    // The others would meet these too: the service refuses the teacher or the version.
    return !IsAnyOf(aData.Result, weNoError, weUserCancel, weUnknownAccount, weUnknownUser, weInvalidPassword,
                    weAccountInactive, weAPIDeprecated, weRequestDeprecated, weRequestUnsupported, weAPIInvalid,
                    weMaintenance);
}

// Sorts a failed request into three cases. An unknown student is dropped and the rest of the batch
// is queued again; another failure of a larger batch sends its students on one by one; the same
// failure for a single student is recorded as final. Since a solo request is not split again, this
// cannot go round in circles.
void tCloudSync::DoResultsRequestFailed(const QStringList& aBatch, const tResponseData& aData)
{
    fFailureOfBatch = IsFailureOfBatch(aData, aBatch.size());
    if (!fFailureOfBatch)
        return;
    if (aData.Result != weUserNotExists) {
        // It may be one student's alone, as a reply too large to read is: each goes again on a request of its own, so
        // that only those whose results cannot come are missing.
        if (aBatch.size() > 1) {
            std::ranges::copy(aBatch, std::back_inserter(fResultsSoloQueue));
        } else {
            fResultsNotFetched.push_back({aBatch.value(0), aData.Result, aData.ErrorMessage});
        }
        return;
    }
    DoOnDeleteUser(aData.ErrorAdditional);
    // The service refuses the whole batch for the one student whom it does not know, so the others go again.
    QStringList lOthers = aBatch;
    // The service may spell the name in other letter case than the batch does.
    const auto lIsNamed = [&](const QString& aName) {
        return aName.compare(aData.ErrorAdditional, Qt::CaseInsensitive) == 0;
    };
    // If the refused name is not in the batch, sending the same names again would only bring the
    // same refusal. All result requests are therefore cancelled, both queues emptied and the
    // progress dialog closed.
    if (lOthers.removeIf(lIsNamed) == 0) {
        gAsyncHTTPManager->CancelAll(Ordinal(ctGetResults));
        fResultsDownloadQueue.clear();
        fResultsSoloQueue.clear();
        SetProgressModalResult(mrNo);
        return;
    }
    // Walked backwards because each name is put at the front: for A and C, first C and then A is
    // pushed, so the queue begins with A, C as before.
    for (auto lName = lOthers.crbegin(); lName != lOthers.crend(); ++lName)
        fResultsDownloadQueue.push_front(*lName);
    DrainResultsDownloadQueue();
}

// Deletes the results of the given users, one command for each, and waits until the queue has run
// its course. The date and the course option are kept in fields, because the commands that follow
// the first ones are sent from DoDeleteResults, which knows only the reply. False is also the
// answer for an empty list.
bool tCloudSync::DeleteResultsForUsersSync(const QStringList& aUsernames, bool aIncludeAssignedCourseResults,
                                           std::int64_t aDate)
{
    if (!IsCloudMode("DeleteResultsForUsersSync") || aUsernames.isEmpty())
        return false;
    WaitForSyncOperations("tCloudSync.DeleteResultsForUsersSync: before");
    fResultsDeletionDate = aDate;
    std::ranges::copy(aUsernames, std::back_inserter(fResultsDeletionQueue));
    fDeleteIncludesAssignedCourseResults = aIncludeAssignedCourseResults;
    fLastOperationSuccessful = true;
    DrainResultsDeletionQueue();
    const bool lResult = WaitForOperation("tCloudSync.DeleteResultsForUsersSync");
    // A reply that arrives after this finds no date, and DoDeleteResults then sends nothing more.
    fResultsDeletionDate = -1;
    // What is left would otherwise go with the next deletion.
    fResultsDeletionQueue.clear();
    return lResult;
}

void tCloudSync::DrainResultsDeletionQueue()
{
    Check(fResultsDeletionDate >= 0, "_ERR_tCloudSync.DrainResultsDeletionQueue: Deletion date not set");
    Guarded("tCloudSync.DrainResultsDeletionQueue", [&] {
        while (!fResultsDeletionQueue.empty() && HasRoomForQueuedRequest()) {
            const QString lName = fResultsDeletionQueue.front();
            // Taken off before it is sent, so that a name goes out no more than once.
            fResultsDeletionQueue.pop_front();
            SendCommand(command::DeleteResults(lName, fResultsDeletionDate, fDeleteIncludesAssignedCourseResults),
                        &tCloudSync::DoDeleteResults);
        }
    });
}

// Each reply frees a place among the outstanding requests, which the next names in the queue can
// take.
void tCloudSync::DoDeleteResults(const tResponseData& /*aData*/)
{
    if (fResultsDeletionDate >= 0)
        DrainResultsDeletionQueue();
}

// Asks only for students changed since the last completed listing; DownloadAllUsersSync is the one
// that also finds those who have been removed.
bool tCloudSync::DownloadAllModifiedUsersSync()
{
    Check(gCloudCacheUsers != nullptr, "tCloudSync.DownloadAllModifiedUsers: gCloudCacheUsers not assigned");
    return DownloadUsersSync(false);
}

bool tCloudSync::DownloadAllUsersSync()
{
    if (InShutdown() || !gCloudCacheUsers)
        return false;
    gCloudCacheUsers->PrepareForCleanup();
    // From the start, so that every student who still exists is listed.
    const bool lResult = DownloadUsersSync(true);
    // Only a complete listing may lead to the cleanup: after a broken one, students on the pages
    // that never came would look as if they no longer existed.
    if (lResult)
        gCloudCacheUsers->CleanupLocalCloudUsers();
    return lResult;
}

// Sends the first request for the list of students and waits while DoListUsers asks for the
// remaining pages. A second call during that time returns false at once, since both would share
// the same counters and timestamps.
bool tCloudSync::DownloadUsersSync(bool aFromStart)
{
    if (InShutdown() || fAllUsersDownloading)
        return false;
    fAllUsersDownloading = true;
    fListUsersServerTimestamp = -1;
    WaitForSyncOperations("tCloudSync.DownloadAllModifiedUsersSync: before");
    const QString lAccount = fWebConnector->Credentials().Account.toLower();
    // The account's users must be loaded before LastSyncServertime is read below, or the listing
    // would start from the time of another account.
    if (gCloudCacheUsers->LoadedAccountName() != lAccount)
        gCloudCacheUsers->LoadAccountUsers(lAccount);
    fListUsersFromTimestamp = aFromStart ? 0 : gCloudCacheUsers->LastSyncServertime();
    fAllCloudUsersCounter = 0;
    fUsersDownloadComplete = false;
    fLastOperationSuccessful = true;
    // Set once more, because DoListUsers clears the flag on a last page and the wait above may
    // have handled one.
    fAllUsersDownloading = true;
    SendCommand(command::ListUsers({}, QString::number(fListUsersFromTimestamp), {}), &tCloudSync::DoListUsers);
    const bool lResult = WaitForOperation("tCloudSync.DownloadAllModifiedUsersSync", Text(text::CloudSynchronising));
    fAllUsersDownloading = false;
    // The wait alone is not enough: only the page without a cursor sets fUsersDownloadComplete, so
    // a listing that stops halfway counts as failed.
    return lResult && fUsersDownloadComplete;
}

// Stores one page of students and, as long as the page names a cursor, requests the next one with
// the same starting time.
void tCloudSync::DoListUsers(const tResponseData& aData)
{
    const tCloudCacheUsers::tPage lPage = tCloudCacheUsers::PreprocessCloudXMLList(aData.Document);
    // The time of the first page is kept for the whole listing. If page one is stamped 1000 and
    // the last 1005, 1000 is stored, so a change made in between is listed again next time rather
    // than missed.
    if (fListUsersServerTimestamp < 0)
        fListUsersServerTimestamp = aData.Servertime;
    int lStored = 0;
    if (!lPage.Cursor.isEmpty()) {
        SendCommand(command::ListUsers({}, QString::number(fListUsersFromTimestamp), lPage.Cursor),
                    &tCloudSync::DoListUsers);
        // The -1 stands for no timestamp: only the last page hands over the time, as a listing
        // broken off here must not count as done up to then.
        lStored = gCloudCacheUsers->UpdateUsersFromCloudXMLList(CloudApiVersion(), aData.Document, -1);
        iProgressGUI& lOverlay = ProgressGUINoReset();
        if (lOverlay.PFVisible() && lPage.TotalCount > 0) {
            lOverlay.SetIndeterminate(false);
            lOverlay.SetMax(lPage.TotalCount);
            // The counter still lacks this page, as it is raised at the end: 200 students before
            // and 50 now show as 250.
            lOverlay.SetPosition(fAllCloudUsersCounter + lStored);
        }
    } else {
        fAllUsersDownloading = false;
        lStored =
            gCloudCacheUsers->UpdateUsersFromCloudXMLList(CloudApiVersion(), aData.Document, fListUsersServerTimestamp);
        fUsersDownloadComplete = true;
    }
    fAllCloudUsersCounter += lStored;
}

bool tCloudSync::EditClassSync(const tClassInfo* aClass)
{
    if (!Check(aClass != nullptr, "_WARNINTERNAL_tCloudSync.EditClassSync: aClass not assigned"))
        return false;
    tXMLclassData lData{.Title = aClass->Name, .ClassID = aClass->ClassID};
    Check(IsAnyOf(CloudApiVersion(), cavApi11, cavApi12), "_WARNINTERNAL_tCloudSync.EditClassSync: CloudApiVersion:%s",
          cCloudApiVersionNames.Name(CloudApiVersion()));
    // Only for cavApi11 does the class carry a course of its own, taken from the first assignment
    // made to the class. Without such an assignment the field stays as it is.
    if (CloudApiVersion() == cavApi11 && gAssignments) {
        const auto lTypeID = tAssignmentTypeID::AssignmentClass(aClass->ClassID);
        const auto lFirst = std::ranges::find(gAssignments->Items(), lTypeID, &tAssignment::AssignmentTypeID);
        if (lFirst != gAssignments->Items().end())
            lData.CourseTeacherQueue = gPath.RemoveCloudCachePath(lFirst->GetCoursePath(), "tCloudSync.EditClassSync");
    }
    fLastOperationSuccessful = true;
    SendCommand(command::EditClass(lData));
    return WaitForOperation("tCloudSync.EditClassSync");
}

// Sends one command for each class without waiting, so the caller learns nothing about the outcome
// here.
void tCloudSync::EditClassListAsync(const std::vector<tXMLclassData>& aClassList)
{
    for (const tXMLclassData& lClass : aClassList)
        SendCommand(command::EditClass(lClass));
}

void tCloudSync::ListTutorsSync()
{
    WaitForSyncOperations("tCloudSync.ListTutorsSync: before");
    // Asked after the wait, since the shutdown may have begun in the meantime.
    if (InShutdown())
        return;
    ListTutorsAsync();
    WaitForSyncOperations("tCloudSync.ListTutorsSync", Text(text::CloudListingCourses));
}

tWebConnectResult tCloudSync::DownloadCourseSync(const QString& aFilename)
{
    tWebConnectResult lResult = DownloadCoursesAsync({aFilename});
    WaitForSyncOperations("tCloudSync.DownloadCourseSync", Text(text::CloudFetchingCourses));
    // An error at the start stands as it is. Only if the request got under way does the outcome of
    // the last ctGetTutor request replace it.
    if (lResult == weNoError)
        lResult = fWebConnector->GetLastRequestResult(ctGetTutor);
    ShowRefreshNeeded(lResult);
    return lResult;
}

// Collects the courses that the given students need, through their classes, personally or from
// their results, and downloads them together. False means that there was nothing to fetch or no
// means to do so; true means that a download was tried, not that every course arrived.
bool tCloudSync::DownloadAllAssignedCoursesSync(const std::vector<tCloudCacheUserPtr>& aCloudUserList,
                                                bool aHardRefresh)
{
    if (InShutdown() || !gAssignments || !gCloudCourseCache)
        return false;
    const tCloudApiVersion lApiVersion = CloudApiVersion();
    std::set<int> lClasses;
    for (const tCloudCacheUserPtr& lUser : aCloudUserList)
        lClasses.insert(lUser->EnrolledClasses.EnrolledClasses.begin(), lUser->EnrolledClasses.EnrolledClasses.end());
    // The selected class is included even if none of the given students belongs to it.
    if (const tClassInfo* lSelected = gClasses ? gClasses->SelectedClass() : nullptr;
        lSelected && lSelected->ClassID != cStudentsNotInClass)
        lClasses.insert(lSelected->ClassID);

    QStringList lCourses;
    for (const int lClassID : lClasses)
        gAssignments->GetAssignedCourses(lApiVersion, tAssignmentTypeID::AssignmentClass(lClassID), lCourses);
    for (const tCloudCacheUserPtr& lUser : aCloudUserList)
        gAssignments->GetAssignedCourses(lApiVersion, tAssignmentTypeID::AssignmentPersonal(lUser->CloudUsername()),
                                         lCourses);
    // Students may have results in courses that are no longer assigned to them, so these are
    // looked up in the online list as well.
    std::vector<tCourseID> lResultCourseIDs = CourseIDsInResults(aCloudUserList);
    gCloudCourseCache->OnlineList().IntersectCourseIDs(lResultCourseIDs, lCourses);
    lCourses.sort();
    // The same course can come from several classes, a personal assignment and the results.
    lCourses.removeDuplicates();
    // A hard refresh skips this step and so fetches the whole list again.
    if (!aHardRefresh)
        gCloudCourseCache->RemoveCoursesNotToDownload(lCourses);
    if (lCourses.isEmpty())
        return false;

    const tWebConnectResult lStarted = DownloadCoursesAsync(lCourses);
    WaitForSyncOperations("tCloudSync.DownloadAllAssignedCoursesSync", Text(text::CloudFetchingCourses));
    ShowRefreshNeeded(lStarted == weNoError ? fWebConnector->GetLastRequestResult(ctGetTutor) : lStarted);
    gCloudCourseCache->LocalList().UpdateCache();
    return true;
}

void tCloudSync::DownloadLoginUserAssignedCoursesSync()
{
    if (InShutdown() || !LoginUser())
        return;
    DownloadAssignedTutorsAsync(*LoginUser(), true);
    WaitForSyncOperations("tCloudSync.DownloadLoginUserAssignedCoursesSync", Text(text::CloudFetchingCourses));
}

// Sends a course file to the service and then brings the copy in the cloud cache up to date. The
// first attempt forbids overwriting, so the service itself reports an existing course; only then
// are its users looked up and the teacher asked. The return value speaks of the service alone.
bool tCloudSync::PublishTutorSync(const QString& aFilePath)
{
    if (!IsCloudMode("PublishTutor"))
        return false;
    const QString lFileName = OSExtractFileName(aFilePath);
    tLessonVersion lLessonVersion = tLessonVersion::lvNotSet;
    const auto lHeader = tCourseHeader::LoadCreateFromFile(aFilePath, lLessonVersion);
    QFile lFile(aFilePath);
    if (!lHeader || !IsCourseFileName(lFileName) || !lFile.open(QIODevice::ReadOnly)) {
        // Loading fills in the lesson version even when it yields no header, which tells a course
        // from a newer program apart from a damaged or unreadable file.
        if (lLessonVersion == tLessonVersion::lvFuture)
            OSShowMessage(omtAlert, Text(text::CourseTooNew), aFilePath);
        else
            ShowFileErrorMsg(false, ctPostTutor, weInvalidData);
        return false;
    }
    // Sent from the source: the cached copy is replaced only once the service has taken the course.
    const tXMLtutorData lTutor{.Title = lHeader->GetTitle(),
                               .Filename = lFileName,
                               .Author = lHeader->Author(),
                               .TutorID = lHeader->GetUniqueId(),
                               .DataBin = lFile.readAll()};
    // Else the refusal would look like a lost connection. The request's envelope takes far less than a block.
    constexpr qsizetype cEnvelope = 64 << 10;
    // The request is built once just to measure its body, since that, and not the file, has to
    // fit. The room held back is 64 * 1024 = 65536 bytes.
    if (command::PostTutor(lTutor, false).Body.size() > cLargestCloudRequest - cEnvelope) {
        OSShowMessage(omtGeneral, Text(text::CloudCourseNotStored), Text(text::CloudCourseTooLarge));
        return false;
    }
    fLastOperationSuccessful = true;
    SendCommand(command::PostTutor(lTutor, false));
    WaitForSyncOperations("tCloudSync.PublishTutorSync", Text(text::CloudPublishingCourse));
    tWebConnectResult lResult = fWebConnector->GetLastRequestResult(ctPostTutor);
    if (lResult == weTutorAlreadyExists && CheckAllowOverwriteCourseSync(lFileName)) {
        SendCommand(command::PostTutor(lTutor, true));
        WaitForSyncOperations("tCloudSync.PublishTutorSync: AllowOverwrite", Text(text::CloudPublishingCourse));
        lResult = fWebConnector->GetLastRequestResult(ctPostTutor);
    }
    if (lResult != weNoError)
        return false;

    const QString lCachePath = gPath.AddCloudCachePath(lFileName, "tCloudSync.PublishTutorSync");
    // A course published from the cache itself is already in its place and needs no copy.
    if (!gPath.IsCloudCachePath(aFilePath)) {
        // The service has the course all the same; only this computer's copy is missing.
        if (lCachePath.isEmpty() || !OSCopyFile(aFilePath, lCachePath)) {
            OSShowMessage(omtAlert, Text(text::CloudCourseNotSaved), lCachePath);
            return true;
        }
        // The file under this path has just been replaced, so a course loaded earlier from it
        // would be outdated.
        if (gCourseCache)
            gCourseCache->ReloadCourse(lCachePath);
    }
    return true;
}

// Decides whether a course that the service already has may be replaced. If a class or a student
// uses it, the teacher only gets a message naming them and the answer is no; otherwise the teacher
// is asked.
bool tCloudSync::CheckAllowOverwriteCourseSync(const QString& aFileName)
{
    // Not waited for here: the download of the students below begins by waiting for all running
    // operations, so both lists are fresh when they are read.
    ListClassesAsync(false);
    if (!DownloadAllModifiedUsersSync()) {
        Fail("_WARNINTERNAL_tCloudSync.CheckAllowOverwriteCourseSync: DownloadAllModifiedUsersSync returned false");
        return false;
    }
    const QString lPath = gPath.AddCloudCachePath(aFileName, "tCloudSync.CheckAllowOverwriteCourseSync");
    QString lLines;
    if (gClasses) {
        if (const std::vector<int> lClasses = gClasses->GetClassesWithAssignedCourse(lPath); !lClasses.empty())
            lLines = OSFormat("%s: %s", Text(text::CloudClasses), gClasses->GetClassTitles(lClasses));
    }
    QStringList lStudents;
    if (gAssignments && gCloudCacheUsers) {
        const tCloudCourseRef lCourse = tCloudCourseRef::FromPath(lPath);
        for (const tCloudCacheUserPtr& lUser : gCloudCacheUsers->Items()) {
            const tAssignee lAssignee{lUser->CloudUsername(), lUser->EnrolledClasses};
            // A student counts once, however many assignments lead to the course, whether personal
            // or through a class.
            if (std::ranges::any_of(gAssignments->Items(), [&](const tAssignment& aAssignment) {
                    return aAssignment.Course.IsSameCourse(lCourse) && lAssignee.Receives(aAssignment);
                }))
                lStudents << lUser->DisplayName();
        }
    }
    if (!lStudents.isEmpty()) {
        if (!lLines.isEmpty())
            lLines += '\n';
        // Nine students are listed by name; with ten, only the number is given.
        lLines += lStudents.size() > cMaxNamedStudents
                      ? OSFormat("%s %d", Text(text::CloudStudentsUsing), static_cast<int>(lStudents.size()))
                      : OSFormat("%s %s", Text(text::CloudStudentsUsing), lStudents.join(", "));
    }
    if (!lLines.isEmpty()) {
        OSShowMessage(omtGeneral, Text(text::CloudCourseExists) + "\n\n" + Text(text::CloudCourseInUse) + '\n' + lLines
                                      + "\n\n" + Text(text::CloudCourseInUseAdvice));
        return false;
    }
    return OSAskQuestion(omtGeneral, Text(text::CloudCourseExists) + '\n' + Text(text::CloudReplaceCourse), {},
                         {mbYes, mbNo}, mtConfirmation)
           == mrYes;
}

bool tCloudSync::DeleteCourseSync(const QString& aFilename)
{
    WaitForSyncOperations("tCloudSync.DeleteCourseSync: before");
    fLastOperationSuccessful = true;
    SendCommand(command::DeleteTutor(aFilename, CloudApiVersion()));
    const bool lResult = WaitForOperation("tCloudSync.DeleteCourseSync", Text(text::CloudDeletingCourse));
    // The cached file goes only after the service has deleted the course, so a refused deletion
    // leaves the local copy in place. The name check keeps anything but a course file from being
    // removed.
    if (lResult && IsCourseFileName(aFilename)) {
        const QString lPath = gPath.AddCloudCachePath(aFilename, "tCloudSync.DeleteCourseSync");
        if (!lPath.isEmpty() && OSFileExists(lPath))
            OSDeleteFile(lPath);
        if (gCloudCourseCache)
            gCloudCourseCache->LocalList().UpdateCache();
    }
    return lResult;
}

void tCloudSync::ListAssignmentsSync()
{
    if (InShutdown())
        return;
    SendCommand(command::ListAssignments(), &tCloudSync::DoListAssignments);
    WaitForSyncOperations("tCloudSync.ListAssignmentsSync", Text(text::CloudSynchronising));
}

void tCloudSync::DoListAssignments(const tResponseData& aData)
{
    if (!gAssignments)
        return;
    // Saved straight after reading, so that the file on disk matches the list in memory.
    gAssignments->ReadXMLassignmentsNodeFromCloud(aData.Document);
    gAssignments->SaveAssignments();
}

// Unlike an edit, a new assignment is not stored from the argument: DoAddAssignment reads it from
// the reply, so the local list holds it as the service returned it.
bool tCloudSync::AddAssignmentSync(const tAssignment& aAssignment)
{
    fLastOperationSuccessful = true;
    SendCommand(command::AddAssignment(aAssignment), &tCloudSync::DoAddAssignment);
    return WaitForOperation("tCloudSync.AddAssignmentSync");
}

void tCloudSync::DoAddAssignment(const tResponseData& aData)
{
    if (!gAssignments)
        return;
    gAssignments->ReadXMLassignmentNodeFromCloud(aData.Document);
    gAssignments->SaveAssignments();
}

bool tCloudSync::EditAssignmentSync(const tAssignment& aAssignment)
{
    fLastOperationSuccessful = true;
    SendCommand(command::EditAssignment(aAssignment));
    const bool lResult = WaitForOperation("tCloudSync.EditAssignmentSync");
    // The local list follows only when the service has accepted the change; after a failure, list
    // and file stay as they were.
    if (lResult && gAssignments) {
        gAssignments->Add(aAssignment);
        gAssignments->SaveAssignments();
    }
    return lResult;
}

// The service comes first here too, so an assignment that it still holds does not vanish from the
// local list.
bool tCloudSync::RemoveAssignmentSync(std::int64_t aAssignmentID)
{
    fLastOperationSuccessful = true;
    SendCommand(command::RemoveAssignment(aAssignmentID));
    const bool lResult = WaitForOperation("tCloudSync.RemoveAssignmentSync");
    if (lResult && gAssignments) {
        gAssignments->Remove(aAssignmentID);
        gAssignments->SaveAssignments();
    }
    return lResult;
}

} // namespace velkora

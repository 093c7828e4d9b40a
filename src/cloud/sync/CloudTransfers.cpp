// The profile, classes and courses that a synchronisation moves.

#include "cloud/sync/CloudSync.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "cloud/protocol/ErrorMessages.h"
#include "cloud/sync/CourseCaches.h"
#include "courses/assignments/Assignments.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/model/Course.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "foundation/types/Versions.h"
#include "users/people/LocalUsers.h"

namespace velkora {

using enum tCloudApiVersion;
using enum tHTTPRequestCommandType;
using enum tWebConnectResult;

namespace {

// RequestResults moves each start time back by this much, so that two successive requests overlap
// and a result stamped close to the last synchronisation is asked for again rather than missed.
constexpr std::int64_t cServerTimeOverlap = 60000;

// Reports a version other than the two that the class handling tells apart. UpdateClassesFromCloud
// does not use the answer and goes on with such a version as it does with cavApi12.
bool HasKnownApiVersion(tCloudApiVersion aVersion, const char* aCaller)
{
    return Check(aVersion == cavApi11 || aVersion == cavApi12, "_WARNINTERNAL_%s: CloudApiVersion:%s", aCaller,
                 cCloudApiVersionLogNames.Name(aVersion));
}

} // namespace

void tCloudSync::UploadLoginUser(bool aForceUpload, bool aOnExit)
{
    if (!Check(gLocalUsers && gLocalUsers->CloudMode(), "_WARNINTERNAL_tCloudSync.UploadLoginUser: Not in cloud mode")
        || InShutdown())
        return;
    tLoginUser& lUser = *LoginUser();
    // The flag is up only while the document is built and handed over, not until the reply comes,
    // so this notices a call made from within that step. Uploads still awaiting their reply are
    // caught by the next test.
    Check(!fUploadUserExecuting,
          "_ERR_tCloudSync.UploadLoginUser: LoginUser:%s if this happens: also exit on fUploadUserExecuting",
          lUser.CloudUsername());
    // One profile upload at a time: while one is pending, a further call is dropped and not
    // queued, even a forced one.
    if (!gAsyncHTTPManager || gAsyncHTTPManager->IsCommandPending(Ordinal(ctEditUser)))
        return;
    bool lIsSent = false;
    fUploadUserExecuting = true;
    if (aForceUpload || lUser.IsCloudUserDataChanged()) {
        using enum tUserXMLSection;
        const QByteArray lDocument = lUser.SaveToXMLStream(
            CloudApiVersion(), {uxTimestamp, uxClassData, uxAssignmentstates, uxUserData}, xmlCloud);
        lIsSent = fWebConnector->Send(command::EditUser(lDocument),
                                      [this](const tResponseData& aData) { DoEditUser(aData); });
    }
    fUploadUserExecuting = false;
    // Without a request under way there would be nothing to wait for.
    if (aOnExit && lIsSent)
        WaitForSyncOperations("tCloudSync.UploadLoginUser:", {}, -1, false);
}

void tCloudSync::DoEditUser(const tResponseData& aData)
{
    // The user is fetched anew, for a logout may have happened between the request and this reply.
    tLoginUser* lUser = LoginUser();
    if (!lUser || !lUser->IsCloudUser())
        return;
    // The time is the service's own, not this machine's clock. The mark of changed data is taken
    // away last, so if the save throws, the profile still counts as changed and the next unforced
    // upload sends it.
    lUser->CloudProfileLastModified = aData.Servertime;
    lUser->SaveToFile();
    lUser->ResetCloudUserDataChanged();
}

// No request is made here: the finding is shown as if ctGetUser had been answered with a
// deprecated interface.
void tCloudSync::CheckUnSupportedFeatures() const
{
    if (gAssignments && gAssignments->UnSupportedFeaturesFound())
        ShowGeneralErrorMsg(ctGetUser, weAPIDeprecated, Text(text::CloudUnsupportedAssignment));
}

bool tCloudSync::RequestResults(const QStringList& aUsernames, tUserInfo* aUser)
{
    // A given user stands for every name in the loop, so more than one name would ask for other
    // students' results with this user's time.
    Check(!aUser || aUsernames.size() <= 1, "tCloudSync.RequestResults: User is empty");
    std::vector<tXMLresultRequest> lRequests;
    QStringList lBatch;
    for (const QString& lName : aUsernames) {
        // Keeps the loaded user alive for as long as lUser points to it; it must therefore be
        // declared outside the inner block.
        tCloudCacheUserPtr lCached;
        const tUserInfo* lUser = aUser;
        if (!lUser && gCloudCacheUsers) {
            lCached = gCloudCacheUsers->SearchLoadUser(lName);
            lUser = lCached.get();
        }
        if (!lUser)
            continue;
        const std::int64_t lSince = lUser->CloudLastSyncServertime;
        // The time never goes below zero: a last synchronisation at 50000 asks from 0, one at
        // 200000 asks from 140000.
        lRequests.push_back({lName, lSince < cServerTimeOverlap ? 0 : lSince - cServerTimeOverlap});
        // Holds only the names that go into the request, so that a failure is not charged to names
        // that were passed over.
        lBatch << lName;
    }
    // An empty request is not sent, and the answer is then false. The failure handler runs after
    // this method has returned, which is why it holds its own copy of the batch.
    return !lRequests.empty()
           && SendCommand(command::GetResults(lRequests), &tCloudSync::DoGetResults,
                          [this, lBatch](const tResponseData& aData) { DoResultsRequestFailed(lBatch, aData); });
}

void tCloudSync::ListClassesAsync(bool aDownloadCoursesOnComplete)
{
    // The handler receives nothing but the reply, so the choice waits in a member. A second call
    // before the first reply replaces it for both.
    fDoListClassesDownloadCourses = aDownloadCoursesOnComplete;
    SendCommand(command::ListClasses(), &tCloudSync::DoListClasses);
}

void tCloudSync::DoListClasses(const tResponseData& aData)
{
    const tLoginUser* lUser = LoginUser();
    if (!lUser || !lUser->IsCloudUser())
        return;
    // A teacher's list is rebuilt from the reply, while for other users the classes are added to
    // those already there. This comes before the download, which reads the assignments that the
    // update may have changed.
    UpdateClassesFromCloud(aData.ClassList, lUser->IsTeacher());
    if (fDoListClassesDownloadCourses)
        DownloadAssignedTutorsAsync(*LoginUser(), false);
}

void tCloudSync::UpdateClassesFromCloud(const std::vector<tXMLclassData>& aClassList, bool aRewrite)
{
    Guarded("tCloudSync.UpdateClassesFromCloud", [&] {
        const tCloudApiVersion lApiVersion = CloudApiVersion();
        HasKnownApiVersion(lApiVersion, "tCloudSync.UpdateClassesFromCloud");
        const tLoginUser* lUser = LoginUser();
        if (!gClasses || !gAssignments || !lUser)
            return;
        // Remembered before the list is cleared and set again at the end, so that a rebuild keeps
        // the user's selection.
        const int lSelected = gClasses->SelectedClassID();
        if (aRewrite)
            gClasses->Clear();
        // With cavApi11 the class list itself carries the assigned courses. All class assignments
        // are marked invalid first, the loop enters those of the reply, and whatever is still
        // invalid afterwards is cleared. Clearing without this mark would leave withdrawn courses
        // assigned.
        if (lApiVersion == cavApi11)
            gAssignments->SetValid(false, tAssignmentTypeID::AnyClass());
        for (const tXMLclassData& lClass : aClassList) {
            if (lApiVersion == cavApi11 && !lClass.CourseTeacherQueue.isEmpty()) {
                // A queue that names no plain file of the cache is no course.
                if (IsCourseFileName(lClass.CourseTeacherQueue))
                    gAssignments->CreateSingleInstance(
                        tAssignmentTypeID::AssignmentClass(lClass.ClassID),
                        gPath.AddCloudCachePath(lClass.CourseTeacherQueue, "tCloudSync.UpdateClassesFromCloud"));
            }
            // The class is added even when its queue is empty or was refused.
            gClasses->CheckAddClass({lClass.ClassID, lClass.Title, lUser->CloudAccountname()});
        }
        if (lApiVersion == cavApi11) {
            gAssignments->ClearInValid(tAssignmentTypeID::AnyClass());
            LoginUser()->CourseMode.ClearInValid();
        }
        // Only a rebuilt list is saved here; added classes stay in memory as far as this method
        // goes.
        if (aRewrite)
            gClasses->SaveClasses();
        gClasses->SetLastUpdateTime(Now());
        gClasses->SetSelectedClass(lSelected);
    });
}

void tCloudSync::ListTutorsAsync()
{
    SendCommand(command::ListTutors(), &tCloudSync::DoListTutors);
}

void tCloudSync::DoListTutors(const tResponseData& aData)
{
    if (!gCloudCourseCache)
        return;
    tCloudCoursesCacheOnline& lList = gCloudCourseCache->OnlineList();
    // Clearing also takes back the sign that the list is up to date, which UpdateCache sets again
    // once the new courses are in.
    lList.Clear();
    for (const tXMLtutorData& lTutor : aData.TutorList.Items) {
        // These names later become paths in the cache folder, so others are left out of the list.
        if (IsCourseFileName(lTutor.Filename))
            lList.AddCourseFromTutor(lTutor);
    }
    lList.UpdateCache();
    // The alert comes after the list has been stored, so the courses that could be read are
    // already in place while it is shown.
    if (aData.TutorList.UnknownVersionTutorCount > 0)
        OSShowMessage(omtAlert, Text(text::CloudNewerData) + "\n\n" + Text(text::CloudNewerCourses) + ' '
                                    + Text(text::CloudNewerCoursesAdvice));
}

void tCloudSync::DownloadAssignedTutorsAsync(const tCloudUser& aUser, bool aSkipExisting)
{
    if (!gAssignments || !gCloudCourseCache)
        return;
    // Skipping compares with the online list, and a course missing from that list is dropped. With
    // an empty online list nothing at all would be downloaded.
    Check(!aSkipExisting || gCloudCourseCache->OnlineList().HasBeenUpdated(),
          "_WARNINTERNAL_tCloudSync.DownloadAssignedTutorsAsync: aSkipExisting=true but ListTutors not called");
    QStringList lCourses;
    for (const int lClassID : aUser.EnrolledClasses.EnrolledClasses)
        gAssignments->GetAssignedCourses(CloudApiVersion(), tAssignmentTypeID::AssignmentClass(lClassID), lCourses);
    gAssignments->GetAssignedCourses(CloudApiVersion(), tAssignmentTypeID::AssignmentPersonal(aUser.CloudUsername()),
                                     lCourses);
    // A course assigned to two classes and to the student personally is collected three times but
    // requested once.
    lCourses.sort();
    lCourses.removeDuplicates();
    if (aSkipExisting)
        gCloudCourseCache->RemoveCoursesNotToDownload(lCourses);
    DownloadCoursesAsync(lCourses);
}

tWebConnectResult tCloudSync::DownloadCoursesAsync(const QStringList& aCourseList)
{
    // All names are cleared from the course cache before the first request goes out, so they stay
    // cleared even if a later send fails.
    if (!aCourseList.isEmpty() && gCourseCache)
        gCourseCache->ClearCloudCourses(aCourseList);
    for (const QString& lCourse : aCourseList) {
        // Stops at the first course that cannot be sent. If the second of three fails, the first
        // is still on its way and the third is never asked for. Empty names are passed over.
        if (!lCourse.isEmpty() && !SendCommand(command::GetTutor(lCourse, CloudApiVersion()), &tCloudSync::DoGetTutor))
            return fWebConnector->GetLastRequestResult(ctGetTutor);
    }
    return weNoError;
}

void tCloudSync::DoGetTutor(const tResponseData& aData)
{
    if (!gCloudCourseCache)
        return;
    // Each course is guarded by itself, so that one that cannot be stored does not keep the rest
    // of the reply from being stored.
    for (const tXMLtutorData& lTutor : aData.TutorList.Items) {
        // What the service sent is at fault, not the program, so the message speaks to the user.
        Guarded(
            omtAlert, [&] { return Text(text::CloudCourseNotSaved) + '\n' + lTutor.Filename; },
            [&] {
                // Must come before the export, which would otherwise write under whatever name the
                // reply gives.
                if (!IsCourseFileName(lTutor.Filename))
                    Raise("The service named a course file that is not a plain name");
                tCourse::ExportCourseFile(lTutor.Filename, lTutor.DataBin);
                // Listed only after its file is written: the local list drops entries without a
                // file when it is saved.
                gCloudCourseCache->LocalList().AddOrUpdateCourse(lTutor);
            });
    }
    // Saves once for the whole reply, not once for each course.
    gCloudCourseCache->LocalList().UpdateCache();
}

void tCloudSync::DoTutorNotExists(const QString& aFilename)
{
    QString lAddition;
    // Keeps the deletion away from the cache's own files, such as the course lists. The message is
    // shown for a refused name as well.
    if (IsCourseFileName(aFilename)) {
        const QString lPath = gPath.AddCloudCachePath(aFilename, "tCloudSync.DoTutorNotExists");
        // The service no longer has the course, so the stored copy goes too. A file that is not
        // there is no error. The local list keeps its entry until it is next saved or loaded.
        if (!lPath.isEmpty() && OSFileExists(lPath) && !OSDeleteFile(lPath))
            lAddition = "\nError deleting file locally";
    }
    OSShowMessage(omtAlert, Text(text::CourseFileNotFound, aFilename), Text(text::CloudCourseNotFetched) + lAddition);
}

} // namespace velkora

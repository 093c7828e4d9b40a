#pragma once

#include "cloud/sync/SyncBase.h"
#include "courses/assignments/Assignment.h"
#include "courses/assignments/Classes.h"
#include "users/people/CloudCacheUsers.h"
#include "users/people/LoginUser.h"
#include "users/results/ResultFile.h"

#include <deque>

namespace velkora {

enum class tLoginUserSyncType : std::uint8_t { lstLoginManual, lstLoginAuto, lstGoOnline, lstRefresh };
enum class tCloudLoginResult : std::uint8_t { clrSuccess, clrNoAuth, clrNoConnection, clrFileError };

/// A student whose results the service did not give, though it answered, and why.
struct tResultsNotFetched {
    QString Username;
    tWebConnectResult Result = tWebConnectResult::weNotSet;
    QString ErrorMessage;
};

/// Called once a login sync has ended, with whether the login succeeded.
using tPostSyncEvent = std::function<void(bool aLoginSuccess)>;
using tCloudLoginCompleteProc = std::function<void(tLoginUserSyncType aSyncType, bool aLoginSuccess)>;

/// One login in progress, with what is to happen after it.
class tLoginUserSyncData {
public:
    /// An automatic login takes the machine's remembered credentials, the others those of the logged-in user.
    tLoginUserSyncData(tLoginUserSyncType aSyncType, std::vector<tPostSyncEvent> aPostSyncEvents = {});
    static std::unique_ptr<tLoginUserSyncData> CreateManualLogin(const QString& aAccountName, const QString& aUsername,
                                                                 const QString& aPassword,
                                                                 std::vector<tPostSyncEvent> aPostSyncEvents = {});

    const QString& AccountName() const { return fAccount; }
    const QString& Username() const { return fUsername; }
    const QString& Password() const { return fPassword; }
    tLoginUserSyncType SyncType() const { return fSyncType; }

    void AddPostEvent(tPostSyncEvent aEvent) { fPostSyncEvents.push_back(std::move(aEvent)); }
    /// From the last added to the first.
    void CallPostEvents() const;

    /// Trims them. Without an account, a user name with an at sign belongs to the personal account.
    static void GetCredentials(QString& aAccountName, QString& aUsername, QString& aPassword);

    bool LoginSuccess = false;

private:
    QString fAccount;
    QString fUsername;
    QString fPassword;
    tLoginUserSyncType fSyncType;
    std::vector<tPostSyncEvent> fPostSyncEvents;
};

/// The synchroniser of the logged-in user: logs in, runs the full synchronisation after every login, uploads results
/// and the profile, keeps the online state, and offers the teacher's operations, which wait for their commands.
/// Main thread only. Keep no user across a wait, for a logout can happen inside one.
class tCloudSync : public tCloudSyncBase {
public:
    tCloudSync(tCloudLoginCompleteProc aOnLoginComplete, tBooleanNotifyEvent aOnPerformLogout);
    ~tCloudSync() override;

    // Login and full synchronisation
    void SyncLoginUser(std::unique_ptr<tLoginUserSyncData> aSyncData, bool aCancelAllRequests,
                       bool aShowSyncProgressForm, const QString& aCaller);
    /// The start-up's login with the remembered credentials.
    void CloudLoginOnIdle();
    bool IsLoginInProgress() const { return fUserLoginSyncData != nullptr; }
    tWebConnectResult UserLoginResult() const { return fUserLoginResult; }
    void UpdateOnlineStatus(tUserAuthentication aOnlineStatus);
    void CancelAllRequests(const QString& aCaller);
    /// Brings the user's assigned courses into line with the assignments, and uploads the states when they changed.
    void UpdateAssignments();
    tNotifyEvent OnOnlineStatusChanged;

    // The logged-in user's results and profile
    void UploadResultsAsync(const QString& aCaller);
    void UploadResultsSync(const QString& aCaller);
    int CountResultsToUpload() const;
    bool IsResultUploadInProgress() const;
    /// `aOnExit` waits, without drawing, until the upload is done.
    void UploadLoginUser(bool aForceUpload, bool aOnExit);
    void CheckUnSupportedFeatures() const;
    /// With `aUser`, one name only: that user's. Names without a user are passed over; false when nothing was sent.
    bool RequestResults(const QStringList& aUsernames, tUserInfo* aUser = nullptr);

    // Classes and courses
    void ListClassesAsync(bool aDownloadCoursesOnComplete);
    void UpdateClassesFromCloud(const std::vector<tXMLclassData>& aClassList, bool aRewrite);
    void ListTutorsAsync();
    void DownloadAssignedTutorsAsync(const tCloudUser& aUser, bool aSkipExisting);
    /// `weNoError`, or why the first request that could not be sent was not.
    tWebConnectResult DownloadCoursesAsync(const QStringList& aCourseList);

    // The operations of the screens, which wait. Those that answer true do so only when all their commands succeeded.
    /// False when the service knows a student no longer, who is then named, or when it did not give some students'
    /// results; the others' results still come.
    bool DownloadResultsForUsersSync(const QStringList& aUsernames, QString& aUserNameFailing);
    /// Those of the last results download whom the service answered with a failure of their own, such as a reply too
    /// large to read.
    const std::vector<tResultsNotFetched>& ResultsNotFetched() const { return fResultsNotFetched; }
    bool DeleteResultsForUsersSync(const QStringList& aUsernames, bool aIncludeAssignedCourseResults,
                                   std::int64_t aDate);
    bool DownloadAllModifiedUsersSync();
    /// Also forgets the students whom the service no longer lists.
    bool DownloadAllUsersSync();
    bool EditClassSync(const tClassInfo* aClass);
    void EditClassListAsync(const std::vector<tXMLclassData>& aClassList);
    void ListTutorsSync();
    tWebConnectResult DownloadCourseSync(const QString& aFilename);
    /// True when courses were asked for.
    bool DownloadAllAssignedCoursesSync(const std::vector<tCloudCacheUserPtr>& aCloudUserList, bool aHardRefresh);
    void DownloadLoginUserAssignedCoursesSync();
    /// Publishes the file, after asking whether to replace a course of its name. True once it is published.
    bool PublishTutorSync(const QString& aFilePath);
    bool CheckAllowOverwriteCourseSync(const QString& aFileName);
    bool DeleteCourseSync(const QString& aFilename);
    void ListAssignmentsSync();
    bool AddAssignmentSync(const tAssignment& aAssignment);
    bool EditAssignmentSync(const tAssignment& aAssignment);
    bool RemoveAssignmentSync(std::int64_t aAssignmentID);

protected:
    void SetProgressModalResult(tModalResult aModalResult) override;
    void ShowDeprecatedMsg(tHTTPRequestCommandType aCommand, tWebConnectResult aResult, const QString& aText) override;
    void CancelRequests() override;
    void DoOnRequestComplete(tHTTPRequestCommandType aCommand, const tResponseData& aData) override;

private:
    using tHandler = void (tCloudSync::*)(const tResponseData&);
    /// Counts a command that could not be sent as a failure of the operation.
    bool SendCommand(const tCloudCommand& aCommand, tHandler aHandler = nullptr, tResponseEvent aOnFailure = {});
    /// The wait, and whether all commands since `fLastOperationSuccessful` was set succeeded.
    bool WaitForOperation(const QString& aCaller, const QString& aText = {});

    void DoOnUserLogin(const tResponseData& aData);
    void OfferOfflineLogin();
    tCloudLoginResult ProcessCloudLogin(const QString& aAccountName, const QString& aUsername,
                                        const QString& aPassword);
    bool LoadFromCache(const QString& aAccountName);
    void AfterLogin(bool aSuccess, const QString& aAccountName, bool aLoadFromCache);
    void FullSync();
    void DoOnFullSyncComplete();

    void DoPostResults(const tResultMemoryList& aUploaded);
    void DoEditUser(const tResponseData& aData);
    void DoGetResults(const tResponseData& aData);
    void DoListClasses(const tResponseData& aData);
    void DoListTutors(const tResponseData& aData);
    void DoGetTutor(const tResponseData& aData);
    void DoTutorNotExists(const QString& aFilename);
    void DoListUsers(const tResponseData& aData);
    void DoDeleteResults(const tResponseData& aData);
    void DoListAssignments(const tResponseData& aData);
    void DoAddAssignment(const tResponseData& aData);
    void DoOnDeleteUser(const QString& aUsername);
    void DoResultsRequestFailed(const QStringList& aBatch, const tResponseData& aData);
    /// A failed reply to a teacher's results download that may be the batch's own, so that the others still come: the
    /// service answered, and refused neither the teacher nor the version; or it took too long, which one student's
    /// results may cause, unless a student alone has met that while no results have come.
    bool IsFailureOfBatch(const tResponseData& aData, qsizetype aBatchSize) const;

    /// From the start, or else the changes since the cache's last time.
    bool DownloadUsersSync(bool aFromStart);
    /// The courses in which the students' stored results were made.
    static std::vector<tCourseID> CourseIDsInResults(const std::vector<tCloudCacheUserPtr>& aUsers);
    void DrainResultsDownloadQueue();
    void DrainResultsDeletionQueue();

    tCloudLoginCompleteProc fOnLoginComplete;
    tBooleanNotifyEvent fOnPerformLogout;

    std::deque<QString> fResultsDownloadQueue;
    /// Names that go one to a request, for their batch failed; they go before the queue.
    std::deque<QString> fResultsSoloQueue;
    std::deque<QString> fResultsDeletionQueue;
    bool fDeleteIncludesAssignedCourseResults = false;
    std::int64_t fResultsDeletionDate = -1;
    /// While a teacher's results download waits.
    bool fWatchingMissingUsers = false;
    bool fResultsRequestFailed = false;
    QString fResultsRequestFailedUserName;
    std::vector<tResultsNotFetched> fResultsNotFetched;
    /// Some results of the download in progress have come.
    bool fResultsCame = false;
    /// The reply that is being handled failed for its batch alone.
    bool fFailureOfBatch = false;
    bool fAllUsersDownloading = false;
    bool fUsersDownloadComplete = false;
    std::int64_t fListUsersFromTimestamp = 0;
    std::int64_t fListUsersServerTimestamp = -1;
    int fAllCloudUsersCounter = 0;
    bool fShowErrors = true;
    bool fDoListClassesDownloadCourses = false;
    tWebConnectResult fUserLoginResult = tWebConnectResult::weUnknownError;
    QByteArray fUserLoginStream;
    std::unique_ptr<tLoginUserSyncData> fUserLoginSyncData;
    bool fUploadResultsExecuting = false;
    bool fUploadUserExecuting = false;
    /// The results of the upload in flight, as they are in the file.
    std::optional<tResultMemoryList> fResultsBeingUploaded;
};

/// Created by the kernel after the cloud caches.
extern std::unique_ptr<tCloudSync> gCloudSync;

} // namespace velkora

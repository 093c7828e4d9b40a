/*
 * Drives the synchronisation of users, classes, courses, assignments and results through the
 * program's globals, against a test service or a scripted site that answers as told. The fixture
 * makes the globals, LogIn starts a login and waits until the callback adds its outcome to
 * fLoginOutcomes, and NewInstallation empties the local folders while the service keeps its data.
 * Many tests therefore upload, start afresh and look at what comes back. The messages and reports
 * that the program leaves are collected by the support code and have to be taken or announced by
 * the test.
 */
#include "cloud/sync/CloudSync.h"

#include "cloud/TextIds.h"
#include "cloud/analytics/Parameters.h"
#include "cloud/http/AsyncHTTP.h"
#include "cloud/sync/CourseCaches.h"
#include "cloud/sync/QueuedUserUpdate.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/streams/Base64.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "foundation/time/Deferred.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/cloud/ScriptedSite.h"
#include "support/cloud/Service.h"
#include "support/courses/Courses.h"
#include "support/users/UsersRig.h"

#include <QDirIterator>
#include <QTimer>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tCloudApiVersion;
using enum tUserAuthentication;

/// A course of the test's own, as the service keeps it.
server::tSampleCourse SampleCourse(const QString& aFileName = "Warmups.tut")
{
    const tCoursePtr lCourse = test::MakeCourse({2});
    lCourse->Header().SetTitle("Choir warm-ups");
    // The course goes through a file, because the service needs the bytes of the finished file and
    // not the object.
    const QString lPath = test::SaveCourse(*lCourse, aFileName);
    return {lCourse->GetUniqueId(), "Choir warm-ups", aFileName, test::ReadFile(lPath)};
}

/// Whether a message since the last look held the text.
bool WasShown(const QString& aPart)
{
    return test::User().TakeMessages().join('\n').contains(aPart);
}

/// One installation of the program, with the globals that the kernel would make, against the stand-in service.
class CloudSync : public testing::Test {
protected:
    CloudSync()
    {
        gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
        StartSync();
    }

    ~CloudSync() override
    {
        // Taken down in the reverse order of their making: the sync before the caches, and the
        // HTTP manager last.
        gCloudSync.reset();
        gCloudCache.reset();
        gCloudCourseCache.reset();
        gAsyncHTTPManager.reset();
    }

    void StartSync()
    {
        // The old sync goes before its caches are replaced, so that it is not left beside caches
        // it did not start with.
        gCloudSync.reset();
        gCloudCourseCache = std::make_unique<tCloudCourseCache>();
        gCloudCache = std::make_unique<tCloudCache>();
        // The first callback appends the outcome of a login. Tests note the length of the list
        // beforehand and take a longer list as the sign that their own login has ended. The second
        // one logs the user out.
        gCloudSync = std::make_unique<tCloudSync>(
            [this](tLoginUserSyncType, bool aSuccess) { fLoginOutcomes.push_back(aSuccess); },
            [](bool) { gLocalUsers->SetLoginUser(nullptr); });
    }

    /// Another computer: nothing of the first one's data is left.
    void NewInstallation()
    {
        // The sync and the login user go before the files are deleted beneath them, and the users
        // are restarted only when the folders are empty again. The service is not touched, so all
        // that was uploaded before can still be fetched.
        gCloudSync.reset();
        gLocalUsers->SetLoginUser(nullptr);
        for (const QString& lFolder : {gPath.GetUsersFolder(), gPath.GetResultsFolder(), gPath.CloudCacheRootFolder()})
            QDir(lFolder).removeRecursively() && OSForceDirectoriesAll(lFolder);
        OSDeleteFile(gPath.GetUserIndexFile());
        fUsers.Restart();
        gAssignments->Clear();
        gClasses->Clear();
        StartSync();
    }

    // Makes a manual login and returns its outcome. An empty password stands for the right one,
    // which is asked of the service, so only tests of wrong or specially typed passwords pass one.
    bool LogIn(const QString& aAccount, const QString& aUsername, const QString& aPassword = {})
    {
        const std::size_t lBefore = fLoginOutcomes.size();
        gCloudSync->SyncLoginUser(
            tLoginUserSyncData::CreateManualLogin(
                aAccount, aUsername, aPassword.isEmpty() ? fService.Password(aAccount, aUsername) : aPassword),
            true, false, "test");
        // The outcome can be there while other requests are still running, so those are finished
        // as well before a test looks at courses or results.
        test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
        test::FinishRequests();
        return fLoginOutcomes.back();
    }

    /// A result of the logged-in user that waits for its upload.
    static std::int64_t SaveResult(tDateTime aWhen)
    {
        tResultInfo lResult;
        lResult.InitCourseResult(42, 0, 0, 10, "Course", "Module", "Lesson");
        lResult.SetDateTime(aWhen);
        lResult.SetUserID(LoginUser()->UserID());
        // This option marks the result as waiting. CountResultsToUpload counts it until the
        // service has confirmed the upload.
        lResult.SetOption(tResultOption::roDoUpload, true);
        EXPECT_TRUE(tResultFileList(LoginUser()->ResultsFileName()).SaveResult(lResult));
        return lResult.DateTimeFixed();
    }

    // Loads the file afresh, so a test sees what was stored on disk and not what an object still
    // holds in memory.
    static tResultFileList ResultsOf(const tUserInfo& aUser)
    {
        tResultFileList lResults(aUser.ResultsFileName());
        lResults.LoadResults();
        return lResults;
    }

    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    // Members are built in the order of their declaration. SampleCourse saves a course file while
    // this one is initialised, so the rigs for courses and users have to stand above it.
    test::tService fService{SampleCourse()};
    std::vector<bool> fLoginOutcomes;
};

TEST_F(CloudSync, AStudentOnAnEmptyFolderGetsProfileClassesAndAssignedCourse)
{
    ASSERT_TRUE(LogIn("school", "anna"));

    const tLoginUser& lUser = *LoginUser();
    EXPECT_EQ(lUser.FirstName, "Anna");
    EXPECT_EQ(lUser.UserAuthentication, uaCloudOnline);
    EXPECT_EQ(gCloudSync->CloudApiVersion(), cavApi12);
    ASSERT_EQ(gClasses->Items().size(), 1u);
    EXPECT_EQ(gClasses->Items()[0].Name, "Choir");
    ASSERT_EQ(gCloudCourseCache->LocalList().Items().size(), 1u);
    EXPECT_EQ(gCloudCourseCache->LocalList().Items()[0].Filename, "Warmups.tut");
    EXPECT_TRUE(OSFileExists(gPath.AddCloudCachePath("Warmups.tut", "test")));
    const tCourseID lCourseID = gCloudCourseCache->LocalList().Items()[0].CourseID;
    // The course in the cache and the assigned state of the user are tied together by the course
    // id alone, so both sides have to carry the same one.
    EXPECT_TRUE(std::ranges::any_of(lUser.CourseMode.States(), [&](const tCourseState& aState) {
        return aState.IsAssignedCourse() && aState.GetCourseID() == lCourseID;
    }));
}

TEST_F(CloudSync, ClassesTakenOverBeforeTheServerNamedItsVersionAreLoggedWithThatVersion)
{
    // Nobody has logged in yet, so the version is still unset, and the report has to name it as
    // such.
    test::ExpectReport("tCloudSync.UpdateClassesFromCloud: CloudApiVersion:Api NotSet");
    gCloudSync->UpdateClassesFromCloud({}, false);
}

TEST_F(CloudSync, AWrongPasswordShowsTheLoginErrorAndKeepsTheLocalUser)
{
    const int lLocalUser = LoginUser()->UserID();

    EXPECT_FALSE(LogIn("school", "anna", "wrong"));

    EXPECT_TRUE(WasShown(Text(text::CloudLoginFailed)));
    ASSERT_TRUE(LoginUser());
    EXPECT_EQ(LoginUser()->UserID(), lLocalUser);
    EXPECT_FALSE(LoginUser()->IsCloudUser());
}

TEST_F(CloudSync, ControlCharactersTypedAroundTheCredentialsAreDropped)
{
    QString lAccount = " school\t";
    QString lUsername = "\001anna\033";
    QString lPassword = "\r\n" + fService.Password("school", "anna") + '\x1b';
    // The three strings are cleaned in place. The password is not empty afterwards, so LogIn
    // passes it on as it stands instead of looking up the right one.
    tLoginUserSyncData::GetCredentials(lAccount, lUsername, lPassword);

    ASSERT_TRUE(LogIn(lAccount, lUsername, lPassword));
    EXPECT_EQ(LoginUser()->CloudUsername(), "anna");
}

TEST_F(CloudSync, NoFileHoldsThePassword)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    // The upload of a result and of the profile comes first, so that the files written by both are
    // there when the folders are searched.
    SaveResult(45000.5);
    gCloudSync->UploadResultsSync("test");
    gCloudSync->UploadLoginUser(true, true);

    const QByteArray lPassword = fService.Password("school", "anna").toUtf8();
    // The search covers the home folder, the temporary folder and the data of the service itself,
    // each with its subfolders.
    for (const QString& lRoot : {QDir::homePath(), gPath.GetTempFolder(), fService.DataFolder()}) {
        for (QDirIterator lFile(lRoot, QDir::Files, QDirIterator::Subdirectories); lFile.hasNext();)
            EXPECT_FALSE(test::ReadFile(lFile.next()).contains(lPassword)) << lFile.filePath().toStdString();
    }
}

TEST_F(CloudSync, AResultArrivesOnceElsewhereEvenWhenTheUploadReplyWasLost)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    std::atomic<int> lPosts = 0;
    fService.Server().OnAnswered = [&](QByteArrayView aRequest) {
        // Returning false drops the reply after the service has done its work. Other commands pass
        // without being counted; the first postresults gives 1 > 1 and loses its reply, the second
        // gives 2 > 1 and is answered.
        return !aRequest.contains("method=\"postresults\"") || ++lPosts > 1;
    };
    const std::int64_t lLocaltime = SaveResult(45000.5);
    gCloudSync->UploadResultsSync("test");
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1) << "the reply was lost";
    test::User().TakeMessages();
    gCloudSync->UploadResultsSync("test");
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
    EXPECT_EQ(lPosts, 2);

    // The result was posted twice, so a single one on a fresh installation, with the same local
    // time, shows that the service recognised the repetition.
    NewInstallation();
    ASSERT_TRUE(LogIn("school", "anna"));
    const tResultFileList lMine = ResultsOf(*LoginUser());
    ASSERT_EQ(lMine.Count(), 1);
    EXPECT_EQ(lMine[0]->DateTimeFixed(), lLocaltime);
    EXPECT_FALSE(lMine[0]->GetOption(tResultOption::roDoUpload));

    NewInstallation();
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    QString lMissing;
    // ben has no results, which is no failure: the download succeeds for both and leaves him with
    // an empty list.
    ASSERT_TRUE(gCloudSync->DownloadResultsForUsersSync({"anna", "ben"}, lMissing));
    EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("anna")).Count(), 1);
    EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("ben")).Count(), 0);

    // 3650 days ahead lies after the time of the result, so the limit does not spare it.
    const std::int64_t lFarFuture = DoubleToFixed32(Now() + 3650);
    ASSERT_TRUE(gCloudSync->DeleteResultsForUsersSync({"anna", "ben"}, true, lFarFuture));
    ASSERT_TRUE(gCloudSync->DownloadResultsForUsersSync({"anna"}, lMissing));
    EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("anna")).Count(), 0);
}

TEST_F(CloudSync, OfflineLoginNeedsTheRightPasswordAndResultsWaitForTheServer)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    // The cloud user is logged out and the local user takes over, so that the offline login below
    // starts from a local user, as it would after a restart.
    gLocalUsers->SetLoginUser(nullptr);
    gLocalUsers->PerformLocalAutoLogin();
    fService.Server().Stop();

    // With the service stopped, the password can only be judged by what the earlier login has left
    // on this computer.
    EXPECT_FALSE(LogIn("school", "anna", "wrong"));
    EXPECT_FALSE(LoginUser()->IsCloudUser());
    test::User().TakeMessages();

    // This answers the question that comes up before the user is logged in offline.
    test::User().Answers = {mrYes};
    ASSERT_TRUE(LogIn("school", "anna"));
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOffline);
    EXPECT_TRUE(WasShown(Text(text::CloudLoginOffline)));

    SaveResult(45001.25);
    gCloudSync->UploadResultsSync("test");
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1);

    fService.Server().Start();
    const std::size_t lBefore = fLoginOutcomes.size();
    // Going online does more than change the state: the result that was saved offline is uploaded
    // along the way, and the count falls back to 0.
    gCloudSync->SyncLoginUser(std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstGoOnline), true, false,
                              "test");
    test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
    test::FinishRequests();
    EXPECT_TRUE(fLoginOutcomes.back());
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
}

TEST_F(CloudSync, AServiceThatSendsNoUserLogsNobodyInAndTheWaitingResultGoesToTheRealOne)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    // The state is set by hand while the service keeps running, so the result saved next waits
    // although it could be sent.
    gCloudSync->UpdateOnlineStatus(uaCloudOffline);
    SaveResult(45001.25);
    const auto lGoOnline = [&] {
        const std::size_t lBefore = fLoginOutcomes.size();
        gCloudSync->SyncLoginUser(std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstGoOnline), true, false,
                                  "test");
        test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
        test::FinishRequests();
        return fLoginOutcomes.back();
    };
    const auto lStoredResults = [&] {
        std::int64_t lCount = 0;
        // Asks the store of the service directly instead of the program. A query without a value
        // gives -1, which cannot be taken for an empty table.
        fService.Server().WithStore(
            [&](server::tStore& aStore) { lCount = aStore.Number("SELECT COUNT(*) FROM results").value_or(-1); });
        return lCount;
    };

    {
        test::tScriptedSite lSite;
        gProductSettings.SetValue("CloudSite", lSite.Address());
        for (const char* lBody : {"<response status='ok' datetime='5' apiversion='1.2'/>",
                                  "<response status='ok' datetime='5' apiversion='1.2'><user><username>ben"
                                  "</username></user></response>"}) {
            // Both replies are well formed and say ok, but the first holds no user and the second
            // holds ben instead of the one who was asked for. Either way the login has to fail and
            // leave anna offline with her result still waiting.
            lSite.Replies["/api/1.2"] = {.Body = lBody};
            EXPECT_FALSE(lGoOnline()) << lBody;
            EXPECT_TRUE(WasShown("getuser - ParserError"));
            EXPECT_EQ(LoginUser()->CloudUsername(), "anna");
            EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOffline);
            EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1);

            // A login under another name has to fail in the same way and must not push anna out.
            EXPECT_FALSE(LogIn("school", "cleo", "secret")) << lBody;
            EXPECT_TRUE(WasShown("getuser - ParserError"));
            EXPECT_EQ(LoginUser()->CloudUsername(), "anna");
        }
        // No request that reached this site may carry results. They belong to a user whom it has
        // not confirmed, and once accepted there they would be missing from the real service.
        EXPECT_THAT(lSite.Requests, testing::Each(testing::Field(&test::tScriptedSite::tRequest::Body,
                                                                 testing::Not(testing::HasSubstr("postresults")))));
    }

    // The scripted site ended with the block above. A new manager takes the place of the one that
    // dealt with it before the address leads back to the service.
    gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
    gProductSettings.SetValue("CloudSite", fService.Server().BaseAddress());
    EXPECT_TRUE(lGoOnline());
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
    EXPECT_EQ(lStoredResults(), 1);
}

TEST_F(CloudSync, EveryWaitEndsAfterAFailureOrAShutdownWhileAnalyticsArePending)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    test::tScriptedSite lSilentSite;
    lSilentSite.Replies["/collect"] = {.NeverAnswers = true};
    // This request stays open through the whole test. The waits below must not count it, or the
    // very first one would not return.
    gAsyncHTTPManager->Start(tOwner::Program(), {.URL = lSilentSite.Address("/collect"), .RequestType = 101});

    EXPECT_TRUE(gCloudSync->WaitForSyncOperations("test")) << "nothing to wait for";
    gCloudSync->ListTutorsSync();
    EXPECT_EQ(gCloudCourseCache->OnlineList().Items().size(), 1u);

    // A reply lost on the way, rather than a stopped server: a closed port could be taken by another program before
    // the server opens it again.
    fService.Server().OnAnswered = [](QByteArrayView) { return false; };
    EXPECT_FALSE(gCloudSync->DeleteCourseSync("Warmups.tut"));
    test::User().TakeMessages();
    fService.Server().OnAnswered = nullptr;

    // The cancellation is queued before the blocking call, so it runs from the event loop while
    // EditClassSync is waiting. Called directly, it would be over before there was a request to
    // cancel.
    RunQueued(tOwner::Program(), [] { gAsyncHTTPManager->CancelAll(); });
    EXPECT_FALSE(gCloudSync->EditClassSync(&gClasses->Items().at(0))) << "cancelled";

    // Queued for the same reason: the shutdown begins in the middle of the wait. A wait that
    // starts after it has to return at once, and with success.
    RunQueued(tOwner::Program(), [] { gCloudSync->PrepareForShutdown(); });
    EXPECT_FALSE(gCloudSync->AddAssignmentSync({}));
    EXPECT_TRUE(gCloudSync->WaitForSyncOperations("after the shutdown"));
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

// Runs the course test once for each account name. In these tests school speaks version 1.2 and
// legacy version 1.1, which differ in how a class gets its course.
class CloudTeacher : public CloudSync, public testing::WithParamInterface<const char*> {};

TEST_P(CloudTeacher, PublishesOverwritesAssignsUnassignsAndDeletesACourse)
{
    ASSERT_TRUE(LogIn(GetParam(), "teacher"));
    const QString lSource = test::SaveCourse(*test::MakeCourse({1}), "Scales.tut");
    const QString lCached = gPath.AddCloudCachePath("Scales.tut", "test");
    // Asks the service for its list each time and returns a copy of the entry, because the pointer
    // leads into a list that the next call fills again. An empty value means that the course is
    // not published.
    const auto lPublished = [] {
        gCloudSync->ListTutorsSync();
        const tCourseListItem* lItem = gCloudCourseCache->OnlineList().GetCourse("Scales.tut");
        return lItem ? std::optional(*lItem) : std::nullopt;
    };

    ASSERT_TRUE(gCloudSync->PublishTutorSync(lSource));
    const auto lFirst = lPublished();
    ASSERT_TRUE(lFirst);
    EXPECT_EQ(test::ReadFile(lCached), test::ReadFile(lSource));

    // Publishing over an existing course asks first. With a yes the service keeps one entry and
    // raises its version by one.
    test::User().Answers = {mrYes};
    ASSERT_TRUE(gCloudSync->PublishTutorSync(lSource));
    EXPECT_EQ(lPublished()->Version, lFirst->Version + 1);

    // Version 1.1 gives a class its course with the class itself.
    const bool lByClass = QString(GetParam()) == "legacy";
    const int lClassID = gClasses->Items().at(0).ClassID;
    // Counts what the service knows about the class. Under version 1.1 the listing of classes
    // brings the assignments along, so a separate request for them is made only under the newer
    // version.
    const auto lClassAssignments = [&] {
        gCloudSync->ListClassesAsync(false);
        test::FinishRequests();
        if (!lByClass)
            gCloudSync->ListAssignmentsSync();
        return gAssignments->Count(tAssignmentTypeID::AssignmentClass(lClassID));
    };
    std::int64_t lAssignmentID = 0;
    if (lByClass) {
        // Here the assignment is first made locally and then travels with the edited class, so the
        // order of these two steps matters.
        gAssignments->CreateSingleInstance(tAssignmentTypeID::AssignmentClass(lClassID), lCached);
        ASSERT_TRUE(gCloudSync->EditClassSync(gClasses->GetClass(lClassID)));
    } else {
        const tAssignment lAssignment{.AssignmentTypeID = tAssignmentTypeID::AssignmentClass(lClassID),
                                      .Course = {lFirst->CourseID, "Scales.tut"},
                                      .Assignedby = "teacher"};
        ASSERT_TRUE(gCloudSync->AddAssignmentSync(lAssignment));
        // The assignment was sent without a number, so it is found by its course. The number that
        // it carries now is needed to edit and remove it later.
        const auto lAdded = std::ranges::find(gAssignments->Items(), lFirst->CourseID, &tAssignment::GetWorkbookID);
        ASSERT_NE(lAdded, gAssignments->Items().end());
        lAssignmentID = lAdded->AssignmentID;
        EXPECT_NE(lAssignmentID, 0);

        tAssignment lEdited = *lAdded;
        lEdited.Deadline = "2027-03-01";
        ASSERT_TRUE(gCloudSync->EditAssignmentSync(lEdited));
        // The local list is emptied first, so the new deadline can only have come from the
        // service.
        gAssignments->Clear();
        gCloudSync->ListAssignmentsSync();
        const auto lStored = std::ranges::find(gAssignments->Items(), lAssignmentID, &tAssignment::AssignmentID);
        ASSERT_NE(lStored, gAssignments->Items().end());
        EXPECT_EQ(lStored->Deadline, "2027-03-01");
    }
    EXPECT_EQ(lClassAssignments(), 1);

    // While a class uses the course it cannot be overwritten. The assignment therefore has to be
    // removed before the deletion further down can succeed.
    EXPECT_FALSE(gCloudSync->PublishTutorSync(lSource)) << "it is in use";
    EXPECT_TRUE(WasShown(Text(text::CloudCourseInUse)));

    if (lByClass) {
        gAssignments->Remove(tAssignmentTypeID::AssignmentClass(lClassID));
        ASSERT_TRUE(gCloudSync->EditClassSync(gClasses->GetClass(lClassID)));
    } else {
        ASSERT_TRUE(gCloudSync->RemoveAssignmentSync(lAssignmentID));
    }
    EXPECT_EQ(lClassAssignments(), 0);

    // Refused commands change nothing here.
    const std::vector<tAssignment> lBefore = gAssignments->Items();
    EXPECT_FALSE(gCloudSync->RemoveAssignmentSync(987654));
    test::AllowReports(Text(text::CourseFileNotFound, "Gone.tut"));
    EXPECT_FALSE(gCloudSync->DeleteCourseSync("Gone.tut"));
    EXPECT_EQ(gAssignments->Items(), lBefore);
    EXPECT_TRUE(OSFileExists(lCached));
    test::User().TakeMessages();

    ASSERT_TRUE(gCloudSync->DeleteCourseSync("Scales.tut"));
    EXPECT_FALSE(OSFileExists(lCached));
    EXPECT_FALSE(lPublished());
}

INSTANTIATE_TEST_SUITE_P(BothVersions, CloudTeacher, testing::Values("school", "legacy"));

TEST_F(CloudSync, AFileThatCannotBeWrittenHereIsReportedWhileTheServiceKeepsItsCopy)
{
    // A folder where a file belongs stops the write even for the all-powerful user that the tests run as.
    ASSERT_TRUE(LogIn("school", "teacher"));
    test::AllowReports("Filename refers to a directory");
    test::AllowReports("Is a directory");
    const QString lSource = test::SaveCourse(*test::MakeCourse({1}), "Scales.tut");
    // The path of the cached copy becomes a folder before the course is published, so the upload
    // works and only the local write fails.
    ASSERT_TRUE(QDir().mkpath(gPath.AddCloudCachePath("Scales.tut", "test")));
    test::ExpectReport(Text(text::CloudCourseNotSaved));
    // The course has reached the service, so the call succeeds, and the lost local copy is merely
    // reported.
    EXPECT_TRUE(gCloudSync->PublishTutorSync(lSource));
    gCloudSync->ListTutorsSync();
    EXPECT_TRUE(gCloudCourseCache->OnlineList().GetCourse("Scales.tut"));

    const QString lUserFile = LoginUser()->FileName();
    // The same trick for the profile of the user: its file gives way to a folder, and the login
    // that follows cannot save it.
    ASSERT_TRUE(OSDeleteFile(lUserFile) && QDir().mkpath(lUserFile));
    test::ExpectReport(Text(text::CloudUserNotSaved, "teacher"));
    const std::size_t lBefore = fLoginOutcomes.size();
    gCloudSync->SyncLoginUser(std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstGoOnline), true, false,
                              "test");
    test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
    test::FinishRequests();
    EXPECT_TRUE(fLoginOutcomes.back()) << "the login stands";
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
}

TEST_F(CloudSync, ALoginThatCannotBeSentEndsAsFailed)
{
    test::tScriptedSite lSilentSite;
    lSilentSite.Replies["/busy"] = {.NeverAnswers = true};
    // Each of these requests stays open, so the loop takes up every place that the manager has and
    // leaves none for the login.
    for (int lCount = 0; lCount < tAsyncHTTPManager::cMaxRequests; ++lCount)
        gAsyncHTTPManager->Start(tOwner::Program(), {.URL = lSilentSite.Address("/busy"), .RequestType = 101});
    const int lLocalUser = LoginUser()->UserID();

    gCloudSync->SyncLoginUser(
        tLoginUserSyncData::CreateManualLogin("school", "anna", fService.Password("school", "anna")), false, false,
        "test");

    // There is no wait before this line: when a login cannot even be sent, its outcome has to be
    // there as soon as SyncLoginUser returns. The local user stays and no progress window is left
    // open.
    EXPECT_THAT(fLoginOutcomes, testing::ElementsAre(false));
    EXPECT_FALSE(ProgressGUINoReset().PFVisible());
    EXPECT_EQ(LoginUser()->UserID(), lLocalUser);
    EXPECT_TRUE(WasShown(Text(text::CloudFailed)));
}

TEST_F(CloudSync, AStudentMayNotDeleteACourseAndKeepsTheCopy)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    const QString lCached = gPath.AddCloudCachePath("Warmups.tut", "test");
    ASSERT_TRUE(OSFileExists(lCached));

    EXPECT_FALSE(gCloudSync->DeleteCourseSync("Warmups.tut"));
    EXPECT_TRUE(OSFileExists(lCached));
    EXPECT_TRUE(WasShown(Text(text::CloudFailed)));

    EXPECT_FALSE(gCloudSync->DeleteResultsForUsersSync({"ben"}, true, 1));
    EXPECT_TRUE(WasShown(Text(text::CloudResultsNotDeleted)));

    const QString lSource = test::SaveCourse(*test::MakeCourse({1}), "Mine.tut");
    EXPECT_FALSE(gCloudSync->PublishTutorSync(lSource));
    // Publishing leaves a copy in the cache only when the service has accepted the course; a
    // refused one must not look as if it were there.
    EXPECT_FALSE(OSFileExists(gPath.AddCloudCachePath("Mine.tut", "test")));
    EXPECT_TRUE(WasShown(Text(text::CloudFailed)));
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

TEST_F(CloudSync, HundredsOfStudentsComeInPagesAndTheirResultsInBatchesOfThirty)
{
    QStringList lRoster;
    for (int i = 1; i <= 320; ++i)
        lRoster << OSFormat("school, pupil%03d, student, Pupil, %d, Band", i, i);
    // The new pupils join the users whom the service already has, so they have to be added before
    // the teacher asks for the list.
    fService.AddUsers(lRoster);
    ASSERT_TRUE(LogIn("school", "teacher"));

    std::mutex lLock;
    std::vector<int> lListPages;
    std::vector<int> lBatches;
    // The handler only watches: it returns true, so each reply goes out. It notes one entry for
    // each page of users and, for each request for results, how many names that request holds. The
    // lock covers both lists.
    fService.Server().OnAnswered = [&](QByteArrayView aRequest) {
        const std::scoped_lock lGuard(lLock);
        if (aRequest.contains("method=\"listusers\""))
            lListPages.push_back(1);
        if (aRequest.contains("method=\"getresults\""))
            lBatches.push_back(static_cast<int>(aRequest.toByteArray().count("<username>")));
        return true;
    };
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    const int lStudents = static_cast<int>(gCloudCacheUsers->Items().size());
    // The 320 pupils and 4 users of the service make 324, and they take four requests to list.
    EXPECT_EQ(lStudents, 324);
    EXPECT_EQ(lListPages.size(), 4u);

    QStringList lNames;
    for (const tCloudCacheUserPtr& lUser : gCloudCacheUsers->Items())
        lNames << lUser->CloudUsername();
    QString lMissing;
    ASSERT_TRUE(gCloudSync->DownloadResultsForUsersSync(lNames, lMissing));
    // The batches add up to the number of students, so nobody is left out or asked for twice. 324
    // names give ten batches of 30 and one of 24, eleven in all.
    EXPECT_EQ(std::accumulate(lBatches.begin(), lBatches.end(), 0), lStudents);
    EXPECT_EQ(lBatches.size(), 11u);
    EXPECT_EQ(std::ranges::max(lBatches), 30);

    // A download that fails forgets nobody.
    fService.Server().Stop();
    EXPECT_FALSE(gCloudSync->DownloadAllUsersSync());
    EXPECT_EQ(static_cast<int>(gCloudCacheUsers->Items().size()), lStudents);
    test::User().TakeMessages();
}

TEST_F(CloudSync, StudentsWhoAreGoneNeitherHoldBackNorCarryOverTheOthers)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    SaveResult(45000.5);
    gCloudSync->UploadResultsSync("test");
    NewInstallation();
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    // Downloads the results of anna and counts what is stored for her. Its expectation also fails
    // the test when the download itself does.
    const auto lResultsOfAnna = [] {
        QString lMissing;
        EXPECT_TRUE(gCloudSync->DownloadResultsForUsersSync({"anna"}, lMissing));
        return ResultsOf(*gCloudCacheUsers->FindUsername("anna")).Count();
    };

    // Five batches of names that nobody here has cached come first.
    QStringList lNames;
    // 150 unknown names fill five batches of thirty, so anna comes only in the sixth. The download
    // has to go on through all the batches that bring nothing.
    for (int lNumber = 0; lNumber < 5 * 30; ++lNumber)
        lNames << OSFormat("gone%d", lNumber);
    QString lMissing;
    EXPECT_TRUE(gCloudSync->DownloadResultsForUsersSync(lNames + QStringList{"anna"}, lMissing));
    EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("anna")).Count(), 1);

    // The refusals stop the deletion before it reaches the last name, which must not go with the next one.
    const std::int64_t lFarFuture = DoubleToFixed32(Now() + 3650);
    // Five unknown names stand before anna, and the refusals that they cause end the deletion
    // before her turn.
    EXPECT_FALSE(gCloudSync->DeleteResultsForUsersSync(lNames.first(5) + QStringList{"anna"}, true, lFarFuture));
    test::User().TakeMessages();
    ASSERT_TRUE(gCloudSync->DeleteResultsForUsersSync({"ben"}, true, lFarFuture));
    // If her name had stayed in the queue, the deletion for ben would have taken it along, and the
    // count would be 0.
    EXPECT_EQ(lResultsOfAnna(), 1);
}

TEST_F(CloudSync, ResultsThatCouldNotBeSavedComeAgainWithTheNextDownload)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    SaveResult(45000.5);
    gCloudSync->UploadResultsSync("test");
    // Older than the overlap by which every download reaches back.
    fService.Server().WithStore(
        [](server::tStore& aStore) { aStore.Run("UPDATE results SET changed = changed - 600000"); });
    NewInstallation();
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    const QString lFile = gCloudCacheUsers->FindUsername("anna")->ResultsFileName();
    QString lMissing;

    // A folder where the file belongs stops the write even for the all-powerful user that the tests run as.
    ASSERT_TRUE(QDir().mkpath(lFile));
    // The failed write is reported, but the download itself still counts as successful.
    test::ExpectReport("Is a directory");
    EXPECT_TRUE(gCloudSync->DownloadResultsForUsersSync({"anna"}, lMissing));
    ASSERT_TRUE(QDir(lFile).removeRecursively());
    // The second download must ask from the old point in time again. Had the first one moved it
    // forward although nothing was saved, this older result would be skipped for good.
    EXPECT_TRUE(gCloudSync->DownloadResultsForUsersSync({"anna"}, lMissing));
    EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("anna")).Count(), 1);
}

TEST_F(CloudSync, AStudentWhoseResultsAreTooLargeToReadIsNamedAndTheOthersStillCome)
{
    // Each student uploads one result from an installation of their own, so that later the teacher
    // can get these results only from the service.
    for (const QString lStudent : {"ben", "cleo"}) {
        ASSERT_TRUE(LogIn("school", lStudent));
        SaveResult(45000.5);
        gCloudSync->UploadResultsSync("test");
        NewInstallation();
    }
    // anna has stored more than a reply may carry, and the batch of thirty in which she is asked for holds ben.
    fService.Server().WithStore([](server::tStore& aStore) {
        // The blob of 300000 bytes is larger than the reply size of 200000 that is set below. The
        // row takes the latest change mark in the table, so it counts as recent.
        aStore.Run("INSERT INTO results (user, localtime, version, assigned, data, changed) SELECT id, 1, '2.1', 0, "
                   "randomblob(300000), (SELECT MAX(changed) FROM results) FROM users WHERE name = 'anna'");
    });
    QStringList lRoster;
    // With the forty pupils and cleo the names come to 43. The first batch holds anna, ben and 28
    // pupils, the second the other 12 and cleo.
    QStringList lNames{"anna", "ben"};
    for (int lNumber = 1; lNumber <= 40; ++lNumber) {
        lRoster << OSFormat("school, pupil%d, student, Pupil, %d, Choir", lNumber, lNumber);
        lNames << OSFormat("pupil%d", lNumber);
    }
    fService.AddUsers(lRoster);
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    gCloudSync->WebConnector().MaxReplySize = 200'000;

    // And so it stays, the next time too.
    for (int lTry = 0; lTry < 2; ++lTry) {
        QString lMissing;
        // The call fails because of anna alone. The text about missing users stays empty, since
        // she still exists; ResultsNotFetched names her instead.
        EXPECT_FALSE(gCloudSync->DownloadResultsForUsersSync(lNames + QStringList{"cleo"}, lMissing));
        EXPECT_EQ(lMissing, "");
        // ben shared the batch whose reply was too large, so his result arrives only if the batch
        // is asked for again in smaller parts.
        EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("ben")).Count(), 1);
        EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("cleo")).Count(), 1);
        EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("anna")).Count(), 0);
        // The service answered: the teacher stays online, and the screen names anna.
        EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
        EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
        ASSERT_EQ(gCloudSync->ResultsNotFetched().size(), 1u);
        EXPECT_EQ(gCloudSync->ResultsNotFetched()[0].Username, "anna");
        EXPECT_EQ(gCloudSync->ResultsNotFetched()[0].Result, tWebConnectResult::weParserError);
    }
}

TEST_F(CloudSync, AStudentWhoseResultsTakeTooLongIsNamedButAServiceThatAnswersNobodyIsOffline)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    test::tScriptedSite lSite;
    gProductSettings.SetValue("CloudSite", lSite.Address());
    QStringList lSlow;
    int lSilent = 0;
    // Leaves a request without an answer if it names a slow student and counts it in lSilent. The
    // less-than sign after the name closes the element, so a longer name that begins in the same
    // way does not match.
    lSite.Answer = [&](const test::tScriptedSite::tRequest& aRequest) {
        const bool lIsSlow = std::ranges::any_of(
            lSlow, [&](const QString& aName) { return aRequest.Body.contains("<username>" + aName.toUtf8() + '<'); });
        lSilent += lIsSlow;
        return lIsSlow ? test::tScriptedSite::tReply{.NeverAnswers = true}
                       : test::tScriptedSite::tReply{.Body = "<response status='ok' datetime='5' apiversion='1.2'/>"};
    };
    // Time moves on to the deadline whenever only the requests that the service sits on are outstanding.
    QTimer lClock;
    QObject::connect(&lClock, &QTimer::timeout, [&] {
        // When the pending requests are just the silent ones, nothing else can arrive any more,
        // and the clock jumps to the deadline. The count is cleared first, because those requests
        // end there and the following ones are counted anew.
        if (lSilent > 0 && gAsyncHTTPManager->RequestCountPending() == lSilent) {
            lSilent = 0;
            test::Advance(tAsyncHTTPManager::cDeadlineMs);
        }
    });
    lClock.start(5);

    lSlow = {"anna"};
    QString lMissing;
    EXPECT_FALSE(gCloudSync->DownloadResultsForUsersSync({"anna", "ben"}, lMissing));
    ASSERT_EQ(gCloudSync->ResultsNotFetched().size(), 1u);
    EXPECT_EQ(gCloudSync->ResultsNotFetched()[0].Username, "anna");
    // The batch with both names ran out of time without showing who was to blame. Only a request
    // for ben alone can clear him.
    EXPECT_TRUE(std::ranges::any_of(lSite.Requests, [](const auto& aRequest) {
        return aRequest.Body.contains("<username>ben<") && !aRequest.Body.contains("<username>anna<");
    })) << "ben was asked for alone";
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());

    // Once a student alone has had no answer either, and nobody any, the service is taken as unreachable.
    lSlow = {"anna", "ben"};
    // One answer is enough to prove that the service is there: before, it was the reply for ben.
    // Now the batch, and then anybody asked for alone, stays without one, and the teacher goes
    // offline.
    gCloudSync->DownloadResultsForUsersSync({"anna", "ben"}, lMissing);
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOffline);
    EXPECT_TRUE(WasShown(Text(text::CloudUnreachable)));
}

// The service answered, though a proxy cut its reply half way: the teacher stays online.
TEST_F(CloudSync, AStudentWhoseResultsBreakOffIsNamedAndTheOthersStillCome)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    test::tScriptedSite lSite;
    gProductSettings.SetValue("CloudSite", lSite.Address());
    lSite.Answer = [](const test::tScriptedSite::tRequest& aRequest) {
        test::tScriptedSite::tReply lReply{.Body = "<response status='ok' datetime='5' apiversion='1.2'/>"};
        // Whatever request names anna is cut after 20 bytes, the shared batch included, while a
        // request without her gets its full reply.
        if (aRequest.Body.contains("<username>anna<"))
            lReply.BreakOffAfter = 20;
        return lReply;
    };

    QString lMissing;
    EXPECT_FALSE(gCloudSync->DownloadResultsForUsersSync({"anna", "ben"}, lMissing));
    ASSERT_EQ(gCloudSync->ResultsNotFetched().size(), 1u);
    EXPECT_EQ(gCloudSync->ResultsNotFetched()[0].Username, "anna");
    EXPECT_EQ(gCloudSync->ResultsNotFetched()[0].ErrorMessage, Text(text::CloudReplyBrokeOff));
    // The cut batch has to be split for this, just as after a timeout.
    EXPECT_TRUE(std::ranges::any_of(lSite.Requests, [](const auto& aRequest) {
        return aRequest.Body.contains("<username>ben<") && !aRequest.Body.contains("<username>anna<");
    })) << "ben was asked for alone";
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(CloudSync, AStudentWhoNoLongerExistsIsNamed)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    // ben disappears from the service only after the teacher has cached the list of users, so the
    // program still believes in him.
    fService.Server().WithStore([](server::tStore& aStore) { aStore.Run("DELETE FROM users WHERE name = 'ben'"); });

    QString lMissing;
    EXPECT_FALSE(gCloudSync->DownloadResultsForUsersSync({"anna", "ben", "cleo"}, lMissing));
    // A user who is gone is named in this text, unlike one whose results merely could not be
    // fetched.
    EXPECT_EQ(lMissing, "ben");
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

TEST_F(CloudSync, AHostileFileNameInAReplyTouchesNothingOutsideTheCache)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    const QString lIndex = gPath.GetUserIndexFile();
    // The first file name in the reply climbs out of the cache towards this index, so its bytes
    // are kept for comparison.
    const QByteArray lIndexBytes = test::ReadFile(lIndex);
    const QString lCourse = BytesToBase64(test::ReadFile(gPath.AddCloudCachePath("Warmups.tut", "test")));
    test::tScriptedSite lSite;
    gProductSettings.SetValue("CloudSite", lSite.Address());
    const auto lTutor = [&](const QString& aFileName, int aID) {
        return OSFormat(
            "<tutor version='1.0'><title>T</title><filename>%s</filename><id>%d</id><data>%s</data></tutor>", aFileName,
            aID, lCourse);
    };
    // Three courses with the same valid data come in one reply, so only their names can tell them
    // apart: one with a path out of the folder, one that stays inside but does not end like a
    // course, and a good one.
    lSite.Replies["/api/1.2"] = {.Body = ("<response status='ok' datetime='5' apiversion='1.2'>"
                                          + lTutor("../../Data/Userindx.da6", 7) + lTutor("Assignment.da7", 8)
                                          + lTutor("Good.tut", 9) + "</response>")
                                             .toUtf8()};
    test::AllowReports(Text(text::CloudCourseNotSaved));

    // The two refused names do not spoil the reply; the good course is still stored and listed
    // under its id.
    EXPECT_EQ(gCloudSync->DownloadCourseSync("Good.tut"), tWebConnectResult::weNoError);
    EXPECT_EQ(test::ReadFile(lIndex), lIndexBytes);
    EXPECT_FALSE(OSFileExists(gPath.AddCloudCachePath("Assignment.da7", "test")));
    EXPECT_TRUE(OSFileExists(gPath.AddCloudCachePath("Good.tut", "test")));
    EXPECT_EQ(gCloudCourseCache->LocalList().GetCourseID("Good.tut"), 9u);
    // A course that was not saved must not be listed either, or the program would count on a file
    // that is not there.
    EXPECT_EQ(gCloudCourseCache->LocalList().GetCourse(7), nullptr);

    // An error reply carries a file name as well, in its additional element. The index has to
    // survive this path too.
    lSite.Replies["/api/1.2"] = {.Body = "<response status='error' code='400' message='No such course'>"
                                         "<additional>../../Data/Userindx.da6</additional></response>"};
    test::AllowReports(Text(text::CourseFileNotFound, "../../Data/Userindx.da6"));
    gCloudSync->DownloadCourseSync("Good.tut");
    EXPECT_EQ(test::ReadFile(lIndex), lIndexBytes);
    test::User().TakeMessages();
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

TEST_F(CloudSync, ACourseFileThatIsNoCourseIsReportedInWordsAndTheOthersAreStored)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    const QString lCourse = BytesToBase64(test::ReadFile(gPath.AddCloudCachePath("Warmups.tut", "test")));
    test::tScriptedSite lSite;
    gProductSettings.SetValue("CloudSite", lSite.Address());
    const auto lTutor = [&](const QString& aFileName, int aID, const QString& aData) {
        return OSFormat(
            "<tutor version='1.0'><title>T</title><filename>%s</filename><id>%d</id><data>%s</data></tutor>", aFileName,
            aID, aData);
    };
    // The first entry decodes without trouble, but its content is plain text and no course. It
    // stands before the good one, so stopping at it would lose both.
    lSite.Replies["/api/1.2"] = {.Body = ("<response status='ok' datetime='5' apiversion='1.2'>"
                                          + lTutor("Notes.tut", 7, BytesToBase64("Shopping list: milk, bread"))
                                          + lTutor("Good.tut", 9, lCourse) + "</response>")
                                             .toUtf8()};

    EXPECT_EQ(gCloudSync->DownloadCourseSync("Good.tut"), tWebConnectResult::weNoError);
    const QStringList lReports = test::TakeReports();
    // One report for the one bad file: it begins with the text meant for the user, names the file
    // and does not mention the class that found the problem.
    ASSERT_EQ(lReports.size(), 1);
    EXPECT_TRUE(lReports[0].startsWith(Text(text::CloudCourseNotSaved))) << lReports[0].toStdString();
    EXPECT_THAT(lReports[0].toStdString(), testing::HasSubstr("Notes.tut"));
    EXPECT_FALSE(lReports[0].contains("tCloudSync")) << lReports[0].toStdString();
    EXPECT_FALSE(OSFileExists(gPath.AddCloudCachePath("Notes.tut", "test")));
    EXPECT_EQ(gCloudCourseCache->LocalList().GetCourseID("Good.tut"), 9u);
}

TEST_F(CloudSync, QueuedUpdatesSendAndFetchTheProfilesOfStudents)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    const auto lSetEmail = [](const QString& aName, const QString& aEmail) {
        const tCloudCacheUserPtr lUser = gCloudCacheUsers->SearchLoadUser(aName);
        lUser->Email = aEmail;
        // A failed assertion leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(lUser->SaveToFile());
    };
    lSetEmail("anna", "anna@school.example");
    lSetEmail("ben", "ben@school.example");

    tQueuedCloudUserUpdate lUpload({tUserXMLSection::uxEmail});
    // The queue has to cope with a name that nobody has and with one user named twice in different
    // case.
    lUpload.QueueUsers({"nobody", "Anna", "anna", "ben"});
    EXPECT_TRUE(lUpload.EditUsersSync());

    // The address is emptied locally, so the value found after the download can only be the one
    // that was uploaded before.
    lSetEmail("anna", "");
    tQueuedCloudUserUpdate lDownload({});
    lDownload.QueueUsers({"anna", "nobody"});
    EXPECT_TRUE(lDownload.GetUsersSync());
    EXPECT_EQ(gCloudCacheUsers->SearchLoadUser("anna")->Email, "anna@school.example");

    fService.Server().Stop();
    tQueuedCloudUserUpdate lOffline({tUserXMLSection::uxEmail});
    lOffline.QueueUsers({"anna", "ben"});
    EXPECT_FALSE(lOffline.EditUsersSync());
    test::User().TakeMessages();
}

TEST_F(CloudSync, AProfileOverTheServersLimitIsRefusedWithAMessageThatNamesTheField)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    const tCloudCacheUserPtr lAnna = gCloudCacheUsers->SearchLoadUser("anna");
    // 1 shifted by 20 is 1048576, so the text is one character longer than 1 MiB.
    lAnna->Email = QString((1 << 20) + 1, 'a');
    ASSERT_TRUE(lAnna->SaveToFile());

    tQueuedCloudUserUpdate lUpload({tUserXMLSection::uxEmail});
    lUpload.QueueUser("anna");
    EXPECT_FALSE(lUpload.EditUsersSync());
    EXPECT_TRUE(WasShown("The field email holds more than 1 MiB"));
}

TEST_F(CloudSync, ACourseOverTheServersLimitIsNotSentAndSaysSo)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    const QString lSource = test::SaveCourse(*test::MakeCourse({1}), "Big.tut");
    QFile lFile(lSource);
    ASSERT_TRUE(lFile.open(QIODevice::Append));
    // 24 shifted by 20 is 25165824 bytes, or 24 MiB of zeros behind a valid course. The file is
    // therefore larger than that by the course itself.
    lFile.write(QByteArray(24 << 20, '\0'));
    lFile.close();

    EXPECT_FALSE(gCloudSync->PublishTutorSync(lSource));
    EXPECT_TRUE(WasShown(Text(text::CloudCourseTooLarge)));
    // The refusal concerns the file and not the connection, so the teacher stays online, and the
    // listing that follows shows that nothing was published.
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    gCloudSync->ListTutorsSync();
    EXPECT_FALSE(gCloudCourseCache->OnlineList().GetCourse("Big.tut"));
}

TEST_F(CloudSync, AQueuedUpdateThatGoesLeavesTheRequestsOfOthers)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    test::tScriptedSite lSilentSite;
    lSilentSite.Replies["/collect"] = {.NeverAnswers = true};
    // A request of another owner that stays open, together with a progress window that is showing,
    // stands for the work of somebody else.
    gAsyncHTTPManager->Start(tOwner::Program(), {.URL = lSilentSite.Address("/collect"), .RequestType = 101});
    ProgressGUINoReset().ShowProgress();

    // Made and destroyed at once, without any users in the queue. Its destructor must not cancel
    // the foreign request or end the wait that it did not start.
    std::make_unique<tQueuedCloudUserUpdate>(tUserXMLSections{tUserXMLSection::uxEmail}).reset();

    EXPECT_EQ(gAsyncHTTPManager->RequestCount(), 1);
    EXPECT_EQ(ProgressGUINoReset().ModalResult(), mrNone) << "the wait of another goes on";
    ProgressGUINoReset().CloseProgress();
}

TEST_F(CloudSync, AnalyticsKnowTheCloudUserAfterALogin)
{
    // Before the login there is no cloud user to name, so the id has to be empty; afterwards both
    // the id and the version of the interface are known.
    EXPECT_EQ(tAnalyticsUser::Current().UserId, "");
    ASSERT_TRUE(LogIn("school", "anna"));
    const tAnalyticsUser lUser = tAnalyticsUser::Current();
    EXPECT_EQ(lUser.UserId, "c2Nob29s.YW5uYQ==");
    EXPECT_EQ(lUser.CloudApi, "1.2");
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

TEST_F(CloudSync, ADamagedResultIsCountedAndTheOthersAreStored)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    // Builds one result as the service would send it. The data are written as rdv10, which has to
    // agree with the version attribute 1.0 in the text.
    const auto lRecord = [](tDateTime aWhen, bool aDamage) {
        tResultInfo lResult;
        lResult.InitCourseResult(42, 0, 0, 10, "Course", "Module", "Lesson");
        lResult.SetDateTime(aWhen);
        QByteArray lBytes = lResult.ToBytes(tResultDataVersion::rdv10);
        if (aDamage)
            lBytes[lBytes.size() / 2] = static_cast<char>(lBytes[lBytes.size() / 2] ^ 0x5A);
        return OSFormat("<result version='1.0'><localtime>%d</localtime><data>%s</data></result>",
                        lResult.DateTimeFixed(), BytesToBase64(lBytes));
    };
    test::tScriptedSite lSite;
    gProductSettings.SetValue("CloudSite", lSite.Address());
    lSite.Replies["/api/1.2"] = {.Body = ("<response status='ok' datetime='777' apiversion='1.2'><results>"
                                          "<username>anna</username>"
                                          + lRecord(45000.25, true) + lRecord(45000.5, false) + "</results></response>")
                                             .toUtf8()};
    test::ExpectReport("Received 1 invalid results for Cloud user \"anna\"");

    // RequestResults only starts the request; the results are on disk once FinishRequests has
    // returned.
    ASSERT_TRUE(gCloudSync->RequestResults({"anna"}, LoginUser()));
    test::FinishRequests();
    const tResultFileList lResults = ResultsOf(*LoginUser());
    ASSERT_EQ(lResults.Count(), 1);
    // The damaged record comes first in the reply, so this also shows that reading goes on after
    // it.
    EXPECT_EQ(lResults[0]->DateTime(), 45000.5);
    // The time of the reply is taken over as the last synchronisation in spite of the damaged
    // record.
    EXPECT_EQ(LoginUser()->CloudLastSyncServertime, 777);
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

TEST_F(CloudSync, WithoutAServerOnlyALoginByHandSaysSo)
{
    gProductSettings.SetValue("CloudSite", "");
    // The login that the program tries by itself stays silent when it has no server to turn to.
    gCloudSync->CloudLoginOnIdle();
    EXPECT_TRUE(test::User().TakeMessages().isEmpty());

    std::vector<bool> lOutcomes;
    gCloudSync->SyncLoginUser(tLoginUserSyncData::CreateManualLogin(
                                  "school", "anna", "secret", {[&](bool aSuccess) { lOutcomes.push_back(aSuccess); }}),
                              true, false, "test");
    // The callback given with the login has been called by the time SyncLoginUser returns, without
    // a request and without a wait.
    EXPECT_EQ(lOutcomes, std::vector<bool>{false});
    EXPECT_TRUE(WasShown(Text(text::CloudNotSetUp)));
    EXPECT_FALSE(LoginUser()->IsCloudUser());
    EXPECT_EQ(gAsyncHTTPManager->RequestCount(), 0);
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

TEST_F(CloudSync, UnderTheOlderVersionAStudentGetsTheCourseOfTheClass)
{
    ASSERT_TRUE(LogIn("legacy", "teacher"));
    ASSERT_TRUE(gCloudSync->PublishTutorSync(test::SaveCourse(*test::MakeCourse({1}), "Strings.tut")));
    const tClassInfo lOrchestra = gClasses->Items().at(0);
    // Version 1.1 has no assignment command of its own in use here, so the course is tied to the
    // class locally and sent along with it.
    gAssignments->CreateSingleInstance(tAssignmentTypeID::AssignmentClass(lOrchestra.ClassID),
                                       gPath.AddCloudCachePath("Strings.tut", "test"));
    ASSERT_TRUE(gCloudSync->EditClassSync(&lOrchestra));

    // The files of the teacher are wiped, so the student can have the course and the assignment
    // only from the service.
    NewInstallation();
    ASSERT_TRUE(LogIn("legacy", "student"));
    EXPECT_EQ(gCloudSync->CloudApiVersion(), cavApi11);
    EXPECT_TRUE(OSFileExists(gPath.AddCloudCachePath("Strings.tut", "test")));
    EXPECT_NE(gCloudCourseCache->LocalList().GetCourseID("Strings.tut"), 0u);
    EXPECT_EQ(gAssignments->Count(tAssignmentTypeID::AssignmentClass(lOrchestra.ClassID)), 1);
}

} // namespace
} // namespace velkora

namespace velkora {
namespace {

/// An overlay that keeps every text that it was given and waits until a result is set.
class tRecordingOverlay : public iProgressGUI {
public:
    bool PFVisible() const override { return fIsShowing; }
    void SetShowPFEnabled(bool) override {}
    void ShowProgress() override
    {
        // Only the step from hidden to shown clears the result. If the window is showing already,
        // a result that has been set stays, and ShowModal ends at once instead of waiting for
        // another.
        if (!std::exchange(fIsShowing, true))
            fResult = mrNone;
    }
    void CloseProgress() override { fIsShowing = false; }
    tModalResult ShowModal() override
    {
        ShowProgress();
        // The hook runs before the loop, so a derived overlay can queue something that happens
        // during the wait.
        Waiting();
        // Sleeps until an event arrives and then looks at the result again. The wait ends only
        // when a handler that runs in this loop has called SetModalResult.
        while (fResult == mrNone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        CloseProgress();
        return fResult;
    }
    tModalResult ModalResult() const override { return fResult; }
    void SetModalResult(tModalResult aResult) override { fResult = aResult; }
    void SetCancelClickEvent(tNotifyEvent aOnCancel) override { fOnCancel = std::move(aOnCancel); }
    void SetParentAndTitle(QWidget*, const QString&) override {}
    void SetText(const QString& aText) override { Texts << aText; }
    QString CurrentText() const override { return Texts.isEmpty() ? QString() : Texts.last(); }
    // Does nothing, so that Texts keeps every line even when the program clears its display.
    void ResetTexts() override {}
    bool Indeterminate() const override { return fIndeterminate; }
    void SetIndeterminate(bool aIndeterminate) override { fIndeterminate = aIndeterminate; }
    int Max() const override { return fMax; }
    void SetMax(int aMax) override { fMax = aMax; }
    int Position() const override { return fPosition; }
    void SetPosition(int aPosition) override
    {
        fPosition = aPosition;
        // The position may be set back for a later step, so the highest value is kept apart from
        // the current one.
        HighestPosition = std::max(HighestPosition, aPosition);
    }

    QStringList Texts;
    int HighestPosition = 0;

protected:
    virtual void Waiting() {}

    tNotifyEvent fOnCancel;

private:
    bool fIsShowing = false;
    bool fIndeterminate = true;
    int fMax = 0;
    int fPosition = 0;
    tModalResult fResult = mrNone;
};

/// An overlay whose cancel button the test presses as soon as it waits.
class tCancellingOverlay final : public tRecordingOverlay {
protected:
    void Waiting() override
    {
        // Queued and not fired directly, so the button is pressed from the event loop of
        // ShowModal, after the wait has begun, as a user would do it.
        RunQueued(tOwner::Program(), [this] { Fire(fOnCancel); });
    }
};

// Code 199 asks to be asked again. Whatever request finds the service busy, the program waits and asks again: the
// login, the synchronisation and the upload end as they would have, with nothing shown but a line where one waits.
TEST_F(CloudSync, EveryRequestThatFindsTheServiceBusyIsAskedAgainQuietly)
{
    // Time moves on whenever the requests that are left wait to be asked again.
    QTimer lClock;
    QObject::connect(&lClock, &QTimer::timeout, [] {
        // Requests that are pending while none is running are waiting for their next try. Each
        // tick of 5 ms then moves the clock on by a second, which spares the test the real pauses.
        if (gAsyncHTTPManager->RequestCountPending() > 0 && gAsyncHTTPManager->RequestCountRunning() == 0)
            test::Advance(1000);
    });
    lClock.start(5);
    const struct {
        const char* Method;
        const char* Username;
    } cCases[] = {{"getuser", "anna"},  {"getresults", "anna"},  {"listclasses", "anna"},
                  {"gettutor", "anna"}, {"postresults", "anna"}, {"listtutors", "teacher"}};
    for (const auto& lCase : cCases) {
        // Each case starts from empty folders, so the login has to fetch everything again and the
        // chosen command is really sent.
        NewInstallation();
        std::atomic<int> lAsked = 0;
        const QByteArray lMethod = QByteArray("method=\"") + lCase.Method + '"';
        fService.Server().OnArrived = [&](QByteArrayView aRequest) {
            // Turns away the chosen command twice and lets other commands pass uncounted: 1 > 2
            // and 2 > 2 are false, 3 > 2 is true. That is why the count ends at exactly 3.
            return !aRequest.contains(lMethod) || ++lAsked > 2;
        };
        tRecordingOverlay lOverlay;
        gGetProgressGUI = gGetProgressGUINoReset = [&] { return &lOverlay; };
        EXPECT_TRUE(LogIn("school", lCase.Username)) << lCase.Method;
        SaveResult(45000.5);
        gCloudSync->UploadResultsSync("test");
        // The hooks return the address of a local object, so they have to be cleared before the
        // overlay goes out of scope.
        gGetProgressGUI = gGetProgressGUINoReset = nullptr;
        fService.Server().OnArrived = nullptr;

        EXPECT_EQ(lAsked, 3) << lCase.Method;
        EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0) << lCase.Method;
        EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline) << lCase.Method;
        // The student gets the assigned course into the local cache, whereas for the teacher it
        // appears in the list of published ones.
        if (lCase.Username == QString("anna"))
            EXPECT_EQ(gCloudCourseCache->LocalList().Items().size(), 1u) << lCase.Method;
        else
            EXPECT_EQ(gCloudCourseCache->OnlineList().Items().size(), 1u) << lCase.Method;
        EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty()) << lCase.Method;
        EXPECT_TRUE(lOverlay.Texts.contains(Text(text::CloudBusy))) << lCase.Method;
        // The line about the busy service must have been replaced by a later one and not be left
        // standing.
        EXPECT_NE(lOverlay.Texts.last(), Text(text::CloudBusy)) << lCase.Method;
    }

    // A service that stays busy is answering still: the results wait for the next upload, and the user stays online.
    std::atomic<int> lRefused = 0;
    fService.Server().OnArrived = [&](QByteArrayView aRequest) {
        // The comma operator counts the refusal and then yields false, so each upload is turned
        // away, however often it is tried.
        return !aRequest.contains("postresults") || (++lRefused, false);
    };
    SaveResult(45001.5);
    gCloudSync->UploadResultsSync("test");
    fService.Server().OnArrived = nullptr;
    // The program gives up after cBusyTries attempts, so a service that stays busy cannot hold it
    // for ever.
    EXPECT_EQ(lRefused, tWebConnector::cBusyTries);
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1);
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    test::User().TakeMessages();
}

TEST_F(CloudSync, TheCountOfFetchedResultsEndsAtItsTotal)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    tRecordingOverlay lOverlay;
    gGetProgressGUI = gGetProgressGUINoReset = [&] { return &lOverlay; };

    QString lMissing;
    EXPECT_TRUE(gCloudSync->DownloadResultsForUsersSync({"anna", "ben"}, lMissing));
    gGetProgressGUI = gGetProgressGUINoReset = nullptr;
    // The part of the text before its first percent sign is the same in every count, so it picks
    // these lines out from the other texts.
    const QStringList lCounts = lOverlay.Texts.filter(Text(text::CloudFetchingResults).section('%', 0, 0));
    ASSERT_FALSE(lCounts.isEmpty());
    // The count starts at 1 of 2, not at 0, and has to reach 2 of 2 both in words and as a
    // position.
    EXPECT_EQ(lCounts.first(), Text(text::CloudFetchingResults, 1, 2));
    EXPECT_EQ(lCounts.last(), Text(text::CloudFetchingResults, 2, 2)) << lCounts.join('\n').toStdString();
    EXPECT_EQ(lOverlay.HighestPosition, 2);
}

TEST_F(CloudSync, TheCancelButtonEndsAWait)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    tCancellingOverlay lOverlay;
    gGetProgressGUI = gGetProgressGUINoReset = [&] { return &lOverlay; };

    // The overlay presses cancel while the download waits. The call has to return as failed and
    // leave no command pending that could still finish later.
    EXPECT_FALSE(gCloudSync->DownloadAllUsersSync());
    EXPECT_EQ(gAsyncHTTPManager->CommandCountPending(), 0);
    gGetProgressGUI = gGetProgressGUINoReset = nullptr;
}

} // namespace
} // namespace velkora

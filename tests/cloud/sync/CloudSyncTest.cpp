#include "cloud/sync/CloudSync.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "cloud/sync/CourseCaches.h"
#include "cloud/sync/QueuedUserUpdate.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/cloud/ScriptedSite.h"
#include "support/cloud/Service.h"
#include "support/courses/Courses.h"
#include "support/users/UsersRig.h"

#include <QDirIterator>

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
        gCloudSync.reset();
        gCloudCache.reset();
        gCloudCourseCache.reset();
        gAsyncHTTPManager.reset();
    }

    void StartSync()
    {
        gCloudSync.reset();
        gCloudCourseCache = std::make_unique<tCloudCourseCache>();
        gCloudCache = std::make_unique<tCloudCache>();
        gCloudSync = std::make_unique<tCloudSync>(
            [this](tLoginUserSyncType, bool aSuccess) { fLoginOutcomes.push_back(aSuccess); },
            [](bool) { gLocalUsers->SetLoginUser(nullptr); });
    }

    /// Another computer: nothing of the first one's data is left.
    void NewInstallation()
    {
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

    bool LogIn(const QString& aAccount, const QString& aUsername, const QString& aPassword = {})
    {
        const std::size_t lBefore = fLoginOutcomes.size();
        gCloudSync->SyncLoginUser(
            tLoginUserSyncData::CreateManualLogin(aAccount, aUsername,
                                                  aPassword.isEmpty() ? fService.Password(aAccount, aUsername)
                                                                      : aPassword),
            true, false, "test");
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
        lResult.SetOption(tResultOption::roDoUpload, true);
        EXPECT_TRUE(tResultFileList(LoginUser()->ResultsFileName()).SaveResult(lResult));
        return lResult.DateTimeFixed();
    }

    static tResultFileList ResultsOf(const tUserInfo& aUser)
    {
        tResultFileList lResults(aUser.ResultsFileName());
        lResults.LoadResults();
        return lResults;
    }

    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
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
    EXPECT_TRUE(std::ranges::any_of(lUser.CourseMode.States(), [&](const tCourseState& aState) {
        return aState.IsAssignedCourse() && aState.GetCourseID() == lCourseID;
    }));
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

TEST_F(CloudSync, NoFileHoldsThePassword)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    SaveResult(45000.5);
    gCloudSync->UploadResultsSync("test");
    gCloudSync->UploadLoginUser(true, true);

    const QByteArray lPassword = fService.Password("school", "anna").toUtf8();
    for (const QString& lRoot : {gPath.SharedRootFolder(), gPath.GetSettingsFolder()}) {
        for (QDirIterator lFile(lRoot, QDir::Files, QDirIterator::Subdirectories); lFile.hasNext();)
            EXPECT_FALSE(test::ReadFile(lFile.next()).contains(lPassword)) << lFile.filePath().toStdString();
    }
}

TEST_F(CloudSync, AResultArrivesOnceElsewhereEvenWhenTheUploadReplyWasLost)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    std::atomic<int> lPosts = 0;
    fService.Server().OnAnswered = [&](QByteArrayView aRequest) {
        return !aRequest.contains("method=\"postresults\"") || ++lPosts > 1;
    };
    const std::int64_t lLocaltime = SaveResult(45000.5);
    gCloudSync->UploadResultsSync("test");
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1) << "the reply was lost";
    test::User().TakeMessages();
    gCloudSync->UploadResultsSync("test");
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
    EXPECT_EQ(lPosts, 2);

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
    ASSERT_TRUE(gCloudSync->DownloadResultsForUsersSync({"anna", "ben"}, lMissing));
    EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("anna")).Count(), 1);
    EXPECT_EQ(ResultsOf(*gCloudCacheUsers->FindUsername("ben")).Count(), 0);
}

TEST_F(CloudSync, OfflineLoginNeedsTheRightPasswordAndResultsWaitForTheServer)
{
    ASSERT_TRUE(LogIn("school", "anna"));
    gLocalUsers->SetLoginUser(nullptr);
    gLocalUsers->PerformLocalAutoLogin();
    fService.Server().Stop();

    EXPECT_FALSE(LogIn("school", "anna", "wrong"));
    EXPECT_FALSE(LoginUser()->IsCloudUser());
    test::User().TakeMessages();

    test::User().Answers = {mrYes};
    ASSERT_TRUE(LogIn("school", "anna"));
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOffline);
    EXPECT_TRUE(WasShown(Text(text::CloudLoginOffline)));

    SaveResult(45001.25);
    gCloudSync->UploadResultsSync("test");
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 1);

    fService.Server().Start();
    const std::size_t lBefore = fLoginOutcomes.size();
    gCloudSync->SyncLoginUser(std::make_unique<tLoginUserSyncData>(tLoginUserSyncType::lstGoOnline), true, false,
                              "test");
    test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
    test::FinishRequests();
    EXPECT_TRUE(fLoginOutcomes.back());
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);
}

TEST_F(CloudSync, EveryWaitEndsAfterAFailureOrAShutdownWhileAnalyticsArePending)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    test::tScriptedSite lSilentSite;
    lSilentSite.Replies["/collect"] = {.NeverAnswers = true};
    gAsyncHTTPManager->Start(tOwner::Program(), {.URL = lSilentSite.Address("/collect"), .RequestType = 101});

    EXPECT_TRUE(gCloudSync->WaitForSyncOperations("test")) << "nothing to wait for";
    gCloudSync->ListTutorsSync();
    EXPECT_EQ(gCloudCourseCache->OnlineList().Items().size(), 1u);

    fService.Server().Stop();
    EXPECT_FALSE(gCloudSync->DeleteCourseSync("Warmups.tut"));
    test::User().TakeMessages();
    fService.Server().Start();

    gCloudSync->ListAssignmentsSync();
    RunQueued(tOwner::Program(), [] { gCloudSync->PrepareForShutdown(); });
    EXPECT_FALSE(gCloudSync->AddAssignmentSync({}));
    EXPECT_TRUE(gCloudSync->WaitForSyncOperations("after the shutdown"));
}

} // namespace
} // namespace velkora

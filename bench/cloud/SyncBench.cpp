/*
 * Times a teacher's first download from a school service that runs in the same process.
 * tFilledService fills a store, starts the server and puts its address into gProductSettings;
 * tSyncGlobals makes the client's globals. Each iteration empties the client while the clock is
 * paused, then logs in, fetches the students and fetches their results while it runs.
 */
#include "cloud/http/AsyncHTTP.h"
#include "cloud/sync/CloudSync.h"
#include "cloud/sync/CourseCaches.h"
#include "courses/assignments/Assignments.h"
#include "courses/catalogue/CourseCache.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/settings/RegAccess.h"
#include "server/Roster.h"
#include "server/Server.h"
#include "users/people/LocalUsers.h"
#include "users/settings/ClientSettings.h"

#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

constexpr int cPasswordCost = 4;

/// The service with a school of that many students, each with that many results.
class tFilledService {
public:
    tFilledService(int aStudents, int aResultsEach)
        : fServer({.DataFolder = fFolder.path() + '/', .PasswordCost = cPasswordCost})
    {
        QStringList lRoster;
        // The number is padded to three digits: 7 gives pupil007 in the roster and 300 gives
        // pupil300. The INSERT below finds these users by the prefix of their name.
        for (int i = 1; i <= aStudents; ++i)
            lRoster << OSFormat("school, pupil%03d, student, Pupil, %d, Band", i, i);
        fServer.WithStore([&](server::tStore& aStore) {
            for (const server::tNewLogin& lLogin : server::FillWithSamples(aStore, {}, cPasswordCost)) {
                // Both name and account must match, because LogInTeacher signs in with exactly
                // this pair; without a match the password stays empty.
                if (lLogin.Username == "teacher" && lLogin.Account == "school")
                    fTeacherPassword = lLogin.Password;
            }
            server::ApplyRoster(aStore, lRoster, cPasswordCost);
            // One transaction holds all the inserts, instead of one for each statement.
            aStore.InTransaction([&] {
                for (int lResult = 0; lResult < aResultsEach; ++lResult) {
                    tResultInfo lInfo;
                    lInfo.InitCourseResult(42, 0, lResult % 8, 10, "Course", "Module", "Lesson");
                    // A user's results differ in time: 100 of them run from 45000.00 to 45000.99.
                    // Dividing by 100.0 keeps the fraction that an integer division would drop.
                    lInfo.SetDateTime(45000 + lResult / 100.0);
                    // Each pass adds one result for every user whose name begins with pupil, so
                    // the roster has to be in the store first. With 300 such users, 100 passes
                    // make 30000 rows.
                    aStore.Run("INSERT INTO results (user, localtime, version, assigned, data, changed) "
                               "SELECT id, ?, '1.0', 0, ?, ? FROM users WHERE name LIKE 'pupil%'",
                               lInfo.DateTimeFixed(), lInfo.ToBytes(tResultDataVersion::rdv10), aStore.ChangeTime());
                }
            });
        });
        fServer.Start();
        gProductSettings.SetValue("CloudSite", fServer.BaseAddress());
    }

    const QString& TeacherPassword() const { return fTeacherPassword; }

private:
    // Declared before fServer, which takes its data folder from this path. Members are destroyed
    // in reverse, so the folder is removed only after the server has gone.
    QTemporaryDir fFolder;
    server::tServer fServer;
    QString fTeacherPassword;
};

/// The globals that the kernel makes for the synchronisation.
struct tSyncGlobals {
    tSyncGlobals()
    {
        gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
        gRegAccess = std::make_unique<tOSregAccess>();
        gClientSettings = std::make_unique<tClientSettings>();
        gCourseCache = std::make_unique<tCourseCache>();
        gAssignments = std::make_unique<tAssignments>();
        gClasses = std::make_unique<tClasses>();
        gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
        gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
        gLocalUsers->PerformLocalAutoLogin();
        gCloudCourseCache = std::make_unique<tCloudCourseCache>();
        gCloudCache = std::make_unique<tCloudCache>();
    }
    ~tSyncGlobals()
    {
        // LogInTeacher makes gCloudSync, not the constructor above. It goes first, while the
        // caches and users still exist; the others follow in the reverse of the order in which
        // they were made.
        gCloudSync.reset();
        gCloudCache.reset();
        gCloudCourseCache.reset();
        gLocalUsers.reset();
        gCloudCacheUsers.reset();
        gClasses.reset();
        gAssignments.reset();
        gCourseCache.reset();
        gClientSettings.reset();
        gRegAccess.reset();
        gAsyncHTTPManager.reset();
    }
};

// Makes a new gCloudSync, starts the login and runs a local event loop until the callback has
// stored the outcome and quit the loop. A failed login returns false at once; after a successful
// one the result is that of WaitForSyncOperations.
bool LogInTeacher(const QString& aPassword)
{
    QEventLoop lLoop;
    bool lSuccess = false;
    gCloudSync = std::make_unique<tCloudSync>(
        [&](tLoginUserSyncType, bool aSuccess) {
            lSuccess = aSuccess;
            lLoop.quit();
        },
        [](bool) { gLocalUsers->SetLoginUser(nullptr); });
    gCloudSync->SyncLoginUser(tLoginUserSyncData::CreateManualLogin("school", "teacher", aPassword), true, false,
                              "bench");
    lLoop.exec();
    return lSuccess && gCloudSync->WaitForSyncOperations("bench");
}

/// A teacher's first look at the class: the students, then all their results, from an empty cache.
void FirstDownload(benchmark::State& aState)
{
    // Declared before the globals, so the server is running and its address is set before they are
    // made, and it is destroyed only after them.
    const tFilledService lService(static_cast<int>(aState.range(0)), 100);
    const tSyncGlobals lGlobals;
    for (auto _ : aState) {
        aState.PauseTiming();
        // Both the users in memory and the cache folder on disk are emptied, so that no iteration
        // starts with what an earlier one downloaded.
        gCloudSync.reset();
        gLocalUsers->SetLoginUser(nullptr);
        gCloudCacheUsers->Clear();
        QDir(gPath.CloudCacheRootFolder()).removeRecursively();
        gLocalUsers->PerformLocalAutoLogin();
        aState.ResumeTiming();

        QString lMissing;
        QStringList lNames;
        // The order of the operands matters: LogInTeacher creates the gCloudSync that the second
        // one uses, and a failed login skips the download.
        if (!LogInTeacher(lService.TeacherPassword()) || !gCloudSync->DownloadAllUsersSync())
            return aState.SkipWithError("the students could not be fetched");
        for (const tCloudCacheUserPtr& lUser : gCloudCacheUsers->Items())
            lNames << lUser->CloudUsername();
        if (!gCloudSync->DownloadResultsForUsersSync(lNames, lMissing))
            return aState.SkipWithError("the results could not be fetched");
    }
}
BENCHMARK(FirstDownload)->Name("cloud/sync")->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velkora

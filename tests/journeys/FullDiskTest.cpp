/*
 * Makes saving fail for real, by a limit on the size of files or by permissions, and checks that
 * the failure is reported and earlier data survives. The two guard classes change the running
 * process and undo it in their destructors, so each test keeps its guard in an inner block around
 * the failing save and reads the files after it. The expected report is announced first in each
 * test.
 */
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "foundation/files/Paths.h"
#include "support/Reports.h"
#include "support/courses/Courses.h"
#include "support/setup/Tones.h"
#include "support/users/Results.h"
#include "users/results/ResultFile.h"
#include "users/settings/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velkora {
namespace {

/// While it lives, no file of this process may grow beyond the size: as a full disk, a write fails.
class tFileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit drops, because by default it ends the process; once
    // ignored, a write beyond the limit fails with an error.
    explicit tFileSizeLimit(qint64 aBytes)
    {
        getrlimit(RLIMIT_FSIZE, &fSaved);
        fSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lLimit = fSaved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        lLimit.rlim_cur = rlim_t(aBytes);
        setrlimit(RLIMIT_FSIZE, &lLimit);
    }
    ~tFileSizeLimit()
    {
        // The limit goes back first, so no write can meet it with the default signal action in
        // force.
        setrlimit(RLIMIT_FSIZE, &fSaved);
        std::signal(SIGXFSZ, fSignal);
    }
    Q_DISABLE_COPY_MOVE(tFileSizeLimit)

private:
    rlimit fSaved{};
    void (*fSignal)(int) = nullptr;
};

/// While it lives, the process obeys the permissions of files and folders, also as root: the capabilities that
/// override them are taken out of the effective set, and put back at the end.
class tObeyPermissions {
public:
    tObeyPermissions()
    {
        __user_cap_header_struct lHeader{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 spreads the capabilities over two 32-bit blocks, which is why fSaved has two
        // elements. The 0 in the header means the calling thread.
        fHeld = syscall(SYS_capget, &lHeader, fSaved.data()) == 0;
        if (!fHeld)
            return;
        std::array<__user_cap_data_struct, 2> lReduced = fSaved;
        for (const int lCapability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lReduced[lCapability / 32].effective &= ~(1U << (lCapability % 32));
        fHeld = syscall(SYS_capset, &lHeader, lReduced.data()) == 0;
    }
    ~tObeyPermissions()
    {
        __user_cap_header_struct lHeader{_LINUX_CAPABILITY_VERSION_3, 0};
        if (fHeld)
            syscall(SYS_capset, &lHeader, fSaved.data());
    }
    Q_DISABLE_COPY_MOVE(tObeyPermissions)

    bool Held() const { return fHeld; }

private:
    std::array<__user_cap_data_struct, 2> fSaved{};
    bool fHeld = false;
};

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray Contents(const QString& aPath)
{
    QFile lFile(aPath);
    return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray();
}

/// A course with many lessons, whose file is larger than the one saved before.
tCoursePtr Course(const QString& aTitle, int aLessons)
{
    const tCoursePtr lCourse = test::MakeCourse({aLessons});
    lCourse->Header().SetTitle(aTitle);
    return lCourse;
}

class FullDisk : public testing::Test {
protected:
    test::tScopedToneLibrary fToneLibrary;

    QString Results() const { return gPath.SharedRootFolder() + "results.dat"; }
};

TEST_F(FullDisk, ACourseThatDoesNotFitSaysSoAndKeepsTheFileBefore)
{
    test::ExpectReport("The course could not be saved");
    const QString lPath = test::SaveCourse(*Course("Small", 1));
    const QByteArray lBefore = Contents(lPath);
    {
        // Sixteen bytes more than the small course needs: the large one can begin to be written
        // but not finish.
        const tFileSizeLimit lFull(lBefore.size() + 16);
        EXPECT_FALSE(Course("Large", 60)->SaveToFile(lPath));
    }
    EXPECT_EQ(Contents(lPath), lBefore);
    EXPECT_EQ(test::LoadCourse(lPath)->Header().OwnTitle(), "Small");
    // The pattern also matches names that go on after .tut, so a temporary copy with an added
    // ending would be listed.
    EXPECT_EQ(QDir(gPath.SharedRootFolder()).entryList({"*.tut*"}, QDir::Files), QStringList{"Course.tut"})
        << "no half-written copy is left behind";
}

TEST_F(FullDisk, AResultThatDoesNotFitSaysSoAndTheResultsBeforeAndAfterItStay)
{
    test::ExpectReport("The result of the exercise could not be saved. Check that the disk is not full");
    tResultFileList lResults(Results());
    for (int lDay = 0; lDay < 3; ++lDay)
        ASSERT_TRUE(lResults.SaveResult(*test::MakeAttempt(45'000 + lDay, 70)));
    {
        // Room for 8 more bytes, so the file can be opened but the fourth result does not fit.
        const tFileSizeLimit lFull(QFileInfo(Results()).size() + 8);
        EXPECT_FALSE(lResults.SaveResult(*test::MakeAttempt(45'010, 90)));
    }
    // Once there is room again, the next result is kept beside the earlier ones.
    ASSERT_TRUE(lResults.SaveResult(*test::MakeAttempt(45'020, 80)));
    tResultFileList lReloaded(Results());
    lReloaded.LoadResults();
    // Three results from before the failure and one after it; the one of day 45'010 must be
    // missing.
    EXPECT_EQ(lReloaded.Count(), 4);
}

TEST_F(FullDisk, SettingsThatDoNotFitSayHowToMendItAndKeepTheFileBefore)
{
    test::ExpectReport("Your settings could not be saved. Check that the disk is not full");
    tUserSettings lSettings;
    lSettings.D.MetronomeSpeed = 90;
    ASSERT_TRUE(lSettings.SaveToFile(1));
    const QByteArray lBefore = Contents(gPath.GetSettingFile());
    {
        const tFileSizeLimit lFull(8);
        lSettings.D.MetronomeSpeed = 150;
        EXPECT_FALSE(lSettings.SaveToFile(1));
    }
    EXPECT_EQ(Contents(gPath.GetSettingFile()), lBefore);
    // A fresh object is loaded, since lSettings still holds 150 in memory.
    tUserSettings lReloaded;
    lReloaded.LoadFromFile(1);
    EXPECT_EQ(lReloaded.D.MetronomeSpeed, 90);
}

TEST_F(FullDisk, AReadOnlyDataFolderSaysSoAndChangesNothing)
{
    test::ExpectReport("The course could not be saved");
    const QString lPath = test::SaveCourse(*Course("Small", 1));
    const QByteArray lBefore = Contents(lPath);
    const QString lFolder = gPath.SharedRootFolder();
    const QFile::Permissions lPermissions = QFile::permissions(lFolder);
    // Without write permission on the folder no file can be created or replaced there, and the
    // read-only file also rules out writing in place.
    QFile::setPermissions(lFolder, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(lPath, QFile::ReadOwner);
    bool lSaved = false;
    {
        const tObeyPermissions lObeying;
        // With the overriding capabilities still in effect, root could save in spite of the
        // permissions and the test would show nothing.
        ASSERT_TRUE(lObeying.Held());
        lSaved = Course("Other", 2)->SaveToFile(lPath);
    }
    // The permissions are put back before the result is checked, which is why lSaved is carried
    // out of the block.
    QFile::setPermissions(lPath, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(lFolder, lPermissions);
    EXPECT_FALSE(lSaved);
    EXPECT_EQ(Contents(lPath), lBefore);
}

} // namespace
} // namespace velkora

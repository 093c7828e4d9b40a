#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "foundation/files/Paths.h"
#include "setup/presets/CustomExSetup.h"
#include "setup/tones/ToneLibrary.h"
#include "support/courses/Courses.h"
#include "support/setup/Tones.h"
#include "support/users/Results.h"
#include "users/results/ResultFile.h"
#include "users/settings/UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <thread>

namespace velkora {
namespace {

// A child saves the results, the settings, a course, the presets and the tone library again and again into a folder,
// and is killed at a random moment; each time the files must still hold all that it said it had saved.

constexpr int cUserID = 1;
constexpr int cRounds = 100;

struct tSavedFiles {
    explicit tSavedFiles(const QString& aFolder)
        : Folder(aFolder + '/')
    {
        tRootFolders lFolders = tRootFolders::Standard();
        lFolders.DataRoot = Folder + "data/";
        lFolders.Settings = Folder + "settings/";
        gPath.Init(lFolders);
    }

    QString Results() const { return Folder + "results.dat"; }
    QString Course() const { return Folder + "Course.tut"; }
    QString Presets() const { return Folder + "presets.dat"; }
    QString Tones() const { return Folder + "tones.dat"; }

    QString Folder;
};

/// A tempo that each pass changes, within the range of the setting.
int Tempo(int aPass)
{
    return 60 + aPass % 100;
}

/// The child: each pass of the loop saves all five with the pass's number, then says so. It runs only when the test
/// below starts it with a folder to save into, and then until it is killed.
TEST(KillWhileSaving, ChildSavesUntilKilled)
{
    const QString lFolder = qEnvironmentVariable("VELKORA_SAVE_FOLDER");
    if (lFolder.isEmpty())
        GTEST_SKIP() << "only as the child of AChildKilledWhileSavingLeavesEverythingSavedBeforeIntact";
    const tSavedFiles lFiles(lFolder);
    const test::tScopedToneLibrary lToneLibrary;
    QTextStream lOut(stdout);
    for (int lPass = qEnvironmentVariableIntValue("VELKORA_SAVE_FROM");; ++lPass) {
        tResultFileList lResults(lFiles.Results());
        ASSERT_TRUE(lResults.SaveResult(*test::MakeAttempt(45'000 + lPass, 80)));

        tUserSettings lSettings;
        lSettings.LoadFromFile(cUserID);
        lSettings.D.MetronomeSpeed = Tempo(lPass);
        ASSERT_TRUE(lSettings.SaveToFile(cUserID));

        const tCoursePtr lCourse = test::MakeCourse({2});
        lCourse->Header().SetTitle(QString("Course %1").arg(lPass));
        ASSERT_TRUE(lCourse->SaveToFile(lFiles.Course()));

        tCustomExSetup lPresets(nullptr);
        lPresets.SetDefaultValues();
        ASSERT_TRUE(lPresets.SaveToFile(lFiles.Presets(), tLessonVersion::lv72));
        ASSERT_TRUE(gToneLibrary->SaveToFile(lFiles.Tones()));

        lOut << "saved " << lPass << Qt::endl;
    }
}

/// The number of the last pass that the child reported, or -1.
int LastPass(const QByteArray& aOutput)
{
    int lLast = -1;
    for (const QByteArray& lLine : aOutput.split('\n'))
        if (lLine.startsWith("saved "))
            lLast = lLine.mid(6).toInt();
    return lLast;
}

TEST(KillWhileSaving, AChildKilledWhileSavingLeavesEverythingSavedBeforeIntact)
{
    QTemporaryDir lFolder;
    ASSERT_TRUE(lFolder.isValid());
    const tSavedFiles lFiles(lFolder.path());
    const test::tScopedToneLibrary lToneLibrary;
    std::mt19937 lRandom(qEnvironmentVariableIntValue("VELKORA_KILL_SEED"));
    int lSaved = 0;
    int lResultsBefore = 0;
    for (int lRound = 0; lRound < cRounds; ++lRound) {
        SCOPED_TRACE(QString("round %1").arg(lRound).toStdString());
        QProcess lChild;
        QProcessEnvironment lEnvironment = QProcessEnvironment::systemEnvironment();
        lEnvironment.insert("VELKORA_SAVE_FOLDER", lFolder.path());
        lEnvironment.insert("VELKORA_SAVE_FROM", QString::number(lSaved + 1));
        lChild.setProcessEnvironment(lEnvironment);
        lChild.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KillWhileSaving.ChildSavesUntilKilled"});
        ASSERT_TRUE(lChild.waitForStarted());
        // Once the child has saved a first time, it is killed at a random moment of the passes that follow.
        QByteArray lOutput;
        while (LastPass(lOutput) < 0 && lChild.state() == QProcess::Running && lChild.waitForReadyRead(60'000))
            lOutput += lChild.readAllStandardOutput();
        ASSERT_GE(LastPass(lOutput), 0) << "the child never saved:\n"
                                        << lOutput.toStdString() << lChild.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20'000)(lRandom)));
        ::kill(pid_t(lChild.processId()), SIGKILL);
        ASSERT_TRUE(lChild.waitForFinished());
        lOutput += lChild.readAllStandardOutput();
        ASSERT_NE(lChild.exitCode(), 0) << "the child stopped by itself:\n"
                                        << lOutput.toStdString() << lChild.readAllStandardError().toStdString();
        lSaved = LastPass(lOutput);

        // Each file holds at least the pass that was reported, and at most the one after it.
        tResultFileList lResults(lFiles.Results());
        lResults.LoadResults();
        // A pass cut short may leave its result, and the next child saves that pass again.
        EXPECT_GE(lResults.Count(), std::max(lSaved, lResultsBefore));
        EXPECT_EQ(lResults.SkippedRecords(), 0);
        lResultsBefore = lResults.Count();

        tUserSettings lSettings;
        lSettings.LoadFromFile(cUserID);
        EXPECT_TRUE(lSettings.D.MetronomeSpeed == Tempo(lSaved) || lSettings.D.MetronomeSpeed == Tempo(lSaved + 1))
            << lSettings.D.MetronomeSpeed;

        tCourse lCourse;
        tLessonVersion lVersion{};
        ASSERT_TRUE(lCourse.LoadFromFile(lFiles.Course(), lVersion));
        const QString lTitle = lCourse.Header().OwnTitle();
        EXPECT_TRUE(lTitle == QString("Course %1").arg(lSaved) || lTitle == QString("Course %1").arg(lSaved + 1))
            << lTitle.toStdString();

        tCustomExSetup lPresets(nullptr);
        EXPECT_TRUE(lPresets.LoadFromFile(lFiles.Presets(), false));
        tToneLibrary lTones;
        EXPECT_TRUE(lTones.LoadFromFile(lFiles.Tones()));
        if (testing::Test::HasFailure())
            break;
    }
}

} // namespace
} // namespace velkora

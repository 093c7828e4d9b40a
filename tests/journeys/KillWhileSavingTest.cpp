#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "saving/SavedFiles.h"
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

// A child (saving-child) saves the results, the settings, a course, the presets and the tone library again and again
// into a folder, and is killed at a random moment; each time the files must still hold all that it said it had saved.

constexpr int cRounds = 100;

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
    const test::tSavedFiles lFiles(lFolder.path());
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
        lChild.start(QCoreApplication::applicationDirPath() + "/saving-child", {});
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
        lSettings.LoadFromFile(test::cSavingUserID);
        EXPECT_TRUE(lSettings.D.MetronomeSpeed == test::SavedTempo(lSaved)
                    || lSettings.D.MetronomeSpeed == test::SavedTempo(lSaved + 1))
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

/*
 * Exports a user into a backup file and imports it into another data folder or another user, then
 * compares what the files hold. ExportBackup comes first in most tests and MoveToFreshDataFolder
 * next, so that nothing found after the import can be left over from the exporting user. Results
 * are read from disk at each look, and the messages shown to the user tell how many were added or
 * why a file was refused. The other half of the tests feeds the import with bad targets and bad
 * files, and checks that it fails without changing anything or blocking.
 */
#include "users/people/LocalUsers.h"

#include "courses/assignments/Assignments.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/users/UsersRig.h"
#include "users/TextIds.h"
#include "users/results/ResultFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace velkora {
namespace {

using enum tExerciseID;
using testing::HasSubstr;
using testing::Not;

class Backup : public testing::Test {
protected:
    Backup() { gAssignments = std::make_unique<tAssignments>(); }
    ~Backup() override { gAssignments.reset(); }

    // Begin time and score are the parts that vary, so two calls with the same arguments describe
    // the same attempt. The tests use this both to store results and to state what they expect.
    // The user id is that of whoever is logged in at the call.
    static tResultInfo Attempt(tDateTime aBegin, float aScore)
    {
        tResultInfo lResult;
        lResult.InitNewResult(ExerciseIdToType(excChordId), {.ExerciseID = excChordId,
                                                             .ExerciseBeginDateTime = aBegin,
                                                             .DurationSum = 90,
                                                             .QuestionsAsked = 10,
                                                             .QuestionsAnswered = 10,
                                                             .TotalScore = aScore});
        lResult.InitCustomizedResult("Triads");
        lResult.SetUserID(LoginUser()->UserID());
        return lResult;
    }

    // Opens a new list on the file each time, so it shows what was really stored and not what some
    // older list remembers.
    static std::vector<tResultInfoPtr> StoredResults()
    {
        tResultFileList lResults(LoginUser()->ResultsFileName());
        lResults.LoadResults();
        return lResults.Items();
    }

    static void SaveResults(const std::vector<tResultInfo>& aResults)
    {
        tResultFileList lResults(LoginUser()->ResultsFileName());
        for (const tResultInfo& lResult : aResults)
            ASSERT_TRUE(lResults.SaveResult(lResult));
    }

    /// A user with a preset, a preference and two results, saved into a backup outside the data folder.
    void ExportBackup()
    {
        tLoginUser& lUser = *LoginUser();
        lUser.CustomExPresets().RenamePreset(lUser.CustomExPresets().NewPreset(excScaleId), "Modes");
        lUser.Preferences.SetOption(tUserSettingBoolean::usbStaffJazzStyle, true);
        ASSERT_TRUE(lUser.SaveToFile());
        SaveResults({Attempt(46000.25, 80), Attempt(46001.5, 45)});
        ASSERT_TRUE(lUser.ExportAllToFile(fBackupFile));
    }

    // Just the data root changes; settings and resources stay where they are. The path must be set
    // before the restart, because the restart reads the user from there. The first name "Fresh" is
    // saved as a marker, by which a test can see whether an import overwrote the person.
    void MoveToFreshDataFolder()
    {
        gPath.Init({fFreshRoot.path() + '/', gPath.GetSettingsFolder(), gPath.GetResourcesFolder()});
        fRig.Restart();
        LoginUser()->FirstName = "Fresh";
        ASSERT_TRUE(LoginUser()->SaveToFile());
    }

    bool Import()
    {
        // Starts as true, so the check proves that the import cleared it. This also holds for the
        // tests in which the import fails.
        bool lDoUpload = true;
        const bool lDone = LoginUser()->ImportAllFromFile(fBackupFile, lDoUpload);
        EXPECT_FALSE(lDoUpload) << "a local user has nothing to upload";
        return lDone;
    }

    test::tUsersRig fRig;
    QTemporaryDir fOutside;
    QTemporaryDir fFreshRoot;
    // Built from fOutside and therefore declared after it, since members are initialized in the
    // order of their declaration.
    const QString fBackupFile = fOutside.path() + "/Anna.qvb";
};

TEST_F(Backup, RestoresResultsAndPresetsInAFreshDataFolderOnce)
{
    ExportBackup();
    MoveToFreshDataFolder();
    ASSERT_TRUE(StoredResults().empty());
    ASSERT_FALSE(LoginUser()->CustomExPresets().GetPresetByName(excScaleId, "Modes"));

    ASSERT_TRUE(Import());
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr("Results added: 2."));
    // The restart makes the checks below read the presets and preferences from files. Results,
    // presets and options came from the backup, but the first name stays that of the user who
    // imports.
    fRig.Restart();
    const auto lResults = StoredResults();
    ASSERT_EQ(lResults.size(), 2u);
    EXPECT_TRUE(lResults[0]->IsEqual(Attempt(46000.25, 80)));
    EXPECT_TRUE(lResults[1]->IsEqual(Attempt(46001.5, 45)));
    EXPECT_TRUE(LoginUser()->CustomExPresets().GetPresetByName(excScaleId, "Modes"));
    EXPECT_TRUE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    EXPECT_EQ(LoginUser()->FirstName, "Fresh");

    // A second import of the same file finds both results and the preset already there: 0 results
    // are added, and the number of presets stays the same.
    const auto lPresetCount = LoginUser()->CustomExPresets().Items().size();
    ASSERT_TRUE(Import());
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr("Results added: 0."));
    EXPECT_EQ(StoredResults().size(), 2u);
    EXPECT_EQ(LoginUser()->CustomExPresets().Items().size(), lPresetCount);
}

// One attempt, at 46001.5 with 45, is both in the backup and in the folder. Of the two in the
// backup just the one at 46000.25 is new, so 1 is added to the 2 present, which makes 3.
TEST_F(Backup, KeepsTheResultsThatAreHereAlready)
{
    ExportBackup();
    MoveToFreshDataFolder();
    SaveResults({Attempt(46001.5, 45), Attempt(47000, 100)});
    ASSERT_TRUE(Import());
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr("Results added: 1."));
    EXPECT_EQ(StoredResults().size(), 3u);
}

TEST_F(Backup, AResultThatCannotBeSavedIsNoSuccess)
{
    ExportBackup();
    MoveToFreshDataFolder();
    // A folder with the name of the result file makes writing that file fail, whatever rights the
    // test runs with. The expected report is announced before the import, which raises it.
    ASSERT_TRUE(QDir().mkpath(LoginUser()->ResultsFileName()));
    test::ExpectReport(Text(text::ResultNotSaved));
    EXPECT_FALSE(Import());
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), Not(HasSubstr("was restored")));
}

TEST_F(Backup, GivesACloudUserTheResultsToUpload)
{
    ExportBackup();
    tLoginUser lStudent(nullptr);
    lStudent.SetCloudAccountname("school");
    lStudent.SetCloudUsername("anna");
    lStudent.SetOption(tUserOption::uoIsCloudUser, true);
    ASSERT_TRUE(gLocalUsers->SaveNewCloudLoginUser(lStudent));
    // Logs in without a check of the password, as the last argument is false. From here
    // LoginUser() is the student, so the import goes to another user than the one who exported.
    ASSERT_TRUE(gLocalUsers->LogUserIn("school", "anna", {}, false));

    // Starts as false, the opposite of Import(), because here the import has to set it.
    bool lDoUpload = false;
    ASSERT_TRUE(LoginUser()->ImportAllFromFile(fBackupFile, lDoUpload));
    EXPECT_TRUE(lDoUpload);
    const auto lResults = StoredResults();
    ASSERT_EQ(lResults.size(), 2u);
    EXPECT_TRUE(lResults[0]->GetOption(tResultOption::roDoUpload));
    // The results were stored under the local user's id in the backup and must now carry the id of
    // the user who imported them.
    EXPECT_EQ(lResults[0]->UserID(), LoginUser()->UserID());
    test::User().TakeMessages();
}

// A refused file must leave the user file and the result file equal byte for byte, and must not
// bring in the preset. The one result saved beforehand gives the result file some content that
// could be damaged.
TEST_F(Backup, RefusesADamagedFileWhole)
{
    ExportBackup();
    const QByteArray lGood = test::ReadFile(fBackupFile);
    MoveToFreshDataFolder();
    SaveResults({Attempt(47000, 100)});
    const QByteArray lUserFile = test::ReadFile(LoginUser()->FileName());
    const QByteArray lResultFile = test::ReadFile(LoginUser()->ResultsFileName());

    QByteArray lFlipped = lGood;
    // Turns over a single bit in the middle byte and leaves the length unchanged, so the length
    // alone cannot reveal it.
    lFlipped[lGood.size() / 2] = static_cast<char>(lFlipped[lGood.size() / 2] ^ 0x20);
    QByteArray lNewer = lGood;
    // Also a change of one byte, yet it has to be told as a newer version and not as damage, so
    // that the user learns what is really the matter.
    lNewer[8] = 9;
    const struct {
        const char* Damage;
        QByteArray Bytes;
        const char* Message;
    } cCases[] = {{"cut short", lGood.left(lGood.size() - 7), "damaged"},
                  {"one changed byte", lFlipped, "damaged"},
                  {"no backup", "<user><username>x</username></user>", "damaged"},
                  {"empty", "", "damaged"},
                  {"from a newer version", lNewer, "newer version"}};
    for (const auto& lCase : cCases) {
        test::WriteFile(fBackupFile, lCase.Bytes);
        EXPECT_FALSE(Import()) << lCase.Damage;
        EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr(lCase.Message)) << lCase.Damage;
        EXPECT_EQ(test::ReadFile(LoginUser()->FileName()), lUserFile) << lCase.Damage;
        EXPECT_EQ(test::ReadFile(LoginUser()->ResultsFileName()), lResultFile) << lCase.Damage;
        EXPECT_FALSE(LoginUser()->CustomExPresets().GetPresetByName(excScaleId, "Modes")) << lCase.Damage;
    }

    // Sparse: larger than a backup can be, and refused for that before it is read.
    test::WriteFile(fBackupFile, lGood);
    // One byte above the limit: 1,073,741,824 + 1. The good backup is still at the start of the
    // file, so the size is what it is refused for.
    ASSERT_TRUE(QFile(fBackupFile).resize((qint64{1} << 30) + 1));
    EXPECT_FALSE(Import());
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr("larger than the 1 GiB"));
    EXPECT_EQ(test::ReadFile(LoginUser()->ResultsFileName()), lResultFile);
}

// Reading the device would never come to an end, and opening a pipe without a writer normally
// waits for one. If the import tried either, the test would hang instead of failing.
TEST_F(Backup, ADeviceOrAPipeIsNoBackupAndIsNotWaitedFor)
{
    const QString lDevice = fOutside.path() + "/Zero.qvb";
    const QString lPipe = fOutside.path() + "/Pipe.qvb";
    // The link has a usual backup name, so the import must look at what the path leads to and not
    // at its name.
    ASSERT_TRUE(QFile::link("/dev/zero", lDevice));
    ASSERT_EQ(mkfifo(QFile::encodeName(lPipe).constData(), 0600), 0);
    for (const QString& lPath : {lDevice, lPipe}) {
        bool lDoUpload = true;
        EXPECT_FALSE(LoginUser()->ImportAllFromFile(lPath, lDoUpload)) << lPath;
        EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr("damaged")) << lPath;
    }
}

} // namespace
} // namespace velkora

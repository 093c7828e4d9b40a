/*
 * Checks that settings survive being written and read again: those of each user, those of the
 * client and the common options. The user tests save under a number and compare a freshly loaded
 * object with the one saved, with unsaved users and unusable values expected to give defaults.
 * Loading a user also sets the global gTodaysDurationBefore, so the order of loads matters where
 * that is checked.
 */
#include "users/settings/UserSettings.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/settings/RegAccess.h"
#include "foundation/time/Clock.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/users/UsersRig.h"
#include "users/settings/ClientSettings.h"
#include "users/settings/CommonFiles.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

// Starts from a new object, so whatever the file lacks or spoils shows as a default.
tUserSettings Loaded(int aUserID)
{
    tUserSettings lSettings;
    lSettings.LoadFromFile(aUserID);
    return lSettings;
}

TEST(UserSettings, AreKeptPerUserAndPerKind)
{
    tUserSettings lFirst;
    lFirst.SetControlledSettingBool(lsPlayCountIn, excRhythmRead, false);
    lFirst.SetControlledSettingInt(lsAutoReplayQuestion, excChordId, 25);
    lFirst.SetControlledSettingInt(lsTransposingInstrument, excChordId, -2);
    lFirst.SetSoundProfile(tSoundProfileID::spCello, {1, 43, 90, 60, 0});
    lFirst.D.Midi.MidiInRemoteMessages[tMidiInRemoteMessageType::mrtStop].SetValue(200);
    lFirst.D.GuitarCustomStringTones = {64, 59, 55};
    // The negative left edge must come back with its sign.
    lFirst.D.WindowPosition(tWindowIndex::wniCourseEditor) = {{-5, 10, 900, 700}, true};
    // The ampersand and the umlaut need escaping and encoding to survive in the XML file.
    lFirst.D.RecentFiles[1] = "/a & b/ü.tut";
    lFirst.D.TeacherView.SelectedClassID = 70'000;
    // The whole part is the day and the fraction the time spent: 0.125 of a day is 3 hours.
    lFirst.D.DateAndDurationSum = Today() + 0.125;
    tUserSettings lSecond;
    lSecond.D.Wave.VolumeOut = 40;
    // User 1 is saved twice: the later save must replace the earlier one and leave user 2 alone.
    ASSERT_TRUE(lSecond.SaveToFile(1) && lSecond.SaveToFile(2) && lFirst.SaveToFile(1));

    // User 1 is loaded last, as && goes from left to right, and the next line reads the global set
    // by that load.
    EXPECT_TRUE(Loaded(2) == lSecond && Loaded(3) == tUserSettings() && Loaded(1) == lFirst);
    EXPECT_EQ(gTodaysDurationBefore, 0.125);
    EXPECT_EQ(lFirst.GetControlledSettingBool(lsPlayCountIn, excRhythmImit), true);
    // The 25 set as lsAutoReplayQuestion is read back under the delay's ID.
    EXPECT_EQ(lFirst.GetControlledSettingInt(lsAutoReplayQuestionDelay, excChordId), 25);
    EXPECT_EQ(lFirst.GetSoundProfile(tSoundProfileID::spBass), (tInstrumentSoundV6{1, 33, 90, 60, 0}));

    test::SetNow(Now() + 1);
    // Called only for its effect on the global: a day later, the stored time no longer counts as
    // today's.
    Loaded(1);
    EXPECT_EQ(gTodaysDurationBefore, 0);
}

TEST(UserSettings, LeaveToOthersWhatTheyDoNotKeep)
{
    tUserSettings lSettings;
    EXPECT_EQ(lSettings.GetControlledSettingBool(lsMidiIn, excChordId), true);
    EXPECT_EQ(lSettings.GetControlledSettingBool(lsMidiIn, excMelodyRead), false);
    // An empty optional says that the setting is not kept here, which differs from false.
    EXPECT_EQ(lSettings.GetControlledSettingBool(lsPlayToneOnClick, excChordId), std::nullopt);
    EXPECT_FALSE(lSettings.SetControlledSettingInt(lsTempo, excChordId, 3));
    EXPECT_FALSE(lSettings.SetControlledSettingInt(lsPlayCountIn, excChordId, 3));
    // The refused calls must have changed nothing.
    EXPECT_TRUE(lSettings == tUserSettings());
}

TEST(UserSettings, BadValuesGiveDefaultsAndADamagedFileIsKept)
{
    // Well-formed XML with unusable values: each falls back to its default without spoiling the
    // rest.
    WriteLines(gPath.GetSettingFile(),
               {R"(<settings><user key="1"><tuning>99</tuning><metronomeSpeed>0</metronomeSpeed>)",
                "<wave><volume>loud</volume></wave></user></settings>"});
    EXPECT_TRUE(Loaded(1) == tUserSettings());

    WriteLines(gPath.GetSettingFile(), {"<settings><user"});
    // Must come before the load, as the damaged file gets reported.
    test::AllowReports();
    EXPECT_TRUE(Loaded(1).SaveToFile(1));
    // The unreadable text is kept beside the new file, so saving defaults does not destroy it.
    EXPECT_THAT(ReadLines(gPath.GetSettingFile() + ".bak"), testing::ElementsAre("<settings><user"));
    EXPECT_THAT(test::TakeReports(), testing::Contains(testing::ResultOf(
                                         [](const QString& aText) { return aText.contains("damaged"); }, true)));
}

TEST(WindowPosition, IsBroughtOntoTheDesktop)
{
    tWindowPosition lWindow{tRect::FromSize(1800, -20, 2500, 600)};
    // The width of 2500 is cut to 1920, which forces the left edge to 0. The top moves from -20 to
    // 0 and the height of 600 fits as it is.
    lWindow.KeepWithin(1920, 1080);
    EXPECT_TRUE(lWindow.Bounds == tRect::FromSize(0, 0, 1920, 600));
}

TEST(ClientSettings, SurviveARestartWithoutThePasswordInAnyFile)
{
    test::tUsersRig lRig;
    // The value itself contains an equals sign and must come back whole.
    gClientSettings->MidiInDeviceName = "Keys = 88";
    gClientSettings->SaveMidiDeviceSettings();
    gClientSettings->SetLatencyCompensate(tLatencyCompensateType::lctBuiltin, 30);
    gClientSettings->SetSaveCloudDefaults("School", "Anna", "s3cret");
    lRig.Restart();

    EXPECT_EQ(gClientSettings->MidiInDeviceName, "Keys = 88");
    EXPECT_EQ(gClientSettings->GetLatencyCompensate(tLatencyCompensateType::lctBuiltin), 30);
    // Never set here, so this is the default, untouched by setting the built-in kind.
    EXPECT_EQ(gClientSettings->GetLatencyCompensate(tLatencyCompensateType::lctBluetooth), 200);
    // The username comes back in lower case, the password unchanged.
    EXPECT_EQ(gClientSettings->CloudDefaultUsername() + gClientSettings->CloudDefaultPassword(), "annas3cret");
    EXPECT_FALSE(ReadLines(gPath.GetSettingsFolder() + "reg.ini").join("").contains("s3cret"));

    // Without the store the password is gone, so no copy may linger in the client settings.
    gCredentialStore.reset();
    EXPECT_EQ(gClientSettings->CloudDefaultPassword(), "");
}

TEST(CommonFile, AsksForTheUpgradeUntilItIsDone)
{
    // Each line uses a new temporary object, so what one sets reaches the next only through
    // storage. The option is set first to show that marking the upgrade done keeps it.
    tFileCommonV7().SetOption(tCommonOptionFileV6::coUseAltCloudURL, true);
    EXPECT_TRUE(tFileCommonV7().GetFirstRunAfterUpgrade());
    tFileCommonV7().MarkUpgradeDone();
    EXPECT_FALSE(tFileCommonV7().GetFirstRunAfterUpgrade());
    EXPECT_TRUE(tFileCommonV7().GetOption(tCommonOptionFileV6::coUseAltCloudURL));
}

} // namespace
} // namespace velkora

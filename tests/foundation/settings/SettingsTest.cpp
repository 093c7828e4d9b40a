/*
 * Covers the layers of settings: the registry-like store in reg.ini, the product settings with
 * their local override, the developer settings and the packed version number. Most tests write or
 * read the file itself, so they fix its exact text as well as the values. What they share is the
 * treatment of bad input: a value that is missing or unreadable gives way to a default instead of
 * stopping the program.
 */
#include "foundation/files/Paths.h"
#include "foundation/settings/AudioSettings.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/settings/RegAccess.h"
#include "foundation/settings/VersionInfo.h"
#include "support/Files.h"
#include "support/Reports.h"

namespace velkora {
namespace {

TEST(SettingsStore, WritesAtOnceAndKeepsWhatAnotherProgramWrote)
{
    const QString lSection = tOSregAccess::cMidiSection;
    // This second store stands for another program. Its Latency must still be in the file after
    // gRegAccess, which was opened independently, has written Output.
    tOSregAccess lOther;
    EXPECT_TRUE(lOther.Registry()->WriteInteger(lSection, "Latency", -40));
    // The line break becomes a blank when stored; otherwise "[x]" would start a new section in the
    // file.
    EXPECT_TRUE(gRegAccess->Registry()->WriteString(lSection, "Output", " Flügel = 1;\n[x]"));

    EXPECT_EQ(QString(test::ReadFile(QDir::homePath() + "/.velkora/reg.ini")),
              "[\\SOFTWARE\\Velkora Labs\\Velkora Studio\\7.0\\MIDI]\nLatency=-40\nOutput= Flügel = 1; [x]\n");
    tOSregAccess lLater;
    EXPECT_EQ(lLater.Registry()->ReadInteger(lSection.toLower(), "LATENCY"), -40);
    EXPECT_EQ(lLater.Registry()->ReadString(lSection, "Output"), " Flügel = 1; [x]");
    // "Output" holds text, so reading it as a number yields the given default, as a missing key
    // does.
    EXPECT_EQ(lLater.Registry()->ReadInteger(lSection, "Output", 7), 7);
    EXPECT_TRUE(lLater.Registry()->ReadBool(lSection, "Missing", true));
}

TEST(SettingsStore, IsAbsentWhenItsFolderCannotBeMade)
{
    // The settings folder is given the path of a file, so no folder can be created there, and
    // Registry() must return null.
    gPath.Init({.DataRoot = gPath.SharedRootFolder(), .Settings = gPath.GetChordFile()});
    test::ExpectReport("Error creating registry data");
    EXPECT_FALSE(tOSregAccess().Registry());
}

TEST(ProductSettings, LocalFileOverridesSingleValues)
{
    // The byte order mark is a literal of its own because a hex escape takes every hex digit that
    // follows, and the C of CloudSite is one. The mark must be skipped, or the first key would not
    // be recognised.
    test::WriteFile(gPath.GetSettingsFolder() + "Product.ini",
                    "\xEF\xBB\xBF"
                    "CloudSite = http://localhost:8080/\r\n; WebSite=remark\r\nPlayAccounts=\r\n");
    gProductSettings.Load(gPath.GetResourcesFolder(), gPath.GetSettingsFolder());
    EXPECT_EQ(gProductSettings.CloudSite(), "http://localhost:8080");
    EXPECT_EQ(gProductSettings.WebSite(), "");
    // An empty value gives an empty list, not a list with one empty name.
    EXPECT_EQ(gProductSettings.PlayAccounts(), QStringList());
    EXPECT_EQ(gProductSettings.DataFileKey().size(), 32);
}

TEST(DeveloperSettings, FileOverridesTheBuiltInValues)
{
    using enum tAnswerInputMethod;
    // Only lower-case "true" switches a setting on, so "True" leaves it off. An empty or
    // unreadable value keeps the built-in one, as with UseSkia and the 70 for MIDI, and the
    // unknown key "Odd" is passed over.
    test::WriteFile(gPath.GetDeveloperSettingsFile(), "ShowToneNaming=true\nShowRhythmTiming=True\nUseSkia=\nOdd=1\n"
                                                      "AudioSamplerate48000=true\nLatencyCompensateInputMidi=abc\n"
                                                      "LatencyCompensateInputKeyboard=-5\n");
    gDeveloperSettings.Initialize();
    EXPECT_TRUE(gDeveloperSettings.GetSettingBool(dsiShowToneNaming));
    EXPECT_FALSE(gDeveloperSettings.GetSettingBool(dsiShowRhythmTiming));
    EXPECT_TRUE(gDeveloperSettings.GetSettingBool(dsiUseSkia));
    EXPECT_TRUE(GetAudioSetting(tAudioDefSetting::adsSamplerate48000));
    EXPECT_EQ(gDeveloperSettings.GetLatencyCompensateInput(aipMidi), 70);
    EXPECT_EQ(gDeveloperSettings.GetLatencyCompensateInput(aipPiano), -5);
    EXPECT_FALSE(gDeveloperSettings.IsChanged());
}

TEST(DeveloperSettings, OnlyDifferencesAreSavedAndSavingApplies)
{
    gDeveloperSettings.SetSettingInteger(dsiLatencyCompensateInputAudio, 25);
    gDeveloperSettings.SetSettingBool(dsiAudioFormatStereoOutput, false);
    EXPECT_TRUE(gDeveloperSettings.IsChanged());
    // A changed value waits in gDeveloperSettings; the audio code sees it only after ApplyAndSave.
    EXPECT_TRUE(GetAudioSetting(tAudioDefSetting::adsFormatStereoOutput));

    gDeveloperSettings.ApplyAndSave();
    EXPECT_FALSE(GetAudioSetting(tAudioDefSetting::adsFormatStereoOutput));
    EXPECT_EQ(test::ReadFile(gPath.GetDeveloperSettingsFile()),
              "AudioFormatStereoOutput=false\nLatencyCompensateInputAudio=25\n");

    gDeveloperSettings.SetSettingInteger(dsiLatencyCompensateInputAudio, 0);
    gDeveloperSettings.SetSettingBool(dsiAudioFormatStereoOutput, true);
    // Both values are back at their defaults but differ from what was saved last, so there is
    // still something to save.
    EXPECT_TRUE(gDeveloperSettings.IsChanged());
    gDeveloperSettings.ApplyAndSave();
    EXPECT_FALSE(gDeveloperSettings.IsChanged());
    // False tells that nothing was left to reset.
    EXPECT_FALSE(gDeveloperSettings.ResetToDefaultSettings());
}

TEST(VersionInfo, PacksParsesAndPrints)
{
    // Major and minor take one byte each and the patch takes two.
    EXPECT_EQ(tVersionInfo::VersionStrToCardinal("7.1.3"), 0x07010003U);
    for (const char* lMalformed : {"", "7.1", "7.1.3.4", "7.x.3", "7..3"})
        EXPECT_EQ(tVersionInfo::VersionStrToCardinal(lMalformed), 0U) << lMalformed;
    // Parts that are too large lose their upper bits: 300 - 256 = 44 and 70000 - 65536 = 4464.
    EXPECT_EQ(tVersionInfo::CardinalToVersionStr(tVersionInfo{7, 300, 70'000}.AsCardinal()), "7.44.4464");
    // Here each part has a single byte, unlike in the number above: 0E, 02 and 01.
    EXPECT_EQ(tVersionInfo::MajorMinorPatchToVersionStr(0x0E0201), "14.2.1");
    EXPECT_THAT(gVersionInfo.UserAgentStr().toStdString(),
                testing::MatchesRegex(R"(Velkora Studio 7\.2\.[0-9]+ \(.+/.+\))"));
}

} // namespace
} // namespace velkora

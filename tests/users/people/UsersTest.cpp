/*
 * Runs the people of the users module against real files in the rig's folders. The tests share the
 * globals that the rig makes: they change the logged-in user or the cloud cache, write to disk,
 * often call Restart to drop what is in memory, and then look at what came back from the files.
 * Cloud replies are small XML texts built by hand, so a test decides which sections and timestamps
 * the loading code sees. A reference taken from LoginUser() belongs to the globals of that moment,
 * so after a restart or another login the tests ask for the user again.
 */
#include "users/people/LocalUsers.h"

#include "courses/assignments/Assignments.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/SharedFiles.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/presets/CustomExSetup.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/users/UsersRig.h"
#include "users/people/CloudCacheUsers.h"
#include "users/settings/ClientSettings.h"
#include "users/settings/UserSettings.h"
#include "users/storage/XmlFields.h"

#include <QDirIterator>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tCloudApiVersion;
using enum tExerciseID;
using enum tUserSettingBoolean;

// The rig is a member, so it is complete before the constructor body makes gAssignments, and it is
// still there when the destructor body drops them. The assignments therefore live wholly within
// the life of the other globals, and Restart, which belongs to the rig, leaves their handling to
// the test.
class Users : public testing::Test {
protected:
    Users() { gAssignments = std::make_unique<tAssignments>(); }
    ~Users() override { gAssignments.reset(); }

    // Joins the texts as they are, without escaping, so name and sections must already be valid
    // XML. The result has no response element around it; callers that need one add it.
    static QByteArray Reply(const QByteArray& aName, const QByteArray& aSections = {})
    {
        return "<user><username>" + aName + "</username>" + aSections + "</user>";
    }

    // The user name comes from the reply and the account name from the setter. Both start with a
    // capital, while the tests log in as "school" and "anna", so each such login also checks that
    // case does not matter in these names. A failing ASSERT leaves just this helper, and the test
    // that called it goes on.
    static void AddCloudUser(const QByteArray& aSections = {})
    {
        tLoginUser lUser(nullptr);
        lUser.SetCloudAccountname("School");
        lUser.SetOption(tUserOption::uoIsCloudUser, true);
        lUser.SetCloudPassword("s3cret");
        ASSERT_TRUE(
            lUser.LoadFromXMLStream(cavApi12, xmlCloud, "<response>" + Reply("Anna", aSections) + "</response>"));
        ASSERT_TRUE(gLocalUsers->SaveNewCloudLoginUser(lUser));
    }

    test::tUsersRig fRig;
};

// Changes one value in each of several parts of the user, so that a part left out of saving or
// loading shows up.
TEST_F(Users, TheLocalUserIsMadeOnceAndKeepsItsChoices)
{
    tLoginUser& lUser = *LoginUser();
    EXPECT_EQ(lUser.UserID(), 1);
    EXPECT_TRUE(lUser.FirstRunAfterUpgrade);
    lUser.Voice.VoiceRange = tToneRangeOption::trBass;
    lUser.Preferences.SetOption(usbStaffJazzStyle, true);
    lUser.Preferences.GetTabletGUIorder(excChordId).SetLowerInstrument(tVisibleElement::ewGuitar);
    lUser.CourseMode.SetExSetupSourceCourse(smmBegin, excNone, 1, 2, true);
    lUser.CourseMode.VisibleCoursesList()[1].SetIsVisible(tTriStateBoolean::tsbFalse);
    lUser.LastNotifiedUpdates["studio7"] = {12, 45000.5, tLastNotifiedUpdateOption::lnuoRemindMeLater};
    lUser.CustomExPresets().RenamePreset(lUser.CustomExPresets().NewPreset(excScaleId), "Modes");
    // The copy is the yardstick for the round trip. It must first differ from the changed user, or
    // the later comparison would prove nothing. It is taken before the restart because lUser
    // refers to an object that the restart replaces.
    tUserInfo lCopy;
    EXPECT_TRUE(lCopy.IsSettingsChanged(lUser));
    lCopy.AssignSettings(lUser);
    ASSERT_TRUE(lUser.SaveToFile());
    fRig.Restart();

    EXPECT_FALSE(LoginUser()->FirstRunAfterUpgrade);
    EXPECT_FALSE(lCopy.IsSettingsChanged(*LoginUser()));
    EXPECT_TRUE(LoginUser()->CourseMode.SelectedCourse().StoredPosition(excNone) == (tModuleNLesson{1, 2}));
    EXPECT_EQ(LoginUser()->LastNotifiedUpdates["studio7"].Build, 12);
    EXPECT_TRUE(LoginUser()->CustomExPresets().GetPresetByName(excScaleId, "Modes"));
    // The voice provider has to follow the user made by the restart, not the one from before.
    EXPECT_EQ(gUserVoiceProvider().VoiceRange, tToneRangeOption::trBass);
}

// Two runs over the same older setup, which asks 40 questions for chords. Without presets the
// default chord preset counts as modified and gives 40. With one preset, even for another
// exercise, the older setup is passed over and the default stays at 15.
TEST_F(Users, OlderSetupsBecomeChangesOfTheDefaultPresetsOfAUserWithoutPresetsOfTheirOwn)
{
    tCustomExSetup lOlder(nullptr);
    lOlder.Exercise(excChordId)->SetQuestionCount(40);
    const QByteArray lOlderSetups = "<customExSetups>" + lOlder.AsBase64String().toUtf8() + "</customExSetups>";
    for (const bool lHasPresets : {false, true}) {
        SCOPED_TRACE(lHasPresets ? "with a preset of their own" : "without presets");
        tLoginUser lWriter(nullptr);
        if (lHasPresets)
            lWriter.CustomExPresets().NewPreset(excScaleId);
        QByteArray lFile = lWriter.SaveToXMLStream(cavApi12, {tUserXMLSection::uxUserData}, xmlCloud);
        ASSERT_TRUE(lFile.contains("</userdata>"));
        // Puts the older element last inside the user data that the current writer made, so the
        // rest of the file is in the present form. The check before it matters, because replace
        // does nothing when the closing tag is not found.
        lFile.replace("</userdata>", lOlderSetups + "</userdata>");

        tLoginUser lUser(nullptr);
        ASSERT_TRUE(lUser.LoadFromXMLStream(cavApi12, xmlCloud, "<response>" + lFile + "</response>"));
        const tExSetupPresetPtr lDefault = lUser.CustomExPresets().GetDefault(excChordId);
        EXPECT_EQ(lDefault->IsModified(), !lHasPresets);
        EXPECT_EQ(lDefault->ExSetupGetActive()->QuestionCount(), lHasPresets ? 15 : 40);
        EXPECT_FALSE(lUser.CustomExPresets().GetDefault(excScaleId)->IsModified()) << "what was as it is stays";
    }
}

// Of the four numbers in the second case three elements remain, in their stored order. When
// nothing usable remains, as with the empty text or 77 alone, the default order for chords is read
// instead.
TEST(UserPreferences, AStoredOrderOfTheScreensElementsIsCheckedForItsKind)
{
    using enum tVisibleElement;
    tGUIelementOrder lDefault;
    lDefault.SetDefault(excChordId);
    const struct {
        const char* Stored;
        tVisibleElementList Read;
    } cCases[] = {
        // An older order without the solfege buttons gets them at its end and keeps the rest as it was.
        {"6 9 2", {ewStaff, ewPiano, ewMicrophone, ewSolfege}},
        {"6 11 99 8", {ewStaff, ewSolfege, ewGuitar}},
        {"", lDefault.Elements()},
        {"77", lDefault.Elements()},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Stored);
        const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(QString("preferences"));
        // Default preferences are written first to get a complete document. Then one text is
        // overwritten, so the stored order is the one thing in which the cases differ.
        tUserPreferences().Transfer(tXmlFields::Writing(lDocument->document_element()));
        const tXmlNode lChords = lDocument->document_element().find_child_by_attribute(
            "exercise", "key", cExerciseShortNames.Name(excChordId).toUtf8().constData());
        xml::SetText(lChords.child("instruments"), lCase.Stored);

        tUserPreferences lRead;
        lRead.Transfer(tXmlFields::Reading(lDocument->document_element()));
        EXPECT_EQ(lRead.GetTabletGUIorder(excChordId).Elements(), lCase.Read);
    }
}

TEST_F(Users, ACloudUserLogsInOfflineWithTheRightPasswordOnly)
{
    // The reply makes her a teacher with one assignment for class 4, which gives the login
    // something visible to bring back.
    AddCloudUser("<access>teacher</access><classes><classid>4</classid></classes><assignments><assignment id=\"9\">"
                 "<classid>4</classid><workbookid>77</workbookid></assignment></assignments>");
    // The restart does not renew the assignments, so they are emptied by hand. What is found after
    // the login must then come from the disk.
    gAssignments->Clear();
    fRig.Restart();

    // The password differs from the right one in the case of one letter. A refused login must
    // leave neither cloud mode nor assignments behind.
    EXPECT_FALSE(gLocalUsers->LogUserIn("school", "anna", "S3cret", true));
    EXPECT_FALSE(gLocalUsers->CloudMode());
    EXPECT_THAT(gAssignments->Items(), testing::IsEmpty());
    ASSERT_TRUE(gLocalUsers->LogUserIn("SCHOOL", "anna", "s3cret", true));
    EXPECT_TRUE(gLocalUsers->TeacherMode());
    EXPECT_EQ(gAssignments->Items().size(), 1u);

    EXPECT_FALSE(LoginUser()->SaveToXMLStream(cavApi12, cAllUserXMLSections, xmlCloud).contains("password"));

    // Whatever the login leaves on the disk, also a backup and the remembered login, holds no password.
    ASSERT_TRUE(LoginUser()->SaveToFile());
    // The following lines make further files that could hold the password: settings, the
    // remembered login and a backup, which is also read back in because the import may write files
    // of its own.
    ASSERT_TRUE(gSettings->SaveToFile(LoginUser()->UserID()));
    gClientSettings->SetSaveCloudDefaults("school", "anna", "s3cret");
    bool lUploads = false;
    ASSERT_TRUE(LoginUser()->ExportAllToFile(gPath.SharedRootFolder() + "anna.qvb"));
    ASSERT_TRUE(LoginUser()->ImportAllFromFile(gPath.SharedRootFolder() + "anna.qvb", lUploads));
    test::User().TakeMessages();
    int lFiles = 0;
    for (const QString& lRoot : {gPath.SharedRootFolder(), gPath.GetSettingsFolder(), gPath.GetTempFolder()})
        for (QDirIterator lFile(lRoot, QDir::Files, QDirIterator::Subdirectories); lFile.hasNext();) {
            const QByteArray lBytes = test::ReadFile(lFile.next());
            // A file that can be decrypted is searched in its decrypted form, another one as it
            // is. The search also covers the Base64 form of the password, which a search for the
            // plain text would miss.
            const QByteArray lPlain = tSharedFiles::Decrypt(lBytes).value_or(lBytes);
            EXPECT_FALSE(lPlain.contains("s3cret") || lPlain.contains(QString("s3cret").toUtf8().toBase64()))
                << lFile.filePath().toStdString();
            ++lFiles;
        }
    // Without a lower limit the loop would also succeed on empty folders, having looked at
    // nothing.
    EXPECT_GE(lFiles, 5);
}

// Stored and first received data both have timestamp 100, so the reply is not newer and the
// offline change to "Dansk" remains marked as changed. Timestamp 200 is newer: the cloud's
// "Deutsch" replaces it and the mark goes away.
TEST_F(Users, WhatWasChangedOfflineStandsUnlessTheCloudHasNewerData)
{
    const QByteArray cData = "<userdata><preferences><language>Deutsch</language></preferences></userdata>";
    AddCloudUser("<timestamp>100</timestamp>" + cData);
    gLocalUsers->LogUserIn("school", "anna", {}, false);
    tLoginUser& lUser = *LoginUser();
    EXPECT_FALSE(lUser.IsCloudUserDataChanged());

    lUser.Preferences.Language = "Dansk";
    lUser.LoadFromXMLStream(cavApi12, xmlCloud, Reply("anna", "<timestamp>100</timestamp>" + cData));
    EXPECT_TRUE(lUser.IsCloudUserDataChanged());
    lUser.LoadFromXMLStream(cavApi12, xmlCloud, Reply("anna", "<timestamp>200</timestamp>" + cData));
    EXPECT_EQ(lUser.Preferences.Language, "Deutsch");
    EXPECT_FALSE(lUser.IsCloudUserDataChanged());
}

// The index is cut off in the middle of a tag. Both users must be found again under their old ids,
// 1 for the local user and 2 for Anna, since their other files still belong to those numbers.
TEST_F(Users, LosingTheIndexLosesNoUser)
{
    AddCloudUser();
    tSharedFiles::SaveAtomically(gPath.GetUserIndexFile(), "<us");
    // Has to come before the restart, as that is when the broken index is read.
    test::AllowReports();
    fRig.Restart();

    EXPECT_EQ(LoginUser()->UserID(), 1);
    ASSERT_TRUE(gLocalUsers->LogUserIn("school", "anna", {}, false));
    EXPECT_EQ(LoginUser()->UserID(), 2);
}

TEST_F(Users, TheCacheFollowsTheListOfStudents)
{
    const auto lReceive = [](const QByteArray& aUsers, std::int64_t aTime) {
        return gCloudCacheUsers->UpdateUsersFromCloudXMLList(cavApi12, "<response>" + aUsers + "</response>", aTime);
    };
    gPath.SetCloudAccountLoggedIn(true, "school", cavApi12);
    gCloudCacheUsers->LoadAccountUsers("school");
    // The time is above 4,294,967,296 and so does not fit into 32 bits. The first name contains
    // path steps, and the file made for it must still lie inside the cloud cache.
    EXPECT_EQ(lReceive(Reply("../../Ben") + Reply("anna", "<firstname>Anna</firstname>"), 5'000'000'000), 2);
    EXPECT_TRUE(gPath.IsCloudCachePath(gCloudCacheUsers->FindUsername("../../ben")->FileName()));

    // Cleanup works in three steps: prepare, receive the list, remove those the list did not name.
    // Ben is missing from the second list and goes; Anna stays and keeps her first name although
    // this reply brings just the last name. The time -1 leaves the stored sync time as it was.
    gCloudCacheUsers->PrepareForCleanup();
    lReceive(Reply("anna", "<lastname>Berg</lastname>"), -1);
    gCloudCacheUsers->CleanupLocalCloudUsers();
    // Loading again shows that the removal and the merged name reached the disk.
    gCloudCacheUsers->LoadAccountUsers("school");

    ASSERT_EQ(gCloudCacheUsers->Items().size(), 1u);
    EXPECT_EQ(gCloudCacheUsers->FindUsername("ANNA")->FirstLastName(), "Anna Berg");
    EXPECT_EQ(gCloudCacheUsers->LastSyncServertime(), 5'000'000'000);
}

} // namespace
} // namespace velkora

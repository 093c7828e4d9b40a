#include "controls/lists/ListBox.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Notifications.h"
#include "kernel/Kernel.h"
#include "screens/preferences/PreferencesFrame.h"
#include "screens/preferences/VMPreferences.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Rig.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"
#include "support/setup/Tones.h"
#include "support/sound/SoundRig.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>

namespace velkora {
namespace {

using enum tPreferenceSettingID;

class PreferencesModel : public test::tControlsTest {
protected:
    PreferencesModel()
    {
        gVelKernel = std::make_unique<tVelKernel>();
        tGUINotify::AddNotifyEvent(
            fLifetime,
            [this](tGUINotifyEventType aType) {
                if (aType == tGUINotifyEventType::gnyPreferencesChanged)
                    ++fAnnounced;
            },
            "PreferencesModel");
    }
    ~PreferencesModel() override
    {
        gVelKernel->Exercises().SetSelectedIndex(0);
        gVelKernel.reset();
    }

    QDateTime Written(const QString& aPath) const { return QFileInfo(aPath).lastModified(); }

    test::tSoundRig fSound;
    test::tScopedToneLibrary fTones;
    test::tUsersRig fUsers;
    tLifetime fLifetime;
    tVMPreferences fModel;
    int fAnnounced = 0;
};

TEST_F(PreferencesModel, LeavingUnchangedWritesAndAnnouncesNothing)
{
    const QString lSettings = gPath.GetSettingFile();
    const bool lExisted = QFileInfo::exists(lSettings);
    const QDateTime lBefore = Written(lSettings);
    fModel.PrepareToShow();
    fModel.ApplyChangesOnClose();
    EXPECT_EQ(QFileInfo::exists(lSettings), lExisted);
    EXPECT_EQ(Written(lSettings), lBefore);
    EXPECT_EQ(fAnnounced, 0);
}

TEST_F(PreferencesModel, NotationTranspositionRangeSoundsAndCoursesApplyOnLeavingAndPersist)
{
    fModel.PrepareToShow();
    const int lAttack = fModel.GetSettingInteger(KeyboardAttack) == 90 ? 80 : 90;
    fModel.SetSettingBool(StaffJazzFont, true);
    fModel.SetSettingInteger(StaffNoteSpacing, Ordinal(tStaffTimeNotationMode::tnFixedSpace));
    fModel.SetSettingInteger(TransposingInstrument, -2);
    fModel.SetSettingInteger(VocalRange, Ordinal(tToneRangeOption::tr2octaves));
    fModel.SetSettingInteger(KeyboardAttack, lAttack);
    fModel.SetSettingListBool(VisibleHomeElements, 0, false);
    EXPECT_EQ(gSettings->D.TransposingInstrument, 0) << "nothing applies while the screen shows";

    fModel.ApplyChangesOnClose();
    EXPECT_EQ(fAnnounced, 1);
    EXPECT_EQ(gSettings->D.TransposingInstrument, -2);

    fUsers.Restart();
    const tLoginUser& lUser = *LoginUser();
    EXPECT_TRUE(lUser.Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    EXPECT_EQ(lUser.Voice.VoiceRange, tToneRangeOption::tr2octaves);
    EXPECT_EQ(lUser.CourseMode[0].GetIsVisible(), tTriStateBoolean::tsbFalse);
    EXPECT_EQ(gSettings->D.StaffTimeNotationMode, tStaffTimeNotationMode::tnFixedSpace);
    EXPECT_EQ(gSettings->D.TransposingInstrument, -2);
    EXPECT_EQ(gSettings->GetSoundProfile(tSoundProfileID::spPiano).Attack, lAttack);
}

TEST_F(PreferencesModel, HidingAHomeCourseAloneIsSavedAndEveryCourseStaysListed)
{
    fModel.PrepareToShow();
    int lSelected = 0;
    const auto lCourses = fModel.GetStringListOptions(VisibleHomeElements, lSelected);
    ASSERT_EQ(static_cast<int>(lCourses.size()),
              1 + static_cast<int>(LoginUser()->CourseMode.VisibleCoursesList().size()));
    EXPECT_EQ(lCourses.front().Value, -1) << "the custom exercises come first";
    for (const tPreferenceOption& lCourse : lCourses)
        EXPECT_FALSE(lCourse.Text.isEmpty());

    fModel.SetSettingListBool(VisibleHomeElements, -1, false);
    fModel.SetSettingListBool(VisibleHomeElements, 1, false);
    fModel.ApplyChangesOnClose();
    EXPECT_EQ(fAnnounced, 1);

    fUsers.Restart();
    fModel.PrepareToShow();
    EXPECT_FALSE(fModel.GetSettingListBool(VisibleHomeElements, -1));
    EXPECT_FALSE(fModel.GetSettingListBool(VisibleHomeElements, 1));
    EXPECT_EQ(fModel.GetStringListOptions(VisibleHomeElements, lSelected).size(), lCourses.size())
        << "a hidden course can be shown again";
}

TEST_F(PreferencesModel, OnlyAnExerciseThatRanGoesOnAfterTheScreen)
{
    test::AllowReports("OnShowMicWizard not assigned");
    tExerciseList& lList = gVelKernel->Exercises();
    lList.SetSelectedIndex(Ordinal(tExerciseID::excIntvalId));
    lList.Selected()->SetCustomExSetup(tExSetupBaseLegacy::CreateType(tExerciseID::excIntvalId));
    for (const bool lRunning : {false, true}) {
        lList.SetSelectedPaused(!lRunning);
        fModel.PrepareToShow();
        EXPECT_EQ(lList.SelectedState(), tExerciseState::esSelectedPaused);
        fModel.ApplyChangesOnClose();
        EXPECT_EQ(lList.SelectedState() == tExerciseState::esSelectedActive, lRunning);
    }
}

TEST_F(PreferencesModel, AResetKeepsWhoTheUserIsAndTheCloudAccount)
{
    test::AllowReports("back to their defaults");
    tLoginUser& lUser = *LoginUser();
    lUser.FirstName = "Ada";
    lUser.SetOption(tUserOption::uoIsCloudUser, true);
    lUser.Voice.VoiceRange = tToneRangeOption::tr2octaves;
    fModel.PrepareToShow();
    fModel.ResetSettings();
    EXPECT_EQ(lUser.FirstName, "Ada");
    EXPECT_TRUE(lUser.IsCloudUser());
    EXPECT_NE(lUser.Voice.VoiceRange, tToneRangeOption::tr2octaves);
}

TEST_F(PreferencesModel, TheListOfASoundFollowsWhetherThatSoundIsADrum)
{
    fModel.PrepareToShow();
    int lSelected = -1;
    const auto lClap = fModel.GetStringListOptions(ClapInstrument, lSelected);
    ASSERT_EQ(lClap.size(), 61U);
    EXPECT_EQ(lClap.front().Value, 27);
    EXPECT_EQ(tVMPreferences::PercussionKeyName(39), "Hand Clap");
    EXPECT_GE(lSelected, 0);

    ASSERT_FALSE(fModel.Settings().GetSoundProfile(tSoundProfileID::spClapSustained).IsPercussive());
    const auto lSustained = fModel.GetStringListOptions(ClapSustainedInstrument, lSelected);
    ASSERT_FALSE(lSustained.empty());
    EXPECT_NE(lSustained.front().Text, tVMPreferences::PercussionKeyName(27)) << "a pitched sound lists programs";
    fModel.SetSettingInteger(ClapSustainedInstrument, lSustained.back().Value);
    EXPECT_EQ(fModel.Settings().GetSoundProfile(tSoundProfileID::spClapSustained).Instrument, lSustained.back().Value);
}

TEST_F(PreferencesModel, DeletingResultsAsksFirstAndTellsTheHomeScreen)
{
    int lOrganized = 0;
    tLifetime lListener;
    tGUINotify::AddNotifyEvent(
        lListener,
        [&lOrganized](tGUINotifyEventType aType) {
            if (aType == tGUINotifyEventType::gnyUpdateOrganizedResults)
                ++lOrganized;
        },
        "DeletingResults");
    test::Rig().User.Answers = {mrNo, mrYes};
    fModel.DeleteResults();
    test::Settle();
    EXPECT_EQ(lOrganized, 0) << "No leaves everything";
    fModel.DeleteResults();
    test::Settle();
    EXPECT_EQ(lOrganized, 1);
    const QStringList lMessages = test::Rig().User.TakeMessages();
    ASSERT_EQ(lMessages.size(), 3);
    EXPECT_TRUE(lMessages[0].startsWith("0 results were found.")) << lMessages[0].toStdString();
    EXPECT_EQ(lMessages[2], "0 results were deleted.");
}

class PreferencesScreen : public PreferencesModel {
protected:
    PreferencesScreen()
    {
        fWindow.resize(972, 643);
        test::UseBackdrop(fWindow);
        fHost = new QWidget(&fWindow);
        fHost->setGeometry(0, 50, 972, 593);
        test::ShowActive(fWindow);
    }
    ~PreferencesScreen() override { tPreferencesFrame::Release(); }

    tPreferencesFrame& Open(tPreferenceSettingID aPage)
    {
        tPreferencesFrame& lFrame = tPreferencesFrame::CreateShow(*fHost, static_cast<int>(aPage));
        lFrame.ParentPositionChanged(fHost->rect());
        test::Settle();
        return lFrame;
    }
    template <class tControl>
    tControl& Find(const QString& aName)
    {
        auto* lControl = fHost->findChild<tControl*>(aName);
        EXPECT_NE(lControl, nullptr) << aName.toStdString();
        return *lControl;
    }

    QWidget fWindow;
    QWidget* fHost = nullptr;
};

TEST_F(PreferencesScreen, EveryPageShowsItsRowsAndLooksFinished)
{
    tPreferencesFrame& lFrame = Open(VocalRange);
    for (tPreferenceSettingID lPage : tPreferencesFrame::Pages()) {
        lFrame.ShowPage(lPage);
        test::Settle();
        EXPECT_GT(lFrame.DetailList().Count(), 1) << static_cast<int>(lPage);
        EXPECT_FALSE(lFrame.MasterList().Selected()->Text().isEmpty());
        test::SavePicture(fWindow, QString("screens/preferences-%1").arg(static_cast<int>(lPage)));
    }
}

TEST_F(PreferencesScreen, EditsApplyWhenThePageIsLeftAndNotBefore)
{
    tPreferencesFrame& lFrame = Open(GRPStaff);
    Find<QRadioButton>(QString("RadioButton_%1_1").arg(static_cast<int>(StaffJazzFont))).click();
    EXPECT_FALSE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    lFrame.ShowPage(HomeScreen);
    Find<QCheckBox>("CheckBox_Course_0").click();
    lFrame.Aftershow();
    EXPECT_TRUE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    EXPECT_EQ(LoginUser()->CourseMode[0].GetIsVisible(), tTriStateBoolean::tsbFalse);
    EXPECT_EQ(fAnnounced, 1);
}

} // namespace
} // namespace velkora

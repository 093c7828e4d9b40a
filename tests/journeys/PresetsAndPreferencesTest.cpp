#include "controls/buttons/SkinBtnIcon.h"
#include "controls/collection/Collection.h"
#include "controls/inputs/Stepper.h"
#include "controls/lists/ListBox.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "foundation/core/Check.h"
#include "instruments/staff/InstStaff.h"
#include "journeys/Journey.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/exsetup/ExSetupPresetsFrame.h"
#include "screens/exsetup/ExSetupRows.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/preferences/PreferencesFrame.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/presets/CustomExSetupPresets.h"
#include "support/Time.h"
#include "support/User.h"
#include "users/people/LocalUsers.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tWindowShowing;

class PresetsAndPreferences : public test::tJourney {
protected:
    /// The setup of a customised exercise of that kind, opened from the home screen.
    tExSetupMainFrame& OpenSetup(tExerciseID aKind)
    {
        tVMHomeScreen& lModel = Home().Model();
        lModel.SetModeClicked(lModel.TrainingMode().Count() - 1);
        EXPECT_TRUE(Until([&] { return Home().CollectionActivity().isVisible(); }));
        lModel.SetExerciseClicked(aKind);
        test::Settle();
        Click(Home().ButtonBegin());
        EXPECT_TRUE(Until([&] {
            auto* lSetup = DropDown<tExSetupMainFrame>();
            return Window().GetWindowShowing() == wsExerciseSetup && lSetup && Window().DropDown().y() == 0
                   && Button(*lSetup, "Button_Begin").isVisible();
        }));
        return *DropDown<tExSetupMainFrame>();
    }

    template <class tWidget = QWidget>
    static tWidget& Button(tExSetupMainFrame& aFrame, const QString& aName)
    {
        auto* lWidget = aFrame.MainPanel().findChild<tWidget*>(aName);
        Check(lWidget, "Button: none");
        return *lWidget;
    }

    tCustomExSetupPresets& Presets() const { return LoginUser()->CustomExPresets(); }
};

TEST_F(PresetsAndPreferences, ACustomisedExerciseSavedAsAPresetIsThereAgainAfterARestart)
{
    tExSetupMainFrame& lSetup = OpenSetup(excIntvalId);
    ASSERT_TRUE(lSetup.Controller().SelectMasterItemByID(tExSetupSettingID::ecsQuestionCount, false));
    test::Settle();
    auto* lCount = lSetup.MainPanel().findChild<tCtrlStepperBase*>("Stepper_ecsQuestionCount");
    ASSERT_TRUE(lCount);
    lCount->SetValue(12);
    test::Settle();

    // The star opens the presets; Save as copies the changed factory preset, and the new row is named at once.
    Click(Button(lSetup, "SkinButton_Presets"));
    tExSetupPresetsFrame* lPresets = lSetup.PresetsFrame();
    ASSERT_TRUE(lPresets);
    lPresets->FinishAnimation();
    test::Settle();
    Click(*lPresets->findChild<QWidget*>("SkinButton_SaveAs"));
    auto* lTitle = lPresets->findChild<QLineEdit*>("Edit_PresetTitle");
    ASSERT_TRUE(lTitle);
    lTitle->selectAll();
    QTest::keyClicks(lTitle, "Twelve intervals");
    Picture("preset-naming");
    QTest::keyClick(lTitle, Qt::Key_Return);
    test::Settle();
    const tExSetupPresetPtr lOwn = Presets().PresetsOf(excIntvalId).back();
    ASSERT_FALSE(lOwn->IsFactory());
    EXPECT_EQ(lOwn->Title(), "Twelve intervals");
    Picture("presets");
    // Saving a changed factory preset as one's own keeps the factory preset chosen: the student chooses the new one.
    ASSERT_TRUE(lPresets->RowOf(lOwn));
    lPresets->ChooseRow(*lPresets->RowOf(lOwn));
    test::Settle();
    EXPECT_EQ(Presets().GetSelected(excIntvalId), lOwn);

    // The exercise runs with it.
    lPresets->DoHide(false);
    test::Settle();
    Click(Button(lSetup, "Button_Begin"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));
    EXPECT_EQ(Exercise().ExerciseSetup()->QuestionCount(), 12);

    Restart();
    const std::vector<tExSetupPresetPtr> lAfter = Presets().PresetsOf(excIntvalId);
    const auto lFound = std::ranges::find_if(lAfter, [](const tExSetupPresetPtr& aPreset) {
        return !aPreset->IsFactory() && aPreset->Title() == "Twelve intervals";
    });
    ASSERT_NE(lFound, lAfter.end());
    EXPECT_EQ((*lFound)->ExSetupGetActive()->QuestionCount(), 12);
    tExSetupMainFrame& lAgain = OpenSetup(excIntvalId);
    EXPECT_EQ(lAgain.VMExSetupMain().ActiveVMExSetup()->ExerciseSetup()->QuestionCount(), 12)
        << "the setup opens with the student's own preset";
    Picture("setup-with-own-preset");
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(PresetsAndPreferences, AChangedPreferenceHoldsAfterARestart)
{
    ASSERT_FALSE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    Window().MenuAction("MenuItem_Preferences")->trigger();
    ASSERT_TRUE(Until([&] { return dynamic_cast<tPreferencesFrame*>(Window().SlideInFrame()); }));
    auto& lPreferences = dynamic_cast<tPreferencesFrame&>(*Window().SlideInFrame());
    lPreferences.ShowPage(tPreferenceSettingID::GRPStaff);
    test::Settle();
    auto* lJazz = Window().findChild<QRadioButton*>(
        QString("RadioButton_%1_1").arg(static_cast<int>(tPreferenceSettingID::StaffJazzFont)));
    ASSERT_TRUE(lJazz);
    ASSERT_TRUE(Until([&] { return lJazz->isVisible(); }));
    Picture("preferences-staff");
    Click(*lJazz, {8, lJazz->height() / 2});
    ASSERT_TRUE(lJazz->isChecked());
    // Back to the home screen, which applies what was changed.
    auto* lHome = Window().findChild<tCtrlSkinBtnIcon*>("SkinButton_SlideInHome");
    ASSERT_TRUE(lHome);
    lHome->Click();
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome && !Window().SlideInFrame(); }));
    EXPECT_TRUE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));

    Restart();
    EXPECT_TRUE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle));
    EXPECT_EQ(ExerciseScreen().Staff().TTFStyle(), tTTFStyle::ttJazz) << "the staff draws in the chosen style";
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace velkora

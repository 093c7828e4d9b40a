/*
 * Checks how the control settings pick an instrument for the upper and the lower answer area, and
 * how forced and temporary values override the student's choice. Each test starts from default
 * values; most then pass an order of visible elements through Update and read back the chosen
 * instruments and their check boxes. The last test covers the timer host on its own.
 */
#include "exercises/base/ExControlSettings.h"
#include "exercises/base/ExcShared.h"
#include "setup/permissions/GUIelementOrder.h"
#include "support/Reports.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tVisibleElement;

class ControlSettings : public testing::Test {
protected:
    ControlSettings()
    {
        // The handler is in place before the defaults are set, so a change announced while setting
        // them is counted too.
        fSettings.OnCtrlSettingsVisibleChanged = [this] { ++fVisibleChanges; };
        fSettings.SetDefaultValues();
    }

    void Update(tVisibleElementList aOrder)
    {
        tGUIelementOrder lOrder;
        lOrder.SetAsArray(std::move(aOrder));
        fSettings.UpdateInstruments(lOrder);
    }

    tExControlSettings fSettings{tExerciseID::excChordId};
    int fVisibleChanges = 0;
};

TEST_F(ControlSettings, ChoosesTheInstrumentsOfBothAreasFromTheStudentsOrder)
{
    // Staff comes first and takes the upper area. Piano gets no place, and multiple choice fills
    // the lower area.
    Update({ewStaff, ewPiano, ewMultipleChoice});
    EXPECT_EQ(fSettings.UpperInstrument(), ewStaff);
    EXPECT_EQ(fSettings.LowerInstrument(), ewMultipleChoice);
    EXPECT_TRUE(fSettings.GetChecked(lsStaff));
    EXPECT_TRUE(fSettings.GetChecked(lsMultipleChoice));
    EXPECT_FALSE(fSettings.GetChecked(lsPiano));
    EXPECT_FALSE(fSettings.UpperInstLocked());
}

TEST_F(ControlSettings, FreesThreeForcedInstrumentsAndLocksTheOthersOff)
{
    for (const tControlledSetting lSetting : {lsStaff, lsPiano, lsGuitar}) {
        // Disabled but checked means forced on. Three forced instruments cannot all fit in two
        // areas, so the update hands the choice among them back to the student.
        fSettings.SetEnabled(lSetting, false);
        fSettings.SetChecked(lSetting, true);
    }
    Update({ewStaff, ewPiano, ewMultipleChoice});
    for (const tControlledSetting lSetting : {lsStaff, lsPiano, lsGuitar})
        EXPECT_TRUE(fSettings.GetEnabled(lSetting)) << cControlledSettingNames.Name(lSetting).toStdString();
    EXPECT_TRUE(fSettings.GetForcedOff(lsMultipleChoice));
    EXPECT_EQ(fSettings.UpperInstrument(), ewStaff);
}

TEST_F(ControlSettings, MovesAnInstrumentBetweenTheAreas)
{
    Update({ewStaff, ewPiano, ewMultipleChoice});
    fSettings.SetLowerInstrument(ewStaff);
    // An instrument sits in one area at a time, so moving the staff down empties the upper area.
    EXPECT_EQ(fSettings.UpperInstrument(), ewNone);
    EXPECT_EQ(fSettings.LowerInstrument(), ewStaff);
    EXPECT_FALSE(fSettings.GetChecked(lsMultipleChoice));
    EXPECT_FALSE(fSettings.UserChangedMicInput());
    fSettings.SetLowerInstrument(ewMicrophone);
    EXPECT_TRUE(fSettings.UserChangedMicInput());
    fSettings.SetLowerInstrument(ewPiano);
    // The flag outlasts the microphone itself: piano keeps it set, and the return to multiple
    // choice clears it.
    EXPECT_TRUE(fSettings.UserChangedMicInput());
    fSettings.SetLowerInstrument(ewMultipleChoice);
    EXPECT_FALSE(fSettings.UserChangedMicInput());

    test::ExpectReport("Unknown Lower Instrument");
    // Bar lights are no lower instrument, so the call is reported and the previous choice stays.
    fSettings.SetLowerInstrument(ewBarLights);
    EXPECT_EQ(fSettings.LowerInstrument(), ewMultipleChoice);
}

TEST_F(ControlSettings, LetsATemporaryValueWin)
{
    fSettings.SetChecked(lsShowFirstTone, false);
    // A temporary 2 reads as on, 1 as off, and 0 uncovers the stored value again.
    fSettings.SetTempChecked(lsShowFirstTone, 2);
    EXPECT_TRUE(fSettings.GetChecked(lsShowFirstTone));
    fSettings.SetChecked(lsShowFirstTone, true);
    fSettings.SetTempChecked(lsShowFirstTone, 1);
    EXPECT_FALSE(fSettings.GetChecked(lsShowFirstTone));
    fSettings.SetTempChecked(lsShowFirstTone, 0);
    EXPECT_TRUE(fSettings.GetChecked(lsShowFirstTone));
}

TEST(SharedRessourceHost, WarnsAndReportsOffWithoutTheTimers)
{
    test::ExpectReport("SetAutoNewQuestionTimerEnabled: SharedRessources not assigned");
    tExSharedRessourceHost lHost;
    lHost.SetAutoNewQuestionTimerEnabled(true);
    EXPECT_FALSE(lHost.AutoNewQuestionTimerEnabled());
}

} // namespace
} // namespace velkora

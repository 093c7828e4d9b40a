/*
 * Checks the state that exercises write and the screen reads: typed properties, button focus, bar
 * lights and the visibility of elements. A recorder is installed as the change handler, so a test
 * can compare what was stored with what was announced. Setting the handler is itself announced,
 * which means the recorder is not empty when a test begins.
 */
#include "exercises/base/ExcGuiState.h"
#include "support/Reports.h"
#include "support/exercises/ExerciseRig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tVisibleElement;

class GuiState : public testing::Test {
protected:
    GuiState() { fState.SetOnPropertyChanged(fGui.Handler()); }

    test::tGuiRecorder fGui;
    tExGuiState fState;
};

TEST_F(GuiState, AnnouncesItsHandlerAndCallsItOnEverySet)
{
    EXPECT_THAT(fGui.Changes, testing::ElementsAre(egpAssigned));
    // The second call sets the same value and is announced again, so a handler may not take a call
    // as proof of a change.
    fState.SetIntegerValue(egpUpdateCtrlBtn, 2);
    fState.SetIntegerValue(egpUpdateCtrlBtn, 2);
    EXPECT_EQ(fGui.Count(egpUpdateCtrlBtn), 2);
    // An integer property that was not set reads as -1.
    EXPECT_EQ(fState.GetIntegerValue(egpPlayingButtonIndex), -1);
}

TEST_F(GuiState, RefusesAPropertyOfAnotherKind)
{
    test::ExpectReport("Property:egpInfoText not in cExcGuiBoolean");
    test::ExpectReport("Property:egpInfoText not in cExcGuiInteger");
    test::ExpectReport("Property:egpStaffZoom not in cExcGuiNotify");
    // Drops the egpAssigned entry from the constructor, so that the list is empty only if the
    // refused calls announced nothing.
    fGui.Clear();
    fState.SetBooleanValue(egpInfoText, true);
    EXPECT_EQ(fState.GetIntegerValue(egpInfoText), -1);
    fState.NotifyGUI(egpStaffZoom);
    EXPECT_THAT(fGui.Changes, testing::IsEmpty());
}

TEST_F(GuiState, FocusesOnlyAnEnabledButton)
{
    fState.SetCtrlBtnEnabled(1, true);
    // Buttons 0 and 4 were not enabled. A refused focus leaves the index at -1.
    EXPECT_FALSE(fState.SetCtrlBtnFocus(0));
    EXPECT_FALSE(fState.SetCtrlBtnFocus(4));
    EXPECT_EQ(fState.CtrlBtnSettings().FocusedButtonIndex, -1);
    EXPECT_TRUE(fState.SetCtrlBtnFocus(1));
    EXPECT_EQ(fState.GetIntegerValue(egpSetButtonFocus), 1);
}

TEST_F(GuiState, CountsTheBarLightsOfTheGroupsBefore)
{
    const std::array<std::pair<tExcGuiProperty, int>, 5> lCounts{{{egpFlowBarsTonality, 1},
                                                                  {egpFlowBarsFirstTone, 2},
                                                                  {egpFlowBarsCountInQuestion, 4},
                                                                  {egpFlowBarsQuestion, 8},
                                                                  {egpFlowBarsCountInAnswer, 16}}};
    // The counts are distinct powers of two, so a sum reveals which groups went into it. Bar 1 of
    // the question is 1+2+4+1 = 8, and bar 2 of the answer is 1+2+4+8+16+2 = 33.
    for (const auto& [lProperty, lCount] : lCounts)
        fState.SetIntegerValue(lProperty, lCount);
    fState.SetBarHighlightBySection(tFlowBarGroup::fbgTonality, 0);
    EXPECT_EQ(fState.GetIntegerValue(egpFlowBarHighlight), 0);
    fState.SetBarHighlightBySection(tFlowBarGroup::fbgQuestion, 1);
    EXPECT_EQ(fState.GetIntegerValue(egpFlowBarHighlight), 8);
    fState.SetBarHighlightBySection(tFlowBarGroup::fbgAnswer, 2);
    EXPECT_EQ(fState.GetIntegerValue(egpFlowBarHighlight), 33);
}

TEST_F(GuiState, HidesTheTemporaryGroupUntilAskedToShowIt)
{
    fState.SetVisibleElement(ewStaff, true);
    fState.SetVisibleElement(ewQuestionProgress, false);
    fState.SetTempHiddenGroup({ewStaff, ewPiano});
    fState.SetUpperElementOrder({ewStaff, ewPiano});
    EXPECT_FALSE(fState.IsVisible(ewStaff, false));
    // The second argument asks for visibility regardless of the temporary hiding.
    EXPECT_TRUE(fState.IsVisible(ewStaff, true));
    EXPECT_TRUE(fState.IsVisible(ewQuestionProgress, false));
    EXPECT_THAT(fState.GetVisibleOrder(false), testing::ElementsAre(ewQuestionProgress, ewControlButtons));
    fState.SetBooleanValue(egpTempGroupVisible, true);
    // Showing the group brings back the staff alone, since the piano belongs to the group but was
    // not made visible itself.
    EXPECT_THAT(fState.GetVisibleOrder(false), testing::ElementsAre(ewQuestionProgress, ewStaff, ewControlButtons));
}

} // namespace
} // namespace velkora

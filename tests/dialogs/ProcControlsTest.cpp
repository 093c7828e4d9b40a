/*
 * Tests the button row that closes an editor and the panel of small controls that an icon button
 * unfolds. Both hand user actions to closures: the row through a stack that receives true for OK
 * and false for Cancel, the panel through one closure per control.
 */
#include "dialogs/ProcControls.h"
#include "dialogs/IntFuncPanel.h"
#include "foundation/core/Exception.h"
#include "support/Reports.h"
#include "support/Time.h"

namespace velkora {
namespace {

TEST(ProcButtonPanel, StaysAtTheBottomRunsTheStackOnceAndGoes)
{
    QWidget lEditor;
    lEditor.show();
    std::vector<bool> lAnswers;
    tPostModalStack lStack;
    // Added once for both rounds, so the stack must keep its closures after running them.
    lStack.Add([&](bool aAnswer) { lAnswers.push_back(aAnswer); });

    for (const int lButton : {0, 1}) {
        const QPointer lCancel = CreateProcButtonPanel(&lEditor, lStack, "OK", "Cancel");
        // Resizing after creation makes the row follow the bottom edge: 300 - 48 = 252, then 253.
        lEditor.resize(400, 300 + lButton);
        test::Settle();
        EXPECT_EQ(lCancel->parentWidget()->geometry(), QRect(0, 252 + lButton, 400, 48));
        EXPECT_EQ(lCancel->x(), 400 - 190);

        QPushButton* lPressed = lEditor.findChildren<QPushButton*>().at(lButton);
        lPressed->click();
        // The second click must find the button alive but add no answer; the row goes only once
        // events have run.
        lPressed->click();
        test::Settle();
        EXPECT_FALSE(lCancel);
    }
    EXPECT_THAT(lAnswers, testing::ElementsAre(true, false));
}

TEST(IntFuncPanel, ControlsCallTheirClosuresOnlyWhenUsed)
{
    QWidget lScreen;
    auto* lToggle = new tIntFuncButton(&lScreen);
    lToggle->click();
    // The screen is never shown, so isVisible would be false either way.
    EXPECT_FALSE(lToggle->Panel()->isHidden());

    std::vector<int> lCalls;
    const auto lRecord = [&](int aValue) { lCalls.push_back(aValue); };
    lToggle->Panel()->AddCheckbox("Swing", {}, true, lRecord)->click();
    // Index 3 is past the last of three entries and falls back to 0, without calling the closure.
    tProcComboBox* lChoice = lToggle->Panel()->AddComboBox({}, {"a", "b", "c"}, 3, lRecord);
    EXPECT_EQ(lChoice->currentIndex(), 0);
    lChoice->setCurrentIndex(2);
    EXPECT_THAT(lCalls, testing::ElementsAre(0, 2));

    // The expected report is announced before the click, because the closure's exception ends as a
    // report and does not leave click.
    test::ExpectReport("out of tune");
    lToggle->Panel()->AddButton("Fail", {}, [] { Raise("out of tune"); })->click();
}

} // namespace
} // namespace velkora

/*
 * Exercises the combo box, the steppers and the switch with simulated keys, presses and drags, and
 * records what their callbacks report. Each test plays a whole sequence and then compares the list
 * of reports, so a missing, extra or reordered report shows up at once. Timed behaviour, such as
 * button repeat and the sliding knob, runs on a clock that the test advances itself. The combo box
 * tests share a fixture with a window, since the popup and its position need one.
 */
#include "controls/inputs/ComboPopup.h"
#include "controls/inputs/Stepper.h"
#include "controls/inputs/Switch.h"
#include "controls/lists/ListBox.h"
#include "controls/theme/Colors.h"
#include "foundation/core/Exception.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"

#include <QHelpEvent>
#include <QScreen>
#include <QStyleOption>
#include <QTest>
#include <QToolTip>

namespace velkora {
namespace {

using testing::ElementsAre;

class ComboBox : public test::tControlsTest {
protected:
    ComboBox()
    {
        fWindow.setGeometry(100, 100, 300, 300);
        fBox.move(100, 150);
        // The entries get the IDs 10 to 14 at the indices 0 to 4, so ID 12 is "Violin" at index 2.
        for (int lID = 10; const char* lText : {"Piano", "Guitar", "Violin", "Flute", "Trumpet"})
            fBox.AddItem(lText, lID++);
        fBox.OnChanged = [this] { fChanges.push_back(fBox.GetSelectedID()); };
        test::ShowActive(fWindow);
    }

    // Call this only while the box is dropped down: without an active popup there is nothing to
    // dereference. A popup of another type makes the cast throw.
    static tComboPopup& Popup() { return dynamic_cast<tComboPopup&>(*QApplication::activePopupWidget()); }
    void Press(Qt::Key aKey)
    {
        // An open popup takes the keys in its list, a closed box takes them itself. The choice is
        // made anew for each key, so one sequence can open the popup, move in it and close it.
        QTest::keyClick(fBox.DroppedDown() ? &Popup().List() : static_cast<QWidget*>(&fBox), aKey);
    }

    // Declared before the box, so it is destroyed after it. The box, a child of this window but
    // not created with new, can then take itself off its parent first.
    QWidget fWindow;
    tCtrlComboBox fBox{&fWindow};
    std::vector<int> fChanges;
};

TEST_F(ComboBox, ReportsEverySettingOfTheIndexButNoChoiceByID)
{
    fBox.SetItemIndex(2);
    fBox.SetItemIndex(2);
    // An unknown ID is refused and a known one chosen, but neither calls `OnChanged`; only the two
    // settings of index 2 and the later clearing are in the list.
    EXPECT_FALSE(fBox.SelectItemByID(99));
    EXPECT_TRUE(fBox.SelectItemByID(11));
    EXPECT_EQ(fBox.Text(), "Guitar");
    test::ExpectReport("tCtrlComboBox.SetItemIndex");
    EXPECT_THROW(fBox.SetItemIndex(5), tException);

    fBox.Clear();
    // The box is empty now: no key may report a choice, and Space may not open a popup.
    for (const Qt::Key lKey : {Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Space})
        Press(lKey);
    EXPECT_THAT(fChanges, ElementsAre(12, 12, -1));
    EXPECT_FALSE(fBox.DroppedDown());
}

TEST_F(ComboBox, TakesTheKeyboardsChoiceOnReturnButNotOnEscape)
{
    // End and Down both report 14, though Down can't go past the last entry. Home in the popup is
    // dropped by Escape, so the next popup starts at 14 again; Up and Left each go back one entry,
    // and Return takes 12.
    for (const Qt::Key lKey : {Qt::Key_End, Qt::Key_Down, Qt::Key_F4, Qt::Key_Home, Qt::Key_Escape, Qt::Key_Space,
                               Qt::Key_Up, Qt::Key_Left, Qt::Key_Return})
        Press(lKey);
    EXPECT_THAT(fChanges, ElementsAre(14, 14, 12));
    EXPECT_FALSE(fBox.DroppedDown());
}

TEST_F(ComboBox, AClosedPopupsListChoosesNothing)
{
    const int lChosen = fBox.ItemIndex();
    Press(Qt::Key_F4);
    ASSERT_TRUE(fBox.DroppedDown());
    // Fetched while the popup is open, because `Popup` can't find it once it has closed.
    tListBox& lList = Popup().List();
    Press(Qt::Key_Escape);
    ASSERT_FALSE(fBox.DroppedDown());
    // Keys that still reach the hidden list, which may keep the focus.
    QTest::keyClick(&lList, Qt::Key_Down);
    QTest::keyClick(&lList, Qt::Key_End);
    QTest::keyClick(&lList, Qt::Key_Return);
    EXPECT_THAT(fChanges, testing::IsEmpty());
    EXPECT_EQ(fBox.ItemIndex(), lChosen);
}

TEST_F(ComboBox, OpensWithTheChosenEntryOverItAndTakesAClickButNoDrag)
{
    fBox.SelectItemByID(13);
    QTest::mousePress(&fBox, Qt::LeftButton);
    test::Settle();
    ASSERT_TRUE(fBox.DroppedDown());
    tListBox& lList = Popup().List();
    QWidget* lView = lList.viewport();
    // The popup is placed so that entry 3, the chosen one, covers the box exactly in height, with
    // the whole list shown and nothing to scroll.
    EXPECT_EQ(lView->mapToGlobal(lList.Item(3).Bounds().topLeft()).y(), fBox.mapToGlobal(QPoint()).y());
    EXPECT_EQ(lView->height(), lList.ContentHeight());
    test::SavePicture(Popup(), "controls/combo-popup", 2);

    // This is the release of the press that opened the popup, and it must not choose. Then a press
    // on the first entry is released on the second, which chooses nothing either; only a press and
    // release on the same entry takes ID 11.
    QTest::mouseRelease(lView, Qt::LeftButton, {}, {30, 70});
    QTest::mousePress(lView, Qt::LeftButton, {}, {30, 10});
    QTest::mouseRelease(lView, Qt::LeftButton, {}, {30, 30});
    EXPECT_TRUE(fBox.DroppedDown());
    QTest::mouseClick(lView, Qt::LeftButton, {}, {30, 30});
    EXPECT_FALSE(fBox.DroppedDown());
    EXPECT_THAT(fChanges, ElementsAre(11));
}

TEST_F(ComboBox, MarksTheChosenEntryWithTheThemesCheckMark)
{
    fBox.SelectItemByID(13);
    fBox.DropDown();
    tListBox& lList = Popup().List();
    const QRect lMarkBox(lList.Item(3).Bounds().topLeft(), QSize(24, lList.Item(3).Bounds().height()));
    const QImage lPainted = lList.viewport()->grab(lMarkBox).toImage().convertToFormat(QImage::Format_RGB32);

    // The expected mark is drawn here by the same application style, on the selection colour, so
    // the test holds for any look of the check mark. Both images need the same format and size to
    // compare equal.
    QImage lExpected(lPainted.size(), QImage::Format_RGB32);
    lExpected.fill(color::cSelection);
    QPainter lPainter(&lExpected);
    QStyleOption lOption;
    lOption.state = QStyle::State_Enabled | QStyle::State_On;
    lOption.rect = lExpected.rect();
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &lOption, &lPainter);
    lPainter.end();
    EXPECT_EQ(lPainted, lExpected);
}

TEST_F(ComboBox, KeepsALongListOnTheScreen)
{
    // With the five entries of the fixture this makes 205, and ID 250 sits at index 155. The popup
    // has to stay on the screen and scroll to that entry.
    for (int lID = 100; lID < 300; ++lID)
        fBox.AddItem("Entry", lID);
    fBox.SelectItemByID(250);
    fBox.DropDown();
    EXPECT_TRUE(fBox.screen()->availableGeometry().contains(Popup().geometry()));
    EXPECT_TRUE(Popup().List().rect().contains(Popup().List().Selected()->Bounds()));
}

TEST_F(ComboBox, ShowsItsChoiceFromTheLeftInAFrameAndAgainstTheChevronsWithout)
{
    fBox.SelectItemByID(10);
    fBox.resize(200, 24);
    // The columns that hold the ink of the text, left of the chevrons' room.
    const auto lInkSpan = [this] {
        // Counts a column as ink when a pixel in it is more than half opaque, and leaves out the
        // border and the 20 columns on the right. Without any ink the result is (width, -1), which
        // fails the checks below, so a blank box can't pass.
        const QImage lImage = test::Painted(fBox);
        int lFirst = lImage.width();
        int lLast = -1;
        for (int lX = 2; lX < lImage.width() - 20; ++lX)
            for (int lY = 3; lY < lImage.height() - 3; ++lY)
                if (qAlpha(lImage.pixel(lX, lY)) > 128) {
                    lFirst = std::min(lFirst, lX);
                    lLast = lX;
                }
        return std::pair(lFirst, lLast);
    };
    const auto [lFirst, lLast] = lInkSpan();
    EXPECT_GT(lFirst, 100);
    EXPECT_GT(lLast, 170);

    fBox.SetIsFramed(true);
    const auto [lFramedFirst, lFramedLast] = lInkSpan();
    EXPECT_GE(lFramedFirst, 6);
    EXPECT_LT(lFramedFirst, 12);
    EXPECT_LT(lFramedLast, 100);
}

TEST_F(ComboBox, ShowsAChoiceCutShortWholeInATooltip)
{
    const auto lTooltip = [this] {
        // The event is sent directly, which spares the wait for a hovering pointer.
        QHelpEvent lEvent(QEvent::ToolTip, fBox.rect().center(), fBox.mapToGlobal(fBox.rect().center()));
        QApplication::sendEvent(&fBox, &lEvent);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    fBox.SelectItemByID(14);
    fBox.resize(200, 24);
    EXPECT_TRUE(fBox.Fits("Trumpet"));
    EXPECT_EQ(lTooltip(), "");

    fBox.resize(40, 24);
    EXPECT_FALSE(fBox.Fits("Trumpet"));
    EXPECT_EQ(lTooltip(), "Trumpet");
    // The tooltip is shared by the whole application and would otherwise still be visible to the
    // next test.
    QToolTip::hideText();
}

using Stepper = test::tControlsTest;

TEST_F(Stepper, KeepsWithinItsLimitsAndReportsOnlyChanges)
{
    tCtrlStepper lStepper;
    std::vector<int> lValues;
    lStepper.OnValueChanged = [&] { lValues.push_back(lStepper.Value()); };
    // A step of 0 still moves by 1. Up lowers the value from 50 to 49 and Right raises it again.
    lStepper.SetValueStep(0);
    QTest::keyClick(&lStepper, Qt::Key_Up);
    QTest::keyClick(&lStepper, Qt::Key_Right);
    lStepper.SetValueMin(60);
    // The value already sits at the minimum of 60, so this key reports nothing. Then 500 is cut to
    // 100, and a maximum of 3, below the minimum, brings the value to 60 and not to 3.
    QTest::keyClick(&lStepper, Qt::Key_Left);
    lStepper.SetValue(500);
    lStepper.SetValueMax(3);
    EXPECT_THAT(lValues, ElementsAre(49, 50, 60, 100, 60));

    lStepper.SetFormatString("%d bpm");
    EXPECT_EQ(lStepper.Text(), "60 bpm");
}

TEST_F(Stepper, RepeatsFasterAndInLargerStridesUntilItIsDisabled)
{
    tCtrlStepperCustom lStepper;
    lStepper.SetValueMax(1000);
    lStepper.SetValue(297);
    test::ShowActive(lStepper);
    // The button is held down from here on, without a release. `childAt` finds only children that
    // aren't hidden, so the stepper is shown first.
    QTest::mousePress(lStepper.childAt(95, 11), Qt::LeftButton);
    // Waits in milliseconds and the value after each. The press itself gives 298, the first repeat
    // comes after 500 and the next 450 later, each waited for to the last millisecond.
    for (const auto& [lWait, lValue] : {std::pair{499, 298}, {1, 300}, {449, 300}, {1, 305}, {405, 310}}) {
        test::Advance(lWait);
        EXPECT_EQ(lStepper.Value(), lValue);
    }
    // Disabling has to end the repeat by itself, as the mouse button is still down.
    lStepper.setEnabled(false);
    test::Advance(2000);
    EXPECT_EQ(lStepper.Value(), 310);
}

TEST_F(Stepper, ButtonsTakeAPressWithinFourOfThem)
{
    // 100 by 22; lone buttons are 16 wide with 3 above and below, joined ones 21 wide and as high as the stepper.
    const struct {
        tStepperButtonStyle Style;
        QPoint Point;
        int Value;
    } cCases[] = {
        {tStepperButtonStyle::sbsDefault, {19, 11}, 49},    {tStepperButtonStyle::sbsDefault, {8, 0}, 49},
        {tStepperButtonStyle::sbsDefault, {8, 21}, 49},     {tStepperButtonStyle::sbsDefault, {80, 11}, 51},
        {tStepperButtonStyle::sbsDefault, {21, 11}, 50},    {tStepperButtonStyle::sbsDefault, {78, 11}, 50},
        {tStepperButtonStyle::sbsPosInGroup, {24, 11}, 49}, {tStepperButtonStyle::sbsPosInGroup, {75, 21}, 51},
        {tStepperButtonStyle::sbsPosInGroup, {26, 11}, 50},
    };
    for (const auto& lCase : cCases) {
        tCtrlStepperCustom lStepper;
        lStepper.SetButtonStyle(lCase.Style);
        test::ShowActive(lStepper);
        // QTest delivers to the widget it is given, so the test looks up which one lies under the
        // point, or takes the stepper itself between its children. The point must then be
        // converted to that widget's coordinates.
        QWidget* lChild = lStepper.childAt(lCase.Point);
        QWidget& lTarget = lChild ? *lChild : lStepper;
        const QPoint lPoint = lTarget.mapFrom(&lStepper, lCase.Point);
        QTest::mousePress(&lTarget, Qt::LeftButton, {}, lPoint);
        QTest::mouseRelease(&lTarget, Qt::LeftButton, {}, lPoint);
        EXPECT_EQ(lStepper.Value(), lCase.Value) << lCase.Point.x() << ',' << lCase.Point.y();
    }
}

TEST_F(Stepper, ButtonsTakeAPressWithinFourOfThemOutsideTheStepper)
{
    // The stepper at 50, 30 in its parent: lone buttons 16 wide from 3 to 19 of its height of 22.
    const struct {
        QPoint Point;
        int Value;
    } cCases[] = {
        {{47, 41}, 49}, {{46, 41}, 49}, {{58, 29}, 49}, {{58, 52}, 49},  {{153, 41}, 51},
        {{45, 41}, 50}, {{58, 28}, 50}, {{58, 53}, 50}, {{154, 41}, 50},
    };
    for (const auto& lCase : cCases) {
        QWidget lParent;
        lParent.resize(200, 100);
        // Owned and deleted by the parent.
        auto* lStepper = new tCtrlStepperCustom(&lParent);
        lStepper->move(50, 30);
        test::ShowActive(lParent);
        QTest::mousePress(&lParent, Qt::LeftButton, {}, lCase.Point);
        QTest::mouseRelease(&lParent, Qt::LeftButton, {}, lCase.Point);
        EXPECT_EQ(lStepper->Value(), lCase.Value) << lCase.Point.x() << ',' << lCase.Point.y();
    }
}

TEST_F(Stepper, CoversItsRangeInADragOf250)
{
    tCtrlStepper lStepper;
    QTest::mousePress(&lStepper, Qt::LeftButton, {}, {50, 10});
    // The range of 100 over 250 pixels gives 0.4 per pixel. Moving 100 up from the press adds 40,
    // and 200 down would give -30, which is held at 0. Back at the start the value is 50 again,
    // because the distance counts from the press and not from the last move.
    for (const auto& [lY, lValue] : {std::pair{-90, 90}, {210, 0}, {10, 50}}) {
        test::MovePointer(lStepper, {50, lY}, Qt::LeftButton);
        EXPECT_EQ(lStepper.Value(), lValue);
    }
    QTest::mouseRelease(&lStepper, Qt::LeftButton, {}, {50, 10});
    // After the release a move no longer drags; these 10 pixels would have added 4.
    test::MovePointer(lStepper, {50, 0});
    EXPECT_EQ(lStepper.Value(), 50);
}

TEST_F(Stepper, PushesItsPartnerAway)
{
    tCtrlStepper lHigh;
    tCtrlStepper lLow;
    // The pair keeps the high value at least 12 above the low one by moving the stepper that was
    // not changed: 50 pushes the other to 62. For a high value of 5 the low one would need -7 and
    // stops at 0, so the limit wins over the distance.
    const tStepperInterchange lPair{&lHigh, &lLow, 12};
    lPair.StepperChanged(&lLow);
    EXPECT_EQ(lHigh.Value(), 62);
    lHigh.SetValue(5);
    lPair.StepperChanged(&lHigh);
    EXPECT_EQ(lLow.Value(), 0);
}

using Switch = test::tControlsTest;

TEST_F(Switch, SlidesAndReportsOnlyWhenTheUserTogglesIt)
{
    tCtrlSwitch lSwitch;
    std::vector<bool> lStates;
    lSwitch.OnSwitch = [&] { lStates.push_back(lSwitch.IsChecked()); };
    // Set from code, the knob jumps to its end and nothing is reported.
    lSwitch.SetIsChecked(true);
    EXPECT_EQ(lSwitch.KnobPosition(), 100);

    // Right on a switch that is already on changes nothing, and neither does a press released
    // elsewhere. The click alone turns it off.
    QTest::keyClick(&lSwitch, Qt::Key_Right);
    QTest::mousePress(&lSwitch, Qt::LeftButton);
    QTest::mouseRelease(&lSwitch, Qt::LeftButton, {}, {80, 5});
    QTest::mouseClick(&lSwitch, Qt::LeftButton);
    // The knob covers its way of 100 in 200 milliseconds, 20 for each 40, and then stays at 0.
    for (const int lPosition : {80, 60, 40, 20, 0, 0}) {
        test::Advance(40);
        EXPECT_EQ(lSwitch.KnobPosition(), lPosition);
    }
    QTest::keyClick(&lSwitch, Qt::Key_Down);
    QTest::keyClick(&lSwitch, Qt::Key_Return);
    EXPECT_THAT(lStates, ElementsAre(false, true, false));
}

} // namespace
} // namespace velkora

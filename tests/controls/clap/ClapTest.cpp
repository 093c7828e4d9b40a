/*
 * Exercises the pad on which the user taps a rhythm by key or mouse. The fixture writes each start
 * and end of a tap into one string, with round brackets for keys and square ones for the mouse, so
 * order, pairing and input method are checked together. Further tests cover the Tab key, the sound
 * toggle and the pictures.
 */
#include "controls/clap/Clap.h"

#include "support/Files.h"
#include "support/controls/ControlsTest.h"

#include <QTest>

#include <gmock/gmock.h>

namespace velkora {
namespace {

class ClapPad : public test::tControlsTest {
protected:
    ClapPad()
    {
        const auto lLog = [this](char aByKey, char aByMouse) {
            // Copies the two characters, as the parameters of the outer lambda are gone by the
            // time a tap arrives.
            return [=, this](tAnswerInputMethod aInput) {
                fTaps += aInput == tAnswerInputMethod::aipKeyboard ? aByKey : aByMouse;
            };
        };
        fPad.OnClapDown = lLog('(', '[');
        fPad.OnClapUp = lLog(')', ']');
        fPad.resize(600, fPad.height());
        test::ShowActive(fWindow);
        fPad.setFocus();
    }

    QWidget fWindow;
    tCtrlClap fPad{&fWindow};
    /// A tap by key is "()" and one by mouse "[]".
    std::string fTaps;
};

TEST_F(ClapPad, AHeldKeyIsOneTap)
{
    QTest::keyPress(&fPad, Qt::Key_Space);
    test::RepeatKey(fPad, Qt::Key_Space);
    EXPECT_EQ(fTaps, "(");
    QTest::keyRelease(&fPad, Qt::Key_Space);
    EXPECT_EQ(fTaps, "()");
    EXPECT_FALSE(fPad.ClapIsDown());
}

TEST_F(ClapPad, EachKeyEndsTheTapOfTheOther)
{
    QTest::keyPress(&fPad, Qt::Key_Space);
    QTest::keyPress(&fPad, Qt::Key_Down);
    // Pressing Down has already closed the tap of the space bar, so this late release must not
    // close the new one.
    QTest::keyRelease(&fPad, Qt::Key_Space);
    EXPECT_EQ(fTaps, "()(");
    QTest::keyRelease(&fPad, Qt::Key_Down);
    EXPECT_EQ(fTaps, "()()");
}

TEST_F(ClapPad, AnyMouseButtonTapsAndADoubleClickIsTwoTaps)
{
    QTest::mouseClick(&fPad, Qt::RightButton);
    EXPECT_EQ(fTaps, "[]");
    fTaps.clear();
    // Goes through the window, which passes the events on to the pad under (50, 50). The second
    // press counts as a full tap.
    QTest::mouseDClick(fWindow.windowHandle(), Qt::LeftButton, {}, {50, 50});
    EXPECT_EQ(fTaps, "[][]");
}

TEST_F(ClapPad, ATapEndsWhenItsReleaseCanNoLongerArrive)
{
    QTest::keyPress(&fPad, Qt::Key_Space);
    // Losing the focus, hiding and disabling each close an open tap, with the input method that
    // began it. Otherwise the pad would stay down, as the release goes elsewhere.
    fPad.clearFocus();
    QTest::keyPress(&fPad, Qt::Key_Space);
    fPad.hide();
    EXPECT_EQ(fTaps, "()()");

    fPad.show();
    QTest::mousePress(&fPad, Qt::LeftButton);
    fPad.setEnabled(false);
    EXPECT_EQ(fTaps, "()()[]");
}

TEST_F(ClapPad, PassesTabToItsOwner)
{
    testing::MockFunction<void(tVisibleElement, bool, int)> lOwner;
    fPad.OnTabAction = lOwner.AsStdFunction();
    // Makes the order of the two expected calls binding.
    const testing::InSequence lInOrder;
    EXPECT_CALL(lOwner, Call(tVisibleElement::ewClap, true, -1));
    EXPECT_CALL(lOwner, Call(tVisibleElement::ewClap, false, -1));
    QTest::keyClick(&fPad, Qt::Key_Tab);
    QTest::keyClick(&fPad, Qt::Key_Backtab, Qt::ShiftModifier);
}

TEST_F(ClapPad, TheSoundToggleReportsChangesAndIsNoTap)
{
    std::vector<bool> lChanges;
    fPad.OnClapIsAudibleChanged = [&](bool aValue) { lChanges.push_back(aValue); };
    // The toggle is a child near the right end of the 600 pixel wide pad, and its click does not
    // reach the pad as a tap.
    QTest::mouseClick(fPad.childAt(560, 30), Qt::LeftButton);
    // The click has already switched the sound on, so this changes nothing and is not reported.
    fPad.SetClapIsAudible(true);
    fPad.SetClapIsAudible(false);
    EXPECT_THAT(lChanges, testing::ElementsAre(true, false));
    EXPECT_EQ(fTaps, "");
}

TEST_F(ClapPad, ShowsTheRecordedTapAtEachHeight)
{
    test::UseBackdrop(fPad);
    fPad.SetPictures(tCtrlClap::tPictures::FromAssets());
    EXPECT_EQ(fPad.height(), 245);
    const QImage lReleased = test::Painted(fPad);
    test::SavePicture(fPad, "controls/clap-up", 2);

    fPad.Clap(true);
    EXPECT_NE(test::Painted(fPad), lReleased);
    fPad.SetClapIsAudible(true);
    // Ends the tap begun by key or focus, so that the pad is saved without its focus.
    fPad.clearFocus();
    test::SavePicture(fPad, "controls/clap-down", 2);

    fPad.SetScreenSizeAdaption(tScreenSizeAdaption::ssaSmall);
    fPad.SetReduceSize(true);
    // The small screen setting and the reduced size together bring the height from 245 down to
    // 113.
    EXPECT_EQ(fPad.height(), 113);
    test::SavePicture(fPad, "controls/clap-small");
}

} // namespace
} // namespace velkora

/*
 * Drives the base control with simulated pointer events and checks the sequence of states it
 * reports and the clicks it counts. The fixture logs both through the control's own callbacks, so
 * a missing, extra or misplaced state change shows up in the list.
 */
#include "controls/base/CtrlBase.h"

#include "support/Reports.h"
#include "support/controls/ControlsTest.h"

#include <QTest>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tSkinState;
using testing::ElementsAre;

// The control is 40 by 20, so x = 10 lies on it and x = 90 to its right.
constexpr QPoint cInside(10, 10);
constexpr QPoint cOutside(90, 10);

class CtrlBase : public testing::Test {
protected:
    CtrlBase()
    {
        fControl.resize(40, 20);
        fControl.OnStateChange = [this](tSkinState aState) { fStates.push_back(aState); };
        fControl.OnClick = [this] { ++fClicks; };
    }

    tCtrlBase fControl;
    std::vector<tSkinState> fStates;
    int fClicks = 0;
};

TEST_F(CtrlBase, APressLooksReleasedWhileItIsOutsideAndClicksOnlyInside)
{
    test::MovePointer(fControl, cInside);
    QTest::mousePress(&fControl, Qt::LeftButton, {}, cInside);
    test::MovePointer(fControl, cOutside, Qt::LeftButton);
    test::MovePointer(fControl, cInside, Qt::LeftButton);
    QTest::mouseRelease(&fControl, Qt::LeftButton, {}, cInside);
    // The release ends in bsNormal and not in bsHover, although the pointer is still inside.
    EXPECT_THAT(fStates, ElementsAre(bsHover, bsDown, bsNormal, bsDown, bsNormal));
    EXPECT_EQ(fClicks, 1);

    QTest::mousePress(&fControl, Qt::LeftButton, {}, cInside);
    QTest::mouseRelease(&fControl, Qt::LeftButton, {}, cOutside);
    QTest::mouseClick(&fControl, Qt::RightButton, {}, cInside);
    EXPECT_EQ(fClicks, 1);
}

TEST_F(CtrlBase, DisablingEndsAPress)
{
    QTest::mousePress(&fControl, Qt::LeftButton, {}, cInside);
    // Disabling drops the press for good: enabling again does not revive it, so the later release
    // makes no click.
    fControl.setEnabled(false);
    test::MovePointer(fControl, cInside);
    fControl.setEnabled(true);
    test::MovePointer(fControl, cInside);
    QTest::mouseRelease(&fControl, Qt::LeftButton, {}, cInside);

    EXPECT_THAT(fStates, ElementsAre(bsDown, bsDisabled, bsNormal, bsHover, bsNormal));
    EXPECT_EQ(fClicks, 0);
}

TEST_F(CtrlBase, AnExceptionFromAHandlerIsReported)
{
    fControl.OnClick = [] { throw std::runtime_error("broken handler"); };
    QTest::mouseClick(&fControl, Qt::LeftButton, {}, cInside);
    // The exception does not leave the event handler; its text arrives as a report.
    test::ExpectReport("broken handler");
    EXPECT_EQ(fControl.CurrentState(), bsNormal);
}

} // namespace
} // namespace velkora

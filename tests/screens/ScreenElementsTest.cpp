/*
 * Lays out the exercise screen's stacked controls at chosen heights and checks the geometry,
 * margins, sizes and keyboard focus that result. A fixture puts real controls into one window,
 * registers them with their options in a tScreenElements and keeps order and visibility in a
 * tExGuiState. A test changes that state first and then calls LayOut, which hands it to the
 * elements, before it reads the controls. Expected positions are mostly worked out from the
 * controls' own heights.
 */
#include "screens/exercise/ScreenElements.h"
#include "controls/clap/Clap.h"
#include "controls/exercise/ControlButtons.h"
#include "controls/exercise/ImitationBars.h"
#include "controls/exercise/QuestionProgress.h"
#include "controls/meters/Microphone.h"
#include "exercises/base/ExcGuiState.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/base/CtrlImage.h"
#include "instruments/piano/InstPiano.h"
#include "instruments/staff/InstStaff.h"
#include "support/Reports.h"
#include "support/controls/ControlsTest.h"

#include <QApplication>

namespace velkora {
namespace {

using enum tVisibleElement;
using enum tScreenElementOption;

/// The stacked controls of the exercise screen without an exercise: the state stands in for the exercise's.
class ScreenElements : public test::tControlsTest {
protected:
    ScreenElements()
    {
        // Has to exist before the two Dress calls below, and is released in the destructor after
        // the controls.
        gInstArtwork = std::make_unique<tInstArtwork>();
        fProgress = new tCtrlQuestionProgress(&fWindow);
        fStaff = new tInstStaff(&fWindow);
        fPiano = new tInstPiano(&fWindow);
        fBar = new tCtrlBtnHost(&fWindow);
        fLights = new tCtrlImitationBars(&fWindow);
        fClap = new tCtrlClap(&fWindow);
        fMicrophone = new tCtrlMicrophone(&fWindow);
        fQuestionMark = new tCtrlImage(&fWindow);
        gInstArtwork->Dress(*fStaff);
        gInstArtwork->Dress(*fPiano);
        // Shared by staff and piano: their height may change and spare height may open a gap on
        // either side. The piano adds seoHorizCenter, on which the check of its x rests.
        const tScreenElementOptions lFlexible{seoAutoAdjustHeight, seoAllowSpaceAbove, seoAllowSpaceBelow};
        fElements.Add(std::make_unique<tInstScreenElement>(ewStaff, *fStaff, lFlexible));
        fElements.Add(
            std::make_unique<tInstScreenElement>(ewPiano, *fPiano, lFlexible | tScreenElementOptions{seoHorizCenter}));
        // The bar has no option for space above or below, so the test of spare height expects no
        // gap under it.
        fElements.Add(std::make_unique<tScreenElement>(ewControlButtons, *fBar, tScreenElementOptions{seoTabStop}));
        fElements.Add(
            std::make_unique<tScreenElement>(ewBarLights, *fLights, tScreenElementOptions{seoAllowSpaceAbove}));
        fElements.Add(std::make_unique<tScreenElement>(ewClap, *fClap,
                                                       tScreenElementOptions{seoCanReduceFixedHeight, seoTabStop}));
        fElements.Add(std::make_unique<tScreenElement>(ewMicrophone, *fMicrophone,
                                                       tScreenElementOptions{seoCanReduceFixedHeight}));
        fElements.Add(std::make_unique<tScreenElement>(ewQuestionProgress, *fProgress,
                                                       tScreenElementOptions{seoAllowSpaceBelow}));
        fElements.Add(std::make_unique<tScreenElement>(ewQuestionMark, *fQuestionMark,
                                                       tScreenElementOptions{seoAutoAdjustHeight}));
        // The order lists name the instruments alone. The question progress and the control bar
        // appear in VisibleOrder without being listed or switched on here.
        fGui.SetUpperElementOrder({ewStaff});
        fGui.SetLowerElementOrder({ewPiano});
        fGui.SetVisibleElement(ewStaff, true);
        fGui.SetVisibleElement(ewPiano, true);
        fGui.SetVisibleElement(ewBarLights, true);
        fWindow.resize(972, 900);
        test::ShowActive(fWindow);
    }
    ~ScreenElements() override
    {
        // Deletes the controls while the artwork still exists. Left to fWindow, they would go only
        // when the fields are destroyed, which is after the reset below. A deleted child leaves
        // its parent's list, so fWindow does not delete it again.
        qDeleteAll(fWindow.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        gInstArtwork.reset();
    }

    // Gives the elements the work area, then the state, then the visible set. The width stays 972,
    // so the height is what a test varies; the window itself is not resized.
    void LayOut(int aHeight)
    {
        fElements.SetWorkArea(QRectF(0, 0, 972, aHeight));
        fElements.UpdateAll(fGui);
        fElements.UpdateVisible(fGui.VisibleElements());
    }

    QWidget fWindow;
    tScreenElements fElements;
    tExGuiState fGui;
    // The controls belong to fWindow as its children; these pointers do not own them.
    tCtrlQuestionProgress* fProgress;
    tInstStaff* fStaff;
    tInstPiano* fPiano;
    tCtrlBtnHost* fBar;
    tCtrlImitationBars* fLights;
    tCtrlClap* fClap;
    tCtrlMicrophone* fMicrophone;
    tCtrlImage* fQuestionMark;
};

TEST_F(ScreenElements, TheStaffTakesWhatThePianoLeavesAndSpareHeightGoesIntoTheAllowedGaps)
{
    // Without the bar lights, the progress and the bar are the fixed heights, so lFixed needs no
    // third term.
    fGui.SetVisibleElement(ewBarLights, false);
    LayOut(600);
    const int lFixed = fProgress->height() + fBar->height();
    const int lRemaining = 600 - lFixed;
    // With less than this, the height offered to the piano two lines on would be negative.
    ASSERT_GE(lRemaining, tScreenElements::cDesiredStaffHeight);
    EXPECT_EQ(fClap->ScreenSizeAdaption(), tScreenSizeAdaption::ssaNormal) << "nothing shrinks";
    EXPECT_EQ(fPiano->height(), fPiano->GetPreferredHeight(lRemaining - tScreenElements::cDesiredStaffHeight));
    // The constant cancels out: the staff gets lRemaining less the piano's real height, so it also
    // takes what the piano leaves of its offer.
    EXPECT_EQ(fStaff->height(), tScreenElements::cDesiredStaffHeight + lRemaining - tScreenElements::cDesiredStaffHeight
                                    - fPiano->height());
    EXPECT_EQ(fElements.VisibleOrder(), (tVisibleElementList{ewQuestionProgress, ewStaff, ewControlButtons, ewPiano}));
    // Everything was handed out, so the elements stand directly below each other.
    EXPECT_EQ(fStaff->y(), fProgress->height());
    // QRect::bottom() is the last row inside, hence the + 1: an element at y 100 and 40 high has
    // its bottom at 139, and the next one starts at 140.
    EXPECT_EQ(fBar->y(), fStaff->geometry().bottom() + 1);
    EXPECT_EQ(fPiano->y(), fBar->geometry().bottom() + 1);
    EXPECT_EQ(fPiano->x(), (972 - fPiano->width()) / 2) << "the piano is centred";
}

TEST_F(ScreenElements, ShortOfHeightTheClapPadAndMicrophoneShrinkAndTheStaffKeepsItsMinimum)
{
    LayOut(400);
    EXPECT_EQ(fClap->ScreenSizeAdaption(), tScreenSizeAdaption::ssaSmall) << "also while hidden";
    EXPECT_TRUE(fMicrophone->IsSmallSize());
    EXPECT_GE(fStaff->height(), fStaff->MinimumHeight());

    // The same controls are laid out again, so the small sizes have to be undone and not just
    // chosen once.
    LayOut(900);
    EXPECT_EQ(fClap->ScreenSizeAdaption(), tScreenSizeAdaption::ssaNormal) << "room again";
    EXPECT_FALSE(fMicrophone->IsSmallSize());
    EXPECT_EQ(fElements.DesiredStaffHeight(), tScreenElements::cDesiredStaffHeight);
    fGui.SetLargeStaffRequested(true);
    LayOut(900);
    EXPECT_EQ(fElements.DesiredStaffHeight(), tScreenElements::cDesiredStaffHeightLarge);
}

TEST_F(ScreenElements, SpareHeightIsSharedByTheSlotsAndTheLastOneStaysEmptyAtTheBottom)
{
    // With a question mark for the upper area, the spare height goes to it; without an upper instrument that grows,
    // the gaps share it: above the bar lights and below the question progress, and one at the bottom.
    fGui.SetUpperElementOrder({});
    fGui.SetLowerElementOrder({});
    fGui.SetVisibleElement(ewStaff, false);
    fGui.SetVisibleElement(ewPiano, false);
    LayOut(600);
    EXPECT_EQ(fElements.VisibleOrder(), (tVisibleElementList{ewQuestionProgress, ewBarLights, ewControlButtons}));
    const int lSpare = 600 - fProgress->height() - fLights->height() - fBar->height();
    // A rest of 2 or less is not spread, so the gap checked next would not open.
    ASSERT_GT(lSpare, 2);
    // Above the bar lights, which follow the progress that allows space below; and below the bar, which allows none.
    EXPECT_NEAR(fLights->y() - fProgress->geometry().bottom() - 1, lSpare, 1)
        << "one slot: the control bar allows no space below, so the bottom slot is not counted";
    EXPECT_EQ(fBar->y(), fLights->geometry().bottom() + 1);

    // Spare height of 2 or less is not spread.
    LayOut(fProgress->height() + fLights->height() + fBar->height() + 2);
    // Exactly 2 to spare is the boundary, and the lights still touch the progress.
    EXPECT_EQ(fLights->y(), fProgress->height());
}

TEST_F(ScreenElements, OnlyTheBottomMostVisibleElementGetsTheSafeBottomMargin)
{
    // Set on the stack as a whole; LayOut passes it to the lowest element, to the clap pad as its
    // own margin and to the bar as padding.
    fElements.SafeBottomMargin = 20;
    fGui.SetLowerElementOrder({ewClap});
    fGui.SetVisibleElement(ewPiano, false);
    fGui.SetVisibleElement(ewClap, true);
    LayOut(900);
    EXPECT_EQ(fClap->SafeBottomMargin(), 20);
    EXPECT_EQ(fElements.FindElement(ewControlButtons)->PaddingBottom, 0);

    // The clap pad is still flagged visible, but without a place in the order it leaves the stack
    // and the bar becomes the lowest.
    fGui.SetLowerElementOrder({});
    LayOut(900);
    EXPECT_EQ(fClap->SafeBottomMargin(), 0) << "reset first";
    EXPECT_EQ(fElements.FindElement(ewControlButtons)->PaddingBottom, 20);
}

TEST_F(ScreenElements, APlaceholderCoversTheFirstTemporarilyHiddenElementOrTheGapAboveTheLights)
{
    fGui.SetTempHiddenGroup({ewStaff});
    fGui.SetTempHiddenGroupPlaceholder(ewQuestionMark);
    fGui.SetBooleanValue(egpTempGroupVisible, false);
    LayOut(700);
    // The expected rectangle repeats the mark's own x and width, so the check is about y and
    // height: those of the staff, which keeps its place while its group is hidden.
    EXPECT_EQ(fQuestionMark->geometry(),
              QRect(fQuestionMark->x(), fStaff->y(), fQuestionMark->width(), fStaff->height()));

    // Now the staff is not visible at all, so there is no hidden element to cover and the mark
    // fills the gap instead.
    fGui.SetVisibleElement(ewStaff, false);
    LayOut(700);
    EXPECT_EQ(fQuestionMark->y(), fProgress->geometry().bottom() + 1);
    EXPECT_EQ(fQuestionMark->geometry().bottom() + 1, fLights->y());

    // ewInfoPanel was never added to fElements, so looking it up fails with a report and an
    // exception.
    fGui.SetTempHiddenGroupPlaceholder(ewInfoPanel);
    test::ExpectReport("Placeholder not found");
    EXPECT_ANY_THROW(LayOut(700));
}

TEST_F(ScreenElements, TabWrapsAroundTheVisibleTabStopsAndStartsAtTheFirstFromOutside)
{
    fGui.SetLowerElementOrder({ewClap});
    fGui.SetVisibleElement(ewPiano, false);
    fGui.SetVisibleElement(ewClap, true);
    tCtrlBtnSettings& lButtons = fGui.CtrlBtnSettings();
    // The bar and the clap pad are the two elements with seoTabStop. Two enabled buttons let the
    // test tell the first from the remembered one.
    for (int lIndex : {1, 2})
        lButtons.ButtonSettings.at(lIndex).Enabled = true;
    fBar->SetButtonSettings(&lButtons);
    for (int lIndex = 0; lIndex < cControlButtonCount; ++lIndex)
        fBar->UpdateButton(lIndex);
    // The request to focus a button arrives as a property of the state; this handler carries the
    // index on to the bar.
    fGui.SetOnPropertyChanged([&](tExcGuiProperty aProperty) {
        if (aProperty == egpSetButtonFocus)
            fBar->SetFocusedButton(fGui.GetIntegerValue(aProperty), true);
    });
    LayOut(900);
    ASSERT_EQ(fElements.VisibleOrder().back(), ewClap);

    fElements.DoMainTabAction(fGui, ewNone, true, -1);
    EXPECT_TRUE(fBar->GetButton(1).hasFocus()) << "the first enabled button, from outside";
    // The last argument is the button that is left, here 2, to which the bar returns later.
    fElements.DoMainTabAction(fGui, ewControlButtons, true, 2);
    EXPECT_TRUE(fClap->hasFocus());
    EXPECT_FALSE(fClap->DisableFocusEffect());
    fElements.DoMainTabAction(fGui, ewClap, true, -1);
    EXPECT_TRUE(fBar->GetButton(2).hasFocus()) << "wraps round to the remembered button";

    // Going backwards from the clap pad also ends at the bar, as there are just two stops. Button
    // 2 can no longer take the focus, so button 1 gets it.
    lButtons.ButtonSettings.at(2).Enabled = false;
    fBar->UpdateButton(2);
    fElements.DoMainTabAction(fGui, ewClap, false, -1);
    EXPECT_TRUE(fBar->GetButton(1).hasFocus()) << "the remembered button is disabled";
    fBar->SetButtonSettings(nullptr);
}

TEST_F(ScreenElements, WithoutAnUpperInstrumentTheQuestionMarkTakesAllTheHeightLeftOver)
{
    // The mark is registered with seoAutoAdjustHeight, so in the upper order it can grow as the
    // staff would.
    fGui.SetUpperElementOrder({ewQuestionMark});
    fGui.SetVisibleElement(ewStaff, false);
    fGui.SetVisibleElement(ewQuestionMark, true);
    LayOut(800);
    EXPECT_EQ(fQuestionMark->y(), fProgress->height());
    EXPECT_EQ(fLights->y(), fQuestionMark->geometry().bottom() + 1) << "directly above the bar lights";
    EXPECT_EQ(fPiano->geometry().bottom() + 1, 800) << "nothing is left for the gaps";
}

} // namespace
} // namespace velkora

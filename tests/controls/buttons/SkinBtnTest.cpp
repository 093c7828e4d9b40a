/*
 * Exercises the skinned buttons: clicks and navigation by key, focus, linked actions, borders,
 * image strips, captions, symbols and the segmented list. The fixture shows two buttons in an
 * active window and logs the clicks and navigation keys of the first, so a test can move the focus
 * between them. Looks are checked on painted images, by comparing whole pictures, single pixels or
 * the bounds of the ink.
 */
#include "controls/buttons/SkinBtn.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/SkinBtnSegmentedList.h"
#include "controls/buttons/Skins.h"
#include "support/controls/ControlsTest.h"
#include "support/glyphs/Ink.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTest>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tButtonNavigation;
using enum tSkinID;
using testing::ElementsAre;
using tKeyReport = std::pair<tButtonNavigation, bool>;

class SkinBtn : public test::tControlsTest {
protected:
    SkinBtn()
    {
        fButton.SetSkinBtnHost(Skin(SkinBtnHost_ToolButton));
        fButton.OnClick = [this] { ++fClicks; };
        fButton.OnButtonNavigation = [this](int, tButtonNavigation aKey, bool aIsDown) {
            fKeys.emplace_back(aKey, aIsDown);
        };
        // hasFocus() is true only in an active window, so the window is activated before the focus
        // is set.
        test::ShowActive(fWindow);
        fButton.setFocus();
    }

    QWidget fWindow;
    // The buttons are declared after the window and so destroyed before it. In the reverse order
    // the window would delete its children, which are not on the heap.
    tCtrlSkinBtnInternal fButton{&fWindow};
    tCtrlSkinBtnInternal fOther{&fWindow};
    int fClicks = 0;
    std::vector<tKeyReport> fKeys;
};

TEST_F(SkinBtn, AHeldSpaceBarClicksOnceOnItsRelease)
{
    QTest::keyPress(&fButton, Qt::Key_Space);
    // The automatic repeat adds neither a click nor a second entry to fKeys.
    test::RepeatKey(fButton, Qt::Key_Space);
    EXPECT_EQ(fButton.CurrentState(), tSkinState::bsDown);
    EXPECT_EQ(fClicks, 0);

    QTest::keyRelease(&fButton, Qt::Key_Space);
    EXPECT_EQ(fClicks, 1);
    EXPECT_THAT(fKeys, ElementsAre(tKeyReport(bnSpace, true), tKeyReport(bnSpace, false)));
}

TEST_F(SkinBtn, ASpaceReleaseClicksOnlyTheButtonThatTookThePress)
{
    // A release without a press before it does nothing.
    QTest::keyRelease(&fButton, Qt::Key_Space);

    QTest::keyPress(&fButton, Qt::Key_Space);
    // Losing the focus cancels the press, and getting it back does not restore it.
    fOther.setFocus();
    fButton.setFocus();
    QTest::keyRelease(&fButton, Qt::Key_Space);

    EXPECT_EQ(fClicks, 0);
    EXPECT_EQ(fButton.CurrentState(), tSkinState::bsNormal);
}

TEST_F(SkinBtn, ReportsTabAndPlainArrowsAndKeepsTheFocus)
{
    // The keypad modifier still counts as a plain arrow, as some keyboards set it for their arrow
    // keys, while Ctrl makes the key none of the button's business.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        tButtonNavigation Reported;
    } cCases[] = {
        {Qt::Key_Tab, {}, bnTabFwd},
        {Qt::Key_Backtab, Qt::ShiftModifier, bnTabBwd},
        {Qt::Key_Left, {}, bnLeftArrow},
        {Qt::Key_Down, Qt::KeypadModifier, bnDownArrow},
        {Qt::Key_Right, Qt::ControlModifier, bnNone},
        {Qt::Key_A, {}, bnNone},
    };
    for (const auto& lCase : cCases) {
        fKeys.clear();
        QTest::keyPress(&fButton, lCase.Key, lCase.Modifiers);
        EXPECT_EQ(fKeys.empty() ? bnNone : fKeys.front().first, lCase.Reported) << "key " << lCase.Key;
        EXPECT_TRUE(fButton.hasFocus());
    }
}

// With no handler to move the keyboard, Tab goes on from the button as from any control, both ways, and is not lost
// on it; the arrows are still its own.
TEST_F(SkinBtn, WithoutANavigationHandlerTabGoesOnToTheNextControl)
{
    fButton.OnButtonNavigation = nullptr;
    fButton.setFocus();
    QTest::keyClick(&fButton, Qt::Key_Tab);
    EXPECT_TRUE(fOther.hasFocus());
    fButton.setFocus();
    // The window has just two controls, so going backwards wraps round to the same neighbour.
    QTest::keyClick(&fButton, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(fOther.hasFocus());
    fButton.setFocus();
    QTest::keyClick(&fButton, Qt::Key_Right);
    EXPECT_TRUE(fButton.hasFocus());
}

TEST_F(SkinBtn, ShowsItsFocusOnlyToTheKeyboard)
{
    fOther.setFocus();
    const QImage lPlain = test::Painted(fButton);
    // Focus gained by mouse paints like no focus; the first key press afterwards makes it visible.
    fButton.setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(test::Painted(fButton), lPlain);
    QTest::keyClick(&fButton, Qt::Key_Left);
    EXPECT_NE(test::Painted(fButton), lPlain);
}

TEST_F(SkinBtn, MirrorsAndTriggersItsAction)
{
    int lTriggers = 0;
    auto lAction = std::make_unique<QAction>("&New question");
    lAction->setCheckable(true);
    QObject::connect(lAction.get(), &QAction::triggered, [&] { ++lTriggers; });
    fOther.SetAction(lAction.get());
    // The ampersand marks the mnemonic in the action's text and is not part of the caption.
    EXPECT_EQ(fOther.Text(), "New question");
    EXPECT_EQ(fOther.toolTip(), "");

    QTest::mouseClick(&fOther, Qt::LeftButton);
    EXPECT_EQ(lTriggers, 1);
    // Triggering a checkable action toggles it, and the button takes over its new checked state.
    EXPECT_TRUE(fOther.Checked());
    lAction->setEnabled(false);
    EXPECT_FALSE(fOther.isEnabled());
    lAction->setVisible(false);
    EXPECT_TRUE(fOther.isHidden());

    // The text now moves from the caption to the tooltip.
    fOther.SetActionTextLinksToHint(true);
    EXPECT_EQ(fOther.Text(), "");
    EXPECT_EQ(fOther.toolTip(), "New question");

    // The button must let go of an action that is deleted first; clicking it then triggers
    // nothing.
    lAction.reset();
    fOther.Click();
    EXPECT_EQ(lTriggers, 1);
}

TEST_F(SkinBtn, ABorderFramesTheFillWithoutShiningThroughIt)
{
    // Without this the focus look could alter the pixels read below.
    fButton.clearFocus();
    fButton.SetSkinBtnHost(Skin(SkinBtnHost_ExerciseContents_MultipleChoice));
    const QImage lOpaque = test::Painted(fButton);
    // Column 40 is far from the corners. Row 1 belongs to the border, and the fill darkens from
    // red 0x69 in row 2 to 0x3D in row 27.
    EXPECT_EQ(lOpaque.pixel(40, 1), 0xFF232323);
    EXPECT_NEAR(qRed(lOpaque.pixel(40, 2)), 0x69, 2);
    EXPECT_NEAR(qRed(lOpaque.pixel(40, 27)), 0x3D, 2);
    // A single button has rounded corners, so its corner pixel is nearly transparent. In the
    // middle of a group the corner is square and the border covers it.
    EXPECT_LT(qAlpha(lOpaque.pixel(0, 0)), 64);

    fButton.SetButtonPosInGroup(tButtonPosInGroup::pigMiddleHoriz);
    EXPECT_EQ(test::Painted(fButton).pixel(0, 0), 0xFF232323);

    fButton.SetSkinBtnHost(Skin(SkinBtnHost_ExSetupMain));
    test::MovePointer(fButton, {5, 5});
    EXPECT_EQ(test::Painted(fButton).pixel(40, 0), 0xFFFFFFFF);
    // The border is opaque white, but the translucent fill keeps its own alpha of 0x32, which it
    // would not if the border had been painted beneath it.
    EXPECT_EQ(qAlpha(test::Painted(fButton).pixel(40, 15)), 0x32);
}

TEST_F(SkinBtn, AStripShowsThePartOfEachState)
{
    // Each part of the strip is filled with its own index as the red value, so the red of one
    // painted pixel tells which part was shown. The five looks are plain, checked, checked with
    // hover, hover alone and disabled.
    const auto lPartsShown = [](tCtrlSkinBtnBase&& aButton, int aPartCount) {
        aButton.SetImage(test::Drawn({48 * aPartCount, 60}, [&](QPainter& aPainter) {
            for (int lPart = 0; lPart < aPartCount; ++lPart)
                aPainter.fillRect(48 * lPart, 0, 48, 60, QColor(lPart, 0, 0));
        }));
        aButton.SetStretchImage(true);
        std::vector<int> lParts;
        const auto lLook = [&] { lParts.push_back(qRed(test::Painted(aButton).pixel(60, 15))); };
        lLook();
        aButton.SetChecked(true);
        lLook();
        test::MovePointer(aButton, {5, 5});
        lLook();
        aButton.SetChecked(false);
        lLook();
        aButton.setEnabled(false);
        lLook();
        return lParts;
    };
    // With four parts both kinds of hover share part 2. With five, hover alone has part 3 and
    // disabled moves on to part 4.
    EXPECT_THAT(lPartsShown(tCtrlSkinBtn(), 4), ElementsAre(0, 1, 2, 2, 3));
    EXPECT_THAT(lPartsShown(tCtrlSkinBtn5State(), 5), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(SkinBtn, AFittedCaptionStaysOnOneLineAlsoInBold)
{
    tCtrlSkinBtn lButton;
    lButton.SetSkinBtnHost(Skin(SkinBtnHost_Transparent_Left));
    lButton.SetText("Show the results of the whole class");
    lButton.resize(50, 60);
    lButton.SetButtonWidthFromText(100);
    // The button is 60 high, so a caption wrapped at the old width of 50 would have ink taller
    // than 20.
    EXPECT_LT(test::InkBounds(test::Painted(lButton)).Height(), 20);
}

TEST_F(SkinBtn, ASymbolStandsWhereItsAlignmentSays)
{
    using enum tVectorSymbolAlign;
    // SetSkinBtnHost takes a pointer, so this copy is declared before the button and outlives it.
    tSkinBtnHost lSkin = *Skin(SkinBtnHost_Transparent);
    tCtrlSkinBtnIcon lButton;
    lButton.resize(200, 60);
    lButton.SetSkinBtnHost(&lSkin);
    lButton.SetText("Play");
    lButton.SetVectorSymbolID(tVectorSymbolID::vsStopSquare);
    const double lHalfText = lSkin.TextSettings.Font().TextWidth("Play") / 2;

    const struct {
        // X is the expected centre of the symbol. Leading and trailing count from the button's
        // edges, as in 200 - 10 = 190, and the text alignments from the ends of the centred
        // caption.
        tVectorSymbolAlign Align;
        double Offset, X;
    } cCases[] = {{vsaCenter, 0, 100},
                  {vsaLeading, 10, 10},
                  {vsaTrailing, -10, 190},
                  {vsaTextLeading, 0, 114 - lHalfText},
                  {vsaTextTrailing, 0, 114 + lHalfText}};
    for (const auto& lCase : cCases) {
        lButton.SetVectorSymbolHorizAlign(lCase.Align);
        // Lifting the symbol by 25 from the middle of the 60 pixel height brings it into the top
        // ten rows, which are cut out to measure it without the caption.
        lButton.SetVectorSymbolOffset(lCase.Offset, -25);
        EXPECT_NEAR(test::InkBounds(test::Painted(lButton).copy(0, 0, 200, 10)).Center().x(), lCase.X, 1.5);
    }
}

TEST_F(SkinBtn, ASymbolButtonKeepsItsSizeInALayout)
{
    QWidget lRow;
    auto* lLayout = new QHBoxLayout(&lRow);
    tCtrlSkinBtnIcon* lButton =
        CreateSymbolButton(&lRow, "Button_Play", SkinBtnHost_ToolButton, tVectorSymbolID::vsPlayTriangle, {40, 32});
    lLayout->addWidget(lButton);
    lRow.resize(400, 120);
    lRow.show();
    // Applies the layout at once. The row is far larger than the button, so a stretching button
    // would show.
    lLayout->activate();
    EXPECT_EQ(lButton->size(), QSize(40, 32));
    EXPECT_EQ(lButton->objectName(), "Button_Play");
    EXPECT_EQ(lButton->VectorSymbolID(), tVectorSymbolID::vsPlayTriangle);
}

TEST(SegmentedList, ChecksOneSegmentAndReportsEachChange)
{
    tCtrlSkinBtnSegmentedList lList(nullptr, 3);
    lList.resize(100, 30);
    test::ShowActive(lList);
    std::vector<int> lChanges;
    lList.OnChanged = [&] { lChanges.push_back(lList.ItemIndex()); };
    // 100 / 3 is 33, so the third segment starts at 66 and one pixel remains unused on the right.
    EXPECT_EQ(lList.GetButton(2).geometry(), QRect(66, 0, 33, 30));
    EXPECT_EQ(lList.GetButton(2).ButtonPosInGroup(), tButtonPosInGroup::pigRight);

    lList.SetItemIndex(0);
    QTest::mouseClick(&lList.GetButton(1), Qt::LeftButton);
    // Choosing the current index again reports nothing, and index 3 is out of range and leaves
    // segment 1 checked.
    lList.SetItemIndex(1);
    lList.SetItemIndex(3);
    EXPECT_FALSE(lList.GetButton(0).Checked());
    EXPECT_TRUE(lList.GetButton(1).Checked());

    // A negative index clears the choice and is reported as -1. Cutting the list to two segments
    // removes the chosen index 2, so that also reports -1.
    lList.SetItemIndex(-5);
    lList.SetItemIndex(2);
    lList.SetButtonCount(2);
    EXPECT_THAT(lChanges, ElementsAre(0, 1, -1, 2, -1));
    EXPECT_EQ(lList.GetButton(1).geometry(), QRect(50, 0, 50, 30));
}

} // namespace
} // namespace velkora

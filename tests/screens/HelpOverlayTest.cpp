/*
 * Puts three buttons with hints on the exercise layer and drives the help overlay over them: which
 * controls get a ring, where the hint's box goes, how the keyboard moves and what closes it. The
 * layer must be laid out and shown first, as CreateShow picks its controls from what is visible at
 * that moment. The overlay is then reached through its static Instance, while the window's overlay
 * category tells whether help is showing.
 */
#include "dialogs/HelpTopics.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/main/MainForm.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/screens/ScreensTest.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace velkora {
namespace {

class HelpOverlay : public test::tScreensTest {
protected:
    // The exercise layer owns fRoot and fRoot owns the buttons, so the fixture keeps plain
    // pointers and deletes nothing.
    HelpOverlay()
        : fRoot(new QWidget(&Window().ExerciseLayer()))
    {
        for (const auto& [lName, lGeometry, lHint] :
             {std::tuple("Play", QRect(40, 80, 160, 40), "Plays the question again"),
              std::tuple("Next", QRect(700, 520, 160, 40), "Asks a new question"),
              std::tuple("Hidden", QRect(400, 300, 160, 40), "Never seen")}) {
            auto* lButton = new QPushButton(lName, fRoot);
            lButton->setGeometry(lGeometry);
            tHelpTopics::Add(lButton, QString(lHint));
            fButtons.push_back(lButton);
        }
        // Hidden has a hint like the others, which shows that a hint alone earns no ring. A button
        // hidden explicitly stays so when fRoot is shown below.
        fButtons[2]->hide();
        // From the outside in: fRoot copies the layer's rectangle, so the layer needs its own size
        // first.
        Window().ExerciseLayer().setGeometry(Window().centralWidget()->rect());
        Window().ExerciseLayer().show();
        fRoot->setGeometry(Window().ExerciseLayer().rect());
        fRoot->show();
    }

    void Show() { tInfoLayerFrame::CreateShow(*fRoot, Window().WindowAction()); }

    QWidget* fRoot;
    std::vector<QPushButton*> fButtons;
};

TEST_F(HelpOverlay, RingsEveryVisibleControlThatHasAHintAndRecordsItself)
{
    Show();
    tInfoLayerFrame& lOverlay = *tInfoLayerFrame::Instance();
    ASSERT_TRUE(lOverlay.IsVisible());
    ASSERT_EQ(lOverlay.Topics().Items.size(), 2U);
    for (std::size_t lIndex = 0; lIndex < 2; ++lIndex) {
        const QWidget* lRing = lOverlay.Topics().Items[lIndex].Control;
        ASSERT_NE(lRing, nullptr);
        // Ring and button have different parents, so both centres are compared in the window's
        // coordinates, with 2 pixels allowed for rounding.
        const QPoint lButtonCentre = fButtons[lIndex]->mapTo(&Window(), fButtons[lIndex]->rect().center());
        EXPECT_LE((lRing->mapTo(&Window(), lRing->rect().center()) - lButtonCentre).manhattanLength(), 2);
    }
    EXPECT_EQ(Window().VMMain().Showing(tWindowShowingCategory::wscOverlay), tWindowShowing::wsHelpOverlay);
    EXPECT_TRUE(lOverlay.Background().hasFocus()) << "the screen underneath must not take keys";

    lOverlay.ShowHint(1);
    EXPECT_EQ(lOverlay.PopupLabel().text(), "Asks a new question");
    EXPECT_EQ(lOverlay.Popup().width(), 200);
    const QRect lBox = lOverlay.Popup().geometry();
    // Next starts at y 520 and its middle is at x 700 + 160 / 2 = 780, so the box ends above the
    // button and left of its middle.
    EXPECT_LT(lBox.bottom(), 520) << "a ring low and right gets its hint above and to the left";
    EXPECT_LT(lBox.right(), 780);
    test::SavePicture(Window(), "screens/help-overlay");

    // A point on neither button: Play begins at y 80 and Next at y 520.
    QTest::mouseClick(&lOverlay.Background(), Qt::LeftButton, {}, QPoint(500, 40));
    EXPECT_FALSE(lOverlay.IsVisible());
    EXPECT_TRUE(lOverlay.Topics().Items.empty());
    EXPECT_EQ(Window().VMMain().Showing(tWindowShowingCategory::wscOverlay), tWindowShowing::wsNone);
}

TEST_F(HelpOverlay, AResizeClosesItButBuildingItDoesNot)
{
    Show();
    // Lets the events left over from building arrive while the overlay shows; if one of them
    // closed it, the next line would fail.
    test::Settle();
    ASSERT_TRUE(tInfoLayerFrame::IsShown());
    Window().resize(1100, 700);
    test::Settle();
    EXPECT_FALSE(tInfoLayerFrame::IsShown());
}

TEST_F(HelpOverlay, ALongHintGetsTheWideBox)
{
    tHelpTopics::Clear(fButtons[0]);
    // A text of 201 characters gets a box 300 wide, where the short hint of the first test got
    // 200.
    tHelpTopics::Add(fButtons[0], QString(201, 'x'));
    Show();
    tInfoLayerFrame::Instance()->ShowHint(0);
    EXPECT_EQ(tInfoLayerFrame::Instance()->Popup().width(), 300);
    EXPECT_GT(tInfoLayerFrame::Instance()->Popup().height(), 40);
}

TEST_F(HelpOverlay, EscapeClosesItWhereverTheFocusIsAndTheHelpButtonOpensItAgain)
{
    Show();
    QTest::keyClick(&tInfoLayerFrame::Instance()->Background(), Qt::Key_Escape);
    EXPECT_FALSE(tInfoLayerFrame::IsShown());
    EXPECT_EQ(Window().VMMain().Showing(tWindowShowingCategory::wscOverlay), tWindowShowing::wsNone);

    Window().SkinButtonHelpClick();
    ASSERT_TRUE(tInfoLayerFrame::IsShown());
    // The focus may have moved on meanwhile, as a menu that was opened and closed leaves it.
    fButtons[0]->setFocus();
    // The key goes to a button beneath the overlay, so handling Escape on the darkened layer alone
    // would not be enough.
    QTest::keyClick(fButtons[0], Qt::Key_Escape);
    EXPECT_FALSE(tInfoLayerFrame::IsShown());
}

// Opened by the keyboard, the help is read by it: Tab and Shift+Tab go round the rings as the screen reads, each
// showing its hint, and never to the controls beneath; Escape gives the keyboard back where it was.
TEST_F(HelpOverlay, TabGoesRoundTheRingsAsTheScreenReadsShowingEachHint)
{
    // Made last but read second and third, so the order of creation cannot pass for the reading
    // order. Stop lies at y 70, above Play at 80, and is still read after it: the two overlap in
    // height and go from left to right.
    for (const auto& [lName, lGeometry, lHint] : {std::tuple("Stop", QRect(700, 70, 160, 40), "Stops the music"),
                                                  std::tuple("Tempo", QRect(40, 300, 160, 40), "Sets the tempo")}) {
        auto* lButton = new QPushButton(lName, fRoot);
        lButton->setGeometry(lGeometry);
        lButton->show();
        tHelpTopics::Add(lButton, QString(lHint));
    }
    int lPressed = 0;
    for (QPushButton* lButton : fRoot->findChildren<QPushButton*>()) {
        lButton->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(lButton, &QPushButton::clicked, [&] { ++lPressed; });
    }
    test::ShowActive(Window());
    // Set before the overlay opens, as this is the place Escape has to give the keyboard back to.
    fButtons[1]->setFocus(Qt::TabFocusReason);
    Show();
    tInfoLayerFrame& lOverlay = *tInfoLayerFrame::Instance();
    const auto lPress = [&](Qt::Key aKey) {
        QTest::keyClick(QApplication::focusWidget(), aKey);
        test::Settle();
    };
    const std::vector<QString> cRead = {"Plays the question again", "Stops the music", "Sets the tempo",
                                        "Asks a new question"};
    // From the darkened layer, which has the keyboard first, to the first ring or the last.
    const std::size_t lCount = cRead.size();
    // Starting at the last, the first Tab gives (3 + 1) % 4 = 0. Eight Tabs end at 3 again, and
    // the first Shift+Tab then gives (3 + 3) % 4 = 2.
    std::size_t lAt = lCount - 1;
    for (const Qt::Key lKey : {Qt::Key_Tab, Qt::Key_Backtab})
        for (std::size_t lStep = 0; lStep < 2 * lCount; ++lStep) {
            lPress(lKey);
            ASSERT_TRUE(lOverlay.Background().isAncestorOf(QApplication::focusWidget()))
                << "not beneath the overlay: " << lKey << ' ' << lStep;
            // A step back is written as adding lCount - 1, because the index is unsigned and must
            // not go below zero.
            lAt = (lAt + (lKey == Qt::Key_Tab ? 1 : lCount - 1)) % lCount;
            ASSERT_TRUE(lOverlay.Popup().isVisible()) << lStep;
            EXPECT_EQ(lOverlay.PopupLabel().text(), cRead[lAt]) << lKey << ' ' << lStep;
        }
    test::SavePicture(Window(), "screens/help-overlay-keyboard");
    lPress(Qt::Key_Space);
    lPress(Qt::Key_Return);
    EXPECT_EQ(lPressed, 0) << "the buttons beneath take no key";

    lPress(Qt::Key_Escape);
    EXPECT_FALSE(tInfoLayerFrame::IsShown());
    EXPECT_EQ(QApplication::focusWidget(), fButtons[1]) << "the keyboard is back where it was";
}

} // namespace
} // namespace velkora

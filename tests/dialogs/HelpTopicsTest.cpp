/*
 * Checks which help circles a tree of widgets gets, where they lie, what text they carry, and how
 * a click or a pop-up text is matched to them. The layout tests build a window with Place, which
 * registers a topic for each control it makes, and read the outcome back through Circles. The
 * remaining tests call the topic functions and the list directly with bare numbers. Stacking
 * order, clipping and hiding decide whether a control keeps its circle, so the order in which
 * controls are placed is part of each case.
 */
#include "dialogs/HelpTopics.h"
#include "foundation/TextIds.h"

#include <QScrollArea>
#include <QScrollBar>

namespace velkora {
namespace {

using tCircle = std::pair<QString, QPointF>;

// Sorting makes the result independent of the order in which the tree was walked. aTopLeft shifts
// every centre, so the negated position of a control in its window gives positions within that
// control.
std::vector<tCircle> Circles(const QWidget& aRoot, QPointF aTopLeft = {})
{
    tShowHelpList lList;
    lList.AddTopics(&aRoot, aTopLeft);
    lList.Sort();
    std::vector<tCircle> lCircles;
    for (const tShowHelpData& lItem : lList.Items)
        lCircles.emplace_back(lItem.HelpTopicData.GetHelpHintStr(), lItem.CircleCenter);
    return lCircles;
}

// A topic is added even for the default empty hint. Such a topic yields no circle, so containers
// and panels stay out of the expected lists. With a null parent the caller must pass the widget on
// to an owner.
template <class tWidget = QWidget>
tWidget* Place(QWidget* aParent, QRect aGeometry, const QString& aHint = {})
{
    auto* lWidget = new tWidget(aParent);
    lWidget->setGeometry(aGeometry);
    tHelpTopics::Add(lWidget, aHint);
    return lWidget;
}

// The first topic is empty and must give no circle; the second lies 3 to the right of and 4 below
// the top left corner instead of at the centre.
struct tTwoKeys : QWidget, iMultiHelpTopic {
    using QWidget::QWidget;
    tHelpTopicDataArray GetHelpTopics() const override { return {{}, {0, "key", 3, 4, rpsTopLeft}}; }
};

TEST(HelpTopics, NestedControlsGiveCirclesInWindowCoordinates)
{
    QWidget lWindow;
    lWindow.setGeometry(500, 500, 400, 400);
    QWidget* lPanel = Place(&lWindow, {100, 50, 200, 300});
    QWidget* lButton = Place(lPanel, {10, 200, 40, 20}, "play|stop");
    // The offsets are fractions of the control's size, counted from its centre: 0.5 of 40 and
    // -0.25 of 20 move (130, 260) to (150, 255).
    tHelpTopics::AddRelative(lButton, text::Cancel, {0.5, -0.25});
    Place<tTwoKeys>(lPanel, {0, 0, 20, 20});
    QWidget* lHidden = Place(lPanel, {0, 0, 50, 50}, "hidden");
    Place(lHidden, {0, 0, 10, 10}, "inside hidden");
    // This takes away the circle of the child as well. The window itself is never shown, so a
    // control counts as hidden only when it or a parent was hidden explicitly.
    lHidden->hide();

    // The button's corner is at (100 + 10, 50 + 200), hence the centre (130, 260); the window's
    // own 500, 500 must not enter. The bar in the hint reads as a space.
    const std::vector<tCircle> lExpected{{"key", {103, 54}}, {"Cancel", {150, 255}}, {"play stop", {130, 260}}};
    EXPECT_EQ(Circles(lWindow), lExpected);
    EXPECT_EQ(Circles(*lPanel), lExpected);
    EXPECT_EQ(Circles(*lPanel, {-100, -50}).front().second, QPointF(3, 4));
}

TEST(HelpTopics, RowsScrolledOutOfViewHaveNone)
{
    QWidget lWindow;
    lWindow.resize(400, 400);
    auto* lList = Place<QScrollArea>(&lWindow, {0, 100, 200, 100});
    // Without a frame the viewport fills the list exactly, which the expected heights rely on.
    lList->setFrameShape(QFrame::NoFrame);
    lList->setWidget(Place(nullptr, {0, 0, 100, 250}));
    for (int lRow = 0; lRow < 5; ++lRow)
        Place(lList->widget(), {0, lRow * 50, 100, 50}, QString::number(lRow));
    // The scroll bar clamps its value to its range, so the layout has to be in place before 60 is
    // set.
    lWindow.show();
    lList->verticalScrollBar()->setValue(60);

    // Row 1 has its centre at 75, which becomes 100 + 75 - 60 = 115. Row 3 still shows its upper
    // 10 pixels, but its centre at 175 - 60 = 115 is beyond the viewport's 100, so it gets no
    // circle.
    EXPECT_EQ(Circles(lWindow), (std::vector<tCircle>{{"1", {50, 115}}, {"2", {50, 165}}}));
}

// A panel laid over the screen, anywhere above the root, hides the circles beneath it; a dimming or a panel beneath
// the control does not, nor do the round corners of a panel drawn by a style sheet.
TEST(HelpTopics, ControlsUnderAnOpaquePanelHaveNone)
{
    const auto lFill = [](QWidget* aWidget, QColor aColor) {
        QPalette lPalette = aWidget->palette();
        lPalette.setColor(QPalette::Window, aColor);
        aWidget->setPalette(lPalette);
        aWidget->setAutoFillBackground(true);
        return aWidget;
    };
    QWidget lWindow;
    lWindow.resize(400, 400);
    QWidget* lPage = Place(&lWindow, {0, 0, 400, 400});
    Place(lPage, {10, 10, 40, 20}, "under the dimming");
    Place(lPage, {100, 10, 40, 20}, "under the panel");
    Place(lPage, {200, 10, 40, 20}, "beside the panel");
    Place(lPage, {300, 10, 40, 20}, "in a round corner");
    lFill(Place(lPage, {0, 280, 200, 60}), Qt::black);
    Place(lPage, {10, 300, 40, 20}, "over a panel");
    QWidget* lRaised = Place(lPage, {100, 300, 40, 20}, "raised over the panel");
    Place(lPage, {160, 300, 40, 20}, "under a panel in the page");
    lFill(Place(lPage, {90, 280, 120, 60}), Qt::black);
    // Raised only after the second black panel exists, since later siblings lie on top of earlier
    // ones.
    lRaised->raise();
    lFill(Place(&lWindow, {0, 0, 60, 60}), QColor(0, 0, 0, 128));
    Place(lFill(Place(&lWindow, {90, 0, 100, 60}), QColor(0x1E293A)), {0, 0, 100, 60}, "on the panel");
    // The covered control's centre is (320, 20), 2 pixels inside the corner each way. From the
    // arc's centre (330, 30) that is about 14, more than the radius of 12.
    auto* lRound = Place(&lWindow, {318, 18, 80, 60});
    lRound->setAttribute(Qt::WA_StyledBackground);
    lRound->setStyleSheet("background: #0E1727; border-radius: 12px;");

    std::vector<QString> lShown;
    for (const auto& [lText, lCentre] : Circles(*lPage))
        lShown.push_back(lText);
    std::ranges::sort(lShown);
    EXPECT_EQ(lShown, (std::vector<QString>{"beside the panel", "in a round corner", "over a panel",
                                            "raised over the panel", "under the dimming"}));
    EXPECT_EQ(Circles(lWindow).size(), lShown.size() + 1) << "the panel's own control";
}

TEST(HelpTopics, ModifyingChangesTheFirstTopicOnly)
{
    QWidget lControl;
    // There is no topic to change yet, and none may be created by this call.
    tHelpTopics::ModifyStringID(&lControl, text::No);
    tHelpTopics::Add(&lControl, text::Yes);
    tHelpTopics::Add(&lControl, "second");
    tHelpTopics::ModifyStringID(&lControl, text::No);
    tHelpTopics::ModifyPosition(&lControl, 10, -5, rpsTopRight);
    EXPECT_EQ(tHelpTopics::TopicsOf(&lControl),
              (tHelpTopicDataArray{{text::No, {}, 10, -5, rpsTopRight}, {0, "second"}}));

    tHelpTopics::Clear(&lControl);
    EXPECT_TRUE(tHelpTopics::TopicsOf(&lControl).empty());
}

TEST(HelpTopics, TextPopsUpWhereItHasRoom)
{
    const std::pair<QPointF, QPoint> cCases[] = {
        {{699, 299}, {1, 1}}, {{700, 299}, {-1, 1}}, {{699, 300}, {1, -1}}, {{700, 300}, {-1, -1}}};
    for (const auto& [lCenter, lSigns] : cCases)
        EXPECT_EQ(tHelpTopics::GetDirectionSigns(tHelpTopics::GetPopUpDirection(lCenter, {1000, 1000})), lSigns);
    // By default the text turns upwards from a height of 300; the third argument keeps it below at
    // 400.
    EXPECT_EQ(tHelpTopics::GetPopUpDirection({0, 400}, {1000, 1000}, 400), Qt::BottomRightCorner);
}

TEST(ShowHelpList, FindsClickedCirclesAndGapsForText)
{
    tShowHelpList lList;
    EXPECT_EQ(lList.GetYposForText(60), 20);
    lList.Items = {{{0, 100}}, {{0, 130}}, {{0, 400}}, {{0, 700}}};
    // The point is 16 from the first centre and 14 from the second, both within reach, and the
    // second must win. Reach ends just short of 24.
    EXPECT_EQ(lList.GetClickedIndex({0, 116}), 1);
    EXPECT_EQ(lList.GetClickedIndex({23.9, 400}), 2);
    EXPECT_EQ(lList.GetClickedIndex({24, 400}), -1);
    // The text is centred in the first gap that holds it, not the widest: between 130 and 400 the
    // middle is 265, less 30 gives 235. A height of 290 needs the gap from 400 to 700, so 550 -
    // 145 = 405.
    EXPECT_EQ(lList.GetYposForText(60), 235);
    EXPECT_EQ(lList.GetYposForText(290), 405);
}

} // namespace
} // namespace velkora

/*
 * Checks that the scroll bar width set by the override wins over a style sheet applied later.
 */
#include "controls/base/ScrollBarWidth.h"

#include "support/controls/ControlsTest.h"

#include <QScrollArea>
#include <QScrollBar>

namespace velkora {
namespace {

TEST(ScrollBarWidth, HoldsAgainstAStyleSheetAndLeavesTheRestToTheContent)
{
    QScrollArea lArea;
    lArea.setFrameShape(QFrame::NoFrame);
    lArea.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lArea.resize(200, 100);
    tScrollBoxScrollbarHack::OverrideStyle(lArea);
    lArea.setStyleSheet("QScrollBar:vertical { width: 30px; background: black }");
    test::ShowActive(lArea);

    // The sheet asks for 30 pixels but the bar stays at 12, which leaves 200 - 12 = 188 for the
    // viewport.
    EXPECT_EQ(lArea.verticalScrollBar()->width(), 12);
    EXPECT_EQ(lArea.viewport()->width(), 188);
}

} // namespace
} // namespace velkora

/*
 * Checks that a music symbol painted by a child widget lands at the child's place in its window.
 * The expected ink comes from drawing the same rest straight into an image shifted by the child's
 * offset; the actual ink comes from painting the whole window, twice.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "support/controls/ControlsTest.h"
#include "support/glyphs/Ink.h"

#include <QPainter>
#include <QWidget>

namespace velkora::test {
namespace {

constexpr int cGap = 12;
constexpr QPoint cChildAt(37, 21);
constexpr QPointF cRestAt(20.5, 30);

void DrawRest(const tStaffTruetype& aRenderer, QPainter& aPainter)
{
    aRenderer.DrawRest(aPainter, cRestAt.x(), cRestAt.y(), tNoteValue::nvQuarter);
}

/// Draws a rest on itself.
struct tRestWidget : QWidget {
    tRestWidget(const tStaffTruetype& aRenderer, QWidget* aParent)
        : QWidget(aParent)
        , Renderer(aRenderer)
    {
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter lPainter(this);
        lPainter.setBrush(Qt::black);
        DrawRest(Renderer, lPainter);
    }

    // Kept by reference, so the renderer must outlive the widget.
    const tStaffTruetype& Renderer;
};

using GlyphWidget = tControlsTest;

TEST_F(GlyphWidget, ASymbolOnAWidgetWithinAWindowStandsOnThatWidget)
{
    tStaffTruetype lRenderer(tTTFStyle::ttClassical);
    lRenderer.SetLineheight(cGap);
    QWidget lWindow;
    lWindow.resize(120, 90);
    // Declared after the window, so it is destroyed first and leaves its parent before the parent
    // would delete it.
    tRestWidget lChild(lRenderer, &lWindow);
    lChild.setGeometry(QRect(cChildAt, QSize(60, 60)));

    const tRect lExpected = InkBounds(Drawn(lWindow.size(), [&](QPainter& aPainter) {
        aPainter.translate(cChildAt);
        DrawRest(lRenderer, aPainter);
    }));
    // Two empty pictures would match and prove nothing.
    ASSERT_FALSE(lExpected.IsEmpty());
    // The second time the symbol comes from a remembered picture.
    for (int lRound = 0; lRound < 2; ++lRound)
        EXPECT_EQ(InkBounds(Painted(lWindow)), lExpected) << "round " << lRound;
}

} // namespace
} // namespace velkora::test

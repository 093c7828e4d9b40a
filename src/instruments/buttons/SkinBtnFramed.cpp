/*
 * Keeps the state of the coloured frame around an answer button and has the parent repaint it,
 * since the frame lies outside the button's own area. The relation sets the colour and the resting
 * visibility; while blinking, a tick counter decides the visibility instead.
 */
#include "instruments/buttons/SkinBtnFramed.h"

#include "controls/painting/Drawing.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Guarded.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace velkora {
namespace {

using enum tQuestionRelation;

constexpr int cBlinkInterval = 250;
constexpr int cBlinkTicks = 4;
constexpr QSizeF cFrameRadius{6, 4};
/// What a descendant may add around the frame.
constexpr int cFrameOverhang = 3;

} // namespace

tCtrlSkinBtnFramed::tCtrlSkinBtnFramed(QWidget* aParent, const tSBTextSettings* aTextSettings)
    : tCtrlSkinBtnInternal(aParent, aTextSettings)
    , fBlinkTimer(cBlinkInterval,
                  [this] { Guarded("tCtrlSkinBtnFramed.BlinkTimerOnTimer", [this] { BlinkTimerOnTimer(); }); })
{
}

void tCtrlSkinBtnFramed::SetFrameThickness(int aValue)
{
    // Called before and after the change, so that both the old and the new frame area are
    // repainted.
    RepaintFrame();
    fFrameThickness = aValue;
    RepaintFrame();
}

void tCtrlSkinBtnFramed::SetQuestionRelation(tQuestionRelation aValue)
{
    // An unchanged relation returns early, so a mere refresh does not interrupt the blinking.
    if (std::exchange(fQuestionRelation, aValue) == aValue)
        return;
    fBlinkTimer.Stop();
    fBlinkTicksLeft = 0;
    RepaintFrame();
}

void tCtrlSkinBtnFramed::Blink()
{
    if (!isVisible())
        return;
    fBlinkTicksLeft = cBlinkTicks;
    fBlinkTimer.Start();
    RepaintFrame();
}

void tCtrlSkinBtnFramed::BlinkTimerOnTimer()
{
    // The last tick stops the timer but still repaints, because the relation decides again from
    // here.
    if (--fBlinkTicksLeft == 0)
        fBlinkTimer.Stop();
    RepaintFrame();
}

bool tCtrlSkinBtnFramed::FrameIsVisible() const
{
    // The counter runs 4, 3, 2, 1: on, off, on, off. At 0 the frame returns to its resting state.
    return fBlinkTicksLeft > 0 ? fBlinkTicksLeft % 2 == 0 : fQuestionRelation != qrNotSelected;
}

void tCtrlSkinBtnFramed::PaintFrame(QPainter& aPainter) const
{
    if (FrameIsVisible())
        aPainter.fillPath(FrameOutline(fFrameThickness), QColor::fromRgba(FrameColor(fQuestionRelation)));
}

QRgb tCtrlSkinBtnFramed::FrameColor(tQuestionRelation aRelation)
{
    // Indexed by the value of the relation, so the order must follow the enum.
    static constexpr tEnumArray<qrWrong, QRgb> cColors = {0xFFC0C0C0, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF69B547, 0xFFFF4F55};
    return cColors[aRelation];
}

QPainterPath tCtrlSkinBtnFramed::FrameOutline(int aThickness) const
{
    // A button of 100 by 30 with a thickness of 3 gives 106 by 36. The button covers the middle,
    // and only the rim shows.
    return RoundedRect(geometry() + (QMargins() + aThickness), cFrameRadius.width(), cFrameRadius.height());
}

void tCtrlSkinBtnFramed::RepaintFrame()
{
    if (parentWidget())
        parentWidget()->update(geometry() + (QMargins() + fFrameThickness + cFrameOverhang));
}

} // namespace velkora

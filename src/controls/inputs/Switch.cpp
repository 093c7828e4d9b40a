/*
 * Draws and runs an on/off switch. A click or an accepted key flips the state at once, starts a
 * timer that moves the knob after it, and raises the event, so a handler sees the new state before
 * the slide is over. While fAnimationState holds a value the knob is drawn there; otherwise it
 * sits at the end that fits the state.
 */
#include "controls/inputs/Switch.h"

#include "controls/painting/Shapes.h"
#include "foundation/core/Lists.h"

#include <QKeyEvent>

namespace velkora {
namespace {

constexpr int cFrameMs = 40;
constexpr int cPercentPerFrame = 20;
constexpr int cFullTravel = 100;

constexpr QMarginsF cTrackInset(6, 2, 6, 2);
constexpr double cTrackRadius = 4;
constexpr double cKnobInset = 2;
constexpr double cKnobRadius = 2;
constexpr QRgb cDisabledKnobColor = 0xFFA0A0A0;

} // namespace

tCtrlSwitch::tCtrlSwitch(QWidget* aParent)
    : tCtrlBase(aParent)
    , fTimer(cFrameMs, [this] { Slide(); })
{
    resize(tCtrlSwitch::sizeHint());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void tCtrlSwitch::SetColors(const tSwitchColors& aColors)
{
    fColors = aColors;
    FullRepaint();
}

void tCtrlSwitch::Click()
{
    SetIsChecked(!fIsChecked);
    // Starts from the end being left: switching on runs from 0 through 20 and 40 up to 100, five
    // frames of 40 ms.
    fAnimationState = fIsChecked ? 0 : cFullTravel;
    fTimer.Start();
    Fire(OnSwitch);
}

void tCtrlSwitch::Slide()
{
    *fAnimationState += fIsChecked ? cPercentPerFrame : -cPercentPerFrame;
    if (*fAnimationState <= 0 || *fAnimationState >= cFullTravel) {
        fAnimationState.reset();
        fTimer.Stop();
    }
    FullRepaint();
}

void tCtrlSwitch::keyPressEvent(QKeyEvent* aEvent)
{
    SetDisableFocusEffect(false);
    const bool lAsksOff = IsAnyOf(aEvent->key(), Qt::Key_Left, Qt::Key_Up);
    const bool lAsksOn = IsAnyOf(aEvent->key(), Qt::Key_Right, Qt::Key_Down);
    const bool lToggles = IsAnyOf(aEvent->key(), Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter);
    aEvent->setAccepted(lAsksOff || lAsksOn || lToggles);
    // Holding Space or Enter toggles once, and an arrow acts only if it changes the state: Left on
    // a switch that is off does nothing.
    if ((lToggles && !aEvent->isAutoRepeat()) || (fIsChecked ? lAsksOff : lAsksOn))
        Click();
}

QRgb tCtrlSwitch::KnobColor() const
{
    if (ShowsFocusMark())
        return fColors.Focus;
    return CurrentState() == tSkinState::bsDisabled ? cDisabledKnobColor : color::cText;
}

void tCtrlSwitch::InternalPaint(QPainter& aPainter)
{
    const tSkinState lState = CurrentState();
    const bool lIsFilled = fIsChecked || lState == tSkinState::bsDown;
    QRectF lTrack = TargetRect().marginsRemoved(cTrackInset);
    if (lIsFilled || fDrawNewApproach)
        FillRoundedRect(aPainter, lTrack, cTrackRadius, (fIsChecked ? fColors.On : fColors.Off)[lState]);
    if (!lIsFilled || fDrawNewApproach) {
        DrawRoundedBorder(aPainter, lTrack, cTrackRadius, fColors.Edge[lState]);
        lTrack.adjust(0.5, 0.5, -0.5, -0.5);
    }

    const QRectF lTravel = lTrack.adjusted(cKnobInset, cKnobInset, -cKnobInset, -cKnobInset);
    const double lSide = lTravel.height();
    // For a target of 50 by 22 with an edge, the travel area is 33 by 13, so the knob's left side
    // goes from 8.5 to 28.5.
    const double lLeft = lTravel.left() + (lTravel.width() - lSide) * KnobPosition() / cFullTravel;
    FillRoundedRect(aPainter, {lLeft, lTravel.top(), lSide, lSide}, cKnobRadius, KnobColor());
}

} // namespace velkora

/*
 * Turns mouse, leave, hide and enable events into a look and into clicks. State changes pass
 * through `SetCurrentState`, which repaints and notifies only when the value differs. A click
 * needs the left button to go down and come up on the control.
 */
#include "controls/base/CtrlBase.h"

#include <QMouseEvent>
#include <QPointer>

#include <utility>

namespace velkora {

using enum tSkinState;

tCtrlBase::tCtrlBase(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
    , fCurrentState(isEnabled() ? bsNormal : bsDisabled)
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would never
    // show.
    setMouseTracking(true);
}

void tCtrlBase::Click()
{
    Fire(OnClick);
}

void tCtrlBase::SetCurrentState(tSkinState aState)
{
    if (std::exchange(fCurrentState, aState) != aState)
        DoStateChange();
}

void tCtrlBase::DoStateChange()
{
    FullRepaint();
    Fire(OnStateChange, fCurrentState);
}

bool tCtrlBase::IsOnTouchTarget(QPointF aPoint) const
{
    return QRectF(rect()).contains(aPoint);
}

void tCtrlBase::ReturnToRest()
{
    SetCurrentState(isEnabled() ? bsNormal : bsDisabled);
}

void tCtrlBase::mousePressEvent(QMouseEvent* aEvent)
{
    SetDisableFocusEffect(true);
    if (aEvent->button() == Qt::LeftButton) {
        fMouseIsDown = true;
        SetCurrentState(bsDown);
    }
    Fire(OnMouseDown, aEvent->button());
}

// Dragging off the control rests its look but keeps `fMouseIsDown`, so dragging back shows it
// pressed and a release there still clicks.
void tCtrlBase::mouseMoveEvent(QMouseEvent* aEvent)
{
    // During a press Qt sends moves from outside the control, and no leave event.
    if (!IsOnTouchTarget(aEvent->position()))
        ReturnToRest();
    else if (fCurrentState == bsNormal)
        SetCurrentState(fMouseIsDown ? bsDown : bsHover);
}

void tCtrlBase::mouseReleaseEvent(QMouseEvent* aEvent)
{
    bool lIsClick = false;
    if (aEvent->button() == Qt::LeftButton) {
        // The exchange comes first, so the press ends even when the release is outside.
        lIsClick = std::exchange(fMouseIsDown, false) && IsOnTouchTarget(aEvent->position());
        ReturnToRest();
    }
    // The handler may delete or disable the control; either one drops the click.
    const QPointer lSelf(this);
    Fire(OnMouseUp, aEvent->button());
    if (lIsClick && lSelf && isEnabled())
        Click();
}

void tCtrlBase::leaveEvent(QEvent*)
{
    ReturnToRest();
}

void tCtrlBase::hideEvent(QHideEvent*)
{
    fMouseIsDown = false;
    ReturnToRest();
}

void tCtrlBase::changeEvent(QEvent* aEvent)
{
    if (aEvent->type() == QEvent::EnabledChange) {
        // A disabled widget never gets the release of a press in progress.
        fMouseIsDown = false;
        ReturnToRest();
    }
    tCtrlDoubleBuffer::changeEvent(aEvent);
}

} // namespace velkora

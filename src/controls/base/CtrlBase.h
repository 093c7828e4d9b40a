#pragma once

#include "controls/base/CtrlDoubleBuffer.h"
#include "controls/base/SkinState.h"
#include "foundation/core/Events.h"

namespace velkora {

using tStateChangeEvent = std::function<void(tSkinState aNewState)>;
using tMouseButtonEvent = std::function<void(Qt::MouseButton aButton)>;

/// A control that looks normal, pressed, hovered or disabled, and can be clicked. The second press of a double click
/// counts as a press. The state is normal after a release, until the pointer moves again.
class tCtrlBase : public tCtrlDoubleBuffer {
public:
    explicit tCtrlBase(QWidget* aParent = nullptr);

    tSkinState CurrentState() const { return fCurrentState; }

    /// Does what a press and release of the left button on the control does.
    virtual void Click();

    tStateChangeEvent OnStateChange;
    tMouseButtonEvent OnMouseDown;
    tMouseButtonEvent OnMouseUp;
    tNotifyEvent OnClick;

protected:
    void SetCurrentState(tSkinState aState);
    /// Repaints and raises `OnStateChange`.
    virtual void DoStateChange();
    /// The left button went down on the control and has not come up yet.
    bool MouseIsDown() const { return fMouseIsDown; }

    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    /// The whole widget, with its touch target expansion.
    bool IsOnTouchTarget(QPointF aPoint) const;
    void ReturnToRest();

    tSkinState fCurrentState;
    bool fMouseIsDown = false;
};

} // namespace velkora

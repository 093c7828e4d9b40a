#pragma once

#include "instruments/base/InstBase.h"
#include "music/instruments/InstrumentTypes.h"

namespace velkora {

/// An instrument of keys, frets or buttons. The left mouse button enters its hover tone, and the right one sounds it.
class tInstLimited : public tInstBase {
public:
    bool IsLimited() const final { return true; }
    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;

    tTabAction OnTabAction;

protected:
    using tInstBase::tInstBase;

    /// What a mouse button does to the hover tone. For instruments whose child buttons take the mouse.
    void PressHoverTone(Qt::MouseButton aButton);
    void ReleaseHoverTone(Qt::MouseButton aButton);

    /// The tone that the manager's hover tone was last announced on; -1 for none.
    int PrevTone() const { return fPrevTone; }
    /// Repaints `PrevTone`, which the hover tone is about to leave.
    virtual void InvalidatePrevTone() {}

    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    int fPrevTone = -1;
};

} // namespace velkora

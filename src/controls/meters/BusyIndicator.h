#pragma once

#include "controls/base/CtrlDoubleBuffer.h"
#include "foundation/time/Timer.h"

namespace velkora {

/// A ring that turns for as long as it is shown, to say that the program is waiting for something.
class tBusyIndicator : public tCtrlDoubleBuffer {
public:
    explicit tBusyIndicator(QWidget* aParent = nullptr);

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void InternalPaint(QPainter& aPainter) override;
    void showEvent(QShowEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;

private:
    tTimer fTimer;
    int fAngle = 0;
};

} // namespace velkora

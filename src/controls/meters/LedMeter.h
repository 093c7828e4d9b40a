#pragma once

#include "controls/base/CtrlDoubleBuffer.h"

namespace velkora {

/// An upright level meter that lights from blue at the bottom to red at the top.
class tCtrlLedMeter : public tCtrlDoubleBuffer {
public:
    static constexpr int cSegmentCount = 40;

    explicit tCtrlLedMeter(QWidget* aParent = nullptr);

    /// The number of lit segments. It is not clamped.
    int Value() const { return fValue; }
    void SetValue(int aValue) { Change(fValue, aValue); }

    QSize sizeHint() const override;

protected:
    void InternalPaint(QPainter& aPainter) override;

private:
    int fValue = 0;
};

} // namespace velkora

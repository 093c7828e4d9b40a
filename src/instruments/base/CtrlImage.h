#pragma once

#include "controls/base/CtrlDoubleBuffer.h"

#include <QImage>

namespace velkora {

/// Shows a picture of twice the logical resolution, centred between the top and bottom contents margins.
class tCtrlImage : public tCtrlDoubleBuffer {
public:
    using tCtrlDoubleBuffer::tCtrlDoubleBuffer;

    const QImage& Image() const { return fImage; }
    void SetImage(const QImage& aImage);
    /// A picture that is too high shrinks until it fits. Otherwise it is halved.
    bool FluidResize() const { return fFluidResize; }
    void SetFluidResize(bool aValue) { Change(fFluidResize, aValue); }

    QRectF ImageRect() const;

protected:
    void InternalPaint(QPainter& aPainter) override;

private:
    QImage fImage;
    bool fFluidResize = true;
};

} // namespace velkora

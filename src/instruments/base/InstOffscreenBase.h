#pragma once

#include "instruments/base/InstBase.h"

#include <QImage>

namespace velkora {

/// An instrument that keeps its picture in a bitmap of device pixels (logical units times `gScreenScale`), and shows
/// a viewport of it in its client area.
class tInstOffscreenBase : public tInstBase {
public:
    /// From the control's coordinates to the bitmap's.
    int XToBitmap(double aX) const;
    int YToBitmap(double aY) const;

    const QImage& OffscreenBitmap() const { return fOffscreenBitmap; }
    const QRectF& Viewport() const { return fViewport; }

protected:
    /// Along an axis that scrolls, the descendant sizes the bitmap; along any other it follows the client area.
    tInstOffscreenBase(tInstrumentType aInstrumentType, QWidget* aParent, Qt::Orientations aScrolls = {});

    /// Brings the bitmap up to date, if it needs that. Called at each paint while there are voices, unless they are
    /// being updated. `aRect` is the client area.
    virtual void PaintOffscreen(const tRect& aRect);
    /// A bitmap of another size starts out transparent.
    void SetBitmapSize(QSize aSize);
    /// Logical units along the bottom of the client area that the bitmap leaves to controls lying there, so that
    /// they cover nothing of it.
    virtual int ReservedBottom() const { return 0; }
    /// The part of the client area that shows the bitmap.
    tRect ViewArea(const tRect& aClient) const;
    /// Repaints where that part of the bitmap shows.
    void InvalidateBitmapRect(const QRectF& aRect);

    void Resized() override;
    void PaintClient(QPainter& aPainter, const tRect& aRect) override;
    /// While the bitmap is opaque and fills the viewport.
    bool PaintsOpaqueClient() const override;

    Qt::Orientations fScrolls;
    QImage fOffscreenBitmap;
    /// In the bitmap's pixels. Its top left corner is the scroll offset.
    QRectF fViewport;
    /// The descendant has painted all of the bitmap with opaque paint. A bitmap of another size is not.
    bool fBitmapIsOpaque = false;
};

} // namespace velkora

/*
 * Keeps an instrument's picture in an image of device pixels and copies the part under the
 * viewport to the client area at each paint. Resized takes the viewport's size from the client
 * area and fits the bitmap to it along the axes that do not scroll. PaintClient first repeats that
 * if the sizes no longer agree, then lets the descendant update the bitmap, and copies it last.
 * The opaque flag, shared with the descendant, decides whether a background has to go underneath.
 */
#include "instruments/base/InstOffscreenBase.h"

#include "controls/base/ScreenScale.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "score/lists/VoiceListStaff.h"

#include <QPainter>

namespace velkora {

namespace {

constexpr QSize cInitialBitmapSize(200, 200);

} // namespace

tInstOffscreenBase::tInstOffscreenBase(tInstrumentType aInstrumentType, QWidget* aParent, Qt::Orientations aScrolls)
    : tInstBase(aInstrumentType, aParent)
    , fScrolls(aScrolls)
{
    SetBitmapSize(cInitialBitmapSize);
}

int tInstOffscreenBase::XToBitmap(double aX) const
{
    // At a scale factor of 1.5, with the client area starting at 10 and the viewport at 30, a
    // control position of 50 becomes (50 - 10) * 1.5 + 30 = 90.
    return Round((aX - FrameRects().frClient.Left) * gScreenScale.ScaleFactor() + fViewport.left());
}

int tInstOffscreenBase::YToBitmap(double aY) const
{
    return Round((aY - FrameRects().frClient.Top) * gScreenScale.ScaleFactor() + fViewport.top());
}

void tInstOffscreenBase::PaintOffscreen(const tRect&) {}

void tInstOffscreenBase::SetBitmapSize(QSize aSize)
{
    // A painter cannot begin on a picture without pixels.
    const QSize lSize = aSize.expandedTo({1, 1});
    // An unchanged size keeps the pixels and the opaque flag, so calling this at each resize costs
    // no repainting.
    if (lSize == fOffscreenBitmap.size())
        return;
    fOffscreenBitmap = QImage(lSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels until it is filled.
    fOffscreenBitmap.fill(Qt::transparent);
    fBitmapIsOpaque = false;
}

tRect tInstOffscreenBase::ViewArea(const tRect& aClient) const
{
    tRect lArea = aClient;
    // A reserved strip higher than the client area gives an empty area here, not one turned upside
    // down.
    lArea.Bottom = std::max(lArea.Top, lArea.Bottom - ReservedBottom());
    return lArea;
}

void tInstOffscreenBase::InvalidateBitmapRect(const QRectF& aRect)
{
    const double lToLogical = gScreenScale.ScaleFactorInv();
    const QRectF lShown((aRect.topLeft() - fViewport.topLeft()) * lToLogical, aRect.size() * lToLogical);
    // Rounds outwards, so that pixels covered only in part are repainted too.
    update(lShown.translated(FrameRects().frClient.TopLeft()).toAlignedRect());
}

void tInstOffscreenBase::Resized()
{
    tInstBase::Resized();
    // Only the size changes, so the scroll offset survives a resize along the axes that scroll.
    fViewport.setSize(ViewArea(FrameRects().frClient).ToQRectF().size() * gScreenScale.ScaleFactor());

    QSize lSize = fOffscreenBitmap.size();
    if (!fScrolls.testFlag(Qt::Horizontal)) {
        fViewport.moveLeft(0);
        lSize.setWidth(Round(fViewport.width()));
    }
    if (!fScrolls.testFlag(Qt::Vertical)) {
        fViewport.moveTop(0);
        lSize.setHeight(Round(fViewport.height()));
    }
    SetBitmapSize(lSize);
}

bool tInstOffscreenBase::PaintsOpaqueClient() const
{
    // The viewport has to match the present scale and lie within the bitmap. Otherwise part of the
    // client area would get no pixels from it.
    const QSizeF lSizeInPixels = FrameRects().frClient.ToQRectF().size() * gScreenScale.ScaleFactor();
    return GetVoices() && ReservedBottom() <= 0 && fBitmapIsOpaque && fViewport.size() == lSizeInPixels
           && QRectF(fOffscreenBitmap.rect()).contains(fViewport);
}

void tInstOffscreenBase::PaintClient(QPainter& aPainter, const tRect& aRect)
{
    if (!GetVoices()) {
        tInstBase::PaintClient(aPainter, aRect);
        return;
    }
    // Taken before the bitmap can change. Resized or PaintOffscreen may replace it and so clear
    // the opaque flag.
    const bool lBackgroundLeftOut = PaintsOpaqueClient();
    Guarded("tInstOffscreenBase.PaintClient", [&] {
        // The window may have moved to a screen of another scale.
        const tRect lView = ViewArea(aRect);
        const QSizeF lSizeInPixels = lView.ToQRectF().size() * gScreenScale.ScaleFactor();
        if (fViewport.size() != lSizeInPixels)
            Resized();
        if (!GetVoices()->IsUpdating())
            PaintOffscreen(aRect);
        // Bringing the bitmap up to date may have made it one that lets the background through.
        if (lBackgroundLeftOut && !PaintsOpaqueClient())
            PaintBackground(aPainter, aRect);
        UpdateOpaque();
        // From a whole pixel, so that the copy is one to one. Qt clips it to what was invalidated.
        aPainter.drawImage(lView.ToQRectF(), fOffscreenBitmap, {fViewport.topLeft().toPoint(), lSizeInPixels});
    });
}

} // namespace velkora

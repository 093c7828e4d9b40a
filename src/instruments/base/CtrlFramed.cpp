/*
 * Paints controls from background and frame artwork and keeps Qt informed whether that paint is
 * opaque. Painting enters at InternalPaint, which refreshes the opacity hint and then lays down
 * background, frame and client area, from back to front. A change of size and a change of frame
 * both go through Resize, so that the frame rectangles used for painting are recomputed in Resized
 * after the OnResize handler has run.
 */
#include "instruments/base/CtrlFramed.h"

#include <QMouseEvent>
#include <QPainter>

namespace velkora {

void tCtrlBackground::Resize()
{
    Fire(OnResize);
    Resized();
}

void tCtrlBackground::SetBackground(const tImagesBackground* aBackground)
{
    if (Change(fBackground, aBackground))
        UpdateOpaque();
}

bool tCtrlBackground::PaintsOpaque() const
{
    return !fBackground || fBackground->IsOpaque();
}

void tCtrlBackground::UpdateOpaque()
{
    // With this attribute Qt no longer clears the area before a paint, so a wrong true would leave
    // stale pixels wherever the artwork is transparent.
    setAttribute(Qt::WA_OpaquePaintEvent, PaintsOpaque());
}

void tCtrlBackground::PaintBackground(QPainter& aPainter, const tRect& aRect) const
{
    if (fBackground)
        fBackground->Draw(aPainter, aRect);
    else
        aPainter.fillRect(aRect.ToQRect(), Qt::black);
}

void tCtrlBackground::InternalPaint(QPainter& aPainter)
{
    UpdateOpaque();
    PaintBackground(aPainter, LocalRect());
}

bool tCtrlBackground::event(QEvent* aEvent)
{
    switch (aEvent->type()) {
    case QEvent::Enter: fMouseEntered = true; break;
    case QEvent::Leave: fMouseEntered = false; break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
        // A control that appears under a resting pointer is never entered.
        fMouseEntered = fMouseEntered || rect().contains(static_cast<QMouseEvent*>(aEvent)->pos());
        break;
    default: break;
    }
    // The flag is settled before the base class dispatches the event, so a handler of OnMouseDown
    // already sees it.
    return tCtrlDoubleBuffer::event(aEvent);
}

void tCtrlBackground::resizeEvent(QResizeEvent*)
{
    Resize();
}

void tCtrlBackground::mousePressEvent(QMouseEvent* aEvent)
{
    Fire(OnMouseDown, aEvent->button());
}

void tCtrlBackground::mouseReleaseEvent(QMouseEvent* aEvent)
{
    Fire(OnMouseUp, aEvent->button());
}

void tCtrlFramed::SetBackgroundInterior(const tImagesBackground* aBackground)
{
    if (Change(fBackgroundInterior, aBackground))
        UpdateOpaque();
}

void tCtrlFramed::SetFrames(tImagesFrame* aFrames)
{
    if (!Change(fFrames, aFrames))
        return;
    // The client rectangle depends on the frame, so it is recomputed even though the control's
    // size stays the same.
    Resize();
    UpdateOpaque();
}

bool tCtrlFramed::PaintsOpaqueClient() const
{
    return fBackgroundInterior && fBackgroundInterior->IsOpaque();
}

// A missing background counts differently in the two cases: without a frame picture black stands
// in for it, but around a picture nothing is painted in its place, so the result is false.
bool tCtrlFramed::PaintsOpaque() const
{
    // Around a frame picture the background fills only the borders, under the frame's own transparent parts.
    return HasFramePicture() ? Background() && Background()->IsOpaque() && PaintsOpaqueClient()
                             : tCtrlBackground::PaintsOpaque();
}

bool tCtrlFramed::HasFramePicture() const
{
    return fFrames && !fFrames->FrameImage().isNull();
}

void tCtrlFramed::Resized()
{
    if (HasFramePicture())
        fFrameRects = fFrames->FindClientRect(LocalRect());
    else
        fFrameRects.ResetToClient(LocalRect());
}

void tCtrlFramed::InternalPaint(QPainter& aPainter)
{
    if (HasFramePicture()) {
        UpdateOpaque();
        PaintFrame(aPainter);
    } else if (PaintsOpaqueClient()) {
        // All of the control is client area, and the client hides any background.
        UpdateOpaque();
    } else {
        tCtrlBackground::InternalPaint(aPainter);
    }
    PaintClient(aPainter, HasFramePicture() ? fFrameRects.frClient : LocalRect());
}

// Draw gets each border twice, first in the parent's coordinates and then in the control's own.
// For a control at x 40, a border at x 0 is passed as 40 and as 0.
void tCtrlFramed::PaintFrame(QPainter& aPainter) const
{
    // Where the frame is transparent, the background continues that of the parent.
    if (Background())
        for (const tFrameBorder& lBorder : fFrameRects.Borders())
            Background()->Draw(aPainter, lBorder.Union().Translated(x(), y()), lBorder.Union());
    fFrames->Draw(aPainter, fFrameRects);
}

void tCtrlFramed::PaintClient(QPainter& aPainter, const tRect& aRect)
{
    if (fBackgroundInterior)
        fBackgroundInterior->Draw(aPainter, aRect);
}

} // namespace velkora

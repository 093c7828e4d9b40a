#include "instruments/base/CtrlFramed.h"

#include <QMouseEvent>
#include <QPainter>

namespace velkora {

void tCtrlBackground::Resize()
{
    Fire(OnResize);
    Resized();
}

void tCtrlBackground::InternalPaint(QPainter& aPainter)
{
    if (fBackground)
        fBackground->Draw(aPainter, LocalRect());
    else
        aPainter.fillRect(rect(), Qt::black);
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

void tCtrlFramed::SetFrames(tImagesFrame* aFrames)
{
    if (Change(fFrames, aFrames))
        Resize();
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
    if (HasFramePicture())
        PaintFrame(aPainter);
    else
        tCtrlBackground::InternalPaint(aPainter);
    PaintClient(aPainter, HasFramePicture() ? fFrameRects.frClient : LocalRect());
}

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

#pragma once

#include "controls/base/CtrlBase.h"
#include "instruments/artwork/ImagesBackground.h"
#include "instruments/artwork/ImagesFrame.h"

// Artwork is borrowed, may be null, and must outlive the controls that show it.

namespace velkora {

/// A control that shows a background, or black without one.
class tCtrlBackground : public tCtrlDoubleBuffer {
public:
    using tCtrlDoubleBuffer::tCtrlDoubleBuffer;

    const tImagesBackground* Background() const { return fBackground; }
    void SetBackground(const tImagesBackground* aBackground);

    /// The pointer is over the control, or was when the button that is still down was pressed.
    bool MouseEntered() const { return fMouseEntered; }
    void InvalidateAll() { update(); }
    tRect LocalRect() const { return tRect::FromQRect(rect()); }

    tMouseButtonEvent OnMouseDown;
    tMouseButtonEvent OnMouseUp;
    /// Before `Resized`.
    tNotifyEvent OnResize;

protected:
    /// Every change of size ends here. Qt tells a hidden control of its size only when it is shown or rendered.
    virtual void Resized() {}
    /// Raises `OnResize`, and calls `Resized`.
    void Resize();
    /// Whether painting covers every pixel of the control with opaque paint, so that what lies behind it need not be
    /// painted first. Here: unless the background lets through what lies below it; without one, black fills the
    /// control.
    virtual bool PaintsOpaque() const;
    /// Tells Qt what `PaintsOpaque` says. Runs when the artwork is set and at each paint, as the artwork may change.
    void UpdateOpaque();
    /// The background, or black without one.
    void PaintBackground(QPainter& aPainter, const tRect& aRect) const;

    void InternalPaint(QPainter& aPainter) override;
    bool event(QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    const tImagesBackground* fBackground = nullptr;
    bool fMouseEntered = false;
};

/// A control with a frame around its client area. Without a frame picture all of it is the client area.
class tCtrlFramed : public tCtrlBackground {
public:
    using tCtrlBackground::tCtrlBackground;

    const tImagesBackground* BackgroundInterior() const { return fBackgroundInterior; }
    void SetBackgroundInterior(const tImagesBackground* aBackground);
    tImagesFrame* Frames() const { return fFrames; }
    /// A change runs `Resize`.
    virtual void SetFrames(tImagesFrame* aFrames);
    const tFrameRects& FrameRects() const { return fFrameRects; }

protected:
    /// Paints the interior background.
    virtual void PaintClient(QPainter& aPainter, const tRect& aRect);
    /// Whether `PaintClient` covers the client area with opaque paint whatever lies below it, so that no background
    /// need be painted there first. Here: when the interior background does.
    virtual bool PaintsOpaqueClient() const;

    bool PaintsOpaque() const override;
    void InternalPaint(QPainter& aPainter) override;
    void Resized() override;

private:
    bool HasFramePicture() const;
    void PaintFrame(QPainter& aPainter) const;

    const tImagesBackground* fBackgroundInterior = nullptr;
    tImagesFrame* fFrames = nullptr;
    tFrameRects fFrameRects;
};

} // namespace velkora

#pragma once

#include "foundation/core/Events.h"
#include "foundation/core/Geometry.h"

#include <QMargins>
#include <QRectF>

class QScreen;
class QWindow;

namespace velkora {

/// The size and pixel density of the screen. "Scaled" means logical units and "raw" device pixels.
class tScreenScale {
public:
    /// Takes the figures of a screen, or a scale of 1 when there is none.
    void Init(const QScreen* aScreen);
    /// Keeps the figures at those of the screen that the window is on.
    void Follow(QWindow& aWindow);

    /// Device pixels per logical unit. It may be fractional.
    double ScaleFactor() const { return fScaleFactor; }
    double ScaleFactorInv() const { return 1 / fScaleFactor; }
    void SetScaleFactor(double aScaleFactor) { fScaleFactor = aScaleFactor; }

    QRectF WorkAreaScaled() const { return fWorkAreaScaled; }
    QSizeF ScreenSizeScaled() const { return fScreenSizeScaled; }
    /// The size of all screens together.
    QSize DesktopSizeScaled() const { return fDesktopSizeScaled; }

    QRectF RectRawToScaled(const QRectF& aRect) const;
    QRectF RectRawToScaled(const tRect& aRect) const;
    QRectF RectScaledToRaw(const tRect& aRect) const;

    // The safe area leaves out a screen's notch and rounded corners. On a desktop its insets stay zero.

    /// Each side of the argument is an inset in device pixels.
    void SetAndScaleSafeAreaInset(const tRect& aSafeAreaRect);
    QMargins SafeAreaInsetScaled() const { return fSafeAreaInsetScaled; }
    QSizeF SafeScreenSizeScaled() const;
    /// The whole screen, moved to the corner of the safe area.
    QRectF GetSafeScreenSizeScaled() const;
    int GetMaxHSafeInset() const;
    int GetMaxVSafeInset() const;
    /// Calls the handler once, now.
    void NotifyMeOnSafeSideChange(const tNotifyEvent& aNotify) const;

private:
    double fScaleFactor = 1;
    QRectF fWorkAreaScaled;
    QSizeF fScreenSizeScaled{0, 0};
    QSize fDesktopSizeScaled{0, 0};
    QMargins fSafeAreaInsetScaled;
};

/// Filled by `StartControls`.
extern constinit tScreenScale gScreenScale;

} // namespace velkora

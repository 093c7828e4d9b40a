/*
 * Keeps one set of figures for a screen and converts between device pixels and logical units with
 * them. Init replaces the whole set, and Follow runs it for the window's screen and again on each
 * change of screen. The safe area's insets come from SetAndScaleSafeAreaInset instead, which
 * divides by the factor in force at that moment, so it has to run after Init.
 */
#include "controls/base/ScreenScale.h"

#include "foundation/core/Numbers.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace velkora {
namespace {

QRectF Multiplied(const QRectF& aRect, double aFactor)
{
    // The corner is scaled along with the size: at a factor of 1.5, a raw corner of 30, 60 becomes
    // 20, 40.
    return {aRect.topLeft() * aFactor, aRect.size() * aFactor};
}

} // namespace

constinit tScreenScale gScreenScale;

void tScreenScale::Init(const QScreen* aScreen)
{
    *this = {};
    if (!aScreen)
        return;
    fScaleFactor = aScreen->devicePixelRatio();
    fWorkAreaScaled = aScreen->availableGeometry();
    fScreenSizeScaled = aScreen->size();
    fDesktopSizeScaled = aScreen->virtualSize();
}

void tScreenScale::Follow(QWindow& aWindow)
{
    Init(aWindow.screen());
    // The connection keeps this object's address, so the object must live as long as the window
    // does.
    QObject::connect(&aWindow, &QWindow::screenChanged, &aWindow, [this](const QScreen* aScreen) { Init(aScreen); });
}

QRectF tScreenScale::RectRawToScaled(const QRectF& aRect) const
{
    return Multiplied(aRect, ScaleFactorInv());
}

QRectF tScreenScale::RectRawToScaled(const tRect& aRect) const
{
    return RectRawToScaled(aRect.ToQRectF());
}

QRectF tScreenScale::RectScaledToRaw(const tRect& aRect) const
{
    return Multiplied(aRect.ToQRectF(), fScaleFactor);
}

void tScreenScale::SetAndScaleSafeAreaInset(const tRect& aSafeAreaRect)
{
    const auto lScaled = [this](int aPixels) { return Round(aPixels / fScaleFactor); };
    fSafeAreaInsetScaled = {lScaled(aSafeAreaRect.Left), lScaled(aSafeAreaRect.Top), lScaled(aSafeAreaRect.Right),
                            lScaled(aSafeAreaRect.Bottom)};
}

QSizeF tScreenScale::SafeScreenSizeScaled() const
{
    // The width loses the left and right insets, the height the top and bottom ones.
    return fScreenSizeScaled.shrunkBy(fSafeAreaInsetScaled);
}

QRectF tScreenScale::GetSafeScreenSizeScaled() const
{
    return {QPointF(fSafeAreaInsetScaled.left(), fSafeAreaInsetScaled.top()), fScreenSizeScaled};
}

int tScreenScale::GetMaxHSafeInset() const
{
    return std::max(fSafeAreaInsetScaled.left(), fSafeAreaInsetScaled.right());
}

int tScreenScale::GetMaxVSafeInset() const
{
    return std::max(fSafeAreaInsetScaled.top(), fSafeAreaInsetScaled.bottom());
}

void tScreenScale::NotifyMeOnSafeSideChange(const tNotifyEvent& aNotify) const
{
    Fire(aNotify);
}

} // namespace velkora

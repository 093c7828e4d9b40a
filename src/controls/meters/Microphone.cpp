/*
 * Shows a microphone whose lit picture fades in and out behind the unlit one. The glow comes
 * either from peak levels or, in clap input, from a flash that a timer fades, and both end in
 * ShowLevel, which stores it and asks for a repaint. Painting places everything from a floor line
 * upwards and draws the pictures at half size when the control is too low for them. It also
 * records the microphone's rectangle, which ShowLevel uses for the next update.
 */
#include "controls/meters/Microphone.h"

#include "controls/painting/Drawing.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "glyphs/symbols/VectorSymbols.h"

#include <utility>

namespace velkora {
namespace {

constexpr int cSilenceDB = -50;
constexpr int cFullDB = 1;
constexpr int cFadeSteps = 10;
constexpr int cFadeIntervalMs = 50;
constexpr int cMaxSafeBottomMargin = 15;

constexpr double cLockedOpacity = 0.33;
constexpr QRgb cLockColor = 0xFFFF0000;
constexpr QRgb cRingColor = 0xFF00FF00;

/// Around the foot of the picture, which stands 32 above the floor in the full picture. The whole ring lies above
/// the floor, so that the window's edge never cuts it.
struct tRing {
    double Diameter;
    double Thickness;
    double TopAboveFloor;
};
// The ring's centre lies 32 above the floor, or 16 when halved. Its line comes down to 56.25 -
// 48.5 = 7.75 above the floor, and half the stroke leaves 5.75; for the halved ring the figures
// are 4 and 2.5.
constexpr tRing cFullRing{48.5, 4, 32 + 48.5 / 2};
constexpr tRing cHalvedRing{24, 3, 16 + 24 / 2};

} // namespace

tCtrlMicrophone::tPictures tCtrlMicrophone::tPictures::FromAssets()
{
    return {.Active = gAssetContainer->GetBitmap("AID_Mic_Active"),
            .Passive = gAssetContainer->GetBitmap("AID_Mic_Passive"),
            .ActiveSmall = gAssetContainer->GetBitmap("AID_Mic_ActiveSmall"),
            .PassiveSmall = gAssetContainer->GetBitmap("AID_Mic_PassiveSmall"),
            .Background = gAssetContainer->GetBitmap("AID_Mic_Background"),
            .Headphones = {}};
}

tCtrlMicrophone::tCtrlMicrophone(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
    , fSlowFadeoutTimer(cFadeIntervalMs, [this] { FadeOneStep(); })
{
}

void tCtrlMicrophone::SetPictures(const tPictures& aPictures)
{
    fPictures = aPictures;
    UpdateHeight();
}

void tCtrlMicrophone::SetIsSmallSize(bool aValue)
{
    if (Change(fIsSmallSize, aValue))
        UpdateHeight();
}

void tCtrlMicrophone::SetSafeBottomMargin(int aMargin)
{
    fSafeBottomMargin = std::min(aMargin, cMaxSafeBottomMargin);
    UpdateHeight();
}

// The pictures have twice the logical resolution, so half their pixel height is the control's
// height. Only the small size adds the bottom margin. Without pictures the height falls to that
// margin or to 0.
void tCtrlMicrophone::UpdateHeight()
{
    resize(width(),
           fIsSmallSize ? fPictures.ActiveSmall.height() / 2 + fSafeBottomMargin : fPictures.Active.height() / 2);
    FullRepaint();
}

void tCtrlMicrophone::DoPeakValueChanged(int aPeakValueDB)
{
    // Maps -50 dB to 0 and 1 dB to 1, so -20 dB gives 30 / 51, about 0.59. Only the lower end is
    // clamped: 10 dB gives about 1.18, which DrawPicture limits to full opacity.
    if (!fClapInputMode)
        ShowLevel(std::max(static_cast<double>(aPeakValueDB) - cSilenceDB, 0.0) / (cFullDB - cSilenceDB));
}

void tCtrlMicrophone::DoClapDetected()
{
    if (!Check(fClapInputMode, "_WARNINTERNAL_tCtrlMicrophone.DoClapDetected: Not in ClapInput mode"))
        return;
    // A clap during a fade starts the count again at full glow.
    fFadeStepsLeft = cFadeSteps;
    fSlowFadeoutTimer.SetEnabled(true);
    ShowLevel(1);
}

void tCtrlMicrophone::FadeOneStep()
{
    // The ten ticks show 0.9, 0.8 and so on down to 0, which takes about half a second.
    if (--fFadeStepsLeft <= 0)
        fSlowFadeoutTimer.Stop();
    ShowLevel(static_cast<double>(fFadeStepsLeft) / cFadeSteps);
}

void tCtrlMicrophone::ShowLevel(double aLevel)
{
    // An unchanged level asks for no repaint.
    if (std::exchange(fPeakValue, aLevel) != aLevel)
        update(fLastDestRect.toAlignedRect());
}

void tCtrlMicrophone::InternalPaint(QPainter& aPainter)
{
    DrawPicture(aPainter, TargetRect(), fPictures.Background);
    PaintHeadphones(aPainter);

    const QImage& lLit = fIsSmallSize ? fPictures.ActiveSmall : fPictures.Active;
    const QImage& lUnlit = fIsSmallSize ? fPictures.PassiveSmall : fPictures.Passive;
    const int lFloor = height() - (fIsSmallSize ? fSafeBottomMargin : 0);
    // A picture with a logical height of 160 above a floor at 120 is drawn at half size. The unlit
    // picture decides this for the lit one and the ring too, so that they keep matching.
    const bool lIsHalved = LogicalSize(lUnlit).height() > lFloor;
    const auto lPlace = [&](const QImage& aPicture) {
        const QSizeF lSize = LogicalSize(aPicture) / (lIsHalved ? 2 : 1);
        return QRectF(QPointF((width() - lSize.width()) / 2, lFloor - lSize.height()), lSize);
    };
    fLastDestRect = lPlace(lUnlit);
    // The level is the opacity of the lit picture, so the glow appears where the unlit one is
    // transparent or ends. Locking makes the unlit picture faint as well.
    DrawPicture(aPainter, lPlace(lLit), lLit, fPeakValue);
    DrawPicture(aPainter, fLastDestRect, lUnlit, fMicrophoneLocked ? cLockedOpacity : 1);

    if (!fIsSmallSize)
        PaintRing(aPainter, lFloor, lIsHalved);
    if (fMicrophoneLocked)
        tVectorSymbols::DrawColor(aPainter, width() / 2.0, Round(0.66 * lFloor), fIsSmallSize ? 0.4 : 1,
                                  tVectorSymbolID::vsLock, cLockColor);
}

void tCtrlMicrophone::PaintHeadphones(QPainter& aPainter) const
{
    constexpr QPointF cCorner(10, 2);
    constexpr int cRoomBelow = 30;
    const QSizeF lSize = LogicalSize(fPictures.Headphones);
    // The headphones are halved when fewer than 30 would stay free below them. Without a picture
    // the size is empty and nothing is drawn.
    DrawPicture(aPainter, {cCorner, lSize.height() > height() - cRoomBelow ? lSize / 2 : lSize}, fPictures.Headphones);
}

void tCtrlMicrophone::PaintRing(QPainter& aPainter, int aFloor, bool aIsHalved) const
{
    const tRing& lRing = aIsHalved ? cHalvedRing : cFullRing;
    const tPainterScope lScope(aPainter);
    aPainter.setOpacity(0.8 * fPeakValue);
    aPainter.setPen(FlatPen(QColor::fromRgba(cRingColor), lRing.Thickness));
    aPainter.drawEllipse(
        QRectF((width() - lRing.Diameter) / 2 - 1, aFloor - lRing.TopAboveFloor, lRing.Diameter, lRing.Diameter));
}

} // namespace velkora

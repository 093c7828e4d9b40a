/*
 * Loads a piano's pictures and paints them through a cache of copies in device size. PaintByType
 * works out how many device pixels the target covers, and ScaledImage finds or makes the copy for
 * that size. Sizes in logical units come from the pictures themselves, so they depend on what is
 * loaded and on the retina setting.
 */
#include "instruments/artwork/ImagesPiano.h"

#include "controls/painting/Drawing.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Numbers.h"

#include <QPainter>

namespace velkora {

using enum tPianoImageType;

void tImagesPiano::LoadFromAssets()
{
    // In the order of the enumeration, as each name completes an asset id. The empty name belongs
    // to pitNone, which the loop below leaves out.
    static constexpr auto cNames = EnumNames<tPianoImageType>(
        "", "BlackKey", "BlackKeyDown", "WhiteKey", "WhiteKeyDown", "KeyHole", "OctavePlusUp", "OctavePlusDown",
        "OctaveMinusUp", "OctaveMinusDown", "OctaveDisplay", "MidiInstPlusUp", "MidiInstPlusDown", "MidiInstMinusUp",
        "MidiInstMinusDown", "MidiInstDisplay");

    SetIsRetina(true);
    SetFrameImage(gAssetContainer->GetBitmap("AID_Piano_Frame"));
    for (const tPianoImageType lType : EnumRange(pitBlackKey, pitMidiInstDisplay))
        SetImage(lType, gAssetContainer->GetBitmap("AID_Piano_" + cNames.Name(lType)));
}

QSize tImagesPiano::GetSizeByType(tPianoImageType aImageType) const
{
    const QImage& lImage = fImages[aImageType];
    const double lScale = IsRetina() && aImageType != pitKeyHole ? cPictureScale : 1;
    return {Round(lImage.width() * lScale), Round(lImage.height() * lScale)};
}

void tImagesPiano::SetImage(tPianoImageType aImageType, const QImage& aImage)
{
    fImages[aImageType] = aImage;
    // The cache's keys hold type and size but not the picture, so copies of the former one would
    // still be found.
    fScaledImages.clear();
}

const QImage& tImagesPiano::ScaledImage(tPianoImageType aImageType, const QSize& aDeviceSize) const
{
    // A few sizes per picture at a time; a window that is resized again and again leaves no trail.
    constexpr std::size_t cMostScaledImages = 32;
    const std::tuple lKey(aImageType, aDeviceSize.width(), aDeviceSize.height());
    if (const auto lFound = fScaledImages.find(lKey); lFound != fScaledImages.end())
        return lFound->second;
    // Reached only on a miss. Clearing invalidates references returned earlier, so a caller has to
    // finish with one before it asks for the next.
    if (fScaledImages.size() >= cMostScaledImages)
        fScaledImages.clear();
    const QImage& lImage = fImages[aImageType];
    return fScaledImages[lKey] = (lImage.size() == aDeviceSize
                                      ? lImage
                                      : lImage.scaled(aDeviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void tImagesPiano::PaintByType(tPianoImageType aImageType, QPainter& aPainter, const tRect& aDstRect) const
{
    const QImage& lImage = fImages[aImageType];
    const QRectF lTarget = aDstRect.ToQRectF();
    const QTransform& lTransform = aPainter.deviceTransform();
    // Under rotation, shear or perspective the target is no plain device rectangle to scale to, so
    // the original is drawn directly.
    if (lImage.isNull() || lTarget.isEmpty() || lTransform.type() > QTransform::TxScale) {
        DrawPicture(aPainter, lTarget, lImage);
        return;
    }
    // Scaled once to the pixels that it covers, the picture needs no smoothing, and is copied much faster without.
    const QRectF lDeviceRect = lTransform.mapRect(lTarget);
    // A very small target could round to a side of zero, hence the minimum of one pixel.
    const QSize lDeviceSize = lDeviceRect.size().toSize().expandedTo({1, 1});
    const tPainterScope lScope(aPainter);
    // Smoothing stays on where rounding changed the size: 30 units at a scale of 1.25 cover 37.5
    // pixels, but the copy has 38. At a scale of 2 both are 60.
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform, QSizeF(lDeviceSize) != lDeviceRect.size());
    aPainter.drawImage(lTarget, ScaledImage(aImageType, lDeviceSize));
}

} // namespace velkora

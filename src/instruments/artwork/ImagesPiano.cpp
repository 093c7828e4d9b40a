#include "instruments/artwork/ImagesPiano.h"

#include "controls/painting/Drawing.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Numbers.h"

namespace velkora {

using enum tPianoImageType;

void tImagesPiano::LoadFromAssets()
{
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

void tImagesPiano::PaintByType(tPianoImageType aImageType, QPainter& aPainter, const tRect& aDstRect) const
{
    DrawPicture(aPainter, aDstRect.ToQRectF(), fImages[aImageType]);
}

} // namespace velkora

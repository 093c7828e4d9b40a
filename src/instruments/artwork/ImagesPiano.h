#pragma once

#include "foundation/core/Enums.h"
#include "instruments/artwork/ImagesFrame.h"

#include <map>

namespace velkora {

enum class tPianoImageType : std::uint8_t {
    pitNone,
    pitBlackKey,
    pitBlackKeyDown,
    pitWhiteKey,
    pitWhiteKeyDown,
    pitKeyHole,
    pitOctavePlusUp,
    pitOctavePlusDown,
    pitOctaveMinusUp,
    pitOctaveMinusDown,
    pitOctaveDisplay,
    pitMidiInstPlusUp,
    pitMidiInstPlusDown,
    pitMidiInstMinusUp,
    pitMidiInstMinusDown,
    pitMidiInstDisplay
};

/// The case of a piano, and the pictures of its keys, buttons and displays. An empty picture draws nothing.
class tImagesPiano : public tImagesFrame {
public:
    /// The application's own pictures.
    void LoadFromAssets();

    void SetImage(tPianoImageType aImageType, const QImage& aImage);
    const QImage& GetImageByType(tPianoImageType aImageType) const { return fImages[aImageType]; }
    /// In logical units. The key hole alone is as large as its pixels.
    QSize GetSizeByType(tPianoImageType aImageType) const;
    void PaintByType(tPianoImageType aImageType, QPainter& aPainter, const tRect& aDstRect) const;

    QSize WhiteKeySize() const { return GetSizeByType(tPianoImageType::pitWhiteKey); }
    QSize BlackKeySize() const { return GetSizeByType(tPianoImageType::pitBlackKey); }
    bool HasKeyImages() const { return !WhiteKeySize().isEmpty() && !BlackKeySize().isEmpty(); }

    int HeightMax() const override { return TopHeight() + BottomHeight() + WhiteKeySize().height(); }

private:
    /// The picture as large as the target is on the device: every key of a piano has one of a few sizes, and scaling
    /// them all at each repaint would take longer than a press may.
    const QImage& ScaledImage(tPianoImageType aImageType, const QSize& aDeviceSize) const;

    tEnumArray<tPianoImageType::pitMidiInstDisplay, QImage> fImages;
    mutable std::map<std::tuple<tPianoImageType, int, int>, QImage> fScaledImages;
};

} // namespace velkora

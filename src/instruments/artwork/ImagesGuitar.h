#pragma once

#include "instruments/artwork/ImagesFrame.h"

#include <QRgb>

namespace velkora {

/// One look of a fretboard: its edge, wood, frets and inlays, at one pixel for each logical unit.
class tImagesGuitar : public tImagesFrame {
public:
    static constexpr int cNutWidth = 7;

    /// `aPrefix` is the part that the four asset ids share, such as "AID_Guitar_".
    void LoadFromAssets(const QString& aPrefix);

    void DrawFretBoard(QPainter& aPainter, const tRect& aDstRect) const;
    /// These three take the space of a fret. Its wire is at the end that is nearer to the body.
    void DrawFret(QPainter& aPainter, const tRect& aDstRect, bool aIsLeftHanded) const;
    static void DrawNut(QPainter& aPainter, const tRect& aDstRect, bool aIsLeftHanded);
    /// Throws for a count below 1.
    void DrawDotInlay(QPainter& aPainter, const tRect& aDstRect, int aDotCount, bool aIsLeftHanded) const;
    /// A string and its shadow, along the middle of its row. The lower its open tone, the thicker it looks.
    static void DrawString(QPainter& aPainter, const tRect& aDstRect, int aTuning);

    QImage DotInlay;
    QImage Fret;
    QImage FretBoard;
    /// For text on the wood.
    QRgb StringTextColor = 0xFFFFFFFF;
    /// Behind the nut.
    QRgb HeadColor = 0xFF000000;
};

} // namespace velkora

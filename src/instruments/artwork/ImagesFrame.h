#pragma once

#include "foundation/core/Geometry.h"

#include <QImage>

#include <array>

class QPainter;

namespace velkora {

/// One border of a frame, from left to right or from top to bottom. Only the middle piece stretches.
struct tFrameBorder {
    tRect Start;
    tRect Mid;
    tRect End;

    tRect Union() const { return {Start.Left, Start.Top, End.Right, End.Bottom}; }
    bool operator==(const tFrameBorder&) const = default;
};

/// The top and bottom borders hold the corners.
struct tFrameRects {
    tRect frClient;
    tFrameBorder frLeft;
    tFrameBorder frTop;
    tFrameBorder frRight;
    tFrameBorder frBottom;

    void ResetToClient(const tRect& aClientRect) { *this = {.frClient = aClientRect}; }
    /// With every coordinate halved.
    tFrameRects GetNonRetina() const;
    std::array<tFrameBorder, 4> Borders() const { return {frTop, frLeft, frBottom, frRight}; }
};

/// A frame that fits a control of any size.
///
/// In its picture the client area is a magenta rectangle across the middle column. On each edge of that rectangle one
/// run of cyan marks the piece of the adjoining border that stretches.
class tImagesFrame {
public:
    static constexpr int cUnlimitedSize = 10000;

    virtual ~tImagesFrame() = default;

    const QImage& FrameImage() const { return fFrameImage; }
    /// A picture without a marker rectangle gives a frame without borders.
    void SetFrameImage(const QImage& aImage);
    /// The pictures have two pixels for each logical unit.
    bool IsRetina() const { return fIsRetina; }
    void SetIsRetina(bool aValue) { fIsRetina = aValue; }

    // In logical units
    int LeftWidth() const;
    int RightWidth() const;
    int TopHeight() const;
    int BottomHeight() const;
    virtual int HeightMax() const { return cUnlimitedSize; }
    virtual int WidthMin() const { return LeftWidth() + RightWidth(); }

    /// The pieces for a control of that size, from its top left corner.
    tFrameRects FindClientRect(const tRect& aControlBounds) const;
    void Draw(QPainter& aPainter, const tFrameRects& aDstFrameRects) const;

private:
    int ToLogical(int aPixels) const { return fIsRetina ? aPixels / 2 : aPixels; }

    QImage fFrameImage;
    /// In the picture's pixels.
    tFrameRects fFrameRects;
    bool fIsRetina = false;
};

} // namespace velkora

/*
 * Fits a marked picture to controls of other sizes. SetFrameImage reads the marker colours once
 * and stores the client area and four borders of three pieces each, in picture pixels.
 * FindClientRect derives the matching rectangles for a control in logical units, and Draw paints
 * each stored piece into its counterpart. Picture and rectangles are replaced together, so the
 * sources belong to the stored picture.
 */
#include "instruments/artwork/ImagesFrame.h"

#include <QPainter>

namespace velkora {

namespace {

constexpr QRgb cClientMarker = 0xFF00FF;
constexpr QRgb cStretchMarker = 0x00FFFF;

/// A run of pixels, without its end.
struct tRun {
    int Begin;
    int End;
};

/// The first run inside another whose pixels meet the condition. Where there is none it is empty, at the far end.
template <class tCondition>
tRun FindRun(tRun aWithin, tCondition aCondition)
{
    int lBegin = aWithin.Begin;
    while (lBegin < aWithin.End && !aCondition(lBegin))
        ++lBegin;
    // Without a match lBegin has reached the end, this loop does not run, and the result is {End,
    // End}. Runs after the first are ignored.
    int lEnd = lBegin;
    while (lEnd < aWithin.End && aCondition(lEnd))
        ++lEnd;
    return {lBegin, lEnd};
}

// Neighbouring pieces share a coordinate, so they leave no gap. A strip from 0 to 30 with a middle
// run from 12 to 18 is cut into 0 to 12, 12 to 18 and 18 to 30.
tFrameBorder HorizontalBorder(const tRect& aStrip, tRun aMid)
{
    const auto lPiece = [&](int aLeft, int aRight) { return tRect{aLeft, aStrip.Top, aRight, aStrip.Bottom}; };
    return {lPiece(aStrip.Left, aMid.Begin), lPiece(aMid.Begin, aMid.End), lPiece(aMid.End, aStrip.Right)};
}

tFrameBorder VerticalBorder(const tRect& aStrip, tRun aMid)
{
    const auto lPiece = [&](int aTop, int aBottom) { return tRect{aStrip.Left, aTop, aStrip.Right, aBottom}; };
    return {lPiece(aStrip.Top, aMid.Begin), lPiece(aMid.Begin, aMid.End), lPiece(aMid.End, aStrip.Bottom)};
}

tFrameRects AnalyseFrameImage(const QImage& aImage)
{
    const int lWidth = aImage.width();
    const int lHeight = aImage.height();
    const auto lStretches = [&](int aX, int aY) { return (aImage.pixel(aX, aY) & RGB_MASK) == cStretchMarker; };
    const auto lIsMarker = [&](int aX, int aY) {
        return lStretches(aX, aY) || (aImage.pixel(aX, aY) & RGB_MASK) == cClientMarker;
    };

    // Only the middle column is searched, so the marker rectangle has to cross it. A null picture
    // has no rows and is done here before a pixel is read.
    const tRun lRows = FindRun({0, lHeight}, [&](int aY) { return lIsMarker(lWidth / 2, aY); });
    if (lRows.Begin == lRows.End)
        return {};
    // The middle column has a marker in this row, so this run cannot be empty, and End - 1 below
    // is a valid position.
    const tRun lColumns = FindRun({0, lWidth}, [&](int aX) { return lIsMarker(aX, lRows.Begin); });
    const auto lMidOfRow = [&](int aY) { return FindRun(lColumns, [&](int aX) { return lStretches(aX, aY); }); };
    const auto lMidOfColumn = [&](int aX) { return FindRun(lRows, [&](int aY) { return lStretches(aX, aY); }); };

    return {.frClient = {lColumns.Begin, lRows.Begin, lColumns.End, lRows.End},
            .frLeft = VerticalBorder({0, lRows.Begin, lColumns.Begin, lRows.End}, lMidOfColumn(lColumns.Begin)),
            .frTop = HorizontalBorder({0, 0, lWidth, lRows.Begin}, lMidOfRow(lRows.Begin)),
            .frRight = VerticalBorder({lColumns.End, lRows.Begin, lWidth, lRows.End}, lMidOfColumn(lColumns.End - 1)),
            .frBottom = HorizontalBorder({0, lRows.End, lWidth, lHeight}, lMidOfRow(lRows.End - 1))};
}

// Halves the edges and not the sizes: two pieces that meet at 15 both get 7 there, and still meet.
tRect Halved(const tRect& aRect)
{
    return {aRect.Left / 2, aRect.Top / 2, aRect.Right / 2, aRect.Bottom / 2};
}

tFrameBorder Halved(const tFrameBorder& aBorder)
{
    return {Halved(aBorder.Start), Halved(aBorder.Mid), Halved(aBorder.End)};
}

tRect Grown(const tRect& aRect, int aX, int aY)
{
    return {aRect.Left, aRect.Top, aRect.Right + aX, aRect.Bottom + aY};
}

// Only the middle grows. The end piece moves by the same amount and so stays attached to it.
tFrameBorder Grown(const tFrameBorder& aBorder, int aX, int aY)
{
    return {aBorder.Start, Grown(aBorder.Mid, aX, aY), aBorder.End.Translated(aX, aY)};
}

tFrameBorder Moved(const tFrameBorder& aBorder, int aX, int aY)
{
    return {aBorder.Start.Translated(aX, aY), aBorder.Mid.Translated(aX, aY), aBorder.End.Translated(aX, aY)};
}

} // namespace

tFrameRects tFrameRects::GetNonRetina() const
{
    return {Halved(frClient), Halved(frLeft), Halved(frTop), Halved(frRight), Halved(frBottom)};
}

void tImagesFrame::SetFrameImage(const QImage& aImage)
{
    fFrameImage = aImage;
    fFrameRects = AnalyseFrameImage(aImage);
}

int tImagesFrame::LeftWidth() const
{
    return ToLogical(fFrameRects.frLeft.Union().Width());
}

int tImagesFrame::RightWidth() const
{
    return ToLogical(fFrameRects.frRight.Union().Width());
}

int tImagesFrame::TopHeight() const
{
    return ToLogical(fFrameRects.frTop.Union().Height());
}

int tImagesFrame::BottomHeight() const
{
    return ToLogical(fFrameRects.frBottom.Union().Height());
}

tFrameRects tImagesFrame::FindClientRect(const tRect& aControlBounds) const
{
    if (fFrameRects.frClient.IsEmpty())
        return {.frClient = {0, 0, aControlBounds.Width(), aControlBounds.Height()}};

    const tFrameRects lOwn = fIsRetina ? fFrameRects.GetNonRetina() : fFrameRects;
    // Negative for a control smaller than the picture, which shortens the middles. With a picture
    // 30 wide and a client area from 10 to 20, a control 100 wide adds 70: the client area becomes
    // 10 to 90, and the right border moves from 20 to 90.
    const int lWider = aControlBounds.Width() - ToLogical(fFrameImage.width());
    const int lHigher = aControlBounds.Height() - ToLogical(fFrameImage.height());
    return {.frClient = Grown(lOwn.frClient, lWider, lHigher),
            .frLeft = Grown(lOwn.frLeft, 0, lHigher),
            .frTop = Grown(lOwn.frTop, lWider, 0),
            .frRight = Moved(Grown(lOwn.frRight, 0, lHigher), lWider, 0),
            .frBottom = Moved(Grown(lOwn.frBottom, lWider, 0), 0, lHigher)};
}

void tImagesFrame::Draw(QPainter& aPainter, const tFrameRects& aDstFrameRects) const
{
    for (const auto lBorder :
         {&tFrameRects::frTop, &tFrameRects::frBottom, &tFrameRects::frLeft, &tFrameRects::frRight}) {
        // The same member pointers pick source and target, so a piece lands only in its
        // counterpart. Sources are in picture pixels and targets in painter units; drawImage
        // scales between them.
        for (const auto lPiece : {&tFrameBorder::Start, &tFrameBorder::Mid, &tFrameBorder::End}) {
            const tRect& lSource = fFrameRects.*lBorder.*lPiece;
            const tRect& lTarget = aDstFrameRects.*lBorder.*lPiece;
            // Cut out first, or smooth scaling would blend the marker colours in from beside the piece.
            if (!lSource.IsEmpty() && !lTarget.IsEmpty())
                aPainter.drawImage(lTarget.ToQRect(), fFrameImage.copy(lSource.ToQRect()));
        }
    }
}

} // namespace velkora

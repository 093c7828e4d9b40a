/*
 * Draws what lies over the notation: the band between the sub-bar handles, the claps, the play
 * cursor and the line at the bar being played. Each entry point first tests whether its overlay is
 * wanted and otherwise paints nothing. Places come from the layout, from the claps themselves or
 * from the caller, while symbols, colours and thicknesses are settled here.
 */
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "glyphs/Painting.h"
#include "instruments/staff/layout/Cursors.h"
#include "instruments/staff/paint/Layers.h"
#include "score/items/ClapListItem.h"

namespace velkora {

using enum tSheetParamsOption;
using enum tVectorSymbolID;

namespace {

// By the evaluation of a clap's start, and of its end.
constexpr tEnumArray<tQuestionRelation::qrWrong, tVectorSymbolID> cClapSymbols = {
    vsClapNormal, vsClapNormal, vsClapNormal, vsClapCorrect, vsClapWrong};
// Indexed by the same enum as cClapSymbols, so both tables have to keep its order and change
// together.
constexpr tEnumArray<tQuestionRelation::qrWrong, QRgb> cClapLengthColors = {0xFFCCD8EF, 0xFFC0C0C0, 0xFFFFFFFF,
                                                                            0xFFA8D4AF, 0xFFF5B2B6};

// In hundredths of a gap.
constexpr int cShortestHeldClap = 90;
constexpr int cClapBarHeight = 50;

constexpr double cPlayCursorHalfWidth = 0.1; // Gaps.

constexpr float cHalfOpacity = 0.5F;
constexpr float cBandOpacity = 0.05F;
constexpr float cBandEdgeOpacity = 0.2F;
constexpr int cBandBottomInset = 5; // Pixels.
constexpr int cGapPerEdgePixel = 10;

QColor Translucent(QRgb aColor, float aOpacity)
{
    QColor lColor(aColor);
    lColor.setAlphaF(aOpacity);
    return lColor;
}

void DrawClap(const tStaffCanvas& aCanvas, const tClap& aClap)
{
    const auto lDrawLength = [&](int aLeft, int aRight, int aBottom) {
        aCanvas.Painter.fillRect(tRect{aLeft, aBottom - aCanvas.Scale(cClapBarHeight), aRight, aBottom}.ToQRect(),
                                 Translucent(cClapLengthColors[aClap.EndPointEvaluation], cHalfOpacity));
    };
    // A length is shown only for a clap that has an end note and is wider than 0.9 gap: with a gap
    // of 20, more than 18 pixels. The width is that of the first piece, so a narrow one also
    // leaves out the piece in the next row.
    if (aClap.NotationEndNoteIndex >= 0 && aClap.ClapRect.Width() > aCanvas.Scale(cShortestHeldClap)) {
        lDrawLength(aClap.Xpos, aClap.ClapRect.Right, aClap.ClapRect.Bottom);
        // A filled ClapEndRect means that the clap goes on in the next row, where a second bar
        // shows the rest of its length.
        if (const tRect& lNextRow = aClap.ClapEndRect; !lNextRow.IsEmpty())
            lDrawLength(lNextRow.Left, lNextRow.Right - 1, lNextRow.Bottom);
    }
    // Comes after the length bars, so that the symbol lies over the start of the bar.
    aCanvas.DrawSymbol(aClap.Xpos, aClap.ClapRect.Bottom - 1, cClapSymbols[aClap.StartPointEvaluation]);
}

void DrawSubBar(const tStaffCanvas& aCanvas, int aBarNum, tIsSubBarMouseDownMode aHeldHandle)
{
    using enum tIsSubBarMouseDownMode;
    const auto& [lStart, lEnd] = aCanvas.Layout.SubBarHandles;
    const bool lIsStart = aBarNum == lStart.BarNum();
    const bool lIsEnd = aBarNum == lEnd.BarNum();
    // Whole division plus one keeps the edge at one pixel or more: a gap of 8 gives 1, a gap of 25
    // gives 3.
    const int lEdge = aCanvas.Gap() / cGapPerEdgePixel + 1;
    const tRect& lBar = aCanvas.Bars()[aBarNum].BarRect;
    // The band begins or ends at a handle in the bar that holds it, and spans the other bars
    // whole. It stops short of the bar's bottom by a fixed number of pixels.
    const tRect lBand{lIsStart ? lStart.PositionInBar() : lBar.Left, lBar.Top,
                      lIsEnd ? lEnd.PositionInBar() : lBar.Right - lEdge, lBar.Bottom - cBandBottomInset};

    QPainter& lPainter = aCanvas.Painter;
    // Bars between those of the handles skip this and get only the two edge lines below. A handle
    // that is held is drawn one pixel wider.
    if (lIsStart || lIsEnd) {
        const int lWidth = lEdge + (aHeldHandle == (lIsStart ? smdStartBar : smdEndBar) ? 2 : 1);
        const int lX = lIsStart ? lBand.Left : lBand.Right;
        lPainter.fillRect(lBand.ToQRect(), Translucent(cHighlightColor, cBandOpacity));
        lPainter.fillRect(lX - lWidth / 2, lBand.Top + 1, lWidth, lBand.Height() - 2, cHighlightColor);
    }
    for (const int lY : {lBand.Top, lBand.Bottom})
        lPainter.fillRect(lBand.Left, lY - lEdge / 2, lBand.Width(), lEdge,
                          Translucent(cHighlightColor, cBandEdgeOpacity));
}

} // namespace

void DrawSubBars(const tStaffCanvas& aCanvas, tIsSubBarMouseDownMode aHeldHandle)
{
    const tSubBarHandles& lHandles = aCanvas.Layout.SubBarHandles;
    if (!lHandles.AreActive())
        return;
    // Both end bars are included. A handle may name a bar that the sheet does not have; Check then
    // reports it and keeps DrawSubBar from indexing with it.
    for (int lBar = lHandles.Start.BarNum(); lBar <= lHandles.End.BarNum(); ++lBar)
        if (Check(aCanvas.Bars().HasIndex(lBar), "_WARNINTERNAL_tInstStaff.DrawSubBar: BarNum:%d Bars:%d", lBar,
                  aCanvas.Bars().Count()))
            DrawSubBar(aCanvas, lBar, aHeldHandle);
}

void DrawClaps(const tStaffCanvas& aCanvas)
{
    if (!aCanvas.HasOption(soShowClaps))
        return;
    // One guard surrounds the whole walk, so a failure leaves out all claps that come after it,
    // unlike in DrawNotes, which guards note by note.
    Guarded("tInstStaff.DrawClaps", [&] {
        // The list mixes several kinds of items, and the cast picks out the clap lists. A clap
        // whose rectangle has its bottom at 0 or above the sheet is passed over.
        for (const auto& lItem : aCanvas.Voices.GenericItemList())
            if (const auto* lClaps = dynamic_cast<const tVoiceItemClapList*>(lItem.get()))
                for (const auto& lClap : lClaps->ListOfClaps())
                    if (lClap->ClapRect.Bottom > 0)
                        DrawClap(aCanvas, *lClap);
    });
}

// A triangle that stands on the bottom of aRect, with its tip above the left edge. Of the
// rectangle only the left, top and bottom count, but its width must still be above zero, or it is
// empty and nothing is drawn.
void DrawPlayCursor(const tStaffCanvas& aCanvas, const QRectF& aRect, bool aIsBeingPlaced)
{
    if (aRect.isEmpty())
        return;
    const double lX = aRect.left();
    const double lHalfWidth = aCanvas.ScaleByGap(cPlayCursorHalfWidth);
    const int lHeight = PlayCursorExtent(aCanvas);
    // The base widens with the height: a height of 30 and a half width of 1 give 21 pixels to each
    // side of lX.
    const double lHalfBase = lHalfWidth + 2 * lHeight / 3.0;
    const double lApex = aRect.bottom() - lHeight;

    QPainter& lPainter = aCanvas.Painter;
    // While the cursor is being placed, a translucent bar joins the top of the rectangle to the
    // tip and shows the exact position.
    if (aIsBeingPlaced)
        lPainter.fillRect(QRectF(QPointF(lX - lHalfWidth, aRect.top()), QPointF(lX + lHalfWidth, lApex)),
                          Translucent(cSelectedColor, cHalfOpacity));
    // An outline would make the triangle larger than computed, and a pen left by another layer
    // would otherwise draw one.
    lPainter.setPen(Qt::NoPen);
    lPainter.setBrush(QColor(cSelectedColor));
    lPainter.drawPolygon(QPolygonF({{lX - lHalfBase, aRect.bottom()}, {lX + lHalfBase, aRect.bottom()}, {lX, lApex}}));
}

// A negative bar number draws nothing.
void DrawBarPlayingLine(const tStaffCanvas& aCanvas, int aBarNum)
{
    // Without bar lines the line runs on into bars that are yet to be written.
    if (aBarNum >= 0 && aCanvas.HasOption(soShowBarPlaying))
        aCanvas.Painter.fillRect(aCanvas.Sheet().GetBarPlayingRect(aBarNum, !aCanvas.HasOption(soShowBarlines)),
                                 cSelectedColor);
}

} // namespace velkora

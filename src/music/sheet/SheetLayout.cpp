/*
 * Turns bar widths, stave heights and margins into rectangles for bars, rows and staves, and then
 * finds what lies under a point or belongs to a bar or note. One pass fills them in a fixed order:
 * row height, bars with their row numbers, row rectangles, stave rectangles, score rectangle. Each
 * step reads what earlier ones stored. After a change of zoom, margins or bar widths the stored
 * positions are right again only once the next pass has run.
 */
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "music/notes/Note.h"
#include "music/sheet/SheetParams.h"

namespace velkora {

namespace {

// In line heights.
constexpr int cEmptyBarWidth = 5;
constexpr int cHeightWithoutStaves = 4;
constexpr float cPlayCursorClearance = 0.35F;

// Scaled: at a line height of 10 this is (30 * 10 + 50) / 100 = 3 pixels, less than the 3.5 that
// the play cursor leaves free above the foot of the bar.
constexpr int cBarPlayingHeightScaled = 30;

} // namespace

int tSheetParams::EmptyBarWidth() const
{
    return cEmptyBarWidth * fLineHeight;
}

void tSheetParams::SetBarCount(int aBarCount, int aInitWidth, bool aRealBarCountIsZero)
{
    fBars.SetBarCount(aBarCount, aInitWidth == -1 ? EmptyBarWidth() : aInitWidth, aRealBarCountIsZero);
}

void tSheetParams::SetRowCount(int aRowCount)
{
    fStaves.SetRowCount(aRowCount);
    fSystemRowRects.resize(RowCount());
}

void tSheetParams::CalculateBarsAndRows(int aStaffWidth)
{
    Guarded("tSheetParams.CalculateBarsAndRows", [&] {
        const int lRight = aStaffWidth - fSystemMarginsPixels.Right;
        Check(lRight > 0, "_WARNINTERNAL_tSheetParams.CalculateBarsAndRows: aStaffWidth < SystemMargins.Right");
        // Set before any bar is placed, because `PlaceBar` multiplies it by the row number to find
        // a bar's top.
        fRowHeight = StavesHeight() + 1;

        // A lone bar with the flag set is the placeholder of an earlier pass, which is made again
        // for the new width.
        if (fBars.Count() == 0 || (fBars.Count() == 1 && fBars.RealBarCountIsZero()))
            PlacePlaceholderBar(lRight);
        else
            FlowBars(lRight);
        PlaceRows(lRight);
        PlaceStaves();
        fScoreRect = {0, 0, aStaffWidth, fSystemRowRects.back().Bottom + fSystemMarginsPixels.Bottom};
    });
}

int tSheetParams::StavesHeight() const
{
    int lHeight = 0;
    for (const auto& lStave : fStaves)
        lHeight += lStave->GetTotalHeight();
    return fStaves.Count() > 0 ? lHeight : cHeightWithoutStaves * fLineHeight;
}

// Fills a row until the next bar would pass the right edge; a bar that ends exactly on it still
// fits. With the first bar at 100, an edge at 400 and three bars of 150, two fill row 0 and the
// third starts row 1 at 100.
void tSheetParams::FlowBars(int aRight)
{
    const bool lBreaksRows = !GetOption(tSheetParamsOption::soHorizontalNotation);
    int lRow = 0;
    int lLeft = FirstBarLeft;
    bool lRowHasABar = false;
    for (tStaffBar& lBar : fBars) {
        const int lWidth = lBar.GetBarWidth();
        // Asking for an earlier bar keeps row 0 from being left empty when the first bar alone is
        // too wide.
        if (lBreaksRows && lRowHasABar && lLeft + lWidth > aRight) {
            ++lRow;
            lLeft = FirstBarLeft;
        }
        PlaceBar(lBar, lRow, lLeft, lWidth);
        lLeft += lWidth;
        lRowHasABar = true;
    }
    SetRowCount(lRow + 1);
}

void tSheetParams::PlacePlaceholderBar(int aRight)
{
    // Comes first: resizing can move the bars, so the reference is taken afterwards, and the
    // rectangle set below is accepted only while the placeholder flag is on.
    SetBarCount(1, EmptyBarWidth(), true);
    tStaffBar& lBar = fBars[0];
    PlaceBar(lBar, 0, FirstBarLeft, aRight - FirstBarLeft);
    fBars.SetRealBarCountIsZeroRect(tRect::FromSize(FirstBarLeft, lBar.BarRect.Top, EmptyBarWidth(), fRowHeight));
    SetRowCount(1);
}

void tSheetParams::PlaceBar(tStaffBar& aBar, int aRow, int aLeft, int aWidth) const
{
    const bool lHasStaves = fStaves.Count() > 0;
    aBar.RowIndex = aRow;
    aBar.BarRect = tRect::FromSize(aLeft, fSystemMarginsPixels.Top + aRow * fRowHeight, aWidth, fRowHeight);
    aBar.StaveLinesTop = aBar.BarRect.Top + (lHasStaves ? fStaves[0].TopMargin() : 0);
    aBar.StaveLinesBottom = aBar.BarRect.Bottom - (lHasStaves ? fStaves[fStaves.Count() - 1].BottomMargin() : 0);
}

/// A row ends with its last bar, but a single row runs on to the right margin.
void tSheetParams::PlaceRows(int aRight)
{
    // Bars come in row order, so the last one in each row overwrites the others and leaves its
    // right edge.
    for (const tStaffBar& lBar : fBars) {
        const tRect& lRect = lBar.BarRect;
        fSystemRowRects[lBar.RowIndex] = {fSystemMarginsPixels.Left, lRect.Top, lRect.Right, lRect.Bottom};
    }
    if (RowCount() == 1)
        fSystemRowRects.front().Right = aRight;
}

void tSheetParams::PlaceStaves()
{
    for (int lRow = 0; lRow < RowCount(); ++lRow) {
        const tRect& lRowRect = fSystemRowRects[lRow];
        int lTop = lRowRect.Top;
        for (const auto& lStave : fStaves) {
            At(lStave->RowRects, lRow) =
                tRect::FromSize(lRowRect.Left, lTop + lStave->TopMargin(), lRowRect.Width(), lStave->StaveHeight());
            lTop += lStave->GetTotalHeight();
        }
    }
}

int tSheetParams::GetSystemRowOfPoint(int aX, int aY) const
{
    if (fSystemRowRects.empty())
        return -1;
    const tPoint lPoint(aX < 0 ? fSystemRowRects.front().Left : aX, aY);
    return IndexWhere(fSystemRowRects, [&](const tRect& aRow) { return aRow.Contains(lPoint); });
}

bool tSheetParams::GetStaveAndRow(int aX, int aY, int& aStaveIndex, int& aRowIndex, bool aIncludeStaveMarkingRect) const
{
    // The markings stand left of the rows.
    const bool lIsBesideRows =
        aIncludeStaveMarkingRect && !fSystemRowRects.empty() && aX < fSystemRowRects.front().Left;
    aRowIndex = GetSystemRowOfPoint(lIsBesideRows ? fSystemRowRects.front().Left : aX, aY);

    const tPoint lPoint(aX, aY);
    // Tests the point itself, not the one moved into the row, so left of the rows only a marking
    // can match.
    aStaveIndex = IndexWhere(fStaves, [&](const std::unique_ptr<tStave>& aStave) {
        return aStave->GetRowRectWithMargins(aRowIndex).Contains(lPoint)
               || (aIncludeStaveMarkingRect && aStave->GetRowRectMarkingClickRect(aRowIndex).Contains(lPoint));
    });
    return true;
}

tRect tSheetParams::GetStaveRectOfNote(const tNote& aNote, const char* aDebugCallStack) const
{
    // Both numbers are tested here, since `fBars[...]` would put bar 0 in place of a bad one.
    if (!Check(fStaves.HasIndex(aNote.DestStave()), "_WARNINTERNAL_%s>GetStaveRectOfNote: DestStave=%d Count=%d ",
               aDebugCallStack, aNote.DestStave(), fStaves.Count())
        || !Check(fBars.HasIndex(aNote.BarNum()), "_WARNINTERNAL_%s>GetStaveRectOfNote: BarNum=%d Count=%d ",
                  aDebugCallStack, aNote.BarNum(), fBars.Count()))
        return {};
    return fStaves[aNote.DestStave()].GetRowRect(fBars[aNote.BarNum()].RowIndex);
}

QRectF tSheetParams::GetBarPlayingRect(int aBarNum, bool aAllowBarNumAboveCount) const
{
    // With the flag, the placeholder's strip is as wide as an empty bar, not as the whole row.
    // Otherwise a number out of range gets the place just after the last bar: if that runs from
    // 300 to 400, the strip runs from 400 to 500.
    const bool lIsPlaceholder = aAllowBarNumAboveCount && fBars.RealBarCountIsZero();
    tRect lStrip;
    if (fBars.HasIndex(aBarNum) && !lIsPlaceholder) {
        lStrip = fBars[aBarNum].BarRect;
    } else if (aAllowBarNumAboveCount && fBars.Count() > 0) {
        lStrip = fBars[fBars.Count() - 1].BarRect;
        if (lIsPlaceholder)
            lStrip.Right = lStrip.Left + EmptyBarWidth();
        else
            lStrip = lStrip.Translated(lStrip.Width(), 0);
    } else {
        return {};
    }
    lStrip.Top = lStrip.Bottom - GetScaled(cBarPlayingHeightScaled);
    return lStrip.ToQRectF();
}

QRectF tSheetParams::GetPlayCursorRect(int aBarNum) const
{
    if (!fBars.HasIndex(aBarNum))
        return {};
    return fBars[aBarNum].BarRect.ToQRectF().adjusted(0, 0, 0, -GetScaledF(cPlayCursorClearance));
}

QRectF tSheetParams::GetRowRectMarkingChordsShowRect(int aStaveIndex, int aRowIndex) const
{
    if (!fStaves.HasIndex(aStaveIndex) || !IsValidIndex(fSystemRowRects, aRowIndex))
        return {};
    QRectF lMarking = fStaves[aStaveIndex].GetRowRectMarkingShowRect(aRowIndex);
    lMarking.moveTop(fSystemRowRects[aRowIndex].Top);
    return lMarking;
}

} // namespace velkora

/*
 * Paints the bar lines of the bars in view, each as a series of thin and thick strokes through all
 * staves. The strokes are laid from the right edge given by BarLineRight, which
 * ClosingBarLineRight also uses, so its answer matches what is painted.
 */
#include "foundation/core/Ranges.h"
#include "instruments/staff/paint/Layers.h"

#include <string_view>

namespace velkora {

namespace {

constexpr char cThick = 'I';
constexpr int cThickWidth = 3;      // Pixels.
constexpr int cBetweenStrokes = 30; // Hundredths of a gap.
constexpr int cGapPerThinPixel = 10;

/// The strokes of each kind of bar line as they look: thin ones and thick ones.
constexpr tEnumArray<tBarLineType::blBeginAndEndRepeat, std::string_view> cStrokes = {"",   "|",  "||", "|I",
                                                                                      "I|", "|I", "|I|"};

// At least one pixel: a gap of 9 gives 1, a gap of 10 gives 2.
int ThinWidth(const tStaffCanvas& aCanvas)
{
    return aCanvas.Gap() / cGapPerThinPixel + 1;
}

/// The right edge of the last stroke of a bar's line.
int BarLineRight(const tStaffCanvas& aCanvas, const tStaffBar& aBar)
{
    return aBar.BarRect.Right + (ThinWidth(aCanvas) + 1) / 2;
}

void DrawBarLine(const tStaffCanvas& aCanvas, const tStaffBar& aBar)
{
    const tSystem& lStaves = aCanvas.Staves();
    const int lThin = ThinWidth(aCanvas);
    const int lTop = aBar.StaveLinesTop - aCanvas.LineWidth() / 2 - ReachBeyond(lStaves[0], aCanvas.Gap());
    const int lBottom = aBar.StaveLinesBottom - 1 + ReachBeyond(lStaves[lStaves.Count() - 1], aCanvas.Gap());
    int lRight = BarLineRight(aCanvas, aBar);
    // Reversed because each stroke ends where the one to its right leaves off. For "|I" with a gap
    // of 10 and a right edge of 201, the thick stroke covers 197 to 201 and the thin one 192 to
    // 194.
    for (const char lStroke : Reversed(cStrokes[aBar.LineType])) {
        const int lWidth = lStroke == cThick ? std::max(cThickWidth, 2 * lThin) : lThin;
        aCanvas.Painter.fillRect(tRect{lRight - lWidth, lTop, lRight, lBottom}.ToQRect(), cInkColor);
        lRight -= lWidth + aCanvas.Scale(cBetweenStrokes);
    }
}

} // namespace

// A percussion stave on one line has no height of its own, so the bar line reaches half a gap past
// it.
int ReachBeyond(const tStave& aStave, int aGap)
{
    return aStave.ClefType() == tClefType::ctPercussionLine ? aGap / 2 : 0;
}

// Empty unless bar lines are shown, the last bar of all ends this row and its line is of a visible
// kind.
std::optional<int> ClosingBarLineRight(const tStaffCanvas& aCanvas, int aRow)
{
    const tStaffBars& lBars = aCanvas.Bars();
    if (!aCanvas.HasOption(tSheetParamsOption::soShowBarlines) || lBars.RealBarCountIsZero() || lBars.Count() == 0)
        return std::nullopt;
    const int lLast = lBars.Count() - 1;
    if (lBars.GetLastBarInRow(aRow) != lLast || lBars[lLast].LineType == tBarLineType::blNone)
        return std::nullopt;
    return BarLineRight(aCanvas, lBars[lLast]);
}

void DrawBarLines(const tStaffCanvas& aCanvas)
{
    // DrawBarLine reads the first and the last stave without a test, so a system without staves
    // must stop here.
    if (!aCanvas.HasOption(tSheetParamsOption::soShowBarlines) || aCanvas.Staves().Count() == 0)
        return;
    for (const tStaffBar& lBar : aCanvas.Bars())
        if (lBar.BarRect.Top < aCanvas.View.Bottom && lBar.BarRect.Bottom > aCanvas.View.Top)
            DrawBarLine(aCanvas, lBar);
}

} // namespace velkora

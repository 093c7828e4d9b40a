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

void DrawBarLine(const tStaffCanvas& aCanvas, const tStaffBar& aBar)
{
    const tSystem& lStaves = aCanvas.Staves();
    const int lThin = aCanvas.Gap() / cGapPerThinPixel + 1;
    const int lTop = aBar.StaveLinesTop - aCanvas.LineWidth() / 2 - ReachBeyond(lStaves[0], aCanvas.Gap());
    const int lBottom = aBar.StaveLinesBottom - 1 + ReachBeyond(lStaves[lStaves.Count() - 1], aCanvas.Gap());
    int lRight = aBar.BarRect.Right + (lThin + 1) / 2;
    for (const char lStroke : Reversed(cStrokes[aBar.LineType])) {
        const int lWidth = lStroke == cThick ? std::max(cThickWidth, 2 * lThin) : lThin;
        aCanvas.Painter.fillRect(tRect{lRight - lWidth, lTop, lRight, lBottom}.ToQRect(), cInkColor);
        lRight -= lWidth + aCanvas.Scale(cBetweenStrokes);
    }
}

} // namespace

int ReachBeyond(const tStave& aStave, int aGap)
{
    return aStave.ClefType() == tClefType::ctPercussionLine ? aGap / 2 : 0;
}

void DrawBarLines(const tStaffCanvas& aCanvas)
{
    if (!aCanvas.HasOption(tSheetParamsOption::soShowBarlines) || aCanvas.Staves().Count() == 0)
        return;
    for (const tStaffBar& lBar : aCanvas.Bars())
        if (lBar.BarRect.Top < aCanvas.View.Bottom && lBar.BarRect.Bottom > aCanvas.View.Top)
            DrawBarLine(aCanvas, lBar);
}

} // namespace velkora

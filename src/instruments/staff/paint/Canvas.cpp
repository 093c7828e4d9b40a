/*
 * Gives the layers their shared means of drawing: which rows to paint, which pixels a line covers,
 * and symbols and centred text. The rows come from the view, and the callback of OnLines runs with
 * a painter that is shifted and inked for the time of the call.
 */
#include "foundation/core/Numbers.h"
#include "glyphs/Painting.h"
#include "glyphs/symbols/VectorSymbols.h"
#include "instruments/staff/paint/Layers.h"

namespace velkora {

tOrdinalRange<int> tStaffCanvas::Rows() const
{
    // The smaller count keeps an index valid both for the sheet and for Layout.Rows, which the
    // layers index without a further test.
    const int lCount = std::min(Sheet().RowCount(), CountOf(Layout.Rows));
    const auto lRowAt = [&](int aY) {
        return FloorDiv(aY - Sheet().SystemMargins().Top, std::max(Sheet().RowHeight(), 1));
    };
    constexpr int cGapsOfOverhang = 6;
    const int lOverhang = cGapsOfOverhang * Gap();
    // The end is exclusive, hence the + 1. With a top margin of 100, rows of 200, a gap of 10 and
    // a view from 350 to 650, the range runs from 190 / 200 = 0 up to 610 / 200 + 1 = 4, so rows 0
    // to 3.
    return {Clamp(lRowAt(View.Top - lOverhang), 0, lCount), Clamp(lRowAt(View.Bottom + lOverhang) + 1, 0, lCount)};
}

QRect tStaffCanvas::LineRect(int aLeft, int aRight, int aY) const
{
    return {aLeft, aY - LineWidth() / 2, aRight - aLeft, LineWidth()};
}

void tStaffCanvas::OnLines(QRgb aColor, const std::function<void()>& aDraw) const
{
    const tPainterScope lScope(Painter);
    // Only an odd width needs a shift to the pixel's centre: 3 gives 0.5, 2 gives 0.
    Painter.translate(0, LineWidth() % 2 / 2.0);
    SetInk(Painter, aColor);
    aDraw();
}

void tStaffCanvas::DrawSymbol(double aX, double aY, tVectorSymbolID aSymbol) const
{
    tInstVectorSymbols lSymbols;
    lSymbols.SetScaling(ScaleByGap(cGapsPerSymbolUnit));
    lSymbols.DrawSymbol(Painter, aX, aY, aSymbol);
}

void tStaffCanvas::DrawTextCentered(double aCenterX, double aTop, const QString& aText, QRgb aColor, int aSize) const
{
    TTF.DrawText(Painter, aCenterX - TTF.TextWidth(aText, aSize) / 2, aTop, aText, aColor, aSize);
}

} // namespace velkora

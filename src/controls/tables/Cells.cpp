/*
 * Draws table cell contents: a percentage bar coloured by grade or by its own colour, and the
 * anchor point for a symbol.
 */
#include "controls/tables/Cells.h"

#include "controls/painting/Shapes.h"
#include "foundation/core/Numbers.h"

namespace velkora {
namespace {

constexpr int cFull = 100;
constexpr double cBarRadius = 2;
constexpr QRgb cTrackColor = 0xFFD9D9D9;
constexpr QRgb cFailColor = 0xFFFF0000;

constexpr struct {
    int From, To;
    QRgb Color;
} cGrades[] = {{50, 69, 0xFFFFA500}, {70, 89, 0xFF8EC400}, {90, 99, 0xFF32BD20}, {cFull, cFull, 0xFF00FF00}};

} // namespace

QRgb tItemProcentBar::Color() const
{
    if (FrontColor != 0)
        return FrontColor;
    // Both ends of a grade are inclusive, so 69 is still in the first and 70 in the second. Values
    // below 50 match none and get the fail colour.
    for (const auto& lGrade : cGrades)
        if (InRange(Value, lGrade.From, lGrade.To))
            return lGrade.Color;
    return cFailColor;
}

void tItemProcentBar::Draw(QPainter& aPainter, const QRectF& aCell) const
{
    if (Value < 0)
        return;
    const QRectF lBar = Margins.AddedTo(aCell);
    if (Value == 0 || Value >= cFull) {
        FillRoundedRect(aPainter, lBar, cBarRadius, Value == 0 ? cTrackColor : Color());
        return;
    }
    // Track and front meet at a whole unit: 30 on a bar 50 wide gives 15. Only the outer corners
    // are rounded, so the seam is straight.
    const double lFront = Round(Value * lBar.width() / cFull);
    FillRoundedRect(aPainter, lBar.adjusted(lFront, 0, 0, 0), cBarRadius, cTrackColor, cRightCorners);
    FillRoundedRect(aPainter, {lBar.topLeft(), QSizeF(lFront, lBar.height())}, cBarRadius, Color(), cLeftCorners);
}

QPointF tItemVectorSymbol::GetSymbolPoint(const QRectF& aCell) const
{
    // An axis without an alignment flag keeps the centre: `AlignLeft` alone gives the middle of
    // the left edge.
    QPointF lPoint = aCell.center();
    if (Align & (Qt::AlignLeft | Qt::AlignRight))
        lPoint.setX(Align & Qt::AlignLeft ? aCell.left() : aCell.right());
    if (Align & (Qt::AlignTop | Qt::AlignBottom))
        lPoint.setY(Align & Qt::AlignTop ? aCell.top() : aCell.bottom());
    return lPoint + Offset;
}

} // namespace velkora

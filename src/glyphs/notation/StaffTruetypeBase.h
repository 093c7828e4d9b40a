#pragma once

#include "foundation/core/Geometry.h"
#include "music/notes/NoteTypes.h"

class QPainter;

namespace velkora {

/// A tie broken at the end of a row is drawn as two halves: the first stays open at the row's end, the second at the
/// start of the next row.

/// The part of the notation renderer that needs no font: the staff gap as the unit of length, and the curves and
/// brackets. Lines take the painter's pen and filled shapes its brush; the painter is left as it was.
class tStaffTruetypeBase {
public:
    /// The staff gap: the distance between two staff lines, in pixels.
    int Lineheight() const { return fLineheight; }
    void SetLineheight(int aLineheight) { fLineheight = aLineheight; }

    /// Hundredths of a staff gap in whole pixels. Negative lengths round toward zero.
    int GetScaled(int aPercent) const { return (aPercent * fLineheight + 50) / 100; }
    /// Staff gaps in pixels.
    double GetScaledF(double aScale) const { return aScale * fLineheight; }

    /// Ties the heads at `aLeft` and `aRight`: above them for `sdUp`, else below. A tie from heads on a line rises
    /// with its length, up to a gap, to keep clear of the next line.
    void DrawTieCurve(QPainter& aPainter, int aLeft, int aRight, int aY, tStemDirection aTieDirection,
                      bool aFromALine = false) const;
    /// An opening parenthesis bows to the left of `aX`. A closing one stands inside the area that ends at `aX`.
    void DrawParenthesis(QPainter& aPainter, int aX, int aTop, int aBottom, bool aStart) const;
    int ParenthesisWidth() const { return fLineheight; }

    // The brackets join the staves that the rectangle spans. Thicknesses and offsets are in tenths of a staff gap.

    /// A bar with slanted hooks on the rectangle's left edge.
    void DrawBracketSimple(QPainter& aPainter, const tRect& aRect, double aThickness) const;
    /// A bar to the left of the staves, joined to them by serifs. Nothing is drawn where there is no room for it.
    void DrawBracketStraight(QPainter& aPainter, const tRect& aRect, double aThickness, double aOffsetLeft,
                             bool aDrawOnlyLine) const;
    /// The filled bracket of an ensemble. Nothing is drawn where there is no room for it.
    void DrawBracketCurly(QPainter& aPainter, const tRect& aRect) const;
    /// The filled brace of a keyboard part, or a straight bracket where there is no room for it.
    void DrawBraceGrandStaff(QPainter& aPainter, const tRect& aRect) const;

private:
    int fLineheight = 10;
};

} // namespace velkora

/*
 * Describes a rectangle by its four edges, so that sizes are plain differences and neighbours can
 * share an edge value without overlapping. Nothing puts crossed edges in order: such a rectangle
 * has a negative size and counts as empty, which is what the intersection relies on.
 */
#pragma once

#include <QRect>
#include <QRectF>

#include <algorithm>

namespace velkora {

using tPoint = QPoint;

/// A rectangle of whole pixels. Its right and bottom edges lie outside it, which `QRect`'s do not.
struct tRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr tRect FromSize(int aLeft, int aTop, int aWidth, int aHeight)
    {
        return {aLeft, aTop, aLeft + aWidth, aTop + aHeight};
    }
    static constexpr tRect FromQRect(const QRect& aRect)
    {
        // Goes by size because `QRect::right()` is the last pixel inside: for x 10 and width 5 it
        // is 14, while `Right` becomes 15.
        return FromSize(aRect.x(), aRect.y(), aRect.width(), aRect.height());
    }
    constexpr QRect ToQRect() const { return {Left, Top, Width(), Height()}; }
    constexpr QRectF ToQRectF() const { return ToQRect(); }

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr tPoint TopLeft() const { return {Left, Top}; }
    constexpr tPoint BottomRight() const { return {Right, Bottom}; }
    // The division rounds toward zero: edges 0 and 5 give 2, and -5 and 0 give -2.
    constexpr tPoint Center() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }

    constexpr bool Contains(tPoint aPoint) const
    {
        return aPoint.x() >= Left && aPoint.x() < Right && aPoint.y() >= Top && aPoint.y() < Bottom;
    }
    constexpr bool Intersects(const tRect& aOther) const { return !Intersected(aOther).IsEmpty(); }

    [[nodiscard]] constexpr tRect Translated(int aX, int aY) const
    {
        return {Left + aX, Top + aY, Right + aX, Bottom + aY};
    }
    /// Grown on every side; negative amounts shrink it.
    [[nodiscard]] constexpr tRect Inflated(int aX, int aY) const
    {
        // Shrinking too far crosses the edges: a width of 4 inflated by -3 becomes -2, and the
        // result is empty.
        return {Left - aX, Top - aY, Right + aX, Bottom + aY};
    }
    /// All zero when the two do not overlap.
    [[nodiscard]] constexpr tRect Intersected(const tRect& aOther) const
    {
        // Without overlap the edges cross: 0 to 10 and 20 to 30 give a left of 20 and a right of
        // 10.
        const tRect lCommon{std::max(Left, aOther.Left), std::max(Top, aOther.Top), std::min(Right, aOther.Right),
                            std::min(Bottom, aOther.Bottom)};
        return lCommon.IsEmpty() ? tRect() : lCommon;
    }
    /// The smallest rectangle around both; an empty one adds nothing.
    [[nodiscard]] constexpr tRect United(const tRect& aOther) const
    {
        // An empty rectangle can still have a position, which would otherwise stretch the result.
        if (IsEmpty() || aOther.IsEmpty())
            return IsEmpty() ? aOther : *this;
        return {std::min(Left, aOther.Left), std::min(Top, aOther.Top), std::max(Right, aOther.Right),
                std::max(Bottom, aOther.Bottom)};
    }

    // Compares edges, so two empty rectangles at different places are unequal.
    bool operator==(const tRect&) const = default;
};

} // namespace velkora

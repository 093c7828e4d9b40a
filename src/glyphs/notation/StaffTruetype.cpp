/*
 * Holds the shared renderer and the glyph primitives on which the drawing and measuring methods of
 * the class rest. Ink and DrawGlyph apply the same scale to the same outline, so a measured box
 * fits the drawn glyph only while both use one formula.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "glyphs/notation/NotationStyle.h"

#include <QPainter>

namespace velkora {

std::unique_ptr<tStaffTruetype> gStaffTrueType;

std::unique_ptr<tStaffTruetype> CreateStaffTrueType(tTTFStyle aStyle)
{
    return aStyle == tTTFStyle::ttNone ? nullptr : std::make_unique<tStaffTruetype>(aStyle);
}

void SetStaffTrueTypeStyle(tTTFStyle aStyle)
{
    // A new renderer starts with its own defaults, so a least text size set on the old one is
    // lost, and pointers to the old one dangle.
    if (!gStaffTrueType || gStaffTrueType->TTFStyle() != aStyle)
        gStaffTrueType = CreateStaffTrueType(aStyle);
}

// fFont is taken from fStyle, so fStyle must stay declared before it. Both are references and must
// outlive the renderer.
tStaffTruetype::tStaffTruetype(tTTFStyle aTTFStyle)
    : fTTFStyle(aTTFStyle)
    , fStyle(NotationStyle(aTTFStyle))
    , fFont(fStyle.MusicFont())
{
    RegisterFonts();
}

QRectF tStaffTruetype::Ink(tGlyph aGlyph, double aScale) const
{
    const QRectF& lInk = fFont.Outline(aGlyph).Ink;
    const double lPixelsPerGap = GetScaledF(aScale * fStyle.Fit(aGlyph).Scale);
    return {lInk.topLeft() * lPixelsPerGap, lInk.size() * lPixelsPerGap};
}

void tStaffTruetype::DrawGlyph(QPainter& aPainter, tGlyph aGlyph, QPointF aOrigin, double aScale) const
{
    fGlyphImages.Fill(aPainter, fFont.Outline(aGlyph).Path, GetScaledF(aScale * fStyle.Fit(aGlyph).Scale), aOrigin);
}

void tStaffTruetype::DrawGlyphCentered(QPainter& aPainter, tGlyph aGlyph, QPointF aPoint, double aScale) const
{
    // Centres in x only; in y the glyph keeps its own reference line on the point.
    DrawGlyph(aPainter, aGlyph, aPoint - QPointF(Ink(aGlyph, aScale).center().x(), 0), aScale);
}

void tStaffTruetype::DrawRedDot(QPainter& aPainter, double aX, double aY)
{
    aPainter.fillRect(QRectF(aX, aY, 1, 1), Qt::red);
}

} // namespace velkora

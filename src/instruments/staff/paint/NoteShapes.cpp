/*
 * Paints the shapes that the layout has worked out for each row in view: stems, beams, tuplet
 * brackets, ties and the names of steps. The shapes carry their own coordinates, and all but the
 * steps have a flag that turns them gray. Within a row the kinds are painted in a fixed order, so
 * a later kind lies over an earlier one.
 */
#include "foundation/texts/Texts.h"
#include "glyphs/Painting.h"
#include "instruments/staff/paint/Layers.h"

namespace velkora {

namespace {

QRgb ColorOf(bool aIsGrayed)
{
    return aIsGrayed ? cGrayedColor : cInkColor;
}

void DrawStem(const tStaffCanvas& aCanvas, const tStem& aStem)
{
    const tStaffTruetype& lTTF = aCanvas.TTF;
    SetInk(aCanvas.Painter, ColorOf(aStem.IsGrayed));
    // A free end without a note value has no flags, so one plain line up to EndY is enough.
    if (aStem.FreeEnd == tNoteValue::nvNotSet) {
        lTTF.DrawStemTo(aCanvas.Painter, aStem.Origin, aStem.EndY);
        return;
    }
    // The two pieces overlap, because each ends a little short.
    lTTF.DrawStemTo(aCanvas.Painter, aStem.Origin, aStem.EndY + (aStem.PointsUp ? -aCanvas.Gap() : aCanvas.Gap()));
    // The flags are placed at EndY and go on from there. With an upward stem, EndY at 100 and a
    // gap of 10, the line before aims at 90, which leaves 10 pixels for both pieces to meet in.
    lTTF.DrawStemAndFlags(aCanvas.Painter, {aStem.Origin.x(), aStem.EndY}, aStem.FreeEnd, aStem.PointsUp);
}

void DrawTupletBracket(const tStaffCanvas& aCanvas, const tTupletBracket& aBracket)
{
    const double lToPixelCenter = aCanvas.LineWidth() % 2 / 2.0;
    SetInk(aCanvas.Painter, ColorOf(aBracket.IsGrayed), aCanvas.LineWidth());
    // The bracket has strokes in both directions, so an odd line width shifts it by half a pixel
    // in x and y. The number keeps its own position.
    aCanvas.Painter.drawPolyline(QPolygonF(aBracket.Line).translated(lToPixelCenter, lToPixelCenter));
    aCanvas.TTF.DrawTupletNumber(aCanvas.Painter, aBracket.NumberPosition.x(), aBracket.NumberPosition.y(),
                                 aBracket.Number);
}

void DrawTie(const tStaffCanvas& aCanvas, const tTie& aTie)
{
    SetInk(aCanvas.Painter, ColorOf(aTie.IsGrayed), aCanvas.CurveWidth());
    aCanvas.TTF.DrawTieCurve(aCanvas.Painter, aTie.Left, aTie.Right, aTie.Y, aTie.Direction, aTie.IsFromALine);
}

} // namespace

void DrawNoteShapes(const tStaffCanvas& aCanvas)
{
    for (const int lRow : aCanvas.Rows()) {
        // Rows() ends at the count of Layout.Rows at the latest, so this index is valid.
        const tRowContent& lContent = aCanvas.Layout.Rows[lRow];
        for (const tStem& lStem : lContent.Stems)
            DrawStem(aCanvas, lStem);
        for (const tBeam& lBeam : lContent.Beams)
            aCanvas.Painter.fillRect(lBeam.Rect, ColorOf(lBeam.IsGrayed));
        for (const tTupletBracket& lBracket : lContent.Tuplets)
            DrawTupletBracket(aCanvas, lBracket);
        for (const tTie& lTie : lContent.Ties)
            DrawTie(aCanvas, lTie);
        for (const tToneStep& lStep : lContent.ToneSteps)
            aCanvas.DrawTextCentered(lStep.TopCenter.x(), lStep.TopCenter.y(), gProgStr.ScaleStepNames(lStep.Semitones),
                                     cInkColor);
    }
}

} // namespace velkora

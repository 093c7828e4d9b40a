/*
 * Draws the evaluation symbols at notes, the marking tabs of staves, and the tonic tones with the
 * parentheses around them. Symbols and colours are looked up in tables by enum value, where vsNone
 * stands for nothing to draw. Stave markings are drawn for the row that the caller names, while
 * the tonic tones belong to the first row.
 */
#include "glyphs/Painting.h"
#include "glyphs/symbols/VectorSymbols.h"
#include "instruments/staff/paint/Layers.h"
#include "music/labels/Label.h"

#include <QPainterPath>

namespace velkora {

using enum tStaveVoiceType;
using enum tVectorSymbolID;

namespace {

// Indexed by the evaluation, so the entries must keep the order of the enum. The last one, for
// neNotEvaluated, draws nothing.
constexpr tEnumArray<tNoteEvaluation::neNotEvaluated, tVectorSymbolID> cEvaluationSymbols = {
    vsArrowRight, vsArrowLeft, vsArrowUpYellow, vsArrowDownYellow, vsArrowUpWrong, vsArrowDownWrong,
    vsWrong,      vsCorrect,   vsNone};

// In gaps.
constexpr double cChordAreaStrip = 0.5;

// How one marking type looks. SymbolSize is a factor on the usual symbol scale, and a look that
// keeps the default symbol is not drawn at all.
struct tMarkingLook {
    QRgb Color = 0;
    tVectorSymbolID Symbol = vsNone;
    double SymbolSize = 0;
};

// In the order of tStaveMarkingType up to smtSolo. The empty first entry is the type that shows no
// marking; a new type needs its entry at the same position here.
constexpr tEnumArray<tStaveMarkingType::smtSolo, tMarkingLook> cMarkingLooks = {{{{},
                                                                                  {cSelectedColor, vsVrEvaluated, 0.8},
                                                                                  {cWrongColor, vsWrongSimple, 0.4},
                                                                                  {cCorrectColor, vsCorrectSimple, 0.6},
                                                                                  {cSelectedColor, vsVrEvaluated, 0.8},
                                                                                  {cHighlightColor, vsSpeaker, 0.8}}}};
// Alpha out of 255: 0x66 is 102, or 40 percent, and 0x33 is 51, or 20 percent.
constexpr int cDimmedAlpha = 0x66;
constexpr int cDimmedAlphaWithChords = 0x33;
// Used as it is in the painter's units, so it does not grow with the gap.
constexpr double cMarkingRadius = 6;
constexpr QRgb cMarkingSymbolColor = 0xFFFFFFFF;

/// Rounded on the left, like the tab of an index card.
QPainterPath MarkingShape(const QRectF& aRect)
{
    // The radius is held to the width, so that the corners do not run past the right edge. A width
    // of 4 gives a diameter of 8, of which the quarter arcs use the left half.
    const double lDiameter = 2 * std::min(cMarkingRadius, aRect.width());
    QPainterPath lShape(aRect.topRight());
    // Angles count anticlockwise from three o'clock. This arc runs from the top to the left side
    // and the next from the left side to the bottom; arcTo itself adds the straight line that
    // leads to each start.
    lShape.arcTo(aRect.left(), aRect.top(), lDiameter, lDiameter, 90, 90);
    lShape.arcTo(aRect.left(), aRect.bottom() - lDiameter, lDiameter, lDiameter, 180, 90);
    lShape.lineTo(aRect.bottomRight());
    return lShape;
}

void DrawStaveMarking(const tStaffCanvas& aCanvas, const tStave& aStave, tStaveVoiceType aPlace, const QRectF& aRect)
{
    const tMarkingLook& lLook = cMarkingLooks[aStave.GetMarkingType(aPlace)];
    if (lLook.Symbol == vsNone)
        return;
    QColor lColor(lLook.Color);
    // The fainter value applies to both places of a stave while chords are being evaluated, not
    // only to the chord marking.
    if (aStave.GetIsMarkingDimmed(aPlace))
        lColor.setAlpha(aCanvas.Voices.EvaluatedVoiceIsChords() ? cDimmedAlphaWithChords : cDimmedAlpha);

    aCanvas.Painter.fillPath(MarkingShape(aRect), lColor);
    // Two strips, one pixel high, carry the top and bottom edges of a chord marking on to the
    // right of the tab. The lower one starts a pixel above the bottom, so that it stays inside the
    // rectangle.
    if (aPlace == svtChords)
        for (const double lY : {aRect.top(), aRect.bottom() - 1})
            aCanvas.Painter.fillRect(QRectF(aRect.right(), lY, aCanvas.ScaleByGap(cChordAreaStrip), 1), lColor);
    tVectorSymbols::DrawColor(aCanvas.Painter, aRect.center().x(), aRect.center().y(),
                              lLook.SymbolSize * aCanvas.ScaleByGap(cGapsPerSymbolUnit), lLook.Symbol,
                              cMarkingSymbolColor);
}

} // namespace

void DrawEvaluation(const tStaffCanvas& aCanvas, const tNote& aNote)
{
    const tVectorSymbolID lSymbol = cEvaluationSymbols[aNote.Evaluation()];
    if (lSymbol == vsNone)
        return;
    aCanvas.DrawSymbol(aNote.XPos(), aCanvas.EvaluationMarkFoot(aNote), lSymbol);
}

void DrawStaveMarkings(const tStaffCanvas& aCanvas, int aRow)
{
    if (!aCanvas.HasOption(tSheetParamsOption::soShowStaveMarkings))
        return;
    for (int lIndex = 0; lIndex < aCanvas.Staves().Count(); ++lIndex) {
        const tStave& lStave = aCanvas.Staves()[lIndex];
        DrawStaveMarking(aCanvas, lStave, svtNormal, lStave.GetRowRectMarkingShowRect(aRow));
        if (aCanvas.Voices.EvaluatedVoiceIsChords())
            DrawStaveMarking(aCanvas, lStave, svtChords, aCanvas.Sheet().GetRowRectMarkingChordsShowRect(lIndex, aRow));
    }
}

void DrawTonicTones(const tStaffCanvas& aCanvas)
{
    const tTonicTones& lTones = aCanvas.Layout.TonicTones;
    // Without tones there is nothing for the parentheses to enclose, so they are left out too.
    if (lTones.Notes.empty())
        return;
    // The layout holds the tones weakly. One that is gone is passed over, while the parentheses
    // still follow the stored range.
    for (const tNoteWeakPtr& lPlaced : lTones.Notes)
        if (const tNotePtr lTone = lPlaced.lock()) {
            DrawLedgerLines(aCanvas, *lTone, aCanvas.Staves()[lTone->DestStave()].GetRowRect(0));
            aCanvas.OnLines(lTone->GetOption(tNoteOption::opSelected) ? cSelectedColor : cInkColor, [&] {
                aCanvas.TTF.DrawFullNote(aCanvas.Painter, *lTone, tStemDirection::sdNone, false,
                                         tNoteHeadStyle::nhsNormal);
            });
        }

    const tRect& lRange = lTones.Range;
    SetInk(aCanvas.Painter, cInkColor, aCanvas.CurveWidth());
    aCanvas.TTF.DrawParenthesis(aCanvas.Painter, lRange.Left, lRange.Top, lRange.Bottom, true);
    aCanvas.TTF.DrawParenthesis(aCanvas.Painter, lRange.Right, lRange.Top, lRange.Bottom, false);
}

} // namespace velkora

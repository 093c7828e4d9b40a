/*
 * Paints the notes that the layout has placed: heads and rests, their marks, labels and
 * evaluations, and chord symbols. DrawNotes walks the rows in view and runs DrawNote for each note
 * under a guard, so a failure costs that note only what was still to be drawn. A hidden note loses
 * its head, rest and mark, but keeps its label, evaluation and chord symbol. Ledger lines are open
 * to other layers, which pass the stave's rectangle themselves.
 */
#include "foundation/core/Format.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "glyphs/Painting.h"
#include "instruments/staff/paint/Layers.h"

namespace velkora {

using enum tNoteOption;

namespace {

constexpr QRgb cGivenColor = 0xFF800000;

// In hundredths of a gap.
constexpr int cRestToMiddleLine = 50;
constexpr int cMarkRadius = 40;
constexpr int cDownToMark = 130;

/// How far down its marking area the symbol of an evaluated chord stands.
constexpr double cChordSymbolDrop = 0.33;

// The first state that holds decides: a selected note under the mouse is gray, and a dragged one
// shows the drag colour even if it is selected. A dragged rest goes on to the later tests.
QRgb StateColor(const tNote& aNote)
{
    if (aNote.IsGrayed() || aNote.IsHovered())
        return cGrayedColor;
    if (aNote.GetOption(opDragNote) && !aNote.IsARest())
        return cDraggedColor;
    if (aNote.GetOption(opSelected))
        return cSelectedColor;
    return aNote.QuestionRelation() == tQuestionRelation::qrPreselected ? cGivenColor : cInkColor;
}

void DrawHead(const tStaffCanvas& aCanvas, const tNote& aNote, const tPlacedNote& aPlaced)
{
    // Painted before the head, so that the head lies over its ledger lines.
    DrawLedgerLines(aCanvas, aNote, aCanvas.StaveRectOf(aNote));
    DrawNoteCaptions(aCanvas, aNote, aPlaced.MidiAttackOffset);
    aCanvas.OnLines(StateColor(aNote), [&] {
        // A note without a stem of its own gets sdNone here; DrawNoteShapes draws the stems that
        // notes share.
        aCanvas.TTF.DrawFullNote(aCanvas.Painter, aNote,
                                 aPlaced.HasOwnStem ? aNote.StemDirection() : tStemDirection::sdNone,
                                 aNote.IsOnStaveLine(), tNoteHeadStyle::nhsNormal, aPlaced.DotShift);
    });
}

/// A whole rest hangs from a line and a half rest lies on one, so outside the stave they need a ledger line.
void DrawLineOfRest(const tStaffCanvas& aCanvas, const tNote& aRest, int aMiddleY)
{
    // Relies on the order of tNoteValue, in which the values shorter than a half come first. Those
    // rests need no line.
    if (aRest.NoteValue() < tNoteValue::nvHalf)
        return;
    // A whole rest hangs from the line above the middle one: with the middle at 50 and a gap of
    // 10, its line is at 40.
    const int lY = aRest.NoteValue() == tNoteValue::nvWhole ? aMiddleY - aCanvas.Gap() : aMiddleY;
    const tRect lLines = aCanvas.StaveRectOf(aRest);
    if (!InRange(lY, lLines.Top, lLines.Bottom))
        aCanvas.Painter.fillRect(aCanvas.LineRect(aRest.XPos() - aCanvas.Gap(), aRest.XPos() + aCanvas.Gap(), lY),
                                 cInkColor);
}

void DrawRest(const tStaffCanvas& aCanvas, const tNote& aRest)
{
    const bool lHangsFromSingleLine = aRest.NoteValue() == tNoteValue::nvWhole
                                      && aCanvas.Staves()[aRest.DestStave()].ClefType() == tClefType::ctPercussionLine;
    // A rest's YPos lies half a gap above the middle line. On a percussion line a whole rest goes
    // a gap further down, so that it hangs from the single line. With YPos 45 and a gap of 10, lY
    // is 60, and DrawLineOfRest takes off the gap again to reach 50.
    const int lY = aRest.YPos() + aCanvas.Scale(cRestToMiddleLine) + (lHangsFromSingleLine ? aCanvas.Gap() : 0);
    DrawLineOfRest(aCanvas, aRest, lY);
    SetInk(aCanvas.Painter, StateColor(aRest));
    aCanvas.TTF.DrawFullRest(aCanvas.Painter, aRest.XPos(), lY, aRest.NoteValue(),
                             aRest.NoteType() == tNoteType::ntDotted);
}

void DrawMark(const tStaffCanvas& aCanvas, const tNote& aNote)
{
    // The mark is centred 1.3 gaps below YPos, or 1.8 for a rest, whose YPos is half a gap above
    // its middle. With a gap of 10 that is 13 or 18 pixels.
    const int lY = aNote.YPos() + aCanvas.Scale(cDownToMark) + (aNote.IsARest() ? aCanvas.Scale(cRestToMiddleLine) : 0);
    aCanvas.Painter.setBrush(QColor(cSelectedColor));
    aCanvas.Painter.setPen(QColor(cGrayedColor));
    aCanvas.Painter.drawEllipse(tPoint(aNote.XPos(), lY), aCanvas.Scale(cMarkRadius), aCanvas.Scale(cMarkRadius));
}

void DrawChordSymbol(const tStaffCanvas& aCanvas, const tNote& aNote)
{
    const tSheetParams& lSheet = aCanvas.Sheet();
    int lTop = At(lSheet.SystemRowRects(), aCanvas.RowOf(aNote)).Top;
    // While chords are evaluated their marking area lies here, and the symbol moves down into it:
    // an area 30 high gives Round(9.9) = 10 pixels.
    if (aCanvas.Voices.EvaluatedVoiceIsChords())
        lTop += Round(cChordSymbolDrop * lSheet.GetRowRectMarkingChordsShowRect(0, 0).height());
    // Selection goes before gray here, the other way round than in StateColor, and dragging or
    // hovering changes nothing.
    const QRgb lUnselected = aNote.IsGrayed() ? cGrayedColor : cInkColor;
    aCanvas.TTF.DrawChordSymbol(aCanvas.Painter, aNote, lTop,
                                aNote.GetOption(opSelected) ? cSelectedColor : lUnselected);
}

void DrawNote(const tStaffCanvas& aCanvas, const tNote& aNote, const tPlacedNote& aPlaced)
{
    if (!aPlaced.IsHidden) {
        if (!aNote.IsARest())
            DrawHead(aCanvas, aNote, aPlaced);
        else if (!aNote.GetOption(opSkipRest))
            DrawRest(aCanvas, aNote);
        if (aNote.Marked())
            DrawMark(aCanvas, aNote);
    }
    DrawNoteLabel(aCanvas, aNote);
    DrawEvaluation(aCanvas, aNote);
    if (aPlaced.IsChordSymbol)
        DrawChordSymbol(aCanvas, aNote);
}

} // namespace

void DrawLedgerLines(const tStaffCanvas& aCanvas, const tNote& aNote, const tRect& aStaveRect)
{
    // The classic whole note reaches further to the right than other heads.
    const int lGap = aCanvas.Gap();
    // With a gap of 10 the line runs from 10 left of the note to 15 right of it, instead of 10 on
    // both sides.
    const int lExtra = aNote.NoteValue() == tNoteValue::nvWhole && !aCanvas.IsJazz() ? lGap / 2 : 0;
    const auto lDrawLine = [&](int aY) {
        aCanvas.Painter.fillRect(aCanvas.LineRect(aNote.XPos() - lGap, aNote.XPos() + lGap + lExtra, aY), cInkColor);
    };
    // The lowest line of the stave is at Bottom - 1. With Bottom 101, a gap of 10 and a note at
    // 125, lines come at 110 and 120. A note within the stave enters neither loop. The gap is the
    // step of both loops, so it must be above zero.
    for (int lY = aStaveRect.Bottom - 1 + lGap; lY <= aNote.YPos(); lY += lGap)
        lDrawLine(lY);
    for (int lY = aStaveRect.Top - lGap; lY >= aNote.YPos(); lY -= lGap)
        lDrawLine(lY);
}

void DrawNotes(const tStaffCanvas& aCanvas)
{
    for (const int lRow : aCanvas.Rows())
        for (const tPlacedNote& lPlaced : aCanvas.Layout.Rows[lRow].Notes) {
            const auto lFailure = [&] {
                return OSFormat("tInstStaff.PaintToOffscreenBmp: Error painting notes at timeslot:%d",
                                lPlaced.Position);
            };
            // The layout holds notes weakly. One that no longer exists is skipped, and the lock
            // keeps the others alive while they are painted.
            if (const tNotePtr lNote = lPlaced.Note.lock())
                Guarded(lFailure, [&] { DrawNote(aCanvas, *lNote, lPlaced); });
        }
}

} // namespace velkora

/*
 * Paints a specimen sheet of the notation symbols in both styles and at several sizes, and saves
 * each as a picture. All positions are counted in gaps, the distance between two staff lines, so
 * one layout serves every size. tSheet keeps a pen position that BeginStave resets and Advance
 * moves to the right; the drawing methods rely on it and must therefore run in the order given by
 * Draw.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "foundation/core/Enums.h"
#include "glyphs/Painting.h"
#include "music/notes/Note.h"
#include "support/Files.h"
#include "support/glyphs/Ink.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tClefType;
using enum tNoteValue;
using enum tStemDirection;

constexpr QRgb cBlack = 0xFF000000;
// Multiplied by the gap to give pixels: at a gap of 10 the sheet is 1040 by 600.
constexpr int cSheetWidthInGaps = 104;
constexpr int cSheetHeightInGaps = 60;

/// Sets every symbol of a style on staves, for a person to look at.
class tSheet {
public:
    // Keeps references, so painter and renderer must outlive the sheet. The gap is read once,
    // here, so the line height has to be set beforehand.
    tSheet(QPainter& aPainter, const tStaffTruetype& aRenderer)
        : fPainter(aPainter)
        , fRenderer(aRenderer)
        , fGap(aRenderer.Lineheight())
    {
    }

    void Draw()
    {
        BeginStave(4);
        DrawSigns();
        BeginStave(15);
        DrawNotes();
        BeginStave(27);
        DrawRestsAndMarks();
        // The brace spans the first two staves, from the top line at 4 to the bottom line at 15 +
        // 4 = 19. The extra pixel takes in the thickness of that last line.
        fRenderer.DrawBraceGrandStaff(fPainter, {3 * fGap, 4 * fGap, 9 * fGap, 19 * fGap + 1});
        fRenderer.DrawBracketCurly(fPainter, {3 * fGap, 27 * fGap, 9 * fGap, 31 * fGap + 1});
        DrawChords(36, cNoAccidental);
        DrawChords(48, cFlat);
    }

private:
    // Takes the position of the top line. For 4 at a gap of 10 the middle line lies at 60 and the
    // lines run from 40 to 80.
    void BeginStave(int aTopInGaps)
    {
        fMiddle = (aTopInGaps + 2) * fGap;
        fX = 3 * fGap;
        for (int lLine = -2; lLine <= 2; ++lLine)
            fPainter.fillRect(fX, fMiddle + lLine * fGap, (cSheetWidthInGaps - 4) * fGap, 1, Qt::black);
    }

    // Moves first and then returns the new position. Each step is cut to whole pixels, so 3.9 gaps
    // of 5 move by 19, not 19.5.
    int Advance(double aGaps) { return fX += static_cast<int>(aGaps * fGap); }

    void DrawSigns()
    {
        // Vertical positions count downwards from the middle line: the G clef sits on the line
        // below it, the F clef on the line above.
        for (const auto& [lClef, lLine] : {std::pair(ctG, 1), {ctG_8vb, 1}, {ctF, -1}, {ctC, 0}, {ctPercussionLine, 0}})
            fRenderer.DrawClef(fPainter, Advance(3.6), fMiddle + lLine * fGap, lClef);
        for (const int lAccidental : {cSharp, cFlat}) {
            Advance(1);
            // Halves are the spaces between lines. These are the places of F, C, G, D, A and E in
            // a treble key signature of sharps; the flats are put in the same places.
            for (const double lLine : {-2.0, -0.5, -2.5, -1.0, 0.5, -1.5})
                fRenderer.DrawAccidental(fPainter, Advance(1.13), fMiddle + lLine * fGap, lAccidental);
        }
        for (const auto& [lUp, lDown] : {std::pair(2, 2), {3, 4}, {5, 4}, {6, 8}, {7, 8}, {9, 16}, {12, 8}, {10, 4}})
            fRenderer.DrawTimeSignature(fPainter, Advance(4.2), fMiddle, lUp, lDown);
        Advance(4);
        for (const int lAccidental : {cDoubleFlat, cFlat, cNatural, cSharp, cDoubleSharp})
            DrawNote(nvQuarter, sdDown, 0, lAccidental);
    }

    void DrawNote(tNoteValue aValue, tStemDirection aStem, int aLine, int aAccidental = cNoAccidental,
                  tNoteType aType = tNoteType::ntNormal, tNoteHeadStyle aHead = tNoteHeadStyle::nhsNormal)
    {
        // The pitch has no bearing on the height here, which comes from aLine alone.
        const tNotePtr lNote = tNote::Create(60);
        lNote->SetRhythmProperties(aValue, aType, false);
        lNote->SetDrawnAccidental(tAccidental::FromCode(tAccidentalUse::auDrawn, aAccidental));
        lNote->SetAccidentalOffset(0.2F);
        // Advances the pen, so fX below already refers to this note.
        lNote->SetXPos(Advance(3.9));
        lNote->SetYPos(fMiddle + aLine * fGap);
        // Reads back the vertical position, which therefore has to be set before. The rectangle is
        // centred on fX by half the width of the first tone.
        lNote->SetNoteRect(tRect::FromSize(fX - fRenderer.FirstToneWidth() / 2, lNote->YPos(), fGap, fGap));
        lNote->SetStemOriginOffset(fRenderer.GetStemStartpointOffsetScaled(aHead, aStem));
        fRenderer.DrawFullNote(fPainter, *lNote, aStem, true, aHead);
    }

    void DrawNotes()
    {
        for (const tNoteType lType : {tNoteType::ntNormal, tNoteType::ntDotted})
            for (const tStemDirection lStem : {sdUp, sdDown})
                for (const tNoteValue lValue : EnumRange(nv32nd, nvWhole))
                    DrawNote(lValue, lStem, lStem == sdUp ? 1 : -1, cNoAccidental, lType);
    }

    void DrawRestsAndMarks()
    {
        for (const tNoteValue lValue : EnumRange(nv32nd, nvWhole))
            fRenderer.DrawFullRest(fPainter, Advance(3.9), fMiddle, lValue, true);
        for (const int lNumber : {3, 5, 7})
            fRenderer.DrawTupletNumber(fPainter, Advance(2), fMiddle - 3 * fGap, lNumber);
        for (const tStemDirection lStem : {sdUp, sdDown})
            DrawNote(nvEighth, lStem, 0, cNoAccidental, tNoteType::ntNormal, tNoteHeadStyle::nhsCross);
        DrawNote(nvHalf, sdUp, 1);
        // Remembered before the next note moves fX, since the tie runs from this note to that one.
        const int lTieStart = fX;
        DrawNote(nvQuarter, sdUp, 1);
        fRenderer.DrawTieCurve(fPainter, lTieStart, fX, fMiddle + fGap, sdDown);
        DrawNote(nvWhole, sdNone, 0);
        // The opening parenthesis goes one parenthesis width to the left of the whole note, and
        // the closing one is placed from there by the width of the tones between.
        const int lLeft = fX - fRenderer.ParenthesisWidth();
        fRenderer.DrawParenthesis(fPainter, lLeft, fMiddle, fMiddle, true);
        fRenderer.DrawParenthesis(fPainter, lLeft + fRenderer.TonicTonesWidth(false), fMiddle, fMiddle, false);
        fRenderer.DrawAccidental(fPainter, Advance(5), fMiddle, cSharp, 1, true);
        fRenderer.DrawBracketSimple(fPainter, tRect::FromSize(Advance(4), fMiddle - 2 * fGap, 1, 4 * fGap), 2);
        fRenderer.DrawBracketStraight(fPainter, tRect::FromSize(Advance(3), fMiddle - 2 * fGap, 1, 4 * fGap), 2.5, 4,
                                      false);
        // Signs written as {b} are mixed with ordinary letters to show how they sit within running
        // text.
        fRenderer.DrawText(fPainter, Advance(4), fMiddle + 3 * fGap, "B{b} major, {b}7 and E{b}m", cBlack);
    }

    void DrawChords(int aTopInGaps, int aAccidental)
    {
        for (const tChordQuality lQuality : EnumRange(tChordQuality::cqMaj, tChordQuality::cq9)) {
            // Counts from 0, with cqMaj having the ordinal 1.
            const int lIndex = Ordinal(lQuality) - 1;
            // Only the second set, drawn with flats, has slash chords: those at 0, 3, 6 and so on.
            const bool lIsSlash = aAccidental != cNoAccidental && lIndex % 3 == 0;
            const tNotePtr lNote = lIsSlash ? tNote::Create(61, cSharp) : tNote::Create(64 - aAccidental, aAccidental);
            lNote->SetChordQuality(lQuality);
            if (lIsSlash) {
                lNote->SetChordBassTone(lIndex % 2 == 0 ? 70 : 66);
                // Spells the bass: 70 as B flat for even indices, 66 as F sharp for odd ones.
                lNote->SetAbsoluteAccidental(lIndex % 2 == 0 ? cFlat : cSharp);
            }
            // Seven symbols to a row, 14 gaps apart, with rows 4 gaps apart. Index 9 is in column
            // 2 of the second row, 29 gaps from the left.
            lNote->SetXPos((1 + lIndex % 7 * 14) * fGap);
            fRenderer.DrawChordSymbol(fPainter, *lNote, (aTopInGaps + lIndex / 7 * 4) * fGap, cBlack);
        }
    }

    QPainter& fPainter;
    const tStaffTruetype& fRenderer;
    int fGap;
    int fX = 0;
    int fMiddle = 0;
};

TEST(NotationSheet, BothFontsHaveEverySymbol)
{
    for (const auto& [lStyle, lName] : {std::pair(tTTFStyle::ttClassical, "classic"), {tTTFStyle::ttJazz, "jazz"}}) {
        tStaffTruetype lRenderer(lStyle);
        for (const int lGap : {5, 10, 18, 30}) {
            // Has to come before the sheet is made, because tSheet takes its gap from the renderer
            // when constructed.
            lRenderer.SetLineheight(lGap);
            const QImage lSheet = test::Drawn(
                QSize(cSheetWidthInGaps, cSheetHeightInGaps) * lGap,
                [&](QPainter& aPainter) { tSheet(aPainter, lRenderer).Draw(); }, Qt::white);
            // Names each picture by style and gap, such as glyphs/classic-5, so that none
            // overwrites another.
            test::SavePicture(lSheet, QString("glyphs/%1-%2").arg(lName).arg(lGap));
        }
    }
}

} // namespace
} // namespace velkora

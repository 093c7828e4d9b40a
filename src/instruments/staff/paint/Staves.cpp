/*
 * Draws the fixed parts of the sheet for the rows that the canvas names, from the stave lines up
 * to the brackets and markings. DrawStaves is the way in: it hands each row to DrawRow and then,
 * when the first row is shown, adds what stands only there, such as the time signatures and the
 * swing marking. Positions come from the row rectangles of the staves and the sheet's left
 * offsets, sizes from the canvas's gap and line width. Nothing is kept between calls.
 */
#include "glyphs/Painting.h"
#include "instruments/staff/paint/Layers.h"
#include "score/voice/VoiceStaff.h"

#include <span>

namespace velkora {

using enum tClefType;
using enum tSheetParamsOption;

namespace {

constexpr int cLinesOfStave = 5;
constexpr int cGapsUpToBarNumber = 4;

// The tones on which the signs of a key stand under a G clef.
constexpr std::array cSharpTones = {77, 72, 79, 74, 69, 76};
// The order is that in which signs join a key, so a key with two flats takes the first two
// entries, 71 and 76.
constexpr std::array cFlatTones = {71, 76, 69, 74, 67, 72};

struct tClefPlace {
    /// The line that the clef marks, in gaps below the middle line.
    int Line = 0;
    /// How far the signs of a key lie from those under a G clef, in semitones; none for a clef without a key.
    std::optional<int> KeyShift;
};

// Indexed by clef, so the entries must keep the order of tClefType. {-1, -24} marks the line one
// gap above the middle and sets the key's signs two octaves lower than under a G clef. An empty
// entry leaves KeyShift unset, which keeps DrawKeySignature from drawing there.
constexpr tEnumArray<ctG_8vb, tClefPlace> cClefPlaces = {{{{1, 0}, {-1, -24}, {0, -12}, {}, {}, {}, {1, -12}}}};

void DrawStaveLines(const tStaffCanvas& aCanvas, const tStave& aStave, const tRect& aLines)
{
    const auto lDrawLine = [&](int aY) {
        aCanvas.Painter.fillRect(aCanvas.LineRect(aLines.Left, aLines.Right, aY), cInkColor);
    };
    // A percussion stave has one line, at the height that the clef is also placed from.
    if (aStave.ClefType() == ctPercussionLine) {
        lDrawLine(tEngraving::MiddleLine(aLines));
        return;
    }
    for (int lLine = 0; lLine < cLinesOfStave; ++lLine)
        lDrawLine(aLines.Top + lLine * aCanvas.Gap());
}

void DrawSystemLine(const tStaffCanvas& aCanvas, int aRow)
{
    const tSystem& lStaves = aCanvas.Staves();
    if (lStaves.Count() < 2)
        return;
    const tStave& lLast = lStaves[lStaves.Count() - 1];
    const tRect lTop = lStaves[0].GetRowRect(aRow);
    // The right edge stays at Left + 1, so a thicker line grows to the left: with a width of 3 it
    // starts at Left - 2.
    const tRect lLine{lTop.Left + 1 - aCanvas.LineWidth(),
                      lTop.Top - aCanvas.LineWidth() / 2 - ReachBeyond(lStaves[0], aCanvas.Gap()), lTop.Left + 1,
                      lLast.GetRowRect(aRow).Bottom + ReachBeyond(lLast, aCanvas.Gap())};
    aCanvas.Painter.fillRect(lLine.ToQRect(), cInkColor);
}

void DrawClef(const tStaffCanvas& aCanvas, tClefType aClef, const tRect& aLines)
{
    aCanvas.TTF.DrawClef(aCanvas.Painter, aCanvas.Sheet().ClefLeft + aCanvas.TTF.ClefWidth(aClef) / 2,
                         tEngraving::MiddleLine(aLines) + cClefPlaces[aClef].Line * aCanvas.Gap(), aClef);
}

void DrawKeySignature(const tStaffCanvas& aCanvas, const tStave& aStave, const tRect& aLines)
{
    const std::optional<int> lShift = cClefPlaces[aStave.ClefType()].KeyShift;
    if (!lShift || !aCanvas.HasOption(soShowKeySignatures))
        return;

    const int lSignature = aCanvas.Voices.Key().Signature();
    int lX = aCanvas.Sheet().KeySignatureLeft;
    const std::span lTones(lSignature > 0 ? cSharpTones : cFlatTones);
    // The sign of the signature picks the table and its size the count: -3 draws flats on 71, 76
    // and 69, and 0 draws nothing. The minimum is needed because asking a span for more entries
    // than it has is undefined.
    for (const int lTone : lTones.first(std::min(lTones.size(), std::size_t(std::abs(lSignature))))) {
        aCanvas.TTF.DrawAccidental(aCanvas.Painter, lX, aLines.Top + aStave.CalculateNoteY(lTone + *lShift),
                                   lSignature > 0 ? cSharp : cFlat);
        lX += aCanvas.Sheet().KeySignWidth;
    }
}

/// The stave whose time signature lights up while the count-in plays; -1 for none.
int CountInStave(const tEngraving& aEngraving)
{
    if (!aEngraving.HasCountInPosition() || !aEngraving.Voices.IsPlayingCountIn())
        return -1;
    // Without a selected voice the first real one stands in; without that either, the answer is
    // -1, which equals no stave index, so all the time signatures keep the ink colour.
    tVoiceStaffPtr lVoice = aEngraving.SelectedVoice();
    if (!lVoice && aEngraving.Voices.CountRealVoices(false) > 0)
        lVoice = aEngraving.Voices.RealVoices(0);
    return lVoice ? lVoice->StaffDestStave() : -1;
}

void DrawTimeSignatures(const tStaffCanvas& aCanvas)
{
    const tTimeSignature& lMetre = aCanvas.Voices.TimeSignature();
    if (!aCanvas.HasOption(soShowTimeSignatures) || !lMetre.HasRhythm())
        return;
    const int lCountInStave = CountInStave(aCanvas);
    for (int lStave = 0; lStave < aCanvas.Staves().Count(); ++lStave)
        aCanvas.OnLines(lStave == lCountInStave ? cSelectedColor : cInkColor, [&] {
            aCanvas.TTF.DrawTimeSignature(aCanvas.Painter, aCanvas.Sheet().TimeSignatureLeft,
                                          tEngraving::MiddleLine(aCanvas.Staves()[lStave].GetRowRect(0)),
                                          lMetre.BeatsInBar(), lMetre.BeatNoteNumber());
        });
}

void DrawBarNumber(const tStaffCanvas& aCanvas, int aRow)
{
    const tRect lLines = aCanvas.Staves()[0].GetRowRect(aRow);
    // Bars are counted from zero but shown from one: a row that starts with bar 8 is labelled 9.
    aCanvas.TTF.DrawText(aCanvas.Painter, lLines.Left, lLines.Top - cGapsUpToBarNumber * aCanvas.Gap(),
                         QString::number(aCanvas.Bars().GetFirstBarInRow(aRow) + 1), cInkColor);
}

void DrawRow(const tStaffCanvas& aCanvas, int aRow)
{
    // A closing bar line cuts the stave lines short at its right edge. The clef and key signature
    // still get the uncut rectangle.
    const std::optional<int> lClosed = ClosingBarLineRight(aCanvas, aRow);
    for (const auto& lStave : aCanvas.Staves()) {
        const tRect lLines = lStave->GetRowRect(aRow);
        tRect lDrawn = lLines;
        if (lClosed)
            lDrawn.Right = std::min(lDrawn.Right, *lClosed);
        DrawStaveLines(aCanvas, *lStave, lDrawn);
        aCanvas.OnLines(cInkColor, [&] {
            DrawClef(aCanvas, lStave->ClefType(), lLines);
            DrawKeySignature(aCanvas, *lStave, lLines);
        });
    }
    DrawSystemLine(aCanvas, aRow);
    DrawStaveBrackets(aCanvas, aRow);
    DrawStaveMarkings(aCanvas, aRow);
}

} // namespace

void DrawStaves(const tStaffCanvas& aCanvas, bool aShowBarNumbers)
{
    for (const int lRow : aCanvas.Rows()) {
        DrawRow(aCanvas, lRow);
        if (aShowBarNumbers && lRow > 0)
            DrawBarNumber(aCanvas, lRow);
    }
    // What follows is placed from row 0, so it is left out when that row is not among those drawn.
    if (!aCanvas.ShowsFirstRow())
        return;
    DrawTimeSignatures(aCanvas);
    DrawTonicTones(aCanvas);
    DrawStaveLabels(aCanvas);
    if (aCanvas.Voices.Swing8th() && !aCanvas.Voices.EvaluatedVoiceIsChords())
        DrawSwingMarking(aCanvas);
}

} // namespace velkora

/*
 * Writes a note's chord symbol from left to right: root, triad, extension, alteration and, for a
 * slash chord, the bass. `DrawChordSymbol` takes the quality apart with `ChordSuffix` and hands
 * the parts to a writer. The writer's position `fX` moves on with each part, so the order of the
 * calls is the order on the page. One enlargement applies to text, glyphs and gaps alike, which
 * keeps the proportions of the symbol.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "foundation/core/Numbers.h"
#include "glyphs/Painting.h"
#include "glyphs/notation/ChordSymbolText.h"
#include "glyphs/notation/GlyphChoice.h"
#include "glyphs/notation/NotationStyle.h"
#include "music/notes/Note.h"

namespace velkora {
namespace {

constexpr int cRootSize = 260;
// The smallest of the three sizes, from which `ChordSymbolScale` works out the enlargement. A
// still smaller text would have to take its place there.
constexpr int cSuffixSize = 210;
constexpr int cBassSize = 250;

// In staff gaps.
constexpr double cChordAccidentalGap = 0.08;
// From the top of the text down to the origin of the accidental, before the style adds its own
// drop.
constexpr double cFlatDrop = 1.2;
constexpr double cSharpDrop = 0.8;

constexpr double cAccidentalScale = 0.7;

} // namespace

/// Writes the pieces of one chord symbol from left to right.
class tStaffTruetype::tChordSymbolWriter {
public:
    tChordSymbolWriter(const tStaffTruetype& aRenderer, QPainter& aPainter, QPointF aStart, QRgb aColor)
        : fRenderer(aRenderer)
        , fStyle(aRenderer.fStyle.Chord)
        , fPainter(aPainter)
        , fColor(aColor)
        , fScale(aRenderer.ChordSymbolScale())
        , fX(aStart.x())
        , fTop(aStart.y())
    {
    }

    void WriteRoot(int aTone, const tAccidental& aAccidental)
    {
        WriteTone(ChordLetterName(aTone, aAccidental), cRootSize, aAccidental);
        // After an accidental no gap is needed here, since `WriteAccidental` ends with one of its
        // own.
        if (aAccidental.Code() == cNoAccidental)
            Skip(0.2);
    }

    void WriteTriad(tChordQuality aQuality, tChordSuffix::tTriad aTriad)
    {
        using enum tChordSuffix::tTriad;
        if (aTriad == Plain)
            return;
        if (fStyle.UsesSigns) {
            WriteSign(aTriad == Minor ? tGlyph::ChordMinus : tGlyph::ChordPlus);
        } else if (aTriad == Minor) {
            // The extension of this quality is "maj7", so the comma makes it read "m,maj7" and not
            // "mmaj7".
            fX += Round(Write(aQuality == tChordQuality::cqMiMaj7 ? "m," : "m", cSuffixSize));
            Skip(0.1);
        } else {
            // The returned width is not used; a fixed three gaps lead past the word. Only a bass
            // can follow, as `ChordSuffix` gives augmented chords neither extension nor
            // alteration.
            Write("aug", cSuffixSize);
            Skip(3);
        }
    }

    void WriteExtension(const QString& aExtension)
    {
        if (aExtension.isEmpty())
            return;
        fX += Round(Write(aExtension, cSuffixSize));
        Skip(fStyle.GapAfterExtension);
    }

    void WriteAlteration(int aDegree, int aAccidental)
    {
        if (aDegree == 0)
            return;
        // The accidental comes from the music font, so the text is split around it: "(", then the
        // glyph, then "9)" for an altered ninth.
        fX += Write("(", cSuffixSize);
        WriteAccidental(aAccidental, fStyle.AlterationDrop, aAccidental == cFlat ? 0.65 : 0.6);
        fX += Write(QString::number(aDegree) + ')', cSuffixSize);
        Skip(fStyle.GapAfterExtension);
    }

    void WriteBass(int aTone, const tAccidental& aAccidental)
    {
        // The slash and the letter are one text, so the accidental lands behind the letter.
        WriteTone('/' + ChordLetterName(aTone, aAccidental), cBassSize, aAccidental);
    }

private:
    /// Gaps of the symbol, which is larger than the staff's where it is enlarged.
    double Scaled(double aGaps) const { return fRenderer.GetScaledF(aGaps * fScale); }
    void Skip(double aGaps) { fX += Scaled(aGaps); }

    /// Returns the width of the text, and does not move on.
    double Write(const QString& aText, int aSize)
    {
        // Drawing and measuring share one rounded size; otherwise the next piece would not start
        // where this one ends.
        const int lSize = Round(aSize * fScale);
        fRenderer.DrawText(fPainter, fX, fTop, aText, fColor, lSize);
        return fRenderer.TextWidth(aText, lSize);
    }

    void WriteTone(const QString& aLetter, int aSize, const tAccidental& aAccidental)
    {
        fX += Write(aLetter, aSize);
        // `Value()` leads from the tone back to its letter, as `ChordLetterName` uses it, so it is
        // negative for sharps and positive for flats.
        if (aAccidental.Code() != cNoAccidental)
            WriteAccidental(aAccidental.Code(),
                            (aAccidental.Value() < 0 ? cSharpDrop : cFlatDrop) + fStyle.AccidentalDrop);
    }

    /// The two fonts' accidentals differ too much in width for a fixed advance, so this goes by their ink.
    void WriteAccidental(int aAccidental, double aDrop, double aScale = cAccidentalScale)
    {
        const tGlyph lGlyph = SelectAccidentalGlyph(aAccidental);
        Skip(cChordAccidentalGap);
        fRenderer.DrawGlyph(fPainter, lGlyph, {fX, fTop + Scaled(aDrop)}, aScale * fScale);
        fX += fRenderer.Ink(lGlyph, aScale * fScale).right();
        Skip(cChordAccidentalGap);
    }

    void WriteSign(tGlyph aSign)
    {
        // The middle of a capital letter, as a share of the font size below the top of its box.
        constexpr double cLetterMiddle = 0.53;
        // Subtracting the left edge and the vertical centre of the ink puts the visible sign, not
        // its origin, at `fX` and on the middle of the letter. With a root font of size 20 that
        // middle is 10.6 below the top.
        const QRectF lInk = fRenderer.Ink(aSign, fScale);
        const double lMiddle = fTop + fRenderer.TextFont(Round(cRootSize * fScale)).Size * cLetterMiddle;
        fRenderer.DrawGlyph(fPainter, aSign, {fX - lInk.left(), lMiddle - lInk.center().y()}, fScale);
        fX += lInk.width();
        Skip(0.1);
    }

    const tStaffTruetype& fRenderer;
    const tChordSymbolStyle& fStyle;
    QPainter& fPainter;
    QRgb fColor;
    double fScale;
    double fX;
    double fTop;
};

double tStaffTruetype::ChordSymbolScale() const
{
    // Enlarges until the suffix reaches the least text size, and never shrinks. With a least size
    // of 12, a suffix of size 8 gives 1.5, and one of size 16 gives 1. The test for zero avoids a
    // division by it.
    const double lSmallest = TextFont(cSuffixSize).Size;
    return lSmallest > 0 ? std::max(1.0, fLeastTextSize / lSmallest) : 1.0;
}

void tStaffTruetype::DrawChordSymbol(QPainter& aPainter, const tNote& aNote, int aRowTop, QRgb aColor) const
{
    if (aNote.ChordQuality() == tChordQuality::cqNone || aNote.NoteLabel())
        return;

    const tPainterScope lScope(aPainter);
    SetInk(aPainter, aColor);
    const tChordSuffix lSuffix = ChordSuffix(aNote.ChordQuality());
    tChordSymbolWriter lWriter(*this, aPainter, QPointF(aNote.XPos(), aRowTop), aColor);
    lWriter.WriteRoot(aNote.ChordRootTone(), aNote.ChordRootAccidental());
    // Parts that a chord lacks need no test here: a plain triad, an empty extension and a degree
    // of 0 make these calls return at once. The bass has no such mark and is tested below.
    lWriter.WriteTriad(aNote.ChordQuality(), lSuffix.Triad);
    lWriter.WriteExtension(lSuffix.Extension);
    lWriter.WriteAlteration(lSuffix.AlteredDegree, lSuffix.Alteration);
    if (aNote.IsSlashChord())
        lWriter.WriteBass(aNote.ChordBassTone(), aNote.ChordBassAccidental());
}

} // namespace velkora

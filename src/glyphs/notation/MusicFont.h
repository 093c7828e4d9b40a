#pragma once

#include <QPainterPath>
#include <QString>

#include <unordered_map>

namespace velkora {

/// The symbols taken from a music font, by their SMuFL code points. The digits follow their zero.
enum class tGlyph : char16_t {
    None = 0,
    GClef = 0xE050,
    GClefOctaveDown = 0xE052,
    CClef = 0xE05C,
    FClef = 0xE062,
    PercussionClef = 0xE069,
    TimeSignatureZero = 0xE080,
    WholeHead = 0xE0A2,
    HalfHead = 0xE0A3,
    FilledHead = 0xE0A4,
    CrossHead = 0xE0A9,
    WhiteTriangleHead = 0xE0BD,
    BlackTriangleHead = 0xE0BE,
    SlashHead = 0xE101,
    Dot = 0xE1E7,
    Flag8thUp = 0xE240,
    Flag8thDown = 0xE241,
    Flag16thUp = 0xE242,
    Flag16thDown = 0xE243,
    Flag32ndUp = 0xE244,
    Flag32ndDown = 0xE245,
    Flat = 0xE260,
    Natural = 0xE261,
    Sharp = 0xE262,
    DoubleSharp = 0xE263,
    DoubleFlat = 0xE264,
    WholeRest = 0xE4E3,
    HalfRest = 0xE4E4,
    QuarterRest = 0xE4E5,
    Rest8th = 0xE4E6,
    Rest16th = 0xE4E7,
    Rest32nd = 0xE4E8,
    ChordPlus = 0xE872,
    ChordMinus = 0xE874,
    TupletZero = 0xE880,
};

/// The glyph of the last decimal digit of a number, in the run that starts at `aZero`.
tGlyph DigitGlyph(tGlyph aZero, int aNumber);

/// One glyph, in staff gaps from its origin on the baseline, with y downwards.
struct tGlyphOutline {
    QPainterPath Path;
    QRectF Ink;
    double Advance = 0;
};

/// The outlines of one SMuFL font, read from its file. The font need not be installed.
class tMusicFont {
public:
    /// A file that cannot be read, or a glyph that it lacks, is reported. Such glyphs are then empty.
    explicit tMusicFont(const QString& aFilePath);

    const tGlyphOutline& Outline(tGlyph aGlyph) const;

private:
    std::unordered_map<tGlyph, tGlyphOutline> fOutlines;
};

/// The path of a font that ships with the program.
QString FontFilePath(const QString& aFileName);
/// Makes the jazz text font known to Qt by its family name. Calls after the first do nothing.
void RegisterFonts();

} // namespace velkora

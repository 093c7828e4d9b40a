/*
 * Maps clefs, accidentals, note heads, rests and flags to glyphs of the music font, and
 * accidentals also to widths. The functions keep no state and do not look at the font or style in
 * use. A result of `tGlyph::None` can go on to `tMusicFont::Outline`, which answers it with an
 * empty outline.
 */
#include "glyphs/notation/GlyphChoice.h"

#include "music/notes/Accidental.h"

namespace velkora {

using enum tClefType;
using enum tNoteHeadStyle;
using enum tNoteValue;

tGlyph SelectClefGlyph(tClefType aClefType)
{
    switch (aClefType) {
    case ctG: return tGlyph::GClef;
    case ctG_8vb: return tGlyph::GClefOctaveDown;
    case ctF: return tGlyph::FClef;
    case ctC: return tGlyph::CClef;
    // Both percussion clefs share a glyph, so the picture alone does not tell them apart.
    case ctPercussionLine:
    case ctPercussionStaff: return tGlyph::PercussionClef;
    default: return tGlyph::None;
    }
}

tGlyph SelectAccidentalGlyph(int aAccidental)
{
    switch (aAccidental) {
    case cDoubleSharp: return tGlyph::DoubleSharp;
    case cSharp: return tGlyph::Sharp;
    case cFlat: return tGlyph::Flat;
    case cDoubleFlat: return tGlyph::DoubleFlat;
    case cNatural: return tGlyph::Natural;
    default: return tGlyph::None;
    }
}

tGlyph SelectHeadGlyph(tNoteValue aNoteValue, tNoteHeadStyle aHeadStyle)
{
    // The value is tested before the style, so whole and half notes ignore the head style: a half
    // note with `nhsCross` still gets `HalfHead`. The styles below matter for the other values
    // alone.
    if (aNoteValue == nvWhole)
        return tGlyph::WholeHead;
    if (aNoteValue == nvHalf)
        return tGlyph::HalfHead;
    switch (aHeadStyle) {
    case nhsNormal: return tGlyph::FilledHead;
    case nhsCross: return tGlyph::CrossHead;
    case nhsSlash: return tGlyph::SlashHead;
    case nhsTriangleWhite: return tGlyph::WhiteTriangleHead;
    case nhsTriangleBlack: return tGlyph::BlackTriangleHead;
    default: return tGlyph::None;
    }
}

tGlyph SelectRestGlyph(tNoteValue aNoteValue)
{
    switch (aNoteValue) {
    case nvWhole: return tGlyph::WholeRest;
    case nvHalf: return tGlyph::HalfRest;
    case nvQuarter: return tGlyph::QuarterRest;
    case nvEighth: return tGlyph::Rest8th;
    case nv16th: return tGlyph::Rest16th;
    case nv32nd: return tGlyph::Rest32nd;
    default: return tGlyph::None;
    }
}

tGlyph SelectFlagGlyph(tNoteValue aNoteValue, bool aStemUp)
{
    // Up and down flags are separate glyphs, so callers need not mirror one. Values from the
    // quarter upwards have no flag and reach the default.
    switch (aNoteValue) {
    case nvEighth: return aStemUp ? tGlyph::Flag8thUp : tGlyph::Flag8thDown;
    case nv16th: return aStemUp ? tGlyph::Flag16thUp : tGlyph::Flag16thDown;
    case nv32nd: return aStemUp ? tGlyph::Flag32ndUp : tGlyph::Flag32ndDown;
    default: return tGlyph::None;
    }
}

double AccidentalWidthGaps(int aAccidental)
{
    // These numbers are fixed and not read from the outlines. An accidental added to
    // `SelectAccidentalGlyph` needs an entry here too, or it takes no room before its note.
    switch (aAccidental) {
    case cDoubleSharp: return 0.75;
    case cSharp: return 0.67;
    case cFlat: return 0.77;
    case cDoubleFlat: return 0.7;
    case cNatural: return 0.59;
    default: return 0;
    }
}

} // namespace velkora

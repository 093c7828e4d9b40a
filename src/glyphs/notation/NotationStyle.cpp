/*
 * Holds the measures of the classic and the jazz notation and hands out one of the two by
 * reference. A style carries a function that returns its music font, not the font itself. The font
 * file is thus read when outlines are first asked for, and a style that is never drawn with costs
 * no reading. Glyphs that need no adjustment are left out of `Fits`, and `Fit` supplies neutral
 * values for them.
 */
#include "glyphs/notation/NotationStyle.h"

#include "glyphs/TextFont.h"

#include <algorithm>

namespace velkora {
namespace {

using enum tGlyph;

const tMusicFont& ClassicFont()
{
    // Read at the first call and then kept, so later calls share the same outlines.
    static const tMusicFont cFont(FontFilePath("bravura.otf"));
    return cFont;
}

const tMusicFont& JazzFont()
{
    static const tMusicFont cFont(FontFilePath("petaluma.otf"));
    return cFont;
}

tNotationStyle ClassicStyle()
{
    // The numbers in `Fits` are the scale and then the offset to the left. Half and filled heads
    // are not listed, so they keep scale 1 and no offset. The stem numbers are whole hundredths:
    // 60 is 0.6 of a gap.
    return {
        .MusicFont = ClassicFont,
        .Fits = {{WholeHead, 1, 0.58},
                 {Flat, 1, 0.25},
                 {Natural, 1, 0.32},
                 {Sharp, 1, 0.48},
                 {DoubleSharp, 1, 0.49},
                 {DoubleFlat, 1, 1.11}},
        .TimeSignatureScale = 0.97,
        .TimeSignatureSpread = 1,
        .TupletScale = 1,
        .DotAfterWholeNote = 1.44,
        .DotAfterNote = 1.1,
        .DotAfterRest = {0, 1.07, 1.15, 1.07, 1.0, 1.15, 1.2},
        .StemStartUp = {60, -10},
        .StemStartDown = {-63, 10},
        .StemStartDownOfFilledHead = {-63, 10},
        .StemLength32ndUp = 400,
        .GapPerStemPixel = 12,
        .TextFamily = cInterfaceFontFamily,
        .TextSizeFactor = 0.6,
        .Chord = {.UsesSigns = false, .AccidentalDrop = 0, .GapAfterExtension = 0.2, .AlterationDrop = 0.9},
    };
}

tNotationStyle JazzStyle()
{
    // Scales and stem starts belong together: a head drawn at 0.9 has its edge closer to the
    // centre, so a change of scale in `Fits` calls for a look at the stem starts. Here filled
    // heads have a downward start of their own, -56 against -63.
    return {
        .MusicFont = JazzFont,
        // At full size the sharp would be wider than the pitch of a key signature.
        .Fits = {{WholeHead, 0.91, 0.58},
                 {HalfHead, 0.85},
                 {FilledHead, 0.9},
                 {CrossHead, 0.9},
                 {Flat, 1, 0.25},
                 {Natural, 1, 0.32},
                 {Sharp, 0.7, 0.51},
                 {DoubleSharp, 1, 0.67},
                 {DoubleFlat, 1, 1.11},
                 {ChordPlus, 0.5},
                 {ChordMinus, 0.5}},
        .TimeSignatureScale = 0.65,
        .TimeSignatureSpread = 1.33,
        .TupletScale = 0.8,
        .DotAfterWholeNote = 1.1,
        .DotAfterNote = 1.1,
        .DotAfterRest = {0, 0.93, 0.93, 0.93, 1.59, 1.59, 1.75},
        .StemStartUp = {40, -10},
        .StemStartDown = {-63, 10},
        .StemStartDownOfFilledHead = {-56, 10},
        .StemLength32ndUp = 450,
        .GapPerStemPixel = 10,
        .TextFamily = cJazzTextFontFamily,
        .TextSizeFactor = 0.9,
        .Chord = {.UsesSigns = true, .AccidentalDrop = 0.3, .GapAfterExtension = 0.4, .AlterationDrop = 1.4},
    };
}

} // namespace

tGlyphFit tNotationStyle::Fit(tGlyph aGlyph) const
{
    // In the jazz style a sharp gives scale 0.7 and offset 0.51, while a clef is not found and
    // gives 1 and 0. The result is a copy, as the fallback is a temporary.
    const auto lFound = std::ranges::find(Fits, aGlyph, &tGlyphFit::Glyph);
    return lFound == Fits.end() ? tGlyphFit{aGlyph} : *lFound;
}

const tNotationStyle& NotationStyle(tTTFStyle aStyle)
{
    // Both styles are built at the first call, whichever is asked for, and callers may keep the
    // reference.
    static const tNotationStyle cClassic = ClassicStyle();
    static const tNotationStyle cJazz = JazzStyle();
    return aStyle == tTTFStyle::ttJazz ? cJazz : cClassic;
}

} // namespace velkora

#pragma once

#include "glyphs/notation/MusicFont.h"
#include "glyphs/notation/TTFStyle.h"

#include <QPoint>

#include <array>
#include <vector>

namespace velkora {

/// How one glyph sits in a style.
struct tGlyphFit {
    tGlyph Glyph;
    double Scale = 1;
    /// How far left of the reference point the glyph starts, for those that are not centred on it.
    double OffsetX = 0;
};

struct tChordSymbolStyle {
    /// Minor and augmented chords take a minus and a plus sign in place of "m" and "aug".
    bool UsesSigns;
    /// How much lower the accidentals of root and bass stand.
    double AccidentalDrop;
    double GapAfterExtension;
    /// From the top of the text down to the accidental of an alteration.
    double AlterationDrop;
};

/// All that tells the classic notation from the jazz one. Lengths are in staff gaps unless a member says otherwise.
struct tNotationStyle {
    const tMusicFont& (*MusicFont)();
    std::vector<tGlyphFit> Fits;

    double TimeSignatureScale;
    /// From the middle line to the middle of either number.
    double TimeSignatureSpread;
    double TupletScale;

    double DotAfterWholeNote;
    double DotAfterNote;
    /// By `tNoteValue`.
    std::array<double, 7> DotAfterRest;

    /// From the centre of the head, in hundredths of a gap.
    QPoint StemStartUp;
    QPoint StemStartDown;
    /// For the normal and the cross head.
    QPoint StemStartDownOfFilledHead;
    /// In hundredths of a gap.
    int StemLength32ndUp;
    /// A stem is one pixel thick, and one more for every so many pixels of the staff gap.
    double GapPerStemPixel;

    const char* TextFamily;
    double TextSizeFactor;

    tChordSymbolStyle Chord;

    tGlyphFit Fit(tGlyph aGlyph) const;
};

/// The jazz style for `ttJazz`, else the classic one.
const tNotationStyle& NotationStyle(tTTFStyle aStyle);

} // namespace velkora

#pragma once

#include "glyphs/notation/MusicFont.h"
#include "music/notes/NoteTypes.h"
#include "music/notes/NoteValue.h"
#include "music/sheet/SheetTypes.h"

namespace velkora {

// Which glyph shows what. Each gives `tGlyph::None` where there is none.

tGlyph SelectClefGlyph(tClefType aClefType);
tGlyph SelectAccidentalGlyph(int aAccidental);
tGlyph SelectHeadGlyph(tNoteValue aNoteValue, tNoteHeadStyle aHeadStyle);
tGlyph SelectRestGlyph(tNoteValue aNoteValue);
tGlyph SelectFlagGlyph(tNoteValue aNoteValue, bool aStemUp);

/// From an accidental's reference point to the left edge of its note, in staff gaps.
double AccidentalWidthGaps(int aAccidental);

} // namespace velkora

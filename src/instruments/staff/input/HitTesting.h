#pragma once

#include "instruments/staff/Engraving.h"
#include "music/notes/InputCursor.h"

// What lies at a point of the sheet.

namespace velkora {

/// -1 for none. A grand staff goes by its upper stave.
struct tStaveAndRow {
    int Stave = -1;
    int Row = -1;
};

/// The markings left of the staves count as part of them.
tStaveAndRow StaveAndRowAt(const tEngraving& aEngraving, tPoint aPoint);

bool IsOnMarking(const tEngraving& aEngraving, tStaveAndRow aPlace, tPoint aPoint);
bool IsOnTonicTones(const tEngraving& aEngraving, tStaveAndRow aPlace, tPoint aPoint);
bool IsOnCountIn(const tEngraving& aEngraving, tStaveAndRow aPlace, tPoint aPoint);

struct tCursorHit {
    /// Invalid outside the bars.
    tInputCursor Cursor;
    bool IsOnNote = false;
};

/// Where an input cursor that is placed at the point would stand. Strictly, only a point near a head is on a note;
/// otherwise any in the note's column is. The voice may be null.
tCursorHit DetectInputCursorPosition(const tEngraving& aEngraving, tPoint aPoint, const tVoiceStaff* aVoice,
                                     bool aIsStrict, bool aIsBeforeAllowed);

// These two find nothing outside the staves.

/// The note that the point is on, in the first such voice of the stave there.
tVoiceNoteIndex DetectVoiceNote(const tEngraving& aEngraving, tPoint aPoint, tSpecificVoiceProperty aVoices,
                                bool aIsStrict);
/// The note of the bar there that is nearest from left to right, on whichever stave.
tVoiceNoteIndex DetectNearestVoiceNote(const tEngraving& aEngraving, tPoint aPoint, tSpecificVoiceProperty aVoices);

} // namespace velkora

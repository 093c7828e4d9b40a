#pragma once

#include "instruments/staff/Engraving.h"
#include "music/notes/InputCursor.h"

namespace velkora {

/// The note's column, or the space before it. Empty for a cursor outside the voice.
tRect GetInputCursorRect(const tEngraving& aEngraving, const tVoiceStaff& aVoice, const tInputCursor& aCursor);

/// One pixel wide and as high as the row: on the selected note, or else at the count-in or the start of the bar.
QRectF PlayCursorRect(const tEngraving& aEngraving, tVoiceNoteIndex aSelectedNote, int aBarNum);
/// The height of the play cursor's marker.
int PlayCursorExtent(const tEngraving& aEngraving);
/// The column of the time signature, where the play cursor stands for the count-in.
tRect CountInRect(const tEngraving& aEngraving, int aStaveIndex);

} // namespace velkora

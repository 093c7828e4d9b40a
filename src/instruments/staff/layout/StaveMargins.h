#pragma once

#include "instruments/staff/Engraving.h"

namespace velkora {

/// How far above its top line a stave's label ends, in pixels, to be clear of the clef and the notes of the first bar.
int StaveLabelClearance(const tEngraving& aEngraving, int aStaveIndex);

/// Gives a stave the room above and below that its notes, labels and marks need.
void FitStaveMarginsToNotes(const tEngraving& aEngraving, int aStaveIndex, bool aHasPlayCursor);

/// The same for a range of written tones, whose room the stave keeps from now on, whatever stands on it.
void ReserveStaveMargins(const tEngraving& aEngraving, int aStaveIndex, tPitchRangeFileV6 aRange, bool aHasPlayCursor);

} // namespace velkora

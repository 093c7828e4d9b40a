#pragma once

#include "instruments/staff/Engraving.h"

namespace velkora {

/// Gives a stave the room above and below that its notes, labels and marks need.
void FitStaveMarginsToNotes(const tEngraving& aEngraving, int aStaveIndex, bool aHasPlayCursor);

/// The same for a range of written tones, whose room the stave keeps from now on, whatever stands on it.
void ReserveStaveMargins(const tEngraving& aEngraving, int aStaveIndex, tPitchRangeFileV6 aRange, bool aHasPlayCursor);

} // namespace velkora

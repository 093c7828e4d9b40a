#pragma once

#include "instruments/staff/Engraving.h"
#include "score/voice/VoiceBase.h"

#include <optional>

// From the pointer's place to a tone and its accidental.

namespace velkora {

/// The white keys that fit into the margins of the selected voice's stave. A dragged tone may go far beyond them.
tToneSpan ReachableTones(const std::optional<tEngraving>& aEngraving, bool aIsDragging);

/// The written tone at that height, read on the selected voice's stave: `cPercussiveTone` on a percussion stave, and
/// -1 outside the rows. Between the halves of a grand staff it is middle C or the B below it.
int ToneAtHeight(const tEngraving& aEngraving, int aY, tToneSpan aReach);

/// The code of the cursor's accidental after a drag to the right by that distance. Each accidental has a zone of two
/// steps, and the drag starts in the middle of one. `aKeyAccidental` is what the key signature puts on the tone.
int DraggedAccidental(int aCodeAtPress, int aKeyAccidental, int aDistance, int aStep);

} // namespace velkora

#pragma once

#include "library/musicxml/ImportState.h"

#include <set>

namespace velkora::musicxml {

/// Merges the voices of a part with a metre into the one voice that the score holds. Of two notes that sound at once
/// one gives way, as in any staff voice, and one that gives way to a later note is cut where that note starts; a note
/// of the file counts as one with the values that draw it. Each bar where a note was cut or left a gap is drawn
/// again from the places that are left, with rests in the gaps, so that each note lasts to the next one and the bar
/// still closes at its bar line. Returns the bars where notes were left out, closer together than the staff can draw.
std::set<int> MergeVoices(tPartState& aPart);

} // namespace velkora::musicxml

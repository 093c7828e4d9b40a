#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

/// Appends a `note` element to the part's voice, with its stem, loudness, tie and place in a tuplet.
void ParseNote(tXmlNode aNote, tPartState& aPart);

} // namespace velkora::musicxml

#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

// Both read dynamics, which stand on the voice's next note, and the tempo, of which the last one wins.

void ParseDirection(tXmlNode aDirection, tPartState& aPart);
void ParseSound(tXmlNode aSound, tPartState& aPart);

} // namespace velkora::musicxml

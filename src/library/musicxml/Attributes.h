#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

/// Divisions, key, metre, clef and transposition. All of a part's notes stay on one stave, under its last clef.
void ParseAttributes(tXmlNode aAttributes, tPartState& aPart);

/// Only the metres: for what follows the place where a part was cut off.
void ParseTimesOnly(tXmlNode aAttributes, tPartState& aPart);

} // namespace velkora::musicxml

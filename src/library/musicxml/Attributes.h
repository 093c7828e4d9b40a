#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

/// Divisions, key, metre, clef and transposition. All of a part's notes stay on one stave, under its last clef.
void ParseAttributes(tXmlNode aAttributes, tPartState& aPart);

/// A `time` element of a measure's `attributes` that names a metre. One that says "senza-misura" names none: the
/// music is in no metre, as where no `time` is written.
bool IsMetre(tXmlNode aNode);

/// The metre that a `time` element names itself, or the one that stands in for it. A metre that none stands in for
/// refuses the file, and the refusal names it.
tTimeSignatureIndex ParseMetre(tXmlNode aTime, tImportReport& aReport);

/// Only the metres: for what follows the place where a part was cut off.
void ParseTimesOnly(tXmlNode aAttributes, tPartState& aPart);

} // namespace velkora::musicxml

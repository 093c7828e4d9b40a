#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

/// Reads a `part` element into its voice, which ends up monophonic and in the values that the staff can draw.
void ParsePart(tXmlNode aPart, const tScorePart& aScorePart, tDocumentState& aDocument);

} // namespace velkora::musicxml

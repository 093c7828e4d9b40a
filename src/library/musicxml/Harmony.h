#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

/// A `harmony` element, noted while the part's notes are read. It becomes a chord symbol once their times are known.
struct tHarmonyMark {
    tHarmonyMark(tXmlNode aHarmony, const tPartState& aPart);

    tXmlNode Element;
    tReportPlace Place; ///< Of its measure, for the report.
    int Bar;
    int Position; ///< In its bar, in ticks, with the element's own offset.
};

/// Builds the document's one chord voice: each symbol takes a beat, and rests of a beat fill the time between.
void CreateChordVoice(const std::vector<tHarmonyMark>& aMarks, int aPickupTicks, tPartState& aPart);

/// Puts the chord voice, if there is one, before the other voices.
void InsertChordVoice(tDocumentState& aDocument);

} // namespace velkora::musicxml

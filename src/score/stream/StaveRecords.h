#pragma once

#include "foundation/streams/Stream.h"
#include "music/records/VoiceListHeader.h"

namespace velkora {

class tSheetParams;
class tSystem;

// The staves in a score's stream. The readers replace those that the sheet has.

void WriteStavesV6(const tSystem& aStaves, tStream& aStream);
bool ReadStavesV6(tSheetParams& aSheet, tStream& aStream, int aStaveCount);

/// The options that the score's header needs for these staves.
tVoiceListOptionsV8 StaveHeaderOptions(const tSystem& aStaves);
void WriteStavesV8(const tSystem& aStaves, tStream& aStream, tVoiceListOptionsV8 aOptions);
bool ReadStavesV8(tSheetParams& aSheet, tStream& aStream, const tVoiceListHeaderV8& aHeader, bool& aHasUnknownData);

} // namespace velkora

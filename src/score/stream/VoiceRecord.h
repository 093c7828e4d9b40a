#pragma once

#include "foundation/streams/Stream.h"
#include "music/records/VoiceListHeader.h"

namespace velkora {

class tVoiceStaff;

// A voice in a score's stream: a header, then its notes. The voice must belong to a score. Read inside an update
// bracket; after a failure the notes read so far stay in the voice.

/// Makes a polyphonic voice monophonic first.
void WriteStreamV6(tVoiceStaff& aVoice, tStream& aStream);
bool ReadStreamV6(tVoiceStaff& aVoice, tStream& aStream);

/// Throws for more notes than the record can count.
void WriteStreamV8(tVoiceStaff& aVoice, tStream& aStream, tVoiceListOptionsV8 aOptions);
bool ReadStreamV8(tVoiceStaff& aVoice, tStream& aStream, tVoiceListOptionsV8 aOptions, bool& aHasUnknownData);

} // namespace velkora

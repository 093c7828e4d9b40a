#pragma once

#include "foundation/streams/Stream.h"

namespace velkora {

class tStaffVoiceArray;
class tVoiceListStaff;

// The tagged sections that end a version-8 score: its generic items, and the marks and evaluations of its notes. Each
// section names its voice by a one-byte id.

/// `aVoices` are the voices that are written.
bool HasSections(const tVoiceListStaff& aScore, const tStaffVoiceArray& aVoices);
/// Throws when a section or a voice id is too large.
void WriteSections(const tVoiceListStaff& aScore, const tStaffVoiceArray& aVoices, tStream& aStream);
/// A section of an unknown kind, or for an unknown voice, is passed over as unknown data.
bool ReadSections(tVoiceListStaff& aScore, tStream& aStream, bool& aHasUnknownData);

} // namespace velkora

#pragma once

#include "foundation/core/EnumSet.h"

#include <cstdint>

namespace velkora {

/// The bits of the 24-bit word that says which fields a stored voice and its notes have.
enum class tVoiceIncludedValueV8 : uint8_t {
    vivNoteCount1B,
    vivDestStave,
    vivAutoNotesStave,
    vivAutoBeaming,
    vivVisible,
    vivHiddenNotes,
    vivMute,
    vivToneStepDiff,
    vivStemDirection,
    vivTitleEnum,
    vivInstrumentOrTone,
    vivProfileData,
    vivVoiceRole,
    vivByte,
    vivCardinal,
    vivAdditionalValues,
    vivNotesHasBlockChords,
    vivNotesMonophonic,
    vivNoteHasPitch,
    vivNoteHasNotevalue,
    vivNoteHasVelocity,
    vivNoteHasChordQuality,
    vivNoteHasByte,
    vivNoteHasCardinal
};

using tVoiceIncludedValuesV8 = tEnumSet<tVoiceIncludedValueV8>;

} // namespace velkora

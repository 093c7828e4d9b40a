#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>
#include <memory>

namespace velkora {

class tVoiceBase;
class tVoiceEdit;
class tVoiceStaff;

using tVoiceStaffPtr = std::shared_ptr<tVoiceStaff>;

// Scores store the role, the stem setting and the title by ordinal: never reorder them.

/// What a voice is for in an exercise.
enum class tVoiceRole : std::uint8_t { vrNone, vrQuestion, vrAnswer, vrResult, vrHarmony, vrAccompany, vrStandalone };
using tVoiceRoleSet = tEnumSet<tVoiceRole>;
inline constexpr auto cVoiceRoleNames =
    EnumNames<tVoiceRole>("None", "Question", "Answer", "Result", "Harmony", "Accompany", "Stdalone");

/// Which sound plays a voice.
enum class tVoiceMidiProfile : std::uint8_t {
    vmpNotSet,
    vmpVoicesOwn, ///< The voice's own MIDI instrument.
    vmpPrimary,
    vmpClap,
    vmpChords
};

enum class tStemDirectionSetting : std::uint8_t {
    sdAutoFromPitch,
    sdAlwaysUp,
    sdAlwaysDown,
    sdIndividual ///< The notes bring their own stems, as imported music does.
};

enum class tVoiceTitleEnum : std::uint8_t { vtNoTitle, vtCustom, vtMelody, vtSoprano, vtAlto, vtTenor, vtBass };

/// What becomes of two notes of a staff voice that sound at once, when only one may sound at a time.
enum class tOverlapOutcome : std::uint8_t {
    /// They do not overlap.
    ooNone,
    ooNextGoes,
    ooNoteGoes,
    /// The note ends where the next one starts.
    ooNoteIsCut,
};

/// What an excerpt makes of the notes that lie in its bars but outside its range.
enum class tAssignMode : std::uint8_t {
    amGrayed,  ///< They stay, greyed.
    amPreview, ///< They become greyed rests.
    amConvert  ///< They become plain rests.
};

/// The notes that a count leaves out.
enum class tNotesFilterOut : std::uint8_t { nfoOff, nfoGrayedRestRemovable, nfoGrayedRest, nfoGrayed, nfoRest };

} // namespace velkora

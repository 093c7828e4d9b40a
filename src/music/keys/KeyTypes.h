#pragma once

#include "foundation/core/Enums.h"

#include <cstdint>

namespace velkora {

inline constexpr int cMaxKeySignature = 6; ///< Sharps are positive, flats negative.

/// How tones are named. The ordinals are stored in settings files.
enum class tToneNamingFileV6 : std::uint8_t {
    tnNone,
    tnStandard,
    tnFixedDo,
    tnRelativeDo_LaMinor,
    tnRelativeDo_DoMinor,
    tnDegreeArabic,
    tnDegreeRoman,
};
inline constexpr auto cToneNamingNames = EnumNames<tToneNamingFileV6>(
    "None", "Standard", "FixedDo", "RelativeDo_LaMinor", "RelativeDo_DoMinor", "DegreeArabic", "DegreeRoman");

/// How a key spells the tones that its signature does not decide.
enum class tPreferredAccidentalMethod : std::uint8_t { pamAllFlat, pamAllSharp, pamChords, pamMelodic, pamCustom };

/// What is played to establish the key before a question.
enum class tTonicType : std::uint8_t {
    tncNone,
    tncRootTones,
    tncCadence,
    tncChord,
    tncAscDesc,
    tncAscendingChord,
    tncScale,
};

} // namespace velkora

/*
 * Defines the IDs of sound profiles and string schemes, and the purposes for which a profile can
 * be requested. Other code compares them by order as well as by value: spGuitar to spBanjo form
 * the range of built-in string instruments, and the schemes before stCustom are those with a
 * built-in tuning.
 */
#pragma once

#include "foundation/core/Enums.h"

#include <QString>

namespace velkora {

// Stored data holds these by ordinal: never reorder them.

enum class tSoundProfileID : std::uint8_t {
    spPiano,
    spGuitar,
    spBass,
    spViolin,
    spCello,
    spMandolin,
    spBanjo,
    spCustomString,
    spChords,
    spMetronome,
    spMetronomeBeat,
    spClap,
    spClapSustained,
    spScoreInstrument,
    spNone
};
// Names are matched by position, so a new ID needs its name at the same place here.
inline constexpr auto cSoundProfileNames = EnumNames<tSoundProfileID>(
    "Piano", "Guitar", "Bass", "Violin", "Cello", "Mandolin", "Banjo", "CustomString", "Chords", "Metronome",
    "MetronomeBeat", "Clap", "ClapSustained", "ScoreInstrument", "None");

enum class tStringScheme : std::uint8_t {
    stGuitar6Str,
    stGuitar6StrDropD,
    stGuitar7Str,
    stGuitar7StrDropA,
    stBass4Str,
    stBass5Str,
    stBass5StrJazz,
    // The last scheme whose caption includes the number of strings; DetailedCaption compares
    // against it.
    stBass6Str,
    stViolin,
    stCello,
    stMandolin,
    stBanjoTenor,
    stBanjoPlectrum,
    stCustom,
    stNone
};
inline constexpr auto cStringSchemeNames = EnumNames<tStringScheme>(
    "Guitar6Str", "Guitar6StrDropD", "Guitar7Str", "Guitar7StrDropA", "Bass4Str", "Bass5Str", "Bass5StrJazz",
    "Bass6Str", "Violin", "Cello", "Mandolin", "BanjoTenor", "BanjoPlectrum", "Custom", "None");

/// A sound by its purpose; which profile serves it depends on the user's settings.
enum class tMainProfileID : std::uint8_t { ptPrimary, ptPiano, ptStrings, ptInstruments, ptClap };
inline constexpr auto cMainProfileNames =
    EnumNames<tMainProfileID>("Primary", "Piano", "Strings", "Instruments", "Clap");

struct tMainProfile {
    tMainProfileID ProfileID = tMainProfileID::ptPrimary;
    /// For `ptInstruments` only.
    int ScoreInstrumentIndex = -1;

    QString PrintStr() const;
    bool operator==(const tMainProfile&) const = default;
};

} // namespace velkora

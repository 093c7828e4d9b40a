/*
 * Lays out the chord records of the two file formats. Groups of bytes that both formats share, the
 * play and shape fields, are structs of their own nested in either record. Each Fields() ties the
 * members by reference in stored order, so one list can serve reading and writing.
 */
#pragma once

#include "setup/records/PermissionRecords.h"
#include "setup/records/SharedFields.h"

namespace velkora {

struct tChordPlayFields {
    std::uint8_t PlayStyle = 0;
    std::uint8_t AscendingMode = 0;
    std::uint8_t DescendingMode = 0;

    auto Fields() { return std::tie(PlayStyle, AscendingMode, DescendingMode); }
};

struct tChordShapeFields {
    std::uint8_t ChordVoicing = 0;
    std::uint8_t ChordProg_Voicing = 0;
    tStoredToneRange ToneRange;
    std::uint8_t CommonToneOption = 0;
    std::uint8_t SemitonesDifference = 0;

    auto Fields()
    {
        return std::tie(ChordVoicing, ChordProg_Voicing, ToneRange, CommonToneOption, SemitonesDifference);
    }
};

/// 49 bytes.
struct tChordExSetupV6file {
    tChordPlayFields Play;
    std::uint8_t RootNkey = 0;
    tRootsNkeySettingsFileV6 RootsNkeySettings;
    std::uint8_t Playtonic = 0;
    tChordShapeFields Shape;
    tExPermissionsFileV6 Permissions;
    /// It has bits for the first four options only.
    tStoredFlags<tChordExSetupOption, std::uint32_t> Options;

    auto Fields() { return std::tie(Play, RootNkey, RootsNkeySettings, Playtonic, Shape, Permissions, Options); }
};

// The enumerators are bit numbers in the options word. Bits 7 to 10 are skipped because
// cOptionsAlwaysOff claims them, and 12 to 15 belong to cOptionsAlwaysOn.
enum class tChordExSetupOptionFileV7 {
    cxoV7CommonTone,
    cxoV7ChordProg_AddDeepRoot,
    cxoV7IntvComp_ShowIntervalNames,
    cxoV7ChordProg_Remove5th,
    cxoV7PlayTonic,
    cxoV7Random_FirstIsRoot,
    cxoV7HasInstrOverride,
    cxoV7NewKeyEachQuestion = 11
};

/// 39 bytes.
struct tChordExSetupFileV7 {
    static constexpr std::uint16_t cOptionsAlwaysOn = 0xF000;
    static constexpr std::uint16_t cOptionsAlwaysOff = 0x0780;

    tExPermissionsFileV7 Permissions;
    tChordPlayFields Play;
    std::uint8_t RootNkey = 0;
    tRootsNkeySettingsFileV7 RootsNkeySettings;
    std::uint8_t PlayTonicType = 0;
    tChordShapeFields Shape;
    /// Always 0.
    std::int8_t Tempo = 0;
    // Starting from the fixed bits lets a written record pass the test on reading; with
    // cxoV7CommonTone alone set, the word is 0xF001.
    tStoredFlags<tChordExSetupOptionFileV7, std::uint16_t> Options{cOptionsAlwaysOn};
    std::uint8_t PermissionsV71add = 0;
    // Written as 0, and RequireKnownValues refuses anything else.
    std::uint8_t ExtraNotUsed = 0;

    auto Fields()
    {
        return std::tie(Permissions, Play, RootNkey, RootsNkeySettings, PlayTonicType, Shape, Tempo, Options,
                        PermissionsV71add, ExtraNotUsed);
    }
};

} // namespace velkora

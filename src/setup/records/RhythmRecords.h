/*
 * Defines how a rhythm exercise is laid out in lessons of versions 6 and 7: a main record for
 * each, their option bits, and a byte of score library options. `tRhythmExSetup` converts to and
 * from these types. `Fields` sets the stored order, and the nested permissions and flags expand in
 * place through their own `Fields`.
 */
#pragma once

#include "music/metre/TimeSignatureFile.h"
#include "setup/records/PermissionRecords.h"
#include "setup/records/SharedFields.h"

namespace velkora {

using tRhythmNoteValues = tStoredNoteValues<Ordinal(tNoteType::ntSeptuplet) + 1>;

// Bit numbers, not masks: ties are 0x02 and forced percussion is 0x04.
enum class tRhythmExSetupOptionFileV6 { rexV6Ties = 1, rexV6ForcePercussive };

struct tRhythmExSetupV6file {
    // The packed size in the stream, which `sizeof` need not equal because of padding.
    // `ReadBodyV6` tests the stored size against it, so it must match the sum of `Fields`.
    static constexpr int cSize = 53;

    tTimeSignatureSetFileV6 TimeSignatures = 0;
    tRhythmNoteValues NoteValues;
    tRhythmPatternsEnabledFileV5 RhythmPatterns{};
    std::uint8_t NumBars = 0;
    std::uint8_t NumberOfChanges = 0;
    std::uint8_t Evaluation = 0;
    // Written as 0 and ignored on reading, but it keeps the fields after it in their places.
    std::uint8_t Unused = 0;
    tStoredFlags<tRhythmExSetupOptionFileV6, std::uint8_t> Options;
    std::uint8_t PlayInSwing = 0;
    std::int16_t Tempo = 0;
    tExPermissionsFileV6 Permissions;

    auto Fields()
    {
        return std::tie(TimeSignatures, NoteValues, RhythmPatterns, NumBars, NumberOfChanges, Evaluation, Unused,
                        Options, PlayInSwing, Tempo, Permissions);
    }
};

// The gap from 4 to 9 and the bits from 12 up are the fixed ones in the two masks below.
enum class tRhythmExSetupOptionFileV7 {
    rexTies,
    rexForcePercussive,
    rexSwing8,
    rexSwing16,
    rexImitShowStaffBefore = 10,
    rexHasInstrOverride
};

/// 42 bytes.
struct tRhythmExSetupFileV7 {
    static constexpr std::uint16_t cOptionsAlwaysOn = 0x03F0;
    static constexpr std::uint16_t cOptionsAlwaysOff = 0xF000;

    tExPermissionsFileV7 Permissions;
    tTimeSignatureSetFileV6 TimeSignatures = 0;
    tRhythmNoteValues NoteValues;
    tRhythmPatternSet RhythmPatterns = 0;
    std::uint8_t NumBars = 0;
    std::uint8_t MelodySource = 0;
    std::uint8_t NumberOfChanges = 0;
    std::uint8_t Evaluation = 0;
    std::int16_t Tempo = 0;
    // A record that started from 0 would be refused by `SetAsRhythmV7file`.
    tStoredFlags<tRhythmExSetupOptionFileV7, std::uint16_t> Options{cOptionsAlwaysOn};
    // Is 0 in a version 7.0 lesson, which reads as the defaults.
    std::uint16_t PermissionsV71add = 0;

    auto Fields()
    {
        return std::tie(Permissions, TimeSignatures, NoteValues, RhythmPatterns, NumBars, MelodySource, NumberOfChanges,
                        Evaluation, Tempo, Options, PermissionsV71add);
    }
};

// The position in this list is the bit number, so reordering it would change the format.
enum class tScoreLibOptionFileV6 {
    dexShowAllVoices,
    dexNoEmphasizeEvalVoice,
    dexUseMelodyTempo,
    dexRandomOrder,
    dexGeneratedRhythm,
    dexGeneratedPitch,
    dexFirstIsSample
};

/// Follows the record from version 6.1 on, and is followed by the score references.
using tScoreLibOptionsFileV6 = tStoredFlags<tScoreLibOptionFileV6, std::uint8_t>;

} // namespace velkora

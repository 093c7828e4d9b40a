/*
 * Describes the stored bytes of melody setups in the two formats. Both records hold the same
 * tMelodyPitchFields, so one pair of conversion methods serves them, yet each Fields() picks those
 * numbers out singly and places them in its own order. The option words carry bits of a fixed
 * value next to the real flags.
 */
#pragma once

#include "music/metre/TimeSignatureFile.h"
#include "setup/records/PermissionRecords.h"
#include "setup/records/SharedFields.h"

namespace velkora {

using tMelodyNoteValues = tStoredNoteValues<Ordinal(tNoteType::ntTriplet) + 1>;

/// The numbers that the records of both versions hold, each in an order of its own.
struct tMelodyPitchFields {
    // In use when tones without rhythm are generated; NumBars takes its place when rhythm is
    // generated too.
    std::uint8_t NumTones = 0;
    std::uint8_t NumBars = 0;
    std::uint8_t MaxInterval = 0;
    std::uint8_t Ambitus = 0;
    std::uint8_t GeneratedType = 0;
    std::uint8_t ScaleIndex = 0;
    std::uint8_t ProgressionIndex = 0;
    std::int16_t Tempo = 0;
};

// Bit numbers of the 32-bit options word. The gap from 6 to 11 is filled by cOptionsAlwaysOn,
// 0x0FC0.
enum class tMelodyOptionFileV6 {
    moV6ShowAllVoices,
    moV6IncreaseEvalVoiceVolume,
    moV6UseMelodyTempo,
    moV6RandomOrder,
    moV6ExpandScale,
    moV6LastToneIsRoot,
    moV6NoTransposition = 12
};

/// 130 bytes.
struct tMelodyExSetupV6file {
    static constexpr std::uint32_t cOptionsAlwaysOn = 0x0FC0;

    tMelodyPitchFields Pitch;
    tRootsNkeySettingsFileV6 RootsNkeySettings;
    /// Only the plain notes are used.
    tMelodyNoteValues NoteValues;
    tTimeSignatureSetFileV6 TimeSignatures = 0;
    tRhythmPatternsEnabledFileV5 RhythmPatterns{};
    std::uint8_t PlayTonic = 0;
    bool Rhythms = false;
    std::uint8_t PlayInSwing = 0;
    std::array<std::uint8_t, 3> Unused{};
    tExPermissionsFileV6 Permissions;
    bool IsGenerated = false;
    std::uint8_t RootNkey = 0;
    tStoredToneRange ToneRange;
    /// The `Alteration` of its first tone is its mode plus 1.
    tChordItemFileV6 CustomScale;
    tStoredFlags<tMelodyOptionFileV6, std::uint32_t> Options{cOptionsAlwaysOn};

    // This tuple sets the stored order, and the order of the members does not. Tempo, for one,
    // comes after Permissions here but fourth in the newer record.
    auto Fields()
    {
        return std::tie(Pitch.NumTones, Pitch.MaxInterval, Pitch.Ambitus, Pitch.ScaleIndex, RootsNkeySettings,
                        NoteValues, TimeSignatures, RhythmPatterns, PlayTonic, Rhythms, Pitch.NumBars, PlayInSwing,
                        Pitch.ProgressionIndex, Unused, Permissions, Pitch.Tempo, IsGenerated, Pitch.GeneratedType,
                        RootNkey, ToneRange, CustomScale, Options);
    }
};

enum class tMelodyOptionFileV7 {
    moShowAllVoices,
    moNoEmphasizeEvalVoice,
    moRandomOrder,
    moExpandScale,
    moSwing8,
    moSwing16,
    moPlayTonic,
    moNewKeyEachQuestion,
    moImitShowStaffBefore = 11,
    moFirstIsSample
};

/// 58 bytes. The tones of the custom scale follow it, after their count.
struct tMelodyExSetupFileV7 {
    // Bits 8 to 10, the gap after moNewKeyEachQuestion. With moRandomOrder alone set, the word is
    // 0x0704.
    static constexpr std::uint16_t cOptionsAlwaysOn = 0x0700;
    // Bits 13 and 14, just above moFirstIsSample, which is bit 12.
    static constexpr std::uint16_t cOptionsAlwaysOff = 0x6000;
    static constexpr std::int8_t cNoInstrument = tExSetupBaseLegacy::cNoInstrumentOverride;

    tExPermissionsFileV7 Permissions;
    std::uint8_t PlayTonicType = 0;
    std::uint8_t TempoSource = 0;
    /// Always 0.
    std::int8_t Evaluation = 0;
    std::int8_t EvaluatedInstrument = cNoInstrument;
    /// Always none.
    std::int8_t AccompanimentInstrument = cNoInstrument;
    tStoredFlags<tMelodyOptionFileV7, std::uint16_t> Options{cOptionsAlwaysOn};
    std::uint8_t MelodySource = 0;
    std::uint8_t RootNkey = 0;
    tRootsNkeySettingsFileV7 RootsNkeySettings;
    tStoredToneRange ToneRange;
    tMelodyPitchFields Pitch;
    tScaleModeFileV6 CustomScaleMode{};
    /// A bit for each degree on which the melody may start, and end.
    std::uint8_t StartTone = 0;
    // One of the two must be 0xFF. The defaults of 0 would be refused on reading, so a writer has
    // to set both.
    std::uint8_t EndTone = 0;
    tTimeSignatureSetFileV6 TimeSignatures = 0;
    tMelodyNoteValues NoteValues;
    // Unlike the older record's field, this holds the model's own set without conversion.
    tRhythmPatternSet RhythmPatterns = 0;
    // Two bytes, where the chord record has one.
    std::uint16_t PermissionsV71add = 0;

    auto Fields()
    {
        return std::tie(Permissions, PlayTonicType, TempoSource, Pitch.Tempo, Evaluation, EvaluatedInstrument,
                        AccompanimentInstrument, Options, MelodySource, RootNkey, RootsNkeySettings, ToneRange,
                        Pitch.NumTones, Pitch.NumBars, Pitch.MaxInterval, Pitch.Ambitus, Pitch.GeneratedType,
                        Pitch.ScaleIndex, Pitch.ProgressionIndex, CustomScaleMode, StartTone, EndTone, TimeSignatures,
                        NoteValues, RhythmPatterns, PermissionsV71add);
    }
};

} // namespace velkora

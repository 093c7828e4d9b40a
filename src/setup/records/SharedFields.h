#pragma once

#include "setup/model/RhythmGenerateExSetup.h"
#include "setup/records/PackedRecord.h"
#include "setup/records/StoredValues.h"

namespace velkora {

// The groups of fields that more than one kind of record has, and their conversions. An enumeration is held as its
// byte until a reader has checked it.

// Keys

struct tRootsNkeySettingsFileV6 {
    /// From six flats to six sharps. The last is never used.
    std::array<bool, 13> SignsEnable{};
    std::uint8_t KeySignCycle = 0;
    bool FixedRootTone = false;
    std::uint8_t ChordRootSelection = 0;

    auto Fields() { return std::tie(SignsEnable, KeySignCycle, FixedRootTone, ChordRootSelection); }
};

struct tRootsNkeySettingsFileV7 {
    tKeySignaturesFileV7 SignsEnable;
    std::uint8_t KeySignCycle = 0;
    std::uint8_t ChordRootSelection = 0;

    auto Fields() { return std::tie(SignsEnable.Bits, KeySignCycle, ChordRootSelection); }
};

/// These leave the choice of chord roots to the caller.
tRootsNkeySettingsFileV6 KeySettingsToV6(const tExSetupBaseLegacy& aSetup);
tRootsNkeySettingsFileV7 KeySettingsToV7(const tExSetupBaseLegacy& aSetup);
/// `rnkNoTranspose` has no code of its own, and gets that of `rnkMelody`.
std::uint8_t RootNKeyToV6(tRootNKeyFileV7 aRootNKey);
void TakeKeySettingsV6(tExSetupBaseLegacy& aSetup, const tRootsNkeySettingsFileV6& aSettings, int aRootNKey,
                       const tStoredValues& aStored);
/// For values that have been checked.
void TakeKeySettingsV7(tExSetupBaseLegacy& aSetup, const tRootsNkeySettingsFileV7& aSettings, int aRootNKey);

// Range and tonic

struct tStoredToneRange {
    std::uint8_t Option = 0;
    tPitchRangeFileV6 Custom{0, 0};

    auto Fields() { return std::tie(Option, Custom); }
};

/// The ranges of instruments are stored as custom ranges, and the alto's C clef is lost.
tStoredToneRange ToneRangeToV6(tToneRangeOption aOption, tPitchRangeFileV6 aCustom);
tStoredToneRange ToneRangeToV7(tToneRangeOption aOption, tPitchRangeFileV6 aCustom);
tToneRangeOption ToneRangeOptionFromV6(const tStoredToneRange& aRange, tToneRangeOption aPresent,
                                       const tStoredValues& aStored);
tToneRangeOption ToneRangeOptionFromV7(const tStoredToneRange& aRange);
tPitchRangeFileV6 CheckedCustomRange(tPitchRangeFileV6 aCustom, tToneRangeOption aOption, const tStoredValues& aStored);

std::uint8_t TonicToV6(bool aEnabled, tTonicType aType);
void TakeTonicV6(tExSetupBaseLegacy& aSetup, std::uint8_t aByte, const tStoredValues& aStored);

// Rhythm

using tNoteValueSetFileV6 = std::uint8_t;
using tRhythmPatternsEnabledFileV5 = std::array<bool, 16>;

inline constexpr tRhythmPatternSet cKnownRhythmPatterns = (1 << cRhythmPatternCount) - 1;

tNoteValueSetFileV6 NoteValueSetToV6(tNoteValueSet aSet);
tNoteValueSet NoteValueSetFromV6(tNoteValueSetFileV6 aSet);

/// The chosen values of the first few note types, for notes and then for rests.
template <int cTypeCount>
struct tStoredNoteValues {
    std::array<tNoteValueSetFileV6, cTypeCount> Notes{};
    std::array<tNoteValueSetFileV6, cTypeCount> Rests{};

    static tStoredNoteValues Of(const tRhythmGenerateExSetup& aSetup)
    {
        tStoredNoteValues lValues;
        for (int lType = 0; lType < cTypeCount; ++lType) {
            lValues.Notes[lType] = NoteValueSetToV6(aSetup.GetSelectedNoteValues(static_cast<tNoteType>(lType)));
            lValues.Rests[lType] = NoteValueSetToV6(aSetup.GetSelectedRestValues(static_cast<tNoteType>(lType)));
        }
        return lValues;
    }

    void ApplyTo(tRhythmGenerateExSetup& aSetup) const
    {
        for (int lType = 0; lType < cTypeCount; ++lType) {
            aSetup.SetSelectedNoteValues(static_cast<tNoteType>(lType), NoteValueSetFromV6(Notes[lType]));
            aSetup.SetSelectedRestValues(static_cast<tNoteType>(lType), NoteValueSetFromV6(Rests[lType]));
        }
    }

    auto Fields() { return std::tie(Notes, Rests); }
};

tRhythmPatternsEnabledFileV5 RhythmPatternsToV5(tRhythmPatternSet aPatterns);
/// Drops the patterns that do not exist.
tRhythmPatternSet RhythmPatternsFromV5(const tRhythmPatternsEnabledFileV5& aPatterns, const tStoredValues& aStored);
void TakeSwingV5(tRhythmGenerateExSetup& aSetup, std::uint8_t aSwing);

/// Version 7.0 has zeros in place of what 7.1 added to the permissions. `lvNotSet` is for comparing, and has all.
std::uint16_t PermissionsAddition(const tExPermissions& aPermissions, tLessonVersion aLessonVersion);

} // namespace velkora

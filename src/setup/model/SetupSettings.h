/*
 * Names the settings of a setup by id and provides a set type for them. The ordinal of an id is at
 * once its place in the name table and its bit in a tExSetupSettings. A new id therefore touches
 * the enum, the names and, at the end, cLastExSetupSettingID together. Setups use the ids to route
 * reads and writes, and use the sets to tell which settings a kind allows.
 */
#pragma once

#include "foundation/core/Enums.h"

#include <bitset>
#include <vector>

namespace velkora {

/// How the editors address the settings of a setup. Each is a flag or an integer, or only names a row of the editor.
/// `ecsGRP` marks the heading of a group, which may hold the group's main choice.
enum class tExSetupSettingID : std::uint8_t {
    ecsQuestionCount,
    ecsMultipleChoice,
    ecsPitchRange,
    ecsCustomRangeHi,
    ecsCustomRangeLo,
    ecsGRPExecution,
    ecsExecSimultan,
    ecsExecAsc,
    ecsExecDesc,
    ecsExecRandom,
    ecsExecAscOptions,
    ecsExecDescOptions,
    ecsGRPTransposition,
    ecsNoTranspose,
    ecsLibraryDefinedKey,
    ecsTranspRandom,
    ecsTranspDefKey,
    ecsTranspDefRoot,
    ecsKeyCycle,
    ecsTranspChordRoot,
    ecsNewKeyEachQuestion,
    // A heading with a value: tScoreLibExSetup keeps the ordinal of its tMelodySource under this
    // id.
    ecsGRPMusicalMaterial,
    ecsMelodyLibrary,
    ecsMelodyGeneratedPitch,
    ecsGeneratedRhythm,
    ecsMelodyGeneratedPitchRhythm,
    ecsLibraryQuestionList,
    ecsLibraryOptions,
    // Has two uses in tScoreLibExSetup. As a flag it is ShowAllVoices, while its presence among
    // the allowed settings configures the score list for accompanying voices.
    ecsLibraryShowAccompanying,
    ecsLibraryConvToRhythm,
    ecsImitShowStaffBefore,
    ecsTempoSource,
    ecsEmphasizeEvaluated,
    // For this id and the next, tScoreLibExSetup looks only at whether the kind allows them, when
    // it configures its score list.
    ecsLibraryMultiVoiceEvaluation,
    ecsLibraryChordVoiceEvaluation,
    ecsGRPMelodyGenerator,
    ecsScale,
    ecsCustomScaleMode,
    ecsTempo,
    ecsBars,
    ecsTones,
    ecsLargestInterval,
    ecsAmbit,
    ecsFirstLastTone,
    ecsTimeSignature,
    ecsNoteValues,
    ecsMidiInstrValue,
    ecsMidiInstrEvaluated,
    ecsMidiInstrAccomp,
    ecsEvaluationLevel,
    ecsErrorCount,
    ecsGRPTimingModifiers,
    ecsTies,
    ecsSwing8,
    ecsSwing16,
    ecsPlayTonic,
    ecsChordVoicing,
    ecsChordProgVoicing,
    ecsCommonTone,
    ecsCommonToneOption,
    ecsCommonToneDistance,
    ecsGRPOptions,
    ecsShowIntervalNames,
    ecsAddDeepRoot,
    ecsRemove5th,
};
using enum tExSetupSettingID;

// Sets the size of the bitset in tExSetupSettings, so it must move along when an id is added at
// the end.
inline constexpr tExSetupSettingID cLastExSetupSettingID = ecsRemove5th;

// Matched to the ids by position: ecsGRPMusicalMaterial has ordinal 21 and so takes the 22nd name.
// A name left out or swapped would shift the meaning of those after it.
inline constexpr auto cExSetupSettingNames = EnumNames<tExSetupSettingID>(
    "QuestionCount", "MultipleChoice", "PitchRange", "CustomRangeHi", "CustomRangeLo", "GRPExecution", "ExecSimultan",
    "ExecAsc", "ExecDesc", "ExecRandom", "ExecAscOptions", "ExecDescOptions", "GRPTransposition", "NoTranspose",
    "LibraryDefinedKey", "TranspRandom", "TranspDefKey", "TranspDefRoot", "KeyCycle", "TranspChordRoot",
    "NewKeyEachQuestion", "GRPMusicalMaterial", "MelodyLibrary", "MelodyGeneratedPitch", "GeneratedRhythm",
    "MelodyGeneratedPitchRhythm", "LibraryQuestionList", "LibraryOptions", "LibraryShowAccompanying",
    "LibraryConvToRhythm", "ImitShowStaffBefore", "TempoSource", "EmphasizeEvaluated", "LibraryMultiVoiceEvaluation",
    "LibraryChordVoiceEvaluation", "GRPMelodyGenerator", "Scale", "CustomScaleMode", "Tempo", "Bars", "Tones",
    "LargestInterval", "Ambit", "FirstLastTone", "TimeSignature", "NoteValues", "MidiInstrValue", "MidiInstrEvaluated",
    "MidiInstrAccomp", "EvaluationLevel", "ErrorCount", "GRPTimingModifiers", "Ties", "Swing8", "Swing16", "PlayTonic",
    "ChordVoicing", "ChordProgVoicing", "CommonTone", "CommonToneOption", "CommonToneDistance", "GRPOptions",
    "ShowIntervalNames", "AddDeepRoot", "Remove5th");

/// A set of settings. There is one more of them than a `tEnumSet` holds.
class tExSetupSettings {
public:
    tExSetupSettings() = default;
    tExSetupSettings(std::initializer_list<tExSetupSettingID> aIDs);

    // The bitset checks the index and throws std::out_of_range for an id beyond the last one.
    bool Contains(tExSetupSettingID aID) const { return fBits.test(Ordinal(aID)); }
    // False whenever either set is empty.
    bool ContainsAny(const tExSetupSettings& aOther) const { return (fBits & aOther.fBits).any(); }
    bool IsEmpty() const { return fBits.none(); }
    /// The members, in their order.
    std::vector<tExSetupSettingID> Values() const;

    void Set(tExSetupSettingID aID, bool aIncluded) { fBits.set(Ordinal(aID), aIncluded); }
    void Include(tExSetupSettingID aID) { Set(aID, true); }
    void Exclude(tExSetupSettingID aID) { Set(aID, false); }

    tExSetupSettings operator|(tExSetupSettings aOther) const;
    // Removes the members of aOther; those that this set lacks have no effect.
    tExSetupSettings operator-(tExSetupSettings aOther) const;
    tExSetupSettings& operator|=(const tExSetupSettings& aOther) { return *this = *this | aOther; }
    bool operator==(const tExSetupSettings&) const = default;

private:
    // Ordinals start at 0, so the last one, 64, needs 65 bits.
    std::bitset<Ordinal(cLastExSetupSettingID) + 1> fBits;
};

} // namespace velkora

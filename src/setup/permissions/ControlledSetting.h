/*
 * Lists the options of a running exercise that a lesson can control, and sorts them into sets by
 * where an answer instrument may appear, by whether they depend on the material and by whether
 * they carry a number. The ordinals tie the parts together: they select the name and the member of
 * a tControlledSettings. The state and choice enums at the end describe how a setting is
 * controlled and what some of them can be.
 */
#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

namespace velkora {

/// The options of a running exercise that a lesson may leave to the student or decide itself.
enum class tControlledSetting : std::uint8_t {
    lsMultipleChoice,
    lsPiano,
    lsGuitar,
    lsStaff,
    lsSolfege,
    lsInstToneNames,
    lsInstToneLadder,
    lsClap,
    lsMidiIn,
    lsWave,
    lsShowClaps,
    lsShowPitchCurve,
    lsPlayFirstTone,
    lsShowFirstTone,
    lsEvaluateLength,
    lsPlayToneOnClick,
    lsAutoNewQuestion,
    lsPlayQuestionWithMetro,
    // Comes and goes with the material, while its details, lsCountInBars and lsCountInPos, are
    // numbers outside cDynamicAvailable.
    lsPlayCountIn,
    lsCountInBars,
    lsCountInPos,
    lsShowEvalEachQuestion,
    lsTransposingInstrument,
    // Its limits also bound the tempo of a setup: tScoreLibExSetup takes the range of ecsTempo
    // from here.
    lsTempo,
    lsVoiceSoloing,
    // A plain on or off; the number that goes with it is the separate lsAutoReplayQuestionDelay.
    lsAutoReplayQuestion,
    lsMaxPlayQuestion,
    lsAnswerTimeLimit,
    lsNoteArticulation,
    lsToneNaming,
    lsAutoAnswer,
    lsMetronome,
    // Not the last enumerator: four real settings follow, so a loop that stops here would miss
    // them. It has a name and a bit like the others.
    lsNotSet,
    lsAutoNewQuestionThreshold,
    lsAutoNewQuestionDelay,
    lsAutoReplayQuestionDelay,
    lsNoteArticulationSustained,
};
using enum tControlledSetting;
using tControlledSettings = tEnumSet<tControlledSetting>;

// Matched by position, so the names must follow the enum exactly, including the one for lsNotSet.
inline constexpr auto cControlledSettingNames = EnumNames<tControlledSetting>(
    "MultipleChoice", "Piano", "Guitar", "Staff", "Solfege", "InstToneNames", "InstToneLadder", "Clap", "MidiIn",
    "Wave", "ShowClaps", "ShowPitchCurve", "PlayFirstTone", "ShowFirstTone", "EvaluateLength", "PlayToneOnClick",
    "AutoNewQuestion", "PlayQuestionWithMetro", "PlayCountIn", "CountInBars", "CountInPos", "ShowEvalEachQuestion",
    "TransposingInstrument", "Tempo", "VoiceSoloing", "AutoReplayQuestion", "MaxPlayQuestion", "AnswerTimeLimit",
    "NoteArticulation", "ToneNaming", "AutoAnswer", "Metronome", "NotSet", "AutoNewQuestionThreshold",
    "AutoNewQuestionDelay", "AutoReplayQuestionDelay", "NoteArticulationSustained");

// Must move along when a setting is added at the end, since cAllControlledSettings takes its upper
// end from it.
inline constexpr tControlledSetting cLastControlledSetting = lsNoteArticulationSustained;
// The range runs across lsNotSet, so that value is a member too and code that walks the set will
// meet it.
inline constexpr auto cAllControlledSettings = tControlledSettings::Range(lsMultipleChoice, cLastControlledSetting);

// The exercise screen shows one answer instrument in its upper area and one in its lower.
inline constexpr tControlledSetting cInstrumentNotSet = lsNotSet;
// This set and the next two share no member, so each answer instrument has exactly one rule for
// its area.
inline constexpr tControlledSettings cAllowedOnlyUpper{lsStaff, lsInstToneNames, lsInstToneLadder};
inline constexpr tControlledSettings cAllowedOnlyLower{lsMultipleChoice, lsClap, lsWave};
inline constexpr tControlledSettings cAllowedEitherArea{lsPiano, lsGuitar, lsSolfege};
// Nine instruments in all. One added to any of the three sets above is included here by itself.
inline constexpr auto cAnswerInstrumentSettings = cAllowedOnlyUpper | cAllowedOnlyLower | cAllowedEitherArea;

/// The settings that come and go with the material of the questions.
inline constexpr tControlledSettings cDynamicAvailable{lsPlayQuestionWithMetro, lsPlayCountIn, lsAutoAnswer,
                                                       lsMetronome};

/// The settings that carry a number or a choice.
inline constexpr tControlledSettings cIntegerSettings{lsAutoNewQuestion,
                                                      lsCountInBars,
                                                      lsCountInPos,
                                                      lsTransposingInstrument,
                                                      lsTempo,
                                                      lsMaxPlayQuestion,
                                                      lsAnswerTimeLimit,
                                                      lsNoteArticulation,
                                                      lsToneNaming,
                                                      lsAutoAnswer,
                                                      lsMetronome,
                                                      lsAutoNewQuestionThreshold,
                                                      lsAutoNewQuestionDelay,
                                                      lsAutoReplayQuestionDelay};

enum class tControlSettingState : std::uint8_t {
    // Has ordinal 0, so a value-initialised state means not available.
    cssNotAvailable,
    cssUserMayChoose,
    cssForcedValue,
    cssForcedOn,
    cssForcedOff
};

enum class tAutoNewQuestionType : std::uint8_t { anqDisabled, anqIfAboveThreshold, anqAlways };
// Follows the order of the enum, as does the table of count-in positions below.
inline constexpr auto cAutoNewQuestionTypeNames =
    EnumNames<tAutoNewQuestionType>("Disabled", "IfAboveThreshold", "Always");

enum class tCountInPositionFileV71 : std::uint8_t {
    // Takes ordinal 0, so the real positions start at 1.
    cipNotSet,
    cipFirstQuestion,
    cipEachQuestion,
    cipQuestionAndAnswer
};
inline constexpr auto cCountInPositionNames =
    EnumNames<tCountInPositionFileV71>("NotSet", "FirstQuestion", "EachQuestion", "QuestionAndAnswer");

} // namespace velkora

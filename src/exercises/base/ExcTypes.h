#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>

namespace velkora {

/// Where an exercise stands in the exercise list. "Selected" is either of the last two.
enum class tExerciseState : std::uint8_t { esNotSelected, esSelectedPaused, esSelectedActive };
inline constexpr auto cExerciseStateNames = EnumNames<tExerciseState>("NotSelected", "Paused", "Active");

/// What a kind of exercise is, fixed for the kind and handed to `tExcBase`'s constructor.
enum class tExerciseProperty : std::uint8_t {
    epMultipleChoiceExercise,
    epPercussiveExercise, ///< The clap profile in place of the pitched ones.
    epUsesPlayStyle,
    epUsesDefinedChords,
    epUsesClapInput, ///< Claps from the microphone; never repeated automatically.
    epUsesSmallSolfegeKeyboard,
    epEstimatesSolfegeKeyboardSize,
    epAlwaysInputSoundWhenAnswered,
    epUsesPercentEvaluation, ///< Stars in place of thumbs; added for all but the six identification kinds.
    epRealTimePitchInput,
    epCanPlayTonic,
    epCanPlayFirstTone,
    epCanAutoBeginRecord,
    epCanAutoShowStaff,
    epCanAddIntervals,
    epCanContinousQuestions, ///< The imitations ask the next question while the metronome runs on.
    epCanUndo,
    epPresentQuestionOnShow,
    epUsesPlayCursor,
    epUsesSelectedItem,
    epUsesMidiInVelocity,
    epUsesMidiPlayerEventList
};
using tExerciseProperties = tEnumSet<tExerciseProperty>;

enum class tExerciseOption : std::uint8_t { eoUsesPercentEvaluation };
/// Named apart from the student's per-kind choices of the settings, which are `tExerciseOptions`.
using tExerciseOptionSet = tEnumSet<tExerciseOption>;

/// What `DoIterateVoice` does to each answer voice.
enum class tIterateAllVoiceRoleProcedure : std::uint8_t {
    civpNone,
    civpSetShowAnswer,
    civpShowFirstTone,
    civpSetFirstTone,
    civpSetAllowedTools,
    civpBarCountFixed,
    civpDetectAndSetCustomAccidentals
};

} // namespace velkora

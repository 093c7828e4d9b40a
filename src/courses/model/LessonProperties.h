#pragma once

#include <cstdint>
#include <set>

namespace velkora {

/// How the course editor addresses what a lesson decides. A controlled setting that has a list of choices has a
/// second id for that list. `lpPage` only names a page of the editor.
enum class tLessonPropertyID : std::uint8_t {
    lpPageTitle = 100,

    lpPageQuestions,
    lpQuestionCount,
    lpSupplementalCount,
    lpAdaptiveQuestions,
    lpAutoNewQuestion,
    lpAutoNewQuestionChoice,
    lpAutoNewQuestionDelay,
    lpAutoNewQuestionThreshold,
    lpAutoReplayQuestion,
    lpAutoReplayQuestionDelay,
    lpMaxPlayQuestion,
    lpMaxPlayQuestionChoice,
    lpAnswerTimeLimit,
    lpAnswerTimeLimitChoice,
    lpAutoAnswer,
    lpAutoAnswerChoice,

    lpPageThresholds = 117,
    lpFailLevel,
    lpCorrectLevel,
    lpFallBackLesson,
    lpShowEvalEachQuestion,

    lpPageSettings = 122,
    lpToneNaming,
    lpToneNamingChoice,
    lpMetronome,
    lpMetronomeChoice,
    lpPlayQuestionWithMetro,
    lpTempo,
    lpPlayCountIn,
    lpCountInPos,
    lpCountInBars,
    lpShowFirstTone,
    lpPlayFirstTone,
    lpShowClaps,
    lpShowPitchCurve,
    lpEvaluateLength,
    lpSilentInput, ///< The opposite of `lsPlayToneOnClick`.
    lpVoiceSoloing,
    lpStoreVoicesInResult,
    lpTransposingInstrument,

    lpPageInstruments = 141,
    lpMultipleChoice,
    lpPiano,
    lpGuitar,
    lpStaff,
    lpSolfege,
    lpInstToneNames,
    lpInstToneLadder,
    lpMidiIn,
    lpWave
};
using enum tLessonPropertyID;

using tLessonPropertyIDs = std::set<tLessonPropertyID>;

} // namespace velkora

#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>

namespace velkora {

// Stored data holds these by ordinal: never reorder them.

/// Whether a setter announces the change.
enum class tNotifyType : std::uint8_t { ntNoNotification, ntNotifyIfChanged, ntNotifyAlways };

constexpr tNotifyType BoolToNotifyType(bool aAlways)
{
    return aAlways ? tNotifyType::ntNotifyAlways : tNotifyType::ntNotifyIfChanged;
}

enum class tTriStateBoolean : std::uint8_t { tsbNotSet, tsbFalse, tsbTrue };

constexpr tTriStateBoolean ToTriState(bool aValue)
{
    return aValue ? tTriStateBoolean::tsbTrue : tTriStateBoolean::tsbFalse;
}

enum class tToneDefinitionType : std::uint8_t {
    tdtNone,
    tdtInterval,
    tdtIntervalSing,
    tdtChord,
    tdtChordInversion,
    tdtChordProgression,
    tdtScale
};

/// The sound that answers a clap.
enum class tUserClapInstr : std::uint8_t { ciMidi, ciWave, ciNone };

enum class tAnswerInputMethod : std::uint8_t {
    aipNotSet,
    aipStaff,
    aipPiano,
    aipGuitar,
    aipSolfege,
    aipMultiChoice,
    aipQuality,
    aipKeyboard,
    aipMouse,
    aipTouch,
    aipMidi,
    aipAudio
};
using tAnswerInputMethods = tEnumSet<tAnswerInputMethod>;

/// The mark that the evaluation leaves on a note.
enum class tNoteEvaluation : std::uint8_t {
    neLate,
    neEarly,
    neHigh,
    neLow,
    neTooHigh,
    neTooLow,
    neWrong,
    neCorrect,
    neNotEvaluated
};
enum class tQuestionRelation : std::uint8_t { qrNotSelected, qrPreselected, qrSelected, qrCorrect, qrWrong };

/// The progress of a lesson on the home screen.
enum class tPassState : std::uint8_t { pstNotSet, pstInProgress, pstPassed };
/// The verdict on a lesson's results.
enum class tPassStatus : std::uint8_t { pasNotSet, pasFailed, pasAccepted, pasPassed };

struct tModuleNLesson {
    int Module = 0;
    int Lesson = 0;

    bool operator==(const tModuleNLesson&) const = default;
};

} // namespace velkora

#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>

namespace velkora {

/// The parts of one playback, in their usual order. The flow records the beat at which each begins.
enum class tFlowSectionIdentifier : std::uint8_t {
    fbiNotSet,
    fbiPlayTonicTones,
    fbiShowTonicTones, ///< The tonic tones stay shown while the next part plays.
    fbiFirstToneReminder,
    fbiCountInQuestion,
    fbiQuestionPlayStart,
    fbiQuestionSection2, ///< The second half of a question that has two, such as option B of a comparison.
    fbiCountInAnswer,
    fbiAnswerRecordStart
};
inline constexpr auto cFlowSectionNames = EnumNames<tFlowSectionIdentifier>(
    "NotSet", "PlayTonicTones", "ShowTonicTones", "FirstToneReminder", "CountInQuestion", "QuestionPlayStart",
    "QuestionSection2", "CountInAnswer", "AnswerRecordStart");
inline constexpr tFlowSectionIdentifier cLastFlowSection = tFlowSectionIdentifier::fbiAnswerRecordStart;
using tFlowSectionIdentifiers = tEnumSet<tFlowSectionIdentifier>;

/// What a playback plays.
enum class tPlayItem : std::uint8_t {
    piNothing,
    piQuestionAsk,
    piQuestionAskVariant,
    piQuestionAskRepeat,
    piQuestionRecordAnswer,
    piQuestionCorrectAnswer,
    piUserAnswer,
    piMultipleChoiceOption,
    piLeadIn
};
using tPlayItemSet = tEnumSet<tPlayItem>;

enum class tSectionBeatType : std::uint8_t {
    sbtNotSet,
    sbtFirstBeatOfSection,
    sbtFirstBeatOfBar,
    sbtLastBeatOfBar,
    sbtOther
};
inline constexpr auto cSectionBeatTypeNames =
    EnumNames<tSectionBeatType>("NotSet", "FirstBeatOfSection", "FirstBeatOfBar", "LastBeatOfBar", "Other");

} // namespace velkora

/*
 * Lays out the stored permissions of versions 6 and 7 as plain records, which `tExPermissions`
 * fills and takes its values from. The order in `Fields` is the file format, whatever the order of
 * the members. A set bit in the enabled word leaves that setting to the student; the same bit in
 * the checked word says whether it is on.
 */
#pragma once

#include <cstdint>
#include <tuple>

namespace velkora {

/// 17 bytes.
struct tExPermissionsFileV6 {
    std::uint32_t epEnabledSettings = 0;
    std::uint32_t epCheckedSettings = 0;
    std::uint8_t epToneNaming = 0;
    /// Always "any octave", and never read.
    std::uint8_t epNoteIdentification_Deprecated = 1;
    std::uint8_t epMaxPlayQuestion = 0;
    std::uint8_t epAutoNewQuestionDelay = 0;
    std::uint8_t epAutoReplayQuestionDelay = 0;
    std::uint8_t epAnswerTimeLimit = 0;
    std::uint8_t epAutoEvaluateType = 0;
    std::uint8_t epNoteArticulation = 0;
    std::uint8_t epMetronomeClickType = 0;

    // Gives references to the members, so that `ReadRecord` can fill the record through them.
    auto Fields()
    {
        return std::tie(epEnabledSettings, epCheckedSettings, epToneNaming, epNoteIdentification_Deprecated,
                        epMaxPlayQuestion, epAutoNewQuestionDelay, epAutoReplayQuestionDelay, epAnswerTimeLimit,
                        epAutoEvaluateType, epNoteArticulation, epMetronomeClickType);
    }
};

/// 18 bytes.
struct tExPermissionsFileV7 {
    // Written by default, and the one value that `RequireKnownValues` accepts.
    static constexpr std::uint8_t cAllInputInstruments = 0xFF;

    std::uint32_t epEnabledSettings = 0;
    std::uint32_t epCheckedSettings = 0;
    std::uint8_t epAllowedInputInst = cAllInputInstruments;
    std::uint8_t epToneNaming = 0;
    // The threshold plus 4, or 1 for none. Codes below 4 leave the threshold unchanged on reading.
    std::uint8_t epAutoNewQuestionThreshold = 0;
    std::uint8_t epMaxPlayQuestion = 0;
    std::uint8_t epAutoNewQuestionDelay = 0;
    std::uint8_t epAutoReplayQuestionDelay = 0;
    std::uint8_t epAnswerTimeLimit = 0;
    /// See `GetAutoEvalTransInstr`.
    std::uint8_t epAutoEval_TranspInst = 0;
    std::uint8_t epNoteArticulation = 0;
    std::uint8_t epMetronomeClickType = 0;

    auto Fields()
    {
        return std::tie(epEnabledSettings, epCheckedSettings, epAllowedInputInst, epToneNaming,
                        epAutoNewQuestionThreshold, epMaxPlayQuestion, epAutoNewQuestionDelay,
                        epAutoReplayQuestionDelay, epAnswerTimeLimit, epAutoEval_TranspInst, epNoteArticulation,
                        epMetronomeClickType);
    }
};

} // namespace velkora

#pragma once

#include "foundation/core/EnumSet.h"

#include <QString>

#include <cstdint>

namespace velkora {

enum class tSolfegeOption : std::uint8_t { soTwoOctaves, soAddTopTone, soPrefRomanTonenaming, soStickyUpdate };
using tSolfegeOptions = tEnumSet<tSolfegeOption>;

/// "[TwoOctaves,AddTopTone,]", or nothing for an empty set.
QString DebugOutput(tSolfegeOptions aOptions);

/// Which tones the row of solfege buttons covers, one button to a semitone.
struct tSolfegeSettings {
    int KeyStepI = 60;             ///< The MIDI tone of step I.
    int OctaveOffsetFromStepI = 0; ///< Where the first button lies.
    tSolfegeOptions Options;

    void Clear() { *this = {}; }
    bool GetOption(tSolfegeOption aOption) const;
    void SetOption(tSolfegeOption aOption, bool aValue);
    int GetFirstButtonTone() const;
    int GetHighestButtonTone() const;
    int GetButtonCount() const;
    QString DebugStr() const;
    bool operator==(const tSolfegeSettings&) const = default;
};

} // namespace velkora

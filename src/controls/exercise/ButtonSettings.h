#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace velkora {

/// The pictures of the control bar.
enum class tCtrlBtnImageKind : std::uint8_t {
    cbiNewQuestion,
    cbiStop,
    cbiEvaluate,
    cbiPlayQuestion,
    cbiPlayAnswer,
    cbiPlayA,
    cbiPlayB,
    cbiBeginRecord,
    cbiPlayOriginal,
    cbiPlayChanged,
    cbiTryAgain,
    cbiStarOn,
    cbiStarOff,
    cbiStarPerfect,
    cbiThumbsUp,
    cbiThumbsDown
};

/// From the left: new question, repeat question, and two that depend on the exercise.
inline constexpr int cControlButtonCount = 4;
/// What the action of the playing button reports in place of its number.
inline constexpr int cStopButtonTag = 4;

struct tCtrlBtnSetting {
    bool Enabled = false;
    tCtrlBtnImageKind ImageIndex = tCtrlBtnImageKind::cbiNewQuestion;
    QString Caption;
};

/// How an exercise describes the buttons of the control bar.
struct tCtrlBtnSettings {
    /// -1 when no button has the keyboard focus.
    int FocusedButtonIndex = -1;
    std::array<tCtrlBtnSetting, cControlButtonCount> ButtonSettings;
};

} // namespace velkora

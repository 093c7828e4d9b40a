#pragma once

#include "music/notes/NotePosition.h"

#include <cstdint>

namespace velkora {

enum class tPlayCursorEventType : std::uint8_t { petReset, petRewind, petClick, petRepeat, petBarPlaying };

/// A move of the play cursor: the place on the staff from which playback starts.
struct tPlayCursorInfo {
    tNotePosition NotePosition;
    /// In ticks from the start of the score.
    int AbsolutePosition = -1;
    tPlayCursorEventType UpdateType = tPlayCursorEventType::petReset;
};

/// The parts of the lead-in that the student asks to hear.
struct tPlayLeadInInfo {
    bool TonicTones = false;
    bool FirstTone = false;
    bool CountIn = false;
};

} // namespace velkora

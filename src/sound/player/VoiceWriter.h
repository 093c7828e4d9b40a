#pragma once

#include "sound/player/TrackWriter.h"

namespace velkora {

class tPlayType;
class tProfile;
class tVoiceStaff;

/// A stretch of a voice, and how it is to sound.
struct tAddVoiceParams {
    const tVoiceStaff& Voice;
    /// Its notes are played on the way down: a melodic minor scale differs there.
    const tVoiceStaff& BackwardVoice;
    const tPlayType& PlayType;
    const tProfile& Profile;
    /// Both are included.
    int StartNoteIndex;
    int EndNoteIndex;
    /// The place in the voice that becomes tick 0 of the event list.
    int StartPosition;
    int AttackOffset;
    /// In quarter notes per minute; the gaps between notes depend on it.
    int Tempo;
};

/// Writes the notes in the order and with the articulation of the play type.
void WriteVoice(tTrackWriter aTrack, const tAddVoiceParams& aParams);

} // namespace velkora

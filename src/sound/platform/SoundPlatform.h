#pragma once

#include "sound/platform/AudioSystem.h"
#include "sound/platform/MidiSystem.h"

namespace velkora {

/// The systems in use. Outside the life of a tSoundPlatform they are silent ones without a device, so that neither a
/// test nor a tool reaches the hardware by accident.
tAudioSystem& AudioSystem();
tMidiSystem& MidiSystem();

/// Puts systems in use while it lives. There is one at a time, and it outlives all that plays or records.
class tSoundPlatform {
public:
    /// The machine's own devices.
    tSoundPlatform();
    /// Null leaves that system silent.
    tSoundPlatform(std::unique_ptr<tAudioSystem> aAudio, std::unique_ptr<tMidiSystem> aMidi);
    ~tSoundPlatform();
    Q_DISABLE_COPY_MOVE(tSoundPlatform)

private:
    std::unique_ptr<tAudioSystem> fAudio;
    std::unique_ptr<tMidiSystem> fMidi;
};

} // namespace velkora

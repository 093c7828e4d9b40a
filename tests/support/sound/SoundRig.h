#pragma once

#include "sound/platform/SoundPlatform.h"
#include "support/sound/FakeAudioSystem.h"
#include "support/sound/FakeMidiSystem.h"

namespace velkora::test {

/// Fake devices in use while it lives: the MIDI output "Synth", the MIDI input "Keyboard" and the audio input
/// "Microphone". There is no loudspeaker, which spares the sampler its bank, until `Audio.SetOutputs` plugs one in.
/// A player that is made meanwhile plays as `Advance` moves the time.
class tFakeDevices {
public:
    tFakeDevices();
    ~tFakeDevices();

    tFakeAudioSystem& Audio;
    tFakeMidiSystem& Midi;

private:
    tFakeDevices(std::unique_ptr<tFakeAudioSystem> aAudio, std::unique_ptr<tFakeMidiSystem> aMidi);

    tSoundPlatform fPlatform;
};

/// Also makes gMidi, gProfiles, gMidiPlayer, gAudioOutput and gAudioInput. Both MIDI roles go to "Synth", so that what
/// is played can be read from `Midi`.
class tSoundRig : public tFakeDevices {
public:
    tSoundRig();
    ~tSoundRig();

    /// Plugs a loudspeaker in and gives both roles to the sampler, so that what is played can be heard from `Audio`.
    void UseSampler();
};

} // namespace velkora::test

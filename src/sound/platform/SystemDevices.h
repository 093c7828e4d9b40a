#pragma once

// What this operating system offers. All that is particular to it lies behind these functions.

#include "sound/platform/AudioSystem.h"
#include "sound/platform/MidiSystem.h"

namespace velkora {

/// PulseAudio or PipeWire while one of them runs, else ALSA.
std::unique_ptr<tAudioSystem> MakeAudioSystem();
/// The ALSA sequencer, else a JACK server that is running already, else null.
std::unique_ptr<tMidiSystem> MakeMidiSystem();

/// Where distributions install a General MIDI bank, the best first.
QStringList SystemSoundFontPaths();

} // namespace velkora

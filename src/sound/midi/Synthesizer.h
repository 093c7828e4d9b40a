#pragma once

#include "music/midi/MidiData.h"

#include <QString>

#include <memory>
#include <span>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace velkora {

/// Turns MIDI into samples with a SoundFont bank, dry and without a device. One thread may render while others send.
class tSynthesizer {
public:
    /// Throws when the library fails.
    explicit tSynthesizer(int aSampleRate);

    int SampleRate() const { return fSampleRate; }

    /// Programs that were chosen before take effect now. The samples of a program are read when it is chosen, which
    /// takes a moment: choose it before its first note is due.
    bool LoadBank(const QString& aPath);
    void Send(tMidiData aEvent);
    /// Fills interleaved stereo frames, and answers whether a note still sounds.
    bool Render(std::span<std::int16_t> aBuffer);

private:
    int fSampleRate;
    std::unique_ptr<_fluid_hashtable_t, void (*)(_fluid_hashtable_t*)> fSettings;
    std::unique_ptr<_fluid_synth_t, void (*)(_fluid_synth_t*)> fSynth;
};

} // namespace velkora

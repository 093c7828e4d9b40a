#pragma once

#include <vector>

namespace velkora {

/// One step of the analysis of the microphone's signal.
struct tPitchData {
    static constexpr int cNoTone = -1;

    struct tToneAndCents {
        int Tone = cNoTone;
        int Cents = 0;
    };

    /// The nearest MIDI tone, and the distance from it in -50..50 cents. No tone unless the frequency lies between
    /// 9 Hz and 12.5 kHz. The concert pitch is the frequency of tone 69.
    static tToneAndCents FreqToMidi(float aFrequency, float aConcertPitch);
    static float MidiToFreq(int aMidiTone, float aConcertPitch);

    int Timestamp = 0; ///< A tick count.
    int Tone = cNoTone;
    int Precision = 0; ///< Cents above the tone.
    float Frequency = 0;
    float LogPower = 0;
    float Confidence = 0;
    bool TriggerIsOpen = false;
    std::vector<float> Audio;
};

using tArrayOfPitchData = std::vector<tPitchData>;

} // namespace velkora

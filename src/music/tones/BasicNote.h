#pragma once

#include "music/tones/ChordQuality.h"
#include "music/tones/Diatonic.h"

#include <cstdint>

namespace velkora {

/// The compact pitch that generators and the tone library pass around.
struct tBasicNote {
    int8_t Tone = 0;        ///< A MIDI tone, or semitones from a root where the owner says so.
    int8_t Accidental = 0;  ///< Flats are positive: the tone is written on the white key Tone + Accidental.
    uint8_t Alteration = 0; ///< Free for the owner to use.
    tChordQuality ChordQuality = tChordQuality::cqNone;

    /// The letter on which the tone is written, 0 for C. Warns when the accidental leads to no white key.
    int GetDefinedStep() const;
    /// Whether this tone or chord root, with C as the tonic, speaks for major (+1), for minor (-1) or for neither.
    int GetMajorKeyBias() const;

    /// Moves the tone and leaves the rest, so the spelling only holds for whole octaves.
    [[nodiscard]] tBasicNote Transposed(int aSemitones) const;

    /// The four fields as one word, with the tone in the lowest byte.
    uint32_t Packed() const;
    static tBasicNote FromPacked(uint32_t aWord);

    bool operator==(const tBasicNote&) const = default;
};

/// The older form, which has a guitar string in the place of the chord quality.
struct tBasicNoteV5 {
    int8_t Tone = 0;
    int8_t Accidental = 0;
    uint8_t Alteration = 0;
    uint8_t OnString = 0;
};

/// A pitch while a generator is still choosing it.
struct tSimplePitchNote {
    int8_t Tone = 0;
    int8_t Accidental = 0;
    int8_t ScaleDegree = 0;
    int8_t DefinedStep = 0;
    bool IsChordTone = false;

    void Reset() { *this = {}; }
    void SetFromBasicNote(tBasicNote aBasicNote) { *this = {aBasicNote.Tone, aBasicNote.Accidental}; }
    int NotationMiditone() const { return Tone + Accidental; }
};

} // namespace velkora

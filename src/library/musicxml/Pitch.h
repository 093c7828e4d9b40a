#pragma once

#include "music/notes/Accidental.h"
#include "music/tones/Diatonic.h"

namespace velkora {
class tKey;
class tNote;
} // namespace velkora

namespace velkora::musicxml {

/// Semitones above C of a small letter. Any character but "a" to "g" counts as C.
int LetterToMidiNote(char aLetter);

struct tSpelledTone {
    int Tone = cNoTone;
    int Accidental = cNoAccidental;

    /// A white key raised by that many semitones, rounded. Beyond a double sharp or flat it stays as it is.
    static tSpelledTone Altered(int aWhiteKey, double aAlter);
    /// Gives a note that has this tone its accidental and its degree in the key.
    void Spell(tNote& aNote, const tKey& aKey) const;
};

} // namespace velkora::musicxml

#pragma once

#include "music/tones/ChordQuality.h"

#include <QString>

namespace velkora {

class tAccidental;

/// What a chord symbol writes after its root.
struct tChordSuffix {
    enum class tTriad { Plain, Minor, Augmented };

    tTriad Triad = tTriad::Plain;
    const char* Extension = "";
    /// The altered degree, 5 or 9, or 0 when there is none.
    int AlteredDegree = 0;
    /// `cFlat` or `cSharp`.
    int Alteration = 0;
};
tChordSuffix ChordSuffix(tChordQuality aQuality);

/// The name, in the user's language, of the letter on which a root or bass tone is written.
QString ChordLetterName(int aTone, const tAccidental& aAccidental);

} // namespace velkora

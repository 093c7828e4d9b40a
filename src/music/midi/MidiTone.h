#pragma once

#include <QString>

namespace velkora {

/// MIDI tone numbers as plain English letter names, "C4" being 60. For what the user reads there is tTonesNaming.
struct tMidiTone {
    /// -1 when the text is not a letter, an optional "#" or "b", and an octave from 0 to 8.
    static int MidiTone(const QString& aStr, bool aAllowAccidentals);
    /// Black keys are named as flats. A tone without a name gives its number.
    static QString MidiToneName(int aValue, bool aAllowAccidentals);
};

} // namespace velkora

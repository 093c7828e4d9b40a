#pragma once

#include <cstdint>

namespace velkora {

inline constexpr int cMiddleC = 60;
inline constexpr int cNoTone = -1;
/// Given to a note as its tone, this makes it an unpitched stroke.
inline constexpr int cPercussiveTone = -2;
inline constexpr int cSemitonesPerOctave = 12;
inline constexpr int cStepsPerOctave = 7;

/// The ordinal of a mode is the step of its root above C.
enum class tScaleMode : uint8_t {
    scmMajor,
    scmDorian,
    scmPhrygian,
    scmLydian,
    scmMixolydian,
    scmMinor,
    scmLocrian,
    scmNotSet
};

/// 0 for C up to 11 for B, for negative tones too.
int PitchClass(int aTone);

/// Arithmetic on the white keys. Tones are MIDI numbers; a step is a letter, 0 for C up to 6 for B.
struct tDiatonic {
    /// Whether the tone is a white key. Of the negative tones only the Cs count, so "no tone" is never diatonic.
    static bool IsDiatonicMidiTone(int aMidiTone);

    /// The step counted from the mode's root letter. A black key takes the letter below it or, as a flat, above it.
    static int NoteToStep(int aMidiNote, tScaleMode aScale, bool aUseSharps);
    /// The same for a tone given in semitones above the mode's root.
    static int RelativeNoteToStep(int aRelativeNote, tScaleMode aScale, bool aUseSharps);
    /// The semitones from C up to a step, which may lie in any octave.
    static int StepToSemitones(int aStep);

    /// 0 for a white key, else +1 for a sharp and -1 for a flat: the opposite sign of an accidental's code.
    static int NoteToAccidental(int aMidiNote, bool aUseSharps);

    /// In both of these a black key counts as the white key below it.
    static int DiatonicDistance(int aFromMidi, int aToMidi);
    static int MidiAddDiatonic(int aFromMidi, int aAddDiatonic);

    /// The semitones from C up to the mode's root on the white keys.
    static int ScaleModeToMidiTone(tScaleMode aScaleMode);
    /// The pitch class of the tonic, for any number of sharps (positive) or flats.
    static int KeyToMidiTone(int aKey, tScaleMode aScaleMode);
};

} // namespace velkora

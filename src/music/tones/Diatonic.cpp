/*
 * Converts between semitones and white-key steps by splitting a value into an octave and a
 * remainder and looking the remainder up in small tables.
 */
#include "music/tones/Diatonic.h"

#include "foundation/core/Enums.h"
#include "foundation/core/Numbers.h"

namespace velkora {

namespace {

// The two step tables differ just at the five black keys, which is how IsWhiteKey finds them.
constexpr int cStepsWithFlats[cSemitonesPerOctave] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
constexpr int cStepsWithSharps[cSemitonesPerOctave] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr int cMajorScale[cStepsPerOctave] = {0, 2, 4, 5, 7, 9, 11};
constexpr int cPerfectFifth = 7;

bool IsWhiteKey(int aTone)
{
    return cStepsWithFlats[PitchClass(aTone)] == cStepsWithSharps[PitchClass(aTone)];
}

/// The white keys from tone 0 up to this one.
int AbsoluteStep(int aTone)
{
    // Tone 61 gives 5 * 7 + 0 = 35, the same as 60, because the sharps table puts a black key on
    // the letter below.
    return FloorDiv(aTone, cSemitonesPerOctave) * cStepsPerOctave + cStepsWithSharps[PitchClass(aTone)];
}

} // namespace

int PitchClass(int aTone)
{
    return Mod(aTone, cSemitonesPerOctave);
}

bool tDiatonic::IsDiatonicMidiTone(int aMidiTone)
{
    // The remainder of a negative tone is negative except at multiples of 12, so -1 is rejected
    // and -12 passes.
    return aMidiTone % cSemitonesPerOctave >= 0 && IsWhiteKey(aMidiTone);
}

int tDiatonic::NoteToStep(int aMidiNote, tScaleMode aScale, bool aUseSharps)
{
    const int lStep = (aUseSharps ? cStepsWithSharps : cStepsWithFlats)[PitchClass(aMidiNote)];
    // Tone 62 in scmMinor has letter 1; 1 - 5 = -4 wraps to step 3.
    return Mod(lStep - Ordinal(aScale), cStepsPerOctave);
}

int tDiatonic::RelativeNoteToStep(int aRelativeNote, tScaleMode aScale, bool aUseSharps)
{
    return NoteToStep(aRelativeNote + ScaleModeToMidiTone(aScale), aScale, aUseSharps);
}

int tDiatonic::StepToSemitones(int aStep)
{
    // Step -1 lies in octave -1 at scale place 6, so it gives -12 + 11 = -1.
    return FloorDiv(aStep, cStepsPerOctave) * cSemitonesPerOctave + cMajorScale[Mod(aStep, cStepsPerOctave)];
}

int tDiatonic::NoteToAccidental(int aMidiNote, bool aUseSharps)
{
    if (IsWhiteKey(aMidiNote))
        return 0;
    return aUseSharps ? 1 : -1;
}

int tDiatonic::DiatonicDistance(int aFromMidi, int aToMidi)
{
    return AbsoluteStep(aToMidi) - AbsoluteStep(aFromMidi);
}

int tDiatonic::MidiAddDiatonic(int aFromMidi, int aAddDiatonic)
{
    return StepToSemitones(AbsoluteStep(aFromMidi) + aAddDiatonic);
}

int tDiatonic::ScaleModeToMidiTone(tScaleMode aScaleMode)
{
    return StepToSemitones(Ordinal(aScaleMode));
}

int tDiatonic::KeyToMidiTone(int aKey, tScaleMode aScaleMode)
{
    // One flat, key -1, wraps to 11 fifths: 77 semitones, pitch class 5. In scmMinor 9 more are
    // added, giving 2.
    return PitchClass(cPerfectFifth * Mod(aKey, cSemitonesPerOctave) + ScaleModeToMidiTone(aScaleMode));
}

} // namespace velkora

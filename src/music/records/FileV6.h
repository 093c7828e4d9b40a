#pragma once

#include "music/notes/NoteValue.h"
#include "music/tones/BasicNote.h"

#include <cstdint>

// Small values as version-6 files hold them. The readers take any byte.

namespace velkora {

enum class tNoteValueFileV6 : uint8_t {
    nvV6NoTime,
    nvV632nd,
    nvV616th,
    nvV6Eighth,
    nvV6Quarter,
    nvV6Half,
    nvV6Whole,
    nvV6NotUsed2
};

enum class tNoteTypeFileV6 : uint8_t { ntV6Normal, ntV6Dotted, ntV6Triplet, ntV6Quintuplet, ntV6Septuplet };

enum class tScaleModeFileV6 : uint8_t {
    roV6Major,
    roV6Dorian,
    roV6Phrygian,
    roV6Lydian,
    roV6Mixolydian,
    roV6Minor,
    roV6Locrian,
    roV6Unknown
};

/// The ordinal of a tChordQuality.
using tChordQualityFileV6 = uint8_t;

tNoteValueFileV6 NoteValueToV6(tNoteValue aValue);
/// A note in free time reads as a whole note.
tNoteValue NoteValueFromV6(tNoteValueFileV6 aValue);
tNoteTypeFileV6 NoteTypeToV6(tNoteType aType);
tNoteType NoteTypeFromV6(tNoteTypeFileV6 aType);
tScaleModeFileV6 ScaleModeToV6(tScaleMode aMode);
tScaleMode ScaleModeFromV6(tScaleModeFileV6 aMode);
tChordQualityFileV6 ChordQualityToV6(tChordQuality aQuality);
/// An unknown quality warns and reads as none.
tChordQuality ChordQualityFromV6(tChordQualityFileV6 aQuality);

/// These four throw for an accidental beyond the double flat or the double sharp.
int8_t AccidentalTypeToV6(int aAccidental);
int8_t AccidentalTypeFromV6(int aAccidental);
tBasicNote BasicNoteToV6(tBasicNote aNote);
tBasicNote BasicNoteFromV6(tBasicNote aNote);

/// Bit 0 for eighths, bit 1 for sixteenths.
uint8_t SwingToV5(bool aSwingEighths, bool aSwingSixteenths);

enum class tAutoAnswerFileV6 : uint8_t { aaDisabled, aaToneCount, aaCorrectAnswer };

/// The two permissions of an exercise that share one stored byte.
struct tAutoEvalTransInstr {
    tAutoAnswerFileV6 AutoEval = tAutoAnswerFileV6::aaDisabled;
    /// In semitones; 0 when the user may choose.
    int TransposedInstrument = 0;
    /// The user may choose the transposing instrument.
    bool TranspInstEnabled = false;

    bool operator==(const tAutoEvalTransInstr&) const = default;
};

tAutoEvalTransInstr GetAutoEvalTransInstr(uint8_t aByte);
void SetAutoEvalTransInstr(uint8_t& aByte, tAutoAnswerFileV6 aAutoEval, int aTranspInst, bool aTranspInstEnabled);

} // namespace velkora

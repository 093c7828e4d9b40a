#pragma once

#include <cstdint>
#include <vector>

namespace velkora {

class tKey;
class tNote;
class tNoteList;

/// The ordinals are stored.
enum class tChordProgVoicingFileV5 : std::uint8_t {
    cpvAllRoot,
    cpvLastIsRoot,     ///< The last chord is in root position, and the others lead to its top tone.
    cpvRandomInversion ///< All chords lead to a random tone of the last one.
};

struct tVoicingSettings {
    tChordProgVoicingFileV5 Voicing = tChordProgVoicingFileV5::cpvLastIsRoot;
    /// The root, or the bass of a slash chord, is added an octave or two below.
    bool DeepRoot = true;
    /// Major seventh and ninth chords do without their fifth.
    bool Remove5th = true;
    /// The MIDI tone that the top voice stays near; 0 takes it from the last chord.
    int ToneToMatch = 0;
};

struct tVoicedTone {
    int Tone = -1;
    int ScaleDegree = 0;
    /// The diatonic steps above the chord's root.
    int DefinedStep = 0;
};

/// Lowest first, and never empty: a rest gives one entry without a pitch.
using tVoicedChord = std::vector<tVoicedTone>;

/// Gives a note, and the root of a slash chord, the scale degree of the letter that it is written on.
void CalculateScaleDegrees(const tKey& aKey, tNote& aNote);

/// One chord for each symbol.
std::vector<tVoicedChord> VoiceChords(const tNoteList& aSymbols, tVoicingSettings aSettings);

} // namespace velkora

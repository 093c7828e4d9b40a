#pragma once

#include "foundation/core/Geometry.h"
#include "music/tones/PitchRange.h"

#include <optional>
#include <vector>

namespace velkora {

class tNote;
class tNoteList;

/// A string, counted from the highest, at a fret. Fret 0 is the open string.
struct tFretCell {
    int String = 0;
    int Fret = 0;

    bool operator==(const tFretCell&) const = default;
};

/// Where the tones lie on a string instrument. All tones here are the written ones.
class tFretboard {
public:
    int StringCount() const { return static_cast<int>(OpenTones.size()); }
    /// -1 on a string that does not exist.
    int ToneAt(tFretCell aCell) const;
    int LowestTone() const { return ToneAt({StringCount() - 1, 0}); }
    int HighestTone() const { return ToneAt({0, FretCount}); }

    /// On the highest string that has the tone, from `aStartString` down.
    std::optional<tFretCell> FindTone(int aTone, int aStartString = 0) const;
    /// The same, but on the note's own string if that has the tone.
    std::optional<tFretCell> FindNote(const tNote& aNote, int aStartString = 0) const;
    /// Gives a string to each note that has none: the tones of a chord one each, and a melody one position of the hand.
    void CalculateOnString(const tNoteList& aVoice, bool aIsMelody) const;

    /// By how many semitones the tones are shown higher than they are; always whole octaves.
    int TransposeToMelody() const { return fTransposeToMelody; }
    /// Moves tones that lie beyond the instrument onto it.
    void CalculateTransposition(tPitchRangeFileV6 aTones);

    /// From the highest string to the lowest.
    std::vector<int> OpenTones;
    int FretCount = 20;

private:
    std::optional<tFretCell> FindOnString(int aTone, int aString) const;

    int fTransposeToMelody = 0;
};

/// The column behind the nut, and then the space of each fret. The frets fill the area, narrowing like real ones.
std::vector<tRect> CalculateFrets(const tRect& aArea, int aFretCount, int aNutWidth);
/// Reverses the columns for a left hand, so that the last fret starts at `aLeft`.
void MirrorFrets(std::vector<tRect>& aFrets, int aLeft);

} // namespace velkora

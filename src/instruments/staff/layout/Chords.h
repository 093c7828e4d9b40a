#pragma once

#include "music/notes/Note.h"
#include "score/voice/VoiceTypes.h"

#include <QVarLengthArray>

#include <functional>
#include <vector>

namespace velkora {

/// The notes of a voice that share one stem. A rest, and a note without a stem, is a chord of its own.
/// It borrows the notes for the length of one layout.
struct tChord {
    const tVoiceStaff* Voice = nullptr;
    /// Once the chord is placed, they run from the foot of the stem to its tip.
    QVarLengthArray<tNote*, 4> Notes;
    int Position = 0; ///< In ticks from the start of the score.
    tStemDirection Direction = tStemDirection::sdNone;
    int BeamLeftCount = 0;
    int BeamRightCount = 0;
    bool PartialBeamPointsRight = false;

    tNote& Foot() const { return *Notes.front(); }
    tNote& Tip() const { return *Notes.back(); }
    bool IsARest() const { return Foot().IsARest(); }
    bool HasStem() const { return Direction != tStemDirection::sdNone; }
    bool StemPointsUp() const { return Direction == tStemDirection::sdUp; }
    bool IsBeamed() const { return BeamLeftCount > 0 || BeamRightCount > 0; }
    /// Such a note is drawn whole, stem and all.
    bool IsLoneNote() const { return Notes.size() == 1 && !IsBeamed(); }
    bool IsGrayed() const;
    /// Down the page is positive.
    int TowardsTip() const { return StemPointsUp() ? -1 : 1; }
};

struct tChordedVoice {
    const tVoiceStaff* Voice = nullptr;
    std::vector<tChord> Chords;
};

/// The chords of all voices that start together, in the order of the voices.
using tTimeSlot = std::vector<const tChord*>;

std::vector<tChord> GatherChords(const tVoiceStaff& aVoice);

void ForEachTimeSlot(const std::vector<tChordedVoice>& aVoices, const std::function<void(const tTimeSlot&)>& aVisit);

} // namespace velkora

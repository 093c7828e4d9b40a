#pragma once

#include "music/metre/TimeSignature.h"
#include "music/notes/NoteTypes.h"
#include "setup/generators/rhythm/RhythmPattern.h"

#include <map>

namespace velkora {

/// Draws the patterns of one rhythm, so that its beats stay easy to read. Positions and lengths are in ticks.
class tRhythmComposer {
public:
    /// Borrows its arguments. The rhythm ends with a plain note of `aLastValue`, if that is set and can be done.
    tRhythmComposer(const tRhythmMaterial& aMaterial, const tRhythmPatternList& aPatterns, const tTimeSignature& aMetre,
                    tNoteValue aLastValue);

    /// False when it came to a place where no pattern fits. The notes up to there stay.
    bool Compose();
    /// Percussive, and not yet placed.
    const std::vector<tNotePtr>& Notes() const { return fNotes; }

private:
    struct tCandidate {
        const tRhythmPattern* Pattern;
        int Weight;
        /// It keeps to the beat groups. The others are drawn only for want of such a one.
        bool Fits;
    };

    bool CanEndWith(tNoteValue aValue) const;
    int Weight(const tRhythmPattern& aPattern, int aPositionInBar) const;
    bool FitsGroups(int aLength, int aPositionInBar) const;
    bool CanFill(int aTicks) const;
    bool LeadsTo(const tRhythmPattern& aPattern, int aPositionInBar, int aGoal);
    bool CanReach(int aPositionInBar, int aGoal, bool aAfterRest);
    std::vector<tCandidate> Candidates();
    const tRhythmPattern* DrawPattern();

    void AddNote(const tSetupNote& aNote, int aPlaceInPattern);
    bool RestAllowed(tNoteValue aValue) const;
    bool TieAllowed(const tNote& aNote) const;
    void MergeRests();

    const tRhythmMaterial& fMaterial;
    const tRhythmPatternList& fPatterns;
    const tTimeSignature& fMetre;
    int fBarLength;
    int fTotalLength;
    tNoteValue fLastValue;
    int fLastNotePosition;

    std::vector<tNotePtr> fNotes;
    int fPosition = 0;
    std::map<std::tuple<int, int, bool>, bool> fReachable; ///< What `CanReach` has answered.
};

} // namespace velkora

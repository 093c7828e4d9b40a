#pragma once

#include "music/notes/NoteValue.h"
#include "music/tones/PitchRange.h"
#include "setup/generators/melody/MelodyScale.h"

#include <optional>

namespace velkora {

class tNote;
class tVoiceStaff;

/// How likely a melody is to move by that many scale steps between notes of these values. 0 is never.
int IntervalWeight(tNoteValue aValue, tNoteValue aPreviousValue, int aDistance);

/// Gives the notes of one rhythm their tones, by a weighted random walk over a scale.
///
/// A melody whose last tone is prescribed is composed backwards. "Previous" is always the note that was pitched before.
class tMelodyComposer {
public:
    /// Borrows its arguments.
    tMelodyComposer(const tMelodyExSetup& aSetup, const tMelodyScale& aScale);

    /// False when the setup leaves no tone to start from. Each note's `Alteration` becomes the number of its chord.
    bool Compose(const tVoiceStaff& aVoice);

private:
    struct tCandidate {
        int Step;
        int Weight;
    };

    void AssignChords(const tVoiceStaff& aVoice) const;
    std::optional<int> ChooseFirstStep() const;
    bool IsAllowedFirstDegree(int aStep) const;
    bool CanMoveOn(int aStep) const;

    int ChooseNextStep() const;
    bool IsInRange(int aTone) const;
    bool ToneAllowed(int aTone) const;
    double Weight(int aStep) const;
    double ChordToneWeight(int aStep) const;
    double LeadingToneWeight(int aStep) const;
    void KeepTriadDegrees(std::vector<tCandidate>& aCandidates) const;
    void SetNotePitch(int aStep);

    const tNote& CurrentNote() const { return *fNotes[fSteps.size()]; }
    const tNote& PreviousNote() const { return *fNotes[fSteps.size() - 1]; }
    int PreviousTone() const { return fScale[fSteps.back()].Tone; }

    const tMelodyExSetup& fSetup;
    const tMelodyScale& fScale;
    tPitchRangeFileV6 fToneRangeLimits;
    int fMaxIntervalSemiTones;
    int fMaxAmbitSemiTones;
    bool fGeneratedBackwards;

    std::vector<tNote*> fNotes; ///< Without the rests, in the order in which they are pitched.
    std::vector<int> fSteps;    ///< Of those that have been.
    tPitchRangeFileV6 fAmbitus;
};

} // namespace velkora

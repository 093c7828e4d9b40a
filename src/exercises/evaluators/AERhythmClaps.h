#pragma once

#include "exercises/evaluators/AnswerEvaluator.h"

namespace velkora {

/// Scores a clapped or tapped rhythm. The claps are those of the selected question voice of a `tVoiceListRhythm`, in
/// milliseconds from the answer's reference; the notes must have been timed at the clap list's recorded tempo.
///
/// Each sounding note takes at most one clap, the nearest of those that fall to it; the others are extra and cost half
/// a missed note each. How far a clap may lie from its note depends on the setup's evaluation level. With
/// `EvaluateNoteLength` the release of each clap counts for 30 percent. Notes and claps are marked for the staff, and
/// a clapped note's `Timing` is its deviation in milliseconds (positive is late).
class tAERhythmClaps final : public tBasicAnswerEvaluator {
public:
    /// Milliseconds: beyond the window a clap counts as missing its note; within the tolerance it costs nothing.
    struct tTolerances {
        int Window = 0;
        int Tolerance = 0;
    };
    /// Levels other than 0 and 2 are judged as level 1.
    static tTolerances TolerancesOfLevel(int aEvaluationLevel);

    /// Throws unless the setup is a rhythm setup.
    void Init(const tExSetupPtr& aExSetup) override;
    /// `aVoice` is not looked at. Throws unless the list is a `tVoiceListRhythm`.
    int EvaluateVoice(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;

    bool EvaluateNoteLength() const { return fEvaluateNoteLength; }
    void SetEvaluateNoteLength(bool aValue) { fEvaluateNoteLength = aValue; }

    /// The first note after `aIndex` that is neither a rest nor tied backward; the note count when there is none.
    static int GetNextNoteIndex(const tVoiceStaff& aVoice, int aIndex);

private:
    bool fEvaluateNoteLength = false;
};

} // namespace velkora

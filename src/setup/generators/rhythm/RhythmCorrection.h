#pragma once

#include "setup/generators/rhythm/RhythmExercise.h"

#include <set>

namespace velkora {

/// A note becomes a rest, a rest becomes a note, or a note becomes two.
enum class tRhythmChangeType : std::uint8_t { rcRemove, rcInsert, rcDivide };

struct tRhythmChange {
    int ToneIndex = 0;
    tRhythmChangeType Changetype = tRhythmChangeType::rcRemove;
};

using tRhythmChangeList = std::vector<tRhythmChange>;

/// The generator of rhythm error correction. It writes a rhythm into the voice that it is given, and the same with a
/// few changes into the score's first question voice.
class tVGRhythmCorrection final : public tVGRhythm {
public:
    /// The notes of the original that the present question has changed. No two of them are neighbours.
    std::set<int> GetChangeIndexSet() const;

private:
    void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;
    void MakeChanges(tVoiceStaff& aCorrectVoice, tVoiceStaff& aQuestionVoice);
    tRhythmChangeList FindPossibleChanges(tVoiceStaff& aCorrectVoice) const;
    tNoteValue ShortestValueOfMaterial() const;

    tPerExampleMode<tRhythmChangeList> fChosenChanges;
};

} // namespace velkora

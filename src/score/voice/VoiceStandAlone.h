#pragma once

#include "music/metre/TimeSignature.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

/// A scratch voice outside any score. It brings its own time signature, which starts without a metre.
class tVoiceStandAlone : public tVoiceStaff {
public:
    /// Switch automatic calculation off in a voice that does not own its notes: it would lay out those of others.
    explicit tVoiceStandAlone(bool aOwnsObjects = true);

    tVoiceStaffPtr CreateEmpty() const override;
    /// Takes the source's metre too.
    void Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod = tVoiceAssignMethod::vamCopyNotes) override;

    tTimeSignature& OwnTimeSignature() { return fOwnTimeSignature; }

private:
    tTimeSignature fOwnTimeSignature;
};

} // namespace velkora

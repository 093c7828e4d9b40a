#pragma once

#include "score/voice/VoiceStaff.h"

namespace velkora {

/// The tones that a chord voice makes of its symbols, as block chords. This is the voice that sounds.
class tVoiceHarmony : public tVoiceStaff {
public:
    explicit tVoiceHarmony(tVoiceRole aVoiceRole = tVoiceRole::vrHarmony, const QString& aVoiceName = cUnnamedVoice);

    tVoiceStaffPtr CreateEmpty() const override;
    /// No beams, stems or accents.
    void CalculateStaffProperties() override;
};

inline bool IsHarmonyVoice(const tVoiceBase& aVoice)
{
    return dynamic_cast<const tVoiceHarmony*>(&aVoice) != nullptr;
}

} // namespace velkora

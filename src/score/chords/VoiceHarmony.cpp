/*
 * Sets up a voice of block chords without accent calculation, and limits its layout pass to bar
 * properties and played note lengths.
 */
#include "score/chords/VoiceHarmony.h"

namespace velkora {

tVoiceHarmony::tVoiceHarmony(tVoiceRole aVoiceRole, const QString& aVoiceName)
    : tVoiceStaff(aVoiceRole, aVoiceName)
{
    SetStaffBlockChords(true);
    SetAllowAccentuationCalculation(false);
}

tVoiceStaffPtr tVoiceHarmony::CreateEmpty() const
{
    return std::make_shared<tVoiceHarmony>(VoiceRole(), VoiceName());
}

void tVoiceHarmony::CalculateStaffProperties()
{
    SetBarProperties();
    SetPlayedNoteLengths(false);
}

} // namespace velkora

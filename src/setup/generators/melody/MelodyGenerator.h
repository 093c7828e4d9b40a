#pragma once

#include "setup/generators/rhythm/RhythmGenerator.h"

namespace velkora {

class tMelodyExSetup;

/// Invents melodies in the score's key signature: first a rhythm, or a row of whole notes, and then the tones.
///
/// When the setup allows no melody it tells the user, and writes a single middle C.
class tVGMelodyGenerator : public tVGRandomGenerator {
public:
    void SetExampleMode(bool aValue) override;

private:
    void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;
    void GenerateRhythm(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList, const tMelodyExSetup& aSetup);

    tVGRhythmGenerator fRhythmGenerator;
};

} // namespace velkora

#pragma once

#include "score/lists/VoiceListStaff.h"

namespace velkora {

class tVoiceImportMusicXml;

/// The score that the MusicXML importer fills: its imported voices, and a lead-sheet voice for the chord symbols.
class tVoiceListImportMusicXml : public tVoiceListStaff {
public:
    /// Fills the voice's short first bar with rests in front, and moves its dynamics along. Answers their ticks.
    /// It serves any score, because the importer's target may be one that is to be edited.
    static int AddPickupRestNotes(tVoiceListStaff& aScore, tVoiceImportMusicXml& aVoice,
                                  std::optional<int> aLengthInFile = std::nullopt);

protected:
    void VoiceAdded(const tVoiceStaffPtr& aVoice) override;
};

} // namespace velkora

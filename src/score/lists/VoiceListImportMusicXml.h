#pragma once

#include "score/lists/VoiceListStaff.h"

namespace velkora {

class tVoiceImportMusicXml;

/// The score that the MusicXML importer fills: its imported voices, and a lead-sheet voice for the chord symbols.
class tVoiceListImportMusicXml : public tVoiceListStaff {
public:
    /// Fills the voice's short first bar with rests in front, and moves its dynamics along. False for a full bar.
    bool AddPickupRestNotes(tVoiceImportMusicXml& aVoice);

protected:
    void VoiceAdded(const tVoiceStaffPtr& aVoice) override;
};

} // namespace velkora

/*
 * Checks which voices join an imported score and keeps its items in step when rests are put in
 * front of a voice.
 */
#include "score/lists/VoiceListImportMusicXml.h"

#include "foundation/core/Check.h"
#include "score/chords/VoiceHarmony.h"
#include "score/voice/VoiceImportMusicXml.h"

namespace velkora {

void tVoiceListImportMusicXml::VoiceAdded(const tVoiceStaffPtr& aVoice)
{
    // Harmony voices must pass, because Insert sends them through this hook too.
    Check(dynamic_cast<const tVoiceImportMusicXml*>(aVoice.get()) || aVoice->IsLeadSheetChordVoice()
              || IsHarmonyVoice(*aVoice),
          "_WARNINTERNAL_tVoiceListImportMusicXml.Add: aVoice not tVoiceImportMusicXml");
    tVoiceListStaff::VoiceAdded(aVoice);
}

int tVoiceListImportMusicXml::AddPickupRestNotes(tVoiceListStaff& aScore, tVoiceImportMusicXml& aVoice,
                                                 std::optional<int> aLengthInFile)
{
    const int lTicks = aVoice.AddPickupRestNotes(aLengthInFile);
    // Without added rests nothing has moved, so the items are left alone.
    if (lTicks > 0)
        aScore.GenericItemList().ImportMusicXmlUpdate(&aVoice, tImportMusicXmlProcessType::impPickupRests, lTicks);
    return lTicks;
}

} // namespace velkora

#pragma once

#include "music/realtime/Clap.h"
#include "score/items/GenericItem.h"

namespace velkora {

/// The claps of a rhythm answer, in time order. Times are milliseconds from the start of the voice, whose notes must
/// have been timed at the recorded tempo.
class tVoiceItemClapList final : public tVoiceItemRealtimeList {
public:
    using tVoiceItemRealtimeList::tVoiceItemRealtimeList;

    tListOfClaps& ListOfClaps() { return fListOfClaps; }
    const tListOfClaps& ListOfClaps() const { return fListOfClaps; }

    /// Links the clap to the nearest note, but to a later one only when that is at most a sixteenth away.
    tClap& AddAndLinkClap(int aTimeOffset, std::int8_t aAccentuation, tAnswerInputMethod aInputType);
    /// Links the clap's release to the note that sounds then.
    void SetClapEndNoteIndex(tClap& aClap) const;
    /// Places a clap under the staff; -1 is the last one. Null when there is no such clap, or no voice.
    tClap* CalculateClap(int aClapIndex, const tSheetParams& aSheetParams);

    tVoiceGenericItemType ItemType() const override { return tVoiceGenericItemType::vgtClapList; }
    int UserAnswerListCount() const override;
    void ClearContent() override;
    void Recalculate(const tSheetParams& aSheetParams) override;
    bool ReadStream(tStream& aStream, bool& aHasUnknownData) override;
    void WriteStream(tStream& aStream) const override;

private:
    void LinkToNote(tClap& aClap) const;
    void DeriveEndTimes();

    tListOfClaps fListOfClaps;
};

} // namespace velkora

#pragma once

#include "music/realtime/PitchItem.h"
#include "score/items/GenericItem.h"

namespace velkora {

/// The pitches of a sung or played answer, in time order. Relative times are milliseconds from the start of the voice,
/// whose notes must have been timed at the recorded tempo.
class tVoiceItemPitchList final : public tVoiceItemRealtimeList {
public:
    using tVoiceItemRealtimeList::tVoiceItemRealtimeList;

    tListOfPitch& ListOfPitch() { return fListOfPitch; }
    const tListOfPitch& ListOfPitch() const { return fListOfPitch; }
    /// A tone in another octave is drawn as if it were sung in that of its note.
    bool OctaveIndependent() const { return fOctaveIndependent; }
    void SetOctaveIndependent(bool aValue) { fOctaveIndependent = aValue; }

    /// Times pitches against the reference and links them to their notes: those of `aPitchList`, or else those that
    /// were added to the own list since the last call.
    void ProcessNewPitches(int aReferenceTimestamp, tListOfPitch* aPitchList = nullptr);

    /// Where on the sheet a relative time lies, measured from the given note.
    int CalculatePitchItemX(int aPitchTimeOffset, const tSheetParams& aSheetParams, int aNoteIndex) const;
    int CalculatePitchItemY(const tPitchItem& aPitchItem, const tSheetParams& aSheetParams, int aNoteIndex) const;
    bool IsNoteLastOnLine(const tSheetParams& aSheetParams, int aNoteIndex) const;

    tVoiceGenericItemType ItemType() const override { return tVoiceGenericItemType::vgtPitchList; }
    int UserAnswerListCount() const override;
    void ClearContent() override;
    bool ReadStream(tStream& aStream, bool& aHasUnknownData) override;
    void WriteStream(tStream& aStream) const override;

private:
    void LinkToNotes(tListOfPitch& aPitchList, int aFirst) const;

    tListOfPitch fListOfPitch;
    bool fOctaveIndependent = true;
};

} // namespace velkora

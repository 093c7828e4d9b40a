#pragma once

#include "foundation/types/PitchData.h"
#include "instruments/external/InstExternal.h"

namespace velkora {

/// The microphone. For a real-time manager it passes every reading on. For an editing manager a sung tone is a press,
/// which is entered only by being held for `InsertTime`.
class tInstAudioInput final : public tInstExternal {
public:
    explicit tInstAudioInput(QWidget* aParent = nullptr);

    void AudioInData(const tArrayOfPitchData& aPitchDataBuffer);
    /// A sung tone is being entered.
    bool NoteIsDown() const { return fNoteIsDown; }

    tBooleanNotifyEvent OnPitchSounding;

private:
    void TimeLimitReached() override;
    void SendPitches(const tArrayOfPitchData& aPitchDataBuffer);
    void FollowTone(int aTone);
    void EndTone();
    void SetNoteIsDown(bool aValue);

    bool fNoteIsDown = false;
};

} // namespace velkora

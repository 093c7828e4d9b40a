#pragma once

#include "foundation/time/Timer.h"
#include "foundation/types/Basic.h"
#include "instruments/managers/MngrBase.h"

#include <optional>

namespace velkora {

class tVoiceItemClapList;
class tVoiceListRhythm;

/// Records claps, from whatever source, in the clap list of the question of a `tVoiceListRhythm`. While it is read-only
/// they are still shown, sounded and reported. Time stamps are tick counts, and 0 is now.
class tMngrClap final : public tMngrBase {
public:
    explicit tMngrClap(QObject* aParent = nullptr);

    void SetVoiceList(tVoiceListStaff* aVoiceList) override;
    /// Going read-only ends a clap that is held.
    void SetReadOnly(bool aValue) override;

    /// A clap that follows the last one too closely is a double trigger, and is dropped. One from the microphone ends
    /// by itself.
    void ClapDown(int aTimeStamp, int aAccentuation, tAnswerInputMethod aInputType);
    void ClapUp(int aTimeStamp = 0);
    bool ClapIsDown() const { return fClapIsDown; }

    /// The ends of claps count, and so do MIDI velocities.
    bool EvaluateNoteLength() const { return fEvaluateNoteLength; }
    void SetEvaluateNoteLength(bool aValue) { fEvaluateNoteLength = aValue; }
    /// Whether claps that make no sound of their own get one.
    bool ClapIsAudible() const { return fClapIsAudible; }
    void SetClapIsAudible(bool aValue) { fClapIsAudible = aValue; }
    tUserClapInstr ClapSoundType() const { return fClapSoundType; }
    void SetClapSoundType(tUserClapInstr aValue) { fClapSoundType = aValue; }

    /// True as a clap begins, and false as it ends.
    tBooleanNotifyEvent OnClapReceived;

private:
    void DoInstrumentMidiNoteOn(tInstBase& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMidiNoteOff(tInstBase&, const tMidiInputInfo&) override { ClapUp(); }

    tVoiceItemClapList* ClapList() const;
    bool IsClapTooSoon(int aTimeStamp, int aTempo);
    /// The clap's time stamp once the latency is taken off; none when it was not recorded.
    std::optional<int> RecordClap(int aTimeStamp, int aAccentuation, tAnswerInputMethod aInputType);
    void RecordClapEnd(int aTimeStamp);
    void StartClapSound();
    void StopClapSound();

    tVoiceListRhythm* fRhythmVoiceList = nullptr;
    tTimer fAutoClapUpTimer;
    int fAutoClapUpTime = 0;
    std::optional<int> fPreviousClapTime;
    tUserClapInstr fClapSoundType = tUserClapInstr::ciMidi;
    bool fClapIsDown = false;
    bool fClapIsSounding = false;
    bool fClapIsAudible = false;
    bool fEvaluateNoteLength = false;
};

} // namespace velkora

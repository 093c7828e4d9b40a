/*
 * Turns pitch readings into instrument events, in a way that depends on the manager's mode. In
 * real time a whole buffer goes out as one list; in the slow mode its first reading acts as a
 * pointer that presses, moves and releases. fNoteIsDown ties the readings of one press together,
 * and the insert timer ends a press that stays on one tone.
 */
#include "instruments/external/InstAudioInput.h"

#include "instruments/managers/MngrBase.h"
#include "music/realtime/PitchItem.h"
#include "music/tones/Diatonic.h"
#include "sound/audio/AudioDef.h"
#include "sound/midi/MidiMessage.h"

namespace velkora {

using enum tInstEvent;

namespace {

/// What lies below is rumble, not a voice.
constexpr int cLowestSungTone = 32;

} // namespace

tInstAudioInput::tInstAudioInput(QWidget* aParent)
    : tInstExternal(tInstrumentType::instAudioInput, aParent)
{
}

void tInstAudioInput::AudioInData(const tArrayOfPitchData& aPitchDataBuffer)
{
    const tMngrBase* lManager = InstrumentManager();
    if (!lManager || aPitchDataBuffer.empty())
        return;

    if (lManager->AudioInMode() == tAudioProcessingMode::apmPitchRealTime) {
        SendPitches(aPitchDataBuffer);
    } else if (lManager->AudioInMode() == tAudioProcessingMode::apmPitchSlow) {
        const int lTone = std::min(aPitchDataBuffer.front().Tone, cMaxMidiValue);
        if (lTone >= cLowestSungTone && lManager->AudioRecordingEnabled())
            FollowTone(lTone);
        else if (fNoteIsDown)
            EndTone();
    }
}

void tInstAudioInput::SendPitches(const tArrayOfPitchData& aPitchDataBuffer)
{
    const int lDuration = tAudioDef::GetSampleRateParameters().SubBufferLength;
    tListOfPitch lPitches;
    for (const tPitchData& lReading : aPitchDataBuffer)
        lPitches.Add(tPitchItem(lReading, lDuration));
    // The list is a local object passed by its address, so a receiver can use it only during this
    // call.
    SendInstEvent(iePitchData, &lPitches);
}

void tInstAudioInput::FollowTone(int aTone)
{
    // An unchanged tone leaves the timer running; if every reading restarted it, a held tone would
    // never be entered.
    if (fNoteIsDown && aTone == GetHoverMidiTone())
        return;
    RestartInsertTimer();
    SetHoverTone(aTone);
    if (!fNoteIsDown) {
        SetNoteIsDown(true);
        SendInstEvent(ieMouseDown, InstrumentsHoverTone());
    }
}

void tInstAudioInput::EndTone()
{
    // Leaving before the release is what makes the manager discard the tone.
    StopInsertTimer();
    SetNoteIsDown(false);
    SetHoverTone(cNoTone);
    SendInstEvent(ieMouseUp);
}

void tInstAudioInput::TimeLimitReached()
{
    // The release goes out while the hover tone is still set, the reverse of EndTone, so the tone
    // is not discarded. If the voice sings on, the next reading starts a new press.
    SetNoteIsDown(false);
    SendInstEvent(ieMouseUp);
    SetHoverTone(cNoTone);
}

void tInstAudioInput::SetNoteIsDown(bool aValue)
{
    if (std::exchange(fNoteIsDown, aValue) != aValue)
        Fire(OnPitchSounding, aValue);
}

} // namespace velkora

/*
 * Keeps a single hover note in step with the tone the instruments report, and sounds a copy of it
 * while it is pressed. Entering and leaving an instrument moves the drag state between hovering,
 * dragging and the outside states; entering a tone updates the note and, during a drag, the sound.
 * Changes of state go through SetDragState, which descendants override, except where a returning
 * press has to go unnoticed.
 */
#include "instruments/managers/MngrDragTone.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "instruments/base/InstBase.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListStaff.h"
#include "sound/input/AudioInput.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tDragState;
using enum tInstrumentType;

tNotifyEvent gOnAudioRecordingEnabled;

tMngrDragTone::tMngrDragTone(tMidiMode aMidiMode, tAudioProcessingMode aAudioInMode, QObject* aParent)
    : tMngrBase(aMidiMode, aAudioInMode, aParent)
    , fHoverTone(tNote::Create())
{
}

tMngrDragTone::~tMngrDragTone()
{
    Guarded("tMngrDragTone.Destroy", [this] { StopHovertone(); });
}

void tMngrDragTone::SetVoiceList(tVoiceListStaff* aVoiceList)
{
    // Compared before the base call, which replaces the list. The press is abandoned after it, so
    // whoever is notified already finds the new list.
    const bool lIsAnother = aVoiceList != Voices();
    tMngrBase::SetVoiceList(aVoiceList);
    if (lIsAnother && IsPressed(fDragState))
        AbandonPress();
}

void tMngrDragTone::SetAudioRecordingEnabled(bool aValue)
{
    if (aValue != fAudioRecording) {
        if (gAudioInput)
            gAudioInput->PitchDetect.ResetTrigger();
        fAudioRecording = aValue;
        if (!aValue)
            SetDragState(dsOff);
    }
    // Outside the test for a change, so that asking again while recording is already on fires it
    // again.
    if (aValue)
        Fire(gOnAudioRecordingEnabled);
}

void tMngrDragTone::SetHoverTone(const tNote& aNote, const tInstBase& aInstrument)
{
    fHoverTone->SetTone(aNote.Tone());
    fHoverTone->SetVoiceIndex(aNote.VoiceIndex());
    fHoverTone->SetOnString(aNote.OnString());
    fHoverTone->SetChordQuality(aNote.ChordQuality());
    fHoverTone->SetIsPercussive(AnswerIsPercussive());
    fHoverTone->SetOption(tNoteOption::opDragNote, true);
    // Spelling comes last, since SpellInKey reads the tone that was set above.
    SetHoverToneAccidental(&aInstrument);
}

void tMngrDragTone::SetHoverToneAccidental(const tInstBase*)
{
    SpellInKey(*fHoverTone);
}

void tMngrDragTone::SpellInKey(tNote& aNote) const
{
    if (aNote.Tone() == cNoTone || !Voices()) {
        // Clears the spelling, which would otherwise still be that of the previous tone.
        aNote.SetAbsoluteAccidental(cNoAccidental);
        return;
    }
    aNote.SetAbsoluteAccidental(Voices()->Key().GetPreferredAccidental(aNote.Tone()));
    Voices()->Key().CalculateScaleDegree(aNote);
}

bool tMngrDragTone::IsHoverOrDragging() const
{
    return fDragState == dsHover || IsDragging(fDragState);
}

tDragState tMngrDragTone::ReleasedState() const
{
    return IsHoverOrDragging() ? dsHover : dsOff;
}

void tMngrDragTone::PlayHovertone(const tInstBase& aSender, const tNote* aNote)
{
    // There is room for one sounding tone. Overwriting it without this call would lose the note
    // that its note off needs.
    StopHovertone();
    const tNote* lTone = fHoverTone->IsARest() ? aNote : fHoverTone.get();
    if (!lTone || !TonePlayer())
        return;
    fSoundingTone = tNote::Create(*lTone);
    // Kept with the tone, so that the note off uses the same profile as the note on, whichever
    // instrument is active by then.
    fSoundingProfile = {GetMainProfileID(aSender)};
    TonePlayer()->NoteOn(fSoundingTone.get(), fSoundingProfile);
}

void tMngrDragTone::StopHovertone()
{
    // The tone is taken out before the note off, so a second call finds nothing to end.
    if (const tNotePtr lTone = std::exchange(fSoundingTone, nullptr); lTone && gMidiPlayer)
        gMidiPlayer->NoteOff(lTone.get(), fSoundingProfile);
}

void tMngrDragTone::AbandonPress()
{
    StopHovertone();
    SetDragState(dsOff);
    NotifyAllInstruments(tInstEvent::ieToneLeave, fHoverTone);
}

void tMngrDragTone::DoInstrumentEnter(tInstBase& aSender, const tNote& aNote)
{
    if (aSender.IsStaff() && IsReadOnly())
        return;
    SetHoverTone(aNote, aSender);

    // A press that comes back goes on where it was, so the descendants must not see it begin.
    if (fDragState == dsDragOut || fDragState == dsDragDiscard)
        fDragState = dsDragOn;
    else if (fDragState == dsDragOutPlay)
        fDragState = dsDragPlay;
    else if (fDragState == dsOff)
        SetDragState(dsHover);
}

void tMngrDragTone::DoInstrumentLeave(tInstBase& aSender)
{
    // The outside states remember what kind of press left, so that DoInstrumentEnter can resume
    // it: dsDragOut and dsDragDiscard lead back to dsDragOn, dsDragOutPlay to dsDragPlay. Leaving
    // while merely hovering ends in dsOff.
    if (fDragState == dsDragOn)
        SetDragState(aSender.InstrumentType() == instAudioInput ? dsDragDiscard : dsDragOut);
    else
        SetDragState(fDragState == dsDragPlay ? dsDragOutPlay : dsOff);
    StopHovertone();
}

void tMngrDragTone::DoInstrumentToneEnter(tInstBase& aSender, const tNote& aNote)
{
    SetHoverTone(aNote, aSender);
    if (IsDragging(fDragState)) {
        fDragDoToggle = false;
        // The microphone would hear its own tone.
        if (aSender.InstrumentType() != instAudioInput)
            PlayHovertone(aSender, &aNote);
    }
    NotifyAllInstruments(tInstEvent::ieToneEnter, fHoverTone);
}

void tMngrDragTone::DoInstrumentToneLeave(tInstBase&)
{
    StopHovertone();
    NotifyAllInstruments(tInstEvent::ieToneLeave, fHoverTone);
}

} // namespace velkora

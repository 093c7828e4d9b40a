// How an entered tone gets its accidental.

#include "foundation/core/Check.h"
#include "instruments/base/InstBase.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

// Spells the hover tone by its source: limited instruments and devices give a sounding tone, the
// staff a written one. Null stands for no new input, only another accidental on the same tone.
void tMngrEditVoice::SetHoverToneAccidental(const tInstBase* aInstrument)
{
    tNote& lTone = *HoverTone();
    if (lTone.Tone() <= 0 || !Voices()) {
        lTone.SetAbsoluteAccidental(cNoAccidental);
    } else if (aInstrument && (aInstrument->IsLimited() || aInstrument->IsDevice())) {
        SetLimitedAbsoluteAccidental(lTone);
    } else {
        // Without an instrument the tone may already be altered, so it goes back to its written
        // tone first; otherwise the old and the new alteration would add up.
        if (!aInstrument)
            lTone.SetTone(lTone.NotationMidiTone());
        ApplyCursorAccidental(lTone);
    }
    fPreview.FollowPitch();
}

/// For a key, a fret or a voice, which give the sounding tone. The accidental only chooses how that is written.
void tMngrEditVoice::SetLimitedAbsoluteAccidental(tNote& aNote) const
{
    if (aNote.Tone() == cNoTone || IsAnyOf(fCursorAccidental.Code(), cNoAccidental, cNatural)) {
        SpellInKey(aNote);
        return;
    }
    tAccidental lSpelling(tAccidentalUse::auAbsolute, fCursorAccidental.Code());
    // Tone plus code must land on a diatonic tone. With code -1, tone 61 gives 60 and keeps the
    // accidental; tone 62 gives 61, which is not diatonic, so the accidental is diminished.
    if (!tDiatonic::IsDiatonicMidiTone(aNote.Tone() + lSpelling.Code()))
        lSpelling.Diminish();
    aNote.SetAbsoluteAccidental(lSpelling);
    Voices()->Key().CalculateScaleDegree(aNote);
}

/// For the staff, which gives a line or a space. The accidental, or else the key signature, alters its tone.
void tMngrEditVoice::ApplyCursorAccidental(tNote& aNote) const
{
    const tKey& lKey = Voices()->Key();
    const int lWrittenTone = aNote.Tone();
    const int lCode = fCursorAccidental.Code();
    aNote.SetAbsoluteAccidental(lCode == cNoAccidental ? lKey.FixedAccidentalAtTone(lWrittenTone) : lCode);
    // The code is subtracted, the reverse of the sum in SetLimitedAbsoluteAccidental: a line at 60
    // with code -1 sounds as 61. The scale degree follows last because it depends on the final
    // pitch.
    aNote.SetTone(lWrittenTone - aNote.AbsoluteAccidental().Code());
    lKey.CalculateScaleDegree(aNote);
}

void tMngrEditVoice::SetCursorAccidental(const tAccidental& aAccidental)
{
    // Stored first, because SetHoverToneAccidental reads this member to spell the tone.
    fCursorAccidental.Assign(aAccidental);
    SetHoverToneAccidental(nullptr);
    if (fVMNoteToolbar)
        fVMNoteToolbar->SetSelectedAccidental(fCursorAccidental.Code());
}

void tMngrEditVoice::ResetCursorAccidental()
{
    // Cleared before the toolbar is told, so that a handler called from there already finds the
    // new value.
    fCursorAccidental.SetCode(cNoAccidental);
    if (fVMNoteToolbar)
        fVMNoteToolbar->SetSelectedAccidental(cNoAccidental);
}

void tMngrEditVoice::DoCursorAccidentalChanged(int aAlteration)
{
    const tAccidental lAccidental(tAccidentalUse::auCursor, aAlteration);
    if (!IsDragging(DragState())) {
        SetCursorAccidental(lAccidental);
    } else if (!HoverTone()->IsARest() && !IsEraserToolSelected() && MouseDownLocker()) {
        // The hover tone is changed in place, so the instruments must leave it at its old pitch
        // before the change and enter it at the new one after. The piano, for one, repaints the
        // key of the tone it is told of.
        NotifyAllInstruments(tInstEvent::ieToneLeave, HoverTone());
        SetCursorAccidental(lAccidental);
        fDragDoToggle = false;
        NotifyAllInstruments(tInstEvent::ieToneEnter, HoverTone());
        PlayHovertone(*MouseDownLocker());
    }
}

void tMngrEditVoice::DoInstrumentAccidentalChange(tInstBase&, const tAccidental& aAccidental)
{
    if (Check(MouseDownLocker(),
              "_WARNINTERNAL_tMngrEditVoice.DoInstrumentAccidentalChange: MouseDownLocker not assigned"))
        DoCursorAccidentalChanged(aAccidental.Value());
}

tNotePtr tMngrEditVoice::CreateNoteOnStep(int aScaleDegree)
{
    const tKey& lKey = Voices()->Key();
    // The pitch given here is only a start; the scale degree, the key and the cursor's accidental
    // decide the final one.
    const tNotePtr lNote = tNote::Create(cMiddleC);
    lNote->SetAsBasicNote(lKey.CalculateToneFromKeyboard(aScaleDegree, fCursorAccidental.Code()));
    lKey.CalculateScaleDegree(*lNote);
    TakeInputRhythm(*lNote);
    return lNote;
}

} // namespace velkora

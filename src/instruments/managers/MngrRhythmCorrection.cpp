/*
 * Toggles the mark of the note under the staff's input cursor: a cursor update is applied to the
 * edit voice, the item selected there is marked or unmarked, and the instruments are told.
 */
#include "instruments/managers/MngrRhythmCorrection.h"

#include "foundation/core/Check.h"
#include "music/notes/Note.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {

tMngrRhythmCorrection::tMngrRhythmCorrection(QObject* aParent)
    : tMngrBase(aParent)
{
}

void tMngrRhythmCorrection::DoInstrumentStaffCursorUpdate(tInstBase&, const tInputCursorInfo& aInfo)
{
    const auto lVoice = Voices() ? Voices()->GetVoiceIndexEditVoice(aInfo.VoiceIndex) : nullptr;
    if (!Check(lVoice, "_WARNINTERNAL_tMngrRhythmCorrection.DoInstrumentStaffCursorUpdate: EditVoice not assigned"))
        return;

    lVoice->SetInputCursor(aInfo.InputCursor);
    const tNotePtr lNote = lVoice->SelectedItem();
    // Before the first item there is nothing to mark, and nobody is notified.
    if (lVoice->InputCursor().IsBefore() || !lNote)
        return;
    // A read-only voice keeps its marks, while the instruments still follow the cursor.
    if (!lVoice->IsReadOnly()) {
        lNote->SetMarked(!lNote->Marked());
        NotifyExercise(tManagerEvent::meUserIsActive);
    }
    NotifyAllInstruments(tInstEvent::ieStaffCursorUpdate, lNote);
}

} // namespace velkora

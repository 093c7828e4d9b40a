/*
 * Keeps the staff's two cursors in step with the score and the note toolbar. The input cursor is a
 * cached rectangle that is worked out afresh from the engraving, or gives way to a coloured note.
 * The play cursor is a position together with an optional selected note; toggling, resetting and
 * rewinding all end in `UpdatePlayCursorPosition`, which stores the position, tells the manager
 * and asks for a new layout. `fNoteToolbarState` links the two, since the input cursor is not
 * painted while it is `ntsPlayCursor`.
 */
#include "foundation/core/Check.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/staff/layout/Cursors.h"
#include "score/edit/VoiceEdit.h"

namespace velkora {

using enum tNoteToolbarState;
using enum tPlayCursorEventType;

namespace {

// The order of the tests decides: a note without a value counts as no note even if it is tied, and
// a backward tie wins over a rest.
tNoteToolbarState StateForToolbarNote(const tNote* aNote)
{
    if (!aNote || aNote->NoteValue() == tNoteValue::nvNotSet)
        return ntsNoNote;
    if (aNote->IsTiedBackward())
        return ntsTie;
    return aNote->IsARest() ? ntsRest : ntsNormal;
}

/// The chord symbols of a lead sheet are written only where they are the answer; elsewhere they are read.
bool ShowsInputCursor(const tVoiceEdit& aVoice)
{
    return aVoice.InputCursorVisible()
           && (!aVoice.IsLeadSheetChordVoice() || aVoice.VoiceRole() == tVoiceRole::vrAnswer);
}

} // namespace

void tInstStaff::UpdateInputCursor(const tEngraving& aEngraving)
{
    // Cleared first, so that each early return below leaves it empty, which the painter takes as
    // no cursor.
    fCachedInputCursorRect = {};
    const tVoiceStaffPtr lVoice = aEngraving.SelectedVoice();
    if (!lVoice || !lVoice->Visible() || aEngraving.Bars().Count() == 0)
        return;

    const auto* lEdited = dynamic_cast<const tVoiceEdit*>(lVoice.get());
    if (fSelectedVoiceSelectedItemMode)
        UpdateSelectedItem(aEngraving.Voices);
    else if (lEdited && ShowsInputCursor(*lEdited))
        fCachedInputCursorRect = GetInputCursorRect(aEngraving, *lEdited, lEdited->InputCursor());
}

void tInstStaff::UpdateSelectedItem(const tVoiceListStaff& aVoices)
{
    const tVoiceNoteIndex lNew = aVoices.SelectedVoiceSelectedItem();
    const tVoiceNoteIndex lOld = std::exchange(fSelectedVoiceSelectedItem, lNew);
    // The same index is not enough to stop here: if the note no longer carries the option, it has
    // to be set again.
    if (lNew == lOld && aVoices.GetVoiceNoteIndexSelectedOption(lNew))
        return;
    // The old voice gets its -1 before the new one gets its index. Both may be the same voice, and
    // the other order would leave it with -1.
    if (const tVoiceStaffPtr lVoice = aVoices.GetVoiceNoteIndexVoice(lOld))
        lVoice->UpdateSelectedItemsOptions(-1);
    if (const tVoiceStaffPtr lVoice = aVoices.GetVoiceNoteIndexVoice(lNew))
        lVoice->UpdateSelectedItemsOptions(lNew.NoteIndex);
}

void tInstStaff::DoNoteToolbarChanged(const tToolbarInfo* aInfo)
{
    if (!Check(aInfo, "_WARNINTERNAL_tInstStaff.ProcessManagerEvent: aData not tToolbarInfo"))
        return;

    using enum tToolbarEventType;
    switch (aInfo->Event) {
    case tetPlayCursorRewind: RewindPlayCursor(); break;
    case tetPlayCursorSet: TogglePlayCursorTool(aInfo->Note.get()); break;
    case tetEraser:
    case tetNote:
        fPlayCursorEnabledClick = false;
        fNoteToolbarState = aInfo->Event == tetEraser ? ntsEraser : StateForToolbarNote(aInfo->Note.get());
        break;
    }
    SetRecalculate(tCalcNeeded::cnInputCursor);
}

void tInstStaff::TogglePlayCursorTool(const tNote* aToolbarNote)
{
    // Reads the state before it changes, so a second call switches the tool off: from `ntsNormal`
    // the first call gives true and `ntsPlayCursor`, the next gives false.
    fPlayCursorEnabledClick = fPlayCursorEnabled && !PlayCursorSetMode();
    if (fPlayCursorEnabledClick)
        fNoteToolbarState = ntsPlayCursor;

    // When the tool is being switched off, the state is still `ntsPlayCursor` here, so the cursor
    // goes to the selected note both ways. The toolbar's note may set the state only after that.
    const tNotePtr lNote = GetVoices() ? GetVoices()->GetVoiceNoteIndexNote(fPlayCursorSelectedNote) : nullptr;
    if (lNote && PlayCursorSetMode())
        UpdatePlayCursorPosition(lNote->Position(), petClick, true, true);
    if (!fPlayCursorEnabledClick)
        fNoteToolbarState = StateForToolbarNote(aToolbarNote);
}

void tInstStaff::SetPlayCursorEnabled(bool aValue)
{
    ChangeLook(fPlayCursorEnabled, aValue);
    if (!aValue)
        fPlayCursorPlaying = fPlayCursorEnabledClick = false;
}

tNotePosition tInstStaff::DefaultPlayCursorPosition() const
{
    const auto lEngraving = Engraving();
    // The default position is invalid and stands for the count-in; (0, 0) is the start of the
    // score.
    return lEngraving && lEngraving->HasCountInPosition() ? tNotePosition() : tNotePosition(0, 0);
}

tVoiceNoteIndex tInstStaff::GetFirstVoiceNoteIndex() const
{
    const tVoiceListStaff* lVoices = GetVoices();
    if (!lVoices)
        return {};
    // A negative index of the selected voice becomes voice 0.
    return {std::max(lVoices->SelectedVoiceIndex(), 0), lVoices->QuestionVoices().GetFirstNoteIndex()};
}

void tInstStaff::ResetPlayCursor()
{
    ResetPlayCursorSelectedNote();
    UpdatePlayCursorPosition(DefaultPlayCursorPosition(), petReset, true, true);
}

void tInstStaff::RewindPlayCursor()
{
    const tVoiceNoteIndex lFirst = GetFirstVoiceNoteIndex();
    // Repeated rewinds alternate. With a first note at {0, 2}, one call selects it; the next finds
    // it selected, clears the selection and goes to the default position.
    const bool lStopsAtFirstNote = lFirst.IsValid() && !lFirst.IsAtStartPosition() && lFirst != fPlayCursorSelectedNote;
    const tNotePtr lNote = lStopsAtFirstNote ? GetVoices()->GetVoiceNoteIndexNote(lFirst) : nullptr;
    SetPlayCursorSelectedNote(lNote ? lFirst : tVoiceNoteIndex());
    if (GetVoices())
        UpdatePlayCursorPosition(lNote ? lNote->Position() : DefaultPlayCursorPosition(), petRewind, true, true);
}

void tInstStaff::UpdatePlayCursorPosition(const tNotePosition& aPosition, tPlayCursorEventType aType, bool aForce,
                                          bool aSendEvent)
{
    if (!fPlayCursorEnabled || (!aForce && aPosition.IsEqual(fPlayCursorPosition)))
        return;
    // Stored before the event goes out, so a handler that asks for the position gets the new one.
    fPlayCursorPosition = aPosition;
    if (aSendEvent) {
        const int lTicks = GetVoices() ? aPosition.AbsolutePosition(GetVoices()->TimeSignature().BarLength()) : 0;
        SendInstEvent(tInstEvent::ieSetPlayCursorPosition, tPlayCursorInfo{fPlayCursorPosition, lTicks, aType});
    }
    SetRecalculate();
}

QRectF tInstStaff::GetPlayCursorRect() const
{
    const auto lEngraving = Engraving();
    if (!fPlayCursorEnabled || !lEngraving || !lEngraving->HasOption(tSheetParamsOption::soShowBarPlaying))
        return {};
    return PlayCursorRect(*lEngraving, fPlayCursorSelectedNote, fPlayCursorPosition.BarNum());
}

} // namespace velkora

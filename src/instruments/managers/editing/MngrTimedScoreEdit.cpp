/*
 * Keeps the sheet's shortest note value up to date while a score is edited, and reports after
 * cursor updates whether the bar can be split there. Writing and erasing are left to the base
 * classes, and each override calls its base first so that its own work reads the changed score.
 */
#include "instruments/managers/editing/MngrTimedScoreEdit.h"

#include "music/notes/Note.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

tMngrTimedScoreEdit::tMngrTimedScoreEdit(QObject* aParent)
    : tMngrTimedCursor(aParent)
{
}

void tMngrTimedScoreEdit::SetVoiceList(tVoiceListStaff* aVoiceList)
{
    tMngrTimedCursor::SetVoiceList(aVoiceList);
    UpdateShortestNoteValue();
}

void tMngrTimedScoreEdit::UpdateShortestNoteValue()
{
    if (Voices())
        Voices()->SheetParams().SetShortestNoteValue(Voices()->GetShortestNoteValue(false));
}

void tMngrTimedScoreEdit::DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly)
{
    tMngrTimedCursor::DoInstrumentMouseUp(aSender, aNote, aPlayOnly);
    if (!aPlayOnly)
        UpdateShortestNoteValue();
}

void tMngrTimedScoreEdit::DoInstrumentMouseDownOnNote(tInstBase& aSender, tNote& aNote)
{
    tMngrTimedCursor::DoInstrumentMouseDownOnNote(aSender, aNote);
    if (IsEraserToolSelected())
        UpdateShortestNoteValue();
}

void tMngrTimedScoreEdit::DoInstrumentStaffCursorUpdate(tInstBase& aSender, const tInputCursorInfo& aInfo)
{
    tMngrTimedCursor::DoInstrumentStaffCursorUpdate(aSender, aInfo);
    if (const auto lVoice = Voices() ? Voices()->GetVoiceIndexEditVoice(aInfo.VoiceIndex) : nullptr)
        Fire(OnSplitBarAllowed, IsSplitBarAllowed(*lVoice));
}

// A position of 0 in the bar is refused, because a bar already begins there. Elsewhere each voice
// must have a note that starts at the same absolute position, so a single note held across that
// point makes the answer false.
bool tMngrTimedScoreEdit::IsSplitBarAllowed(const tVoiceEdit& aVoice) const
{
    const tNotePtr lNote = aVoice.SelectedItem();
    if (!lNote || !aVoice.InputCursor().IsBefore() || lNote->PositionInBar() == 0)
        return false;
    const int lPosition = aVoice.GetNoteAbsolutePosition(*lNote);
    return std::ranges::all_of(*Voices(), [lPosition](const tVoiceStaffPtr& aOther) {
        return aOther->GetNoteIndexAtAbsolutePosition(lPosition, true) >= 0;
    });
}

} // namespace velkora

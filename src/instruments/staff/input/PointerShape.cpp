/*
 * Picks the mouse pointer for a spot on the staff in two stages: ChooseMouseCursorMode derives a
 * mode from the spot and the input state, and PointerShape maps the mode to a Qt shape. The first
 * test that applies decides, so their order matters. Click areas and notes that can only be
 * selected come first, then hidden notes, then voices other than the selected one, and the
 * toolbar's tool last.
 */
#include "instruments/staff/input/PointerShape.h"

#include "foundation/core/Lists.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/notes/Note.h"
#include "score/edit/VoiceEditRhythm.h"

namespace velkora {

using enum tMouseCursorMode;
using enum tNoteToolbarState;

namespace {

tMouseCursorMode ModeIf(bool aCondition, tMouseCursorMode aMode)
{
    return aCondition ? aMode : mcmDefault;
}

/// Dragging such a note changes only its pitch.
bool KeepsRhythm(const tNote* aNote, const tVMNoteToolbar& aToolbar)
{
    if (!aNote || aNote->IsPercussive() || aNote->IsARest())
        return false;
    // With no note value selected, each pitched note qualifies. Otherwise both type and value must
    // match: with a quarter selected, a quarter qualifies and a half does not.
    return aToolbar.IsNoNoteSelected()
           || (!aToolbar.IsRestSelected() && aToolbar.SelectedNoteType() == aNote->NoteType()
               && aToolbar.SelectedNoteValue() == aNote->NoteValue());
}

tMouseCursorMode ModeForInsertion(const tPointerSpot& aSpot, const tVoiceEdit* aVoice, const tVMNoteToolbar& aToolbar)
{
    // Dereferences aVoice, which may be null, so it may be called only after a test has ruled that
    // out.
    const auto lInsertIfAllowed = [&] {
        return ModeIf(
            aVoice->IsInsertAtCursorAllowed(aSpot.Cursor, aToolbar.SelectedNoteValue(), aToolbar.SelectedNoteType()),
            mcmInsertNote);
    };
    if (dynamic_cast<const tVoiceEditRhythm*>(aVoice))
        return lInsertIfAllowed();
    // Between notes, insertion is offered only where the input cursor already stands; elsewhere
    // the mode is that for placing the cursor.
    if (aVoice && aVoice->InputCursorIsBeforeAllowed() && aSpot.Cursor.IsBefore())
        return aVoice->InputCursor().IsEqual(aSpot.Cursor) ? lInsertIfAllowed() : mcmInputCursor;
    return ModeIf(aSpot.Note() != nullptr, mcmInsertNote);
}

tMouseCursorMode ModeForTool(const tPointerSpot& aSpot, const tVMNoteToolbar& aToolbar, tNoteToolbarState aTool)
{
    // Null for a voice that is not a tVoiceEdit, so the tests below check it before use.
    const auto* lVoice = dynamic_cast<const tVoiceEdit*>(aSpot.Voice.get());
    if (lVoice && lVoice->IsReadOnly())
        return mcmSelectNote;
    if (!aSpot.Cursor.IsValid() || (lVoice && !lVoice->IsSetInputCursorAllowed(aSpot.Cursor)))
        return mcmDefault;

    const tNotePtr lNote = aSpot.Note();
    // Eraser and tie are settled before KeepsRhythm, which would otherwise claim a matching note
    // for a pitch change.
    if (aTool == ntsEraser)
        return ModeIf(lNote != nullptr, mcmSelectNote);
    if (aTool == ntsTie)
        return ModeIf(lVoice && lVoice->IsTieNoteAtCursorAllowed(aSpot.Cursor), mcmSelectNote);
    if (KeepsRhythm(lNote.get(), aToolbar))
        return mcmChangeNote;
    return IsAnyOf(aTool, ntsNormal, ntsRest) ? ModeForInsertion(aSpot, lVoice, aToolbar) : mcmDefault;
}

} // namespace

tNotePtr tPointerSpot::Note() const
{
    // The index may be -1 or one past the end, so HasIndex has to come before Item.
    return Voice && Voice->HasIndex(Cursor.Index()) && !Cursor.IsBefore() ? Voice->Item(Cursor.Index()) : nullptr;
}

tMouseCursorMode ChooseMouseCursorMode(const tPointerSpot& aSpot, const tInputState& aState)
{
    if (!aSpot.Voice)
        return mcmDefault;
    const tNotePtr lNote = aSpot.Note();
    if (aSpot.IsOnClickArea || (lNote && (aState.OnlySelects || lNote->Permanent())))
        return mcmSelectNote;
    if (aState.OnlySelects)
        return mcmDefault;
    // Comes after the test for permanent notes, so a permanent note gives mcmSelectNote even when
    // it is not visible.
    if ((lNote && !lNote->GetOption(tNoteOption::opVisible)) || aSpot.Voice->HiddenNotes())
        return mcmNotSet;
    if (aSpot.Voice != aState.SelectedVoice)
        return ModeIf(aSpot.Voice->IsAnswerVoice(), mcmSelectNote);
    return aState.Toolbar ? ModeForTool(aSpot, *aState.Toolbar, aState.Tool) : mcmDefault;
}

Qt::CursorShape PointerShape(tMouseCursorMode aMode)
{
    switch (aMode) {
    case mcmNone: return Qt::BlankCursor;
    case mcmInputCursor: return Qt::IBeamCursor;
    case mcmSelectNote: return Qt::PointingHandCursor;
    case mcmInsertNote: return Qt::UpArrowCursor;
    case mcmChangeNote: return Qt::SizeVerCursor;
    // mcmNotSet ends here too and would give an arrow, so a caller that is to leave the pointer
    // alone has to test for it first.
    default: return Qt::ArrowCursor;
    }
}

} // namespace velkora

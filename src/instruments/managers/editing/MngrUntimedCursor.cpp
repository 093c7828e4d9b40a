/*
 * Toggles tones in a voice where input goes by tone, not by a place in time. The press sets the
 * drag state, and the release picks ToggleOne or ToggleTwo, which compare the hover tone with the
 * notes of the same tone. New tones are added at the end, and permanent notes are neither moved
 * nor removed. Each release that changes notes runs within one undo step.
 */
#include "instruments/managers/editing/MngrUntimedCursor.h"

#include "foundation/core/Check.h"
#include "instruments/base/InstBase.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListEdit.h"
#include "score/undo/UndoCommands.h"

namespace velkora {

using enum tDragState;
using enum tInstrumentType;
using enum tToneInsertion;

namespace {

constexpr int cPair = 2;

std::vector<tNotePtr> NotesOfTone(const tVoiceEdit& aVoice, int aTone)
{
    std::vector<tNotePtr> lNotes;
    std::ranges::copy_if(aVoice, std::back_inserter(lNotes),
                         [aTone](const tNotePtr& aNote) { return aNote->Tone() == aTone; });
    return lNotes;
}

} // namespace

tMngrUntimedCursor::tMngrUntimedCursor(QObject* aParent)
    : tMngrEditVoice(tMidiMode::mmChordScale, aParent)
{
}

void tMngrUntimedCursor::DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly)
{
    const auto lVoice = GetEditVoice();
    if (lVoice && !aPlayOnly && IsHoverOrDragging() && IsDragAllowed(aSender)) {
        // The cursor goes to the end only when a drag begins, not again while it is going on.
        if (DragState() != dsDragOn)
            lVoice->SetInputCursorAtEnd();
        SetDragState(dsDragOn);
        fDragDoToggle = aSender.IsLimited();
    } else if (IsDragPlayAllowed(aSender) && !IsPressed(DragState())) {
        SetDragState(dsDragPlay);
    }
    tMngrEditVoice::DoInstrumentMouseDown(aSender, aNote, aPlayOnly);
}

void tMngrUntimedCursor::DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly)
{
    if (!IsPressed(DragState()))
        return;
    // Asked before the drag state is set back to hover below.
    const tToneInsertion lInsertion = InsertionOfRelease(aPlayOnly);
    if (const auto lVoice = GetEditVoice(); lVoice && lInsertion != tiNone) {
        SetDragState(dsHover);
        // Replacing a note takes a removal and an insert, and this step lets them be undone
        // together.
        const tUndoStep lStep(*this);
        // A voice with more than two notes is no longer an interval, so it falls back to toggling
        // one.
        if (lInsertion == tiToggleTwo && lVoice->Count() <= cPair)
            ToggleTwo(aSender, *lVoice);
        else
            ToggleOne(*lVoice);
    }
    tMngrEditVoice::DoInstrumentMouseUp(aSender, aNote, aPlayOnly);
}

// With the tone on string 2, a press on string 4 moves it there. A press on string 2, or one
// without a string (-1), removes it, but only if a limited instrument started the drag.
void tMngrUntimedCursor::ToggleOne(const tVoiceEdit& aVoice)
{
    const tNote& lPressed = *HoverTone();
    // This is a separate list, so removing notes from the voice does not disturb the loop below.
    const tNotes lSame = NotesOfTone(aVoice, lPressed.Tone());
    if (lSame.empty())
        AddTone(lPressed);

    for (const tNotePtr& lNote : lSame) {
        if (lNote->Permanent())
            continue;
        NotifyAllInstruments(tInstEvent::ieSelectedDel, lNote);
        if (lPressed.OnString() != -1 && lNote->OnString() != lPressed.OnString())
            MoveToHoverString(aVoice, lNote);
        else if (fDragDoToggle)
            NoteRemove(*lNote);
    }
}

void tMngrUntimedCursor::MoveToHoverString(const tVoiceEdit& aVoice, const tNotePtr& aNote)
{
    // The old string is recorded before it is overwritten.
    PushUndo(std::make_unique<tUndoOnStringChange>(*Voices(), Voices()->SelectedVoiceIndex(),
                                                   aVoice.IndexOf(aNote.get()), aNote->OnString()));
    aNote->SetOnString(HoverTone()->OnString());
    NotifyAllInstruments(tInstEvent::ieSelectedAdd, aNote);
}

/// For intervals, where a unison needs the same tone twice.
void tMngrUntimedCursor::ToggleTwo(const tInstBase& aSender, const tVoiceEdit& aVoice)
{
    // The first and second press on 60 each add one. With two present, a guitar goes by the
    // string, a staff changes nothing, and other instruments remove both.
    const tNotes lSame = NotesOfTone(aVoice, HoverTone()->Tone());
    if (CountOf(lSame) < cPair)
        AddTone(*HoverTone());
    else if (aSender.InstrumentType() == instGuitar)
        ToggleTwoOnGuitar(lSame);
    else if (!aSender.IsStaff())
        RemoveTones(lSame);
}

/// A press on the string of one of the two removes it. On a third string it takes the place of the farther one.
void tMngrUntimedCursor::ToggleTwoOnGuitar(const tNotes& aPair)
{
    const auto lDistance = [this](const tNotePtr& aNote) {
        return std::abs(aNote->OnString() - HoverTone()->OnString());
    };
    tNotes lOnString;
    std::ranges::copy_if(aPair, std::back_inserter(lOnString),
                         [&](const tNotePtr& aNote) { return lDistance(aNote) == 0; });
    if (RemoveTones(lOnString))
        return;

    // For a pair on strings 1 and 3 and a press on string 6, the distances are 5 and 3, so the
    // note on string 1 goes.
    const auto [lNearer, lFarther] = std::ranges::minmax(aPair.front(), aPair.back(), {}, lDistance);
    // If the farther note is permanent, the nearer one goes instead.
    if (!RemoveTones({lFarther}))
        RemoveTones({lNearer});
    AddTone(*HoverTone());
}

void tMngrUntimedCursor::AddTone(const tNote& aNote)
{
    if (const auto lVoice = GetEditVoice()) {
        // Moving to the end first makes the insert add a note instead of working at the selected
        // one.
        lVoice->SetInputCursorAtEnd();
        NoteInsert(aNote);
    }
}

// False means that the list was empty or held only permanent notes, which tells ToggleTwoOnGuitar
// to try its next choice.
bool tMngrUntimedCursor::RemoveTones(const tNotes& aNotes)
{
    bool lRemovedAny = false;
    for (const tNotePtr& lNote : aNotes) {
        if (!lNote->Permanent()) {
            NoteRemove(*lNote);
            lRemovedAny = true;
        }
    }
    return lRemovedAny;
}

void tMngrUntimedCursor::AddInterval(int aScaleDegree)
{
    if (const auto lVoice = CheckedEditVoice("tMngrUntimedCursor.AddInterval"); lVoice && !lVoice->IsReadOnly()) {
        const tNotePtr lNote = CreateNoteOnStep(aScaleDegree);
        tNotes lSame = NotesOfTone(*lVoice, lNote->Tone());
        // Greyed notes do not count as written, so they neither block an insert nor get removed.
        std::erase_if(lSame, std::mem_fn(&tNote::IsGrayed));

        const tUndoStep lStep(*this);
        // The ordinal serves as the number of equal tones allowed, so the order of the enum
        // matters. At 2, a second equal tone is still added and the next call removes both.
        if (CountOf(lSame) < Ordinal(ToneInsertion()))
            AddTone(*lNote);
        else
            RemoveTones(lSame);
    }
    ResetCursorAccidental();
}

} // namespace velkora

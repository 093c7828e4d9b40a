/*
 * Puts a note into a voice for a while and takes it out again, leaving no trace. `Show` remembers
 * the cursor and the exchanged notes, later changes of pitch or tie add the former pitches, and
 * `Withdraw` plays all of it back. Whether a preview exists is not stored but asked of the voice,
 * so one whose voice was cleared in the meantime counts as gone.
 */
#include "instruments/managers/editing/InputPreview.h"

#include "foundation/core/Ranges.h"
#include "music/notes/Note.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

namespace {

/// A note that was taken out still names its partners, but they have forgotten it.
void Retie(tNote& aNote)
{
    tNoteLinkList& lLinks = aNote.NoteLinks();
    // Both partners are read first, because clearing the links makes this note forget them too.
    const tNotePtr lPrevious = lLinks.TiedPrevNote();
    const tNotePtr lNext = lLinks.TiedNextNote();
    lLinks.ClearLinks(tNoteLinkType::nltTie);
    if (lPrevious)
        lLinks.SetTiedNotePrev(lPrevious);
    if (lNext)
        lLinks.SetTiedNoteNext(lNext);
}

} // namespace

std::vector<tFormerPitch> PropagatePitchToTiedNotes(const tNote& aNote)
{
    std::vector<tFormerPitch> lChanged;
    for (const tNotePtr& lTied : aNote.NoteLinks().GetLinkedNoteArray(tNoteLinkType::nltTie)) {
        // Tone and accidental must both match. A tied note of the same tone that is spelled D flat
        // still changes when the pitch is now C sharp. Notes that match already are not listed, so
        // they cost no undo entry.
        if (lTied->Tone() == aNote.Tone() && lTied->AbsoluteAccidental() == aNote.AbsoluteAccidental())
            continue;
        lChanged.push_back({lTied, lTied->Tone(), lTied->AbsoluteAccidental()});
        lTied->SetTone(aNote.Tone());
        lTied->SetAbsoluteAccidental(aNote.AbsoluteAccidental());
    }
    return lChanged;
}

void Unlink(tNote& aNote)
{
    aNote.NoteLinks().ClearLinks();
    aNote.SetIsBeamed(false);
    aNote.SetPosInTuplet(-1);
    aNote.SetOption(tNoteOption::opSelected, false);
}

bool tInputPreview::Show(const std::shared_ptr<tVoiceEdit>& aVoice, const tNotePtr& aNote)
{
    // An earlier preview must go first, or the remembered cursor and exchanged notes would
    // describe a voice that still contains it.
    Withdraw();
    fCursorBefore = aVoice->InputCursor();
    const std::optional<tNoteChange> lChange = aVoice->InsertNoteAtCursor(fCursorBefore, aNote);
    if (!lChange)
        return false;
    // Set only once the insertion has succeeded, so after a refusal the preview counts as not
    // shown. `FollowPitch` needs these fields.
    fVoice = aVoice;
    fNote = aNote;
    fChange = *lChange;
    FollowPitch();
    return true;
}

std::shared_ptr<tVoiceEdit> tInputPreview::Voice() const
{
    const auto lVoice = fVoice.lock();
    return lVoice && lVoice->TimeSignature() && lVoice->IndexOf(fNote.get()) >= 0 ? lVoice : nullptr;
}

void tInputPreview::FollowPitch()
{
    if (const auto lVoice = Voice()) {
        // Appended and not replaced, since one press can change the pitch many times.
        std::ranges::move(PropagatePitchToTiedNotes(*fNote), std::back_inserter(fFormerPitches));
        // Stems, and the harmony of a chord symbol, go by the pitch.
        lVoice->CalculateStaffProperties();
    }
}

void tInputPreview::TieToNoteBefore()
{
    const auto lVoice = Voice();
    const int lIndex = lVoice ? lVoice->IndexOf(fNote.get()) : -1;
    if (lIndex <= 0)
        return;
    fNote->NoteLinks().SetTiedNotePrev(lVoice->Item(lIndex - 1));
    FollowPitch();
}

bool tInputPreview::IsTiedToNoteBefore() const
{
    const auto lVoice = Voice();
    const int lIndex = lVoice ? lVoice->IndexOf(fNote.get()) : -1;
    return lIndex > 0 && fNote->NoteLinks().TiedPrevNote() == lVoice->Item(lIndex - 1);
}

bool tInputPreview::Withdraw()
{
    const auto lVoice = Voice();
    // `Voice` had to be asked before this, as it depends on the note that is moved out here. From
    // now on the object is already empty.
    const tInputPreview lShown = std::exchange(*this, {});
    // Done even if the voice is gone, because the note lives on outside it and must not keep ties
    // to its former neighbours.
    if (lShown.fNote)
        Unlink(*lShown.fNote);
    if (lVoice)
        lShown.Restore(*lVoice);
    return lVoice != nullptr;
}

void tInputPreview::Restore(tVoiceEdit& aVoice) const
{
    const tUpdateScope lUpdate(aVoice);
    // Newest first: if a tied note went from 60 to 62 to 64, the list holds 60 and 62, and going
    // backwards ends on 60.
    for (const tFormerPitch& lFormer : Reversed(fFormerPitches)) {
        lFormer.Note->SetTone(lFormer.Tone);
        lFormer.Note->SetAbsoluteAccidental(lFormer.Accidental);
    }
    // The shown note leaves before the replaced ones return, because their indices count from the
    // voice without it. Ties wait until all are back, as two replaced notes may be tied to each
    // other.
    for (const tNoteArrayItem& lItem : fChange.Inserted)
        aVoice.ExtractNote(*lItem.Note);
    for (const tNoteArrayItem& lItem : fChange.Removed)
        aVoice.InsertNote(lItem.NoteIndex, lItem.Note);
    for (const tNoteArrayItem& lItem : fChange.Removed)
        Retie(*lItem.Note);
    // Comes last, so that taking notes out and putting them in cannot move the cursor afterwards.
    aVoice.SetInputCursorDirect(fCursorBefore);
}

} // namespace velkora

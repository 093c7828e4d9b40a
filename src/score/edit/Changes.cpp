// Every edit is worked out first, as the notes to take out and those to put in, and then applied in one step.

#include "score/edit/VoiceEdit.h"

#include "foundation/core/Check.h"
#include "foundation/core/Ranges.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

namespace {

/// The notes that stay lose their ties to the removed ones. Those keep theirs, which is how undo finds them again.
void UntieFromRemoved(const tNoteArray& aRemoved)
{
    for (const tNoteArrayItem& lItem : aRemoved) {
        const tNoteLinkList& lLinks = lItem.Note->NoteLinks();
        for (const tNotePtr& lPartner : {lLinks.TiedPrevNote(), lLinks.TiedNextNote()})
            if (lPartner && !aRemoved.HasItem(lPartner))
                lPartner->NoteLinks().RemoveLinksToNote(*lItem.Note, tNoteLinkType::nltTie);
    }
}

/// A note that replaces just one of the same length steps into its ties.
void PassOnTies(const tNoteChange& aChange)
{
    if (aChange.Removed.Count() != 1 || aChange.Inserted.IsEmpty())
        return;
    const tNotePtr lOld = aChange.Removed.GetNote(0);
    const tNotePtr lNew = aChange.Inserted.GetNote(0);
    if (lNew->IsARest() || lNew->NoteValue() != lOld->NoteValue() || lNew->NoteType() != lOld->NoteType())
        return;

    if (const tNotePtr lPrevious = lOld->NoteLinks().TiedPrevNote())
        lNew->NoteLinks().SetTiedNotePrev(lPrevious);
    if (const tNotePtr lNext = lOld->NoteLinks().TiedNextNote())
        lNew->NoteLinks().SetTiedNoteNext(lNext);
}

} // namespace

std::optional<tNoteChange> tVoiceEdit::UpdateVoiceNoteArray(tNoteChange aChange, std::optional<tInputCursor> aNewCursor,
                                                            bool aForceUpdate)
{
    if (!aForceUpdate && aChange.Removed.IsEqual(aChange.Inserted, true))
        return std::nullopt;

    const tUpdateScope lUpdate(*this);
    for (const tNoteArrayItem& lItem : Reversed(aChange.Removed))
        ExtractAt(lItem.NoteIndex);
    for (const tNoteArrayItem& lItem : aChange.Inserted)
        Insert(lItem.NoteIndex, lItem.Note);

    UntieFromRemoved(aChange.Removed);
    if (HasRhythm()) {
        PassOnTies(aChange);
        // The next edit goes by the positions, also when a caller's bracket holds the layout back.
        UpdateNotePositions();
    }
    if (aNewCursor)
        SetInputCursor(*aNewCursor);
    return aChange;
}

tNoteArray tVoiceEdit::CreateExtractNotes(tNoteIndexRange aNotes) const
{
    tNoteArray lNotes;
    for (const int lIndex : aNotes.Indexes())
        lNotes.AddItem(lIndex, Item(lIndex));
    return lNotes;
}

bool tVoiceEdit::FillWithRests(tNoteChange& aChange) const
{
    const int lInsertedLength = aChange.Inserted.NoteLength();
    const int lGap = aChange.Removed.NoteLength() - lInsertedLength;
    if (lGap <= 0)
        return true;

    const tNoteArrayItem lFirstRemoved = aChange.Removed.GetItem(0);
    const std::vector<tNotePtr> lRests =
        CreateRests(GetNoteAbsolutePosition(*lFirstRemoved.Note) + lInsertedLength, lGap);
    for (const tNotePtr& lRest : lRests)
        aChange.Inserted.AddItem(lFirstRemoved.NoteIndex + aChange.Inserted.Count(), lRest);
    return !lRests.empty();
}

} // namespace velkora

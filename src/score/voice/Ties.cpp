// The ties of a staff voice, and the indexes as which all its links survive a copy.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

using enum tNoteLinkMode;
using enum tNoteLinkType;

namespace {

// Clears both tie types in both directions, as a note that becomes a rest may not keep a tie on
// either side.
void Untie(tNote& aNote)
{
    for (const tNoteLinkType lType : {nltTie, nltTied}) {
        aNote.NoteLinks().ClearLinkPrev(lType, true);
        aNote.NoteLinks().ClearLinkNext(lType, true);
    }
}

/// The tie may still be open, as it is while a file is imported.
void MoveForwardTie(const tNotePtr& aFrom, const tNotePtr& aTo)
{
    const tNoteLink* lTie = aFrom->NoteLinks().Find(nltTie, nlmStart);
    if (!lTie)
        return;
    // Held in a pointer of its own, because the link it is read from is cleared at the end.
    const tNotePtr lPartner = lTie->Note();
    // The stored index goes along, so that a tie whose partner is not yet known can still be
    // resolved by NoteIndexesToPointers.
    aTo->NoteLinks().CreateAddItem(nltTie, nlmStart, lPartner, lTie->Placement()).SetStoredIndex(lTie->StoredIndex());
    // The partner's stop link still names the old start and has to be turned to the new one.
    if (lPartner)
        lPartner->NoteLinks().UpdateNoteLinkedItem(nltTie, nlmStop, aFrom, aTo);
    aFrom->NoteLinks().ClearLinkNext(nltTie, false);
}

// Takes the placement of the first tie link, whether it starts or stops here, and npNone if there
// is none.
tNotationPlacement TiePlacement(const tNote& aNote)
{
    for (const auto& lLink : aNote.NoteLinks())
        if (lLink->LinkType() == nltTie)
            return lLink->Placement();
    return tNotationPlacement::npNone;
}

// A stop must lead back and a start must lead forward, within the voice. For note 3 of 8 a stop
// may name 0 to 2 and a start 4 to 7; the note itself and other link modes are refused.
bool LeadsToProperSide(const tNoteLink& aLink, int aOwnIndex, int aCount)
{
    const int lPartner = aLink.StoredIndex();
    if (aLink.LinkMode() == nlmStop)
        return lPartner >= 0 && lPartner < aOwnIndex;
    return aLink.LinkMode() == nlmStart && lPartner > aOwnIndex && lPartner < aCount;
}

} // namespace

bool tVoiceStaff::GetNoteIsTied(const tNote& aNote) const
{
    const tNotePtr lPrevious = aNote.NoteLinks().TiedPrevNote();
    // A link to a rest, or to a note that is not in this voice, does not count as a tie.
    return lPrevious && !lPrevious->IsARest() && IndexOf(lPrevious.get()) >= 0;
}

bool tVoiceStaff::GetNoteIsTied(int aIndex) const
{
    return CheckIndex(aIndex, "tVoiceStaff.GetNoteIsTied") && GetNoteIsTied((*this)[aIndex]);
}

bool tVoiceStaff::HasTiedNotes() const
{
    return std::ranges::any_of(*this, [this](const tNotePtr& aNote) { return GetNoteIsTied(*aNote); });
}

void tVoiceStaff::RemoveNoteWithForwardTiedNotes(const tNote& aNote)
{
    const tUpdateScope lUpdate(*this);
    for (int lIndex = IndexOf(&aNote); lIndex >= 0;) {
        // Fetched before the deletion, since afterwards this index belongs to another note. The
        // next index is searched anew for the same reason, and the walk ends if the partner is not
        // in this voice.
        const tNotePtr lNext = (*this)[lIndex].NoteLinks().TiedNextNote();
        Delete(lIndex);
        lIndex = lNext ? IndexOf(lNext.get()) : -1;
    }
}

void tVoiceStaff::ConvertNoteToRestWithForwardTiedNotes(tNote& aNote, bool aConvertForward) const
{
    // Decided once from the first note and applied to the whole chain, even where a later note has
    // other options.
    const bool lGrayed = aNote.GetOption(tNoteOption::opRemoved) && !fNewNotationInputMode;
    // The shared pointer keeps the note alive through the loop, so the note must already be held
    // by one.
    for (tNotePtr lNote = aNote.shared_from_this(); lNote;) {
        // Must be read before Untie clears the link that leads to it.
        tNotePtr lNext = aConvertForward ? lNote->NoteLinks().TiedNextNote() : nullptr;
        Untie(*lNote);
        lNote->SetIsARest(true);
        lNote->SetOption(tNoteOption::opGrayed, lGrayed);
        lNote->SetAccentuation(0);
        if (lNote->QuestionRelation() == tQuestionRelation::qrPreselected)
            lNote->SetQuestionRelation(tQuestionRelation::qrSelected);
        lNote = std::move(lNext);
    }
}

// Puts a copy with the given value behind a note. If A was tied to C, A is then tied to the copy
// B, and B to C; a rest gets no ties.
tNote& tVoiceStaff::InsertAdditionalTiedNote(int aIndex, tNoteValue aNoteValue, tNoteType aNoteType,
                                             std::optional<int> aInsertAt)
{
    const tNotePtr lNote = Item(aIndex);
    const tNotePtr lCopy = CreateUnlinkedCopy(*lNote);
    lCopy->SetRhythmProperties(aNoteValue, aNoteType, lNote->IsARest());
    // The copy starts at the end of the original, so the original must have its new length before
    // this call, as AdjustNoteEndPosition sees to.
    SetNoteAbsolutePosition(*lCopy, GetNoteEndAbsolutePosition(*lNote));
    lNote->SetLastIn(tLastIn::liNone); // A double bar line now follows the copy.

    if (!lNote->IsARest()) {
        // The order matters: the placement is read while the old tie is still here, and that tie
        // moves on before the new pair is made, or the new one could be mistaken for it.
        const tNotationPlacement lPlacement = TiePlacement(*lNote);
        MoveForwardTie(lNote, lCopy);
        tNoteLinkList::CreateNoteLinkPairs(lNote, lCopy, nltTie, lPlacement);
    }
    Insert(aInsertAt.value_or(aIndex + 1), lCopy);
    return *lCopy;
}

void tVoiceStaff::UpdateNoteIndexes() const
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        (*this)[lIndex].SetNoteIndex(lIndex);
}

void tVoiceStaff::NotePointersToIndexes() const
{
    // The indexes must be fresh, because each link below stores the index its partner holds.
    UpdateNoteIndexes();
    for (const tNotePtr& lNote : *this) {
        for (const auto& lLink : lNote->NoteLinks()) {
            // A partner that was taken out of the voice still has its old index, which is now another note's.
            const tNotePtr lPartner = lLink->Note();
            const int lIndex = lPartner ? lPartner->NoteIndex() : tNoteLink::cNoPartner;
            lLink->SetStoredIndex(HasIndex(lIndex) && Item(lIndex) == lPartner ? lIndex : tNoteLink::cNoPartner);
        }
    }
}

// The reverse of NotePointersToIndexes, for a voice whose notes stand in the same order as when
// the indexes were stored.
void tVoiceStaff::NoteIndexesToPointers()
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        tNoteLinkList& lLinks = (*this)[lIndex].NoteLinks();
        // Goes backwards, so that deleting a link does not shift those still to be visited.
        for (int lLinkIndex = lLinks.Count() - 1; lLinkIndex >= 0; --lLinkIndex) {
            tNoteLink& lLink = lLinks[lLinkIndex];
            // A link that fails the test is reported and dropped, so that Item is not asked for an
            // index outside the voice.
            if (Check(!lLink.IsRemoved() && LeadsToProperSide(lLink, lIndex, Count()),
                      "_WARNINTERNAL_tVoiceStaff.NoteIndexesToPointers: [%3d]: VoiceName:%s error unexpected "
                      "NoteIndex:%d Count:%d",
                      lIndex, VoiceName(), lLink.StoredIndex(), Count()))
                lLink.SetNote(Item(lLink.StoredIndex()));
            else
                lLinks.Delete(lLinkIndex);
        }
    }
}

} // namespace velkora

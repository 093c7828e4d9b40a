// How notes enter and leave a staff voice.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

// Adds, inserts, extracts and deletes notes in two ways. The plain edits keep the positions the
// notes already have and mark the voice as one that may hold overlaps. The monophonic edits place
// a new note after its predecessor, can shift the notes behind it, and report a voice that isn't
// monophonic. Mixing both on one voice therefore raises warnings. AddVoice() appends copies of a
// whole voice behind the existing notes.
int tVoiceStaff::AddNote(tNotePtr aNote)
{
    return InsertNote(Count(), std::move(aNote));
}

int tVoiceStaff::InsertNote(int aIndex, tNotePtr aNote)
{
    fAllowsPolyphonic = true;
    Insert(aIndex, std::move(aNote));
    return aIndex;
}

tNotePtr tVoiceStaff::ExtractNote(const tNote& aNote)
{
    fAllowsPolyphonic = true;
    // Passing false leaves the other notes where they stand, so a gap may remain.
    return ExtractMonophonicNote(aNote, false);
}

int tVoiceStaff::RemoveNote(const tNote& aNote)
{
    fAllowsPolyphonic = true;
    return Remove(&aNote);
}

void tVoiceStaff::DeleteNote(int aIndex)
{
    fAllowsPolyphonic = true;
    DeleteMonophonicNote(aIndex, false);
}

void tVoiceStaff::AddVoice(const tVoiceStaff& aVoice)
{
    // The links are rebuilt among the copies alone, in a voice that only borrows them.
    tVoiceStaff lCopies(false, tVoiceRole::vrNone, aVoice.VoiceName());
    // As indexes, the links survive copying and can then be resolved among the copies.
    aVoice.NotePointersToIndexes();
    for (const tNotePtr& lNote : aVoice)
        lCopies.Add(tNote::Create(*lNote));
    lCopies.NoteIndexesToPointers();

    int lOffset = 0;
    // Where overlaps are allowed, any note may reach furthest, so all are scanned; otherwise the
    // last one is enough. An empty voice leaves the offset at 0.
    for (int lIndex = fAllowsPolyphonic ? 0 : std::max(Count() - 1, 0); lIndex < Count(); ++lIndex)
        lOffset = std::max(lOffset, GetPositionAfterNote((*this)[lIndex]));

    const tUpdateScope lUpdate(*this);
    for (const tNotePtr& lCopy : lCopies) {
        // An offset of 192 moves a copy from 48 to 240. Reading and writing both use this voice's
        // bar length, so the copies' bar numbers are taken as bars of that length.
        SetNoteAbsolutePosition(*lCopy, GetNoteAbsolutePosition(*lCopy) + lOffset);
        AddNote(lCopy);
    }
}

int tVoiceStaff::AddMonophonicNote(tNotePtr aNote)
{
    CheckMonophonicEdit("tVoiceStaff.AddMonophonicNote");
    // Has to come before Add(), while Last() is still the predecessor.
    SetNoteAbsolutePosition(*aNote, IsEmpty() ? 0 : GetPositionAfterNote(*Last()));
    return Add(std::move(aNote));
}

int tVoiceStaff::InsertMonophonicNote(int aIndex, tNotePtr aNote, bool aUpdateFollowingNotes)
{
    if (aIndex == Count())
        return AddMonophonicNote(std::move(aNote));

    CheckMonophonicEdit("tVoiceStaff.InsertMonophonicNote");
    SetNoteAbsolutePosition(*aNote, aIndex == 0 ? 0 : GetPositionAfterNote((*this)[aIndex - 1]));
    // The shift precedes the insertion, while aIndex still names the first note that has to make
    // room.
    if (aUpdateFollowingNotes)
        OffsetNoteAbsolutePositions(aIndex, Count() - 1, aNote->Length());
    Insert(aIndex, std::move(aNote));
    return aIndex;
}

tNotePtr tVoiceStaff::ExtractMonophonicNote(const tNote& aNote, bool aUpdateFollowingNotes)
{
    const int lIndex = IndexOf(&aNote);
    if (lIndex < 0)
        return nullptr;
    // The gap is closed first because its size is the length of the note that is about to leave.
    if (aUpdateFollowingNotes)
        CloseGapOf(lIndex);
    return ExtractAt(lIndex);
}

int tVoiceStaff::RemoveMonophonicNote(const tNote& aNote, bool aUpdateFollowingNotes)
{
    const int lIndex = IndexOf(&aNote);
    if (lIndex >= 0)
        DeleteMonophonicNote(lIndex, aUpdateFollowingNotes);
    return lIndex;
}

void tVoiceStaff::DeleteMonophonicNote(int aIndex, bool aUpdateFollowingNotes)
{
    if (!Check(HasIndex(aIndex), "_WARNINTERNAL_tVoiceStaff.DeleteNote: aIndex:%d Count:%d", aIndex, Count()))
        return;
    if (aUpdateFollowingNotes)
        CloseGapOf(aIndex);
    Delete(aIndex);
}

void tVoiceStaff::CloseGapOf(int aIndex)
{
    // Removing a note of length 24 at 48 moves the one at 72 to 48.
    OffsetNoteAbsolutePositions(aIndex + 1, Count() - 1, -(*this)[aIndex].Length());
}

void tVoiceStaff::OffsetNoteAbsolutePositions(int aFrom, int aTo, int aOffset)
{
    CheckMonophonicEdit("tVoiceStaff.OffsetNoteAbsolutePositions");
    for (int lIndex = aFrom; lIndex <= aTo; ++lIndex)
        SetNoteAbsolutePosition(lIndex, GetNoteAbsolutePosition(lIndex) + aOffset);
}

void tVoiceStaff::CheckMonophonicEdit(const char* aCaller)
{
    // An empty voice has nothing that could overlap, so a leftover polyphonic flag is reset. A
    // voice with notes is only reported, and the edit goes on.
    if (IsEmpty()) {
        Check(!fIsPolyphonic, "_WARNINTERNAL_%s: warning empty voice IsPolyphonic", aCaller);
        fIsPolyphonic = false;
    } else {
        Check(!fIsPolyphonic, "_WARNINTERNAL_%s: error IsPolyphonic", aCaller);
        Check(!fAllowsPolyphonic, "_WARNINTERNAL_%s: warning AllowsPolyphonic", aCaller);
    }
    fAllowsPolyphonic = false;
}

void tVoiceStaff::InsertNotes(int aIndex, const std::vector<tNotePtr>& aNotes)
{
    const tUpdateScope lUpdate(*this);
    // Advancing the index keeps the given order. Positions are stored as they come, so the caller
    // must have set them.
    for (const tNotePtr& lNote : aNotes)
        Insert(aIndex++, lNote);
}

tNotePtr tVoiceStaff::CreateUnlinkedCopy(const tNote& aNote)
{
    tNotePtr lCopy = tNote::Create(aNote);
    // The copied links would still refer to the partners of the original.
    lCopy->NoteLinks().ClearLinks();
    return lCopy;
}

} // namespace velkora

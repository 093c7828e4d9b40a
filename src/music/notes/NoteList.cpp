/*
 * Keeps an ordered vector of shared notes and reports arrivals and departures through Notify, so
 * that a derived voice can react. Clear, Delete, DeleteRange and Remove hand the outgoing notes to
 * Release, which unlinks them if the list owns its notes and then reports them. ExtractAt goes
 * round Release, which is why its note keeps its links. The vector is changed before Notify runs
 * in each of these paths.
 */
#include "music/notes/NoteList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/notes/Note.h"

#include <utility>

namespace velkora {

using enum tListNotification;

tNoteList::tNoteList(bool aOwnsObjects)
    : fOwnsObjects(aOwnsObjects)
{
}

tNoteList::~tNoteList() = default;

void tNoteList::Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&aVoice == this)
        return;
    Clear();
    if (aAssignMethod == tVoiceAssignMethod::vamCopyNotes)
        for (const tNotePtr& lNote : aVoice)
            Add(tNote::Create(*lNote));
}

void tNoteList::Clear()
{
    // The exchange empties the list first, while the temporary keeps the notes alive until Release
    // is done.
    Release(std::exchange(fNotes, {}));
}

tNote& tNoteList::operator[](int aIndex) const
{
    return *At(fNotes, aIndex);
}

tNotePtr tNoteList::Item(int aIndex) const
{
    return At(fNotes, aIndex);
}

int tNoteList::IndexOf(const tNote* aNote) const
{
    return IndexWhere(fNotes, [aNote](const tNotePtr& aItem) { return aItem.get() == aNote; });
}

int tNoteList::CountVisibleNotes() const
{
    const auto lIsVisible = [](const tNotePtr& aNote) { return aNote->GetOption(tNoteOption::opVisible); };
    return static_cast<int>(std::ranges::count_if(fNotes, lIsVisible));
}

int tNoteList::Add(tNotePtr aNote)
{
    const int lIndex = Count();
    Insert(lIndex, std::move(aNote));
    return lIndex;
}

void tNoteList::Insert(int aIndex, tNotePtr aNote)
{
    Check(aNote, "_ERR_tNoteList.Insert: no note");
    InsertAt(fNotes, aIndex, aNote);
    Notify(aNote, lnAdded);
}

void tNoteList::Delete(int aIndex)
{
    Release({TakeAt(fNotes, aIndex)});
}

void tNoteList::DeleteRange(int aIndex, int aCount)
{
    // Subtracting avoids the overflow that aIndex + aCount could give. With 5 notes, index 3
    // accepts a count of 2 but not 3.
    if (aIndex < 0 || aCount < 0 || aCount > Count() - aIndex)
        RaiseListIndexError(aIndex, Count());
    const auto lFirst = fNotes.begin() + aIndex;
    const std::vector<tNotePtr> lRemoved(lFirst, lFirst + aCount);
    fNotes.erase(lFirst, lFirst + aCount);
    Release(lRemoved);
}

int tNoteList::Remove(const tNote* aNote)
{
    const int lIndex = IndexOf(aNote);
    if (lIndex >= 0)
        Delete(lIndex);
    return lIndex;
}

tNotePtr tNoteList::ExtractAt(int aIndex)
{
    tNotePtr lNote = TakeAt(fNotes, aIndex);
    Notify(lNote, lnExtracted);
    return lNote;
}

bool tNoteList::SortRange(int aFirst, int aLast, const std::function<bool(const tNote&, const tNote&)>& aIsBefore)
{
    const int lFirst = std::max(aFirst, 0);
    const int lLast = std::min(aLast, Count() - 1);
    if (lFirst >= lLast)
        return false;

    const std::span lRange(fNotes.begin() + lFirst, fNotes.begin() + lLast + 1);
    const auto lIsBefore = [&](const tNotePtr& aLeft, const tNotePtr& aRight) { return aIsBefore(*aLeft, *aRight); };
    // This test supplies the return value, since stable_sort does not tell whether it moved
    // anything.
    if (std::ranges::is_sorted(lRange, lIsBefore))
        return false;
    std::ranges::stable_sort(lRange, lIsBefore);
    return true;
}

void tNoteList::Notify(const tNotePtr&, tListNotification) {}

void tNoteList::Release(const std::vector<tNotePtr>& aNotes)
{
    // A separate loop, so that the whole batch is unlinked before the first Notify.
    if (fOwnsObjects)
        for (const tNotePtr& lNote : aNotes)
            lNote->NoteLinks().ClearLinks();
    for (const tNotePtr& lNote : aNotes)
        Notify(lNote, lnRemoved);
}

} // namespace velkora

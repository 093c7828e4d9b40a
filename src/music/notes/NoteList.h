#pragma once

#include "music/notes/NoteTypes.h"

#include <functional>
#include <vector>

namespace velkora {

enum class tVoiceAssignMethod : uint8_t { vamPropertiesOnly, vamCopyNotes };

/// What happened to a note of a list. An extracted note is handed to the caller; a removed one is done with.
enum class tListNotification : uint8_t { lnAdded, lnExtracted, lnRemoved };

/// An ordered list of notes, and the base of every voice. An index out of range throws.
class tNoteList {
public:
    /// An owning list unlinks the notes that it removes, so that no tie leads to one that is still held elsewhere. A
    /// list that only borrows the notes of others leaves them as they are.
    explicit tNoteList(bool aOwnsObjects = true);
    tNoteList(const tNoteList&) = delete;
    tNoteList& operator=(const tNoteList&) = delete;
    virtual ~tNoteList();

    /// Clears, then appends copies of the notes if the method asks for them. The source is not const, because a staff
    /// voice first stores its partners' indexes in its links.
    virtual void Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod = tVoiceAssignMethod::vamCopyNotes);
    virtual void Clear();

    bool OwnsObjects() const { return fOwnsObjects; }

    int Count() const { return static_cast<int>(fNotes.size()); }
    bool IsEmpty() const { return fNotes.empty(); }
    bool HasIndex(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }
    tNote& operator[](int aIndex) const;
    /// The same note, for whoever keeps it or links to it.
    tNotePtr Item(int aIndex) const;
    tNotePtr First() const { return Item(0); }
    tNotePtr Last() const { return Item(Count() - 1); }
    auto begin() const { return fNotes.begin(); }
    auto end() const { return fNotes.end(); }
    /// -1 when the note is not in the list.
    int IndexOf(const tNote* aNote) const;

    int CountVisibleNotes() const;

    /// Appends and returns the index. A voice that must place its notes hides this behind operations of its own.
    int Add(tNotePtr aNote);

protected:
    void Insert(int aIndex, tNotePtr aNote);
    void Delete(int aIndex);
    void DeleteRange(int aIndex, int aCount);
    /// Deletes the note and returns the index that it had, or -1.
    int Remove(const tNote* aNote);
    /// Takes a note out with its links intact.
    tNotePtr ExtractAt(int aIndex);

    /// Sorts the notes from `aFirst` to `aLast`, both included, keeping equal ones in order, and without notifying.
    /// Returns whether any note moved.
    bool SortRange(int aFirst, int aLast, const std::function<bool(const tNote&, const tNote&)>& aIsBefore);

    /// Called for each note that came or went, when the list is already in its new state; never by the destructor.
    virtual void Notify(const tNotePtr& aNote, tListNotification aAction);

private:
    void Release(const std::vector<tNotePtr>& aNotes);

    std::vector<tNotePtr> fNotes;
    bool fOwnsObjects;
};

} // namespace velkora

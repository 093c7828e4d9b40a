#pragma once

#include "music/notes/NoteTypes.h"

#include <vector>

namespace velkora {

struct tNoteArrayItem {
    int NoteIndex = 0;
    tNotePtr Note;

    /// Only rests can be equal, and only with `aOnlyCompareRest`.
    bool IsEqual(const tNoteArrayItem& aNoteArrayItem, bool aOnlyCompareRest) const;
};

/// Notes with their indexes in a voice, sorted by index: what an edit took out or put in. It keeps its notes alive.
class tNoteArray {
public:
    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

    /// Items of equal index stay in the order in which they were added.
    void AddItem(int aNoteIndex, tNotePtr aNote);
    void AddItems(const tNoteArray& aNoteArray);
    void RemoveItem(int aIndex);
    /// Empties the array; notes that nobody else holds die.
    void FreeItems() { fItems.clear(); }

    /// `aIndex` is a place in this array. Out of range, these warn and give an empty item or no note.
    tNoteArrayItem GetItem(int aIndex) const;
    tNotePtr GetNote(int aIndex) const;

    int IndexOfItem(const tNotePtr& aNote) const;
    bool HasItem(const tNotePtr& aNote) const { return IndexOfItem(aNote) >= 0; }

    /// The sum of the notes' lengths, in ticks.
    int NoteLength() const;

    /// True only with `aOnlyCompareRest`, when both hold the same rests: the edit between them changed nothing.
    bool IsEqual(const tNoteArray& aNoteArray, bool aOnlyCompareRest) const;

private:
    bool HasIndex(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }

    std::vector<tNoteArrayItem> fItems;
};

} // namespace velkora

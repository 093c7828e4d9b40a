/*
 * Keeps a list of notes ordered by note index; both ways of adding expect that order and preserve
 * it. Removal and access by place check the range first, while a search goes by the identity of
 * the note and not by its content. Comparison serves rests alone: the array walks both lists in
 * step and leaves the verdict on each pair to the item.
 */
#include "music/notes/NoteArray.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/notes/Note.h"

namespace velkora {

bool tNoteArrayItem::IsEqual(const tNoteArrayItem& aNoteArrayItem, bool aOnlyCompareRest) const
{
    // Without the flag the answer is false even for an item compared with itself, and so it is
    // when either side has no note.
    if (!aOnlyCompareRest || NoteIndex != aNoteArrayItem.NoteIndex || !Note || !aNoteArrayItem.Note)
        return false;
    const tNote& lOther = *aNoteArrayItem.Note;
    return Note->IsARest() && lOther.IsARest() && Note->NoteValue() == lOther.NoteValue()
           && Note->NoteType() == lOther.NoteType() && Note->IsPercussive() == lOther.IsPercussive()
           && Note->GetOption(tNoteOption::opVisible) == lOther.GetOption(tNoteOption::opVisible);
}

void tNoteArray::AddItem(int aNoteIndex, tNotePtr aNote)
{
    // The upper bound lies behind items of equal index: adding index 4 to 2, 4, 7 inserts at place
    // 2, after the 4 already there.
    const auto lPlace = std::ranges::upper_bound(fItems, aNoteIndex, {}, &tNoteArrayItem::NoteIndex);
    fItems.insert(lPlace, {aNoteIndex, std::move(aNote)});
}

void tNoteArray::AddItems(const tNoteArray& aNoteArray)
{
    std::vector<tNoteArrayItem> lMerged;
    // A merge relies on both sides being sorted. On equal indexes this array's items come first.
    // The output must not overlap the inputs, hence the separate vector.
    std::ranges::merge(fItems, aNoteArray.fItems, std::back_inserter(lMerged), {}, &tNoteArrayItem::NoteIndex,
                       &tNoteArrayItem::NoteIndex);
    fItems = std::move(lMerged);
}

void tNoteArray::RemoveItem(int aIndex)
{
    if (HasIndex(aIndex))
        TakeAt(fItems, aIndex);
}

tNoteArrayItem tNoteArray::GetItem(int aIndex) const
{
    if (!Check(HasIndex(aIndex), "_WARNINTERNAL_tNoteArray.GetItem: Warning out of range aIndex:%d Count:%d", aIndex,
               Count()))
        return {};
    return fItems[aIndex];
}

tNotePtr tNoteArray::GetNote(int aIndex) const
{
    if (!Check(HasIndex(aIndex), "_WARNINTERNAL_tNoteArray.GetNote: Warning out of range aIndex:%d Count:%d", aIndex,
               Count()))
        return nullptr;
    return fItems[aIndex].Note;
}

int tNoteArray::IndexOfItem(const tNotePtr& aNote) const
{
    // Compares pointers, so another note with the same content is not found.
    return IndexWhere(fItems, [&](const tNoteArrayItem& aItem) { return aItem.Note == aNote; });
}

int tNoteArray::NoteLength() const
{
    int lLength = 0;
    for (const tNoteArrayItem& lItem : fItems)
        lLength += lItem.Note ? lItem.Note->Length() : 0;
    return lLength;
}

bool tNoteArray::IsEqual(const tNoteArray& aNoteArray, bool aOnlyCompareRest) const
{
    const auto lAreEqual = [](const tNoteArrayItem& aFirst, const tNoteArrayItem& aSecond) {
        return aFirst.IsEqual(aSecond, true);
    };
    // Lists of different length are unequal; two empty ones are equal when the flag is set.
    return aOnlyCompareRest && std::ranges::equal(fItems, aNoteArray.fItems, lAreEqual);
}

} // namespace velkora

/*
 * Keeps the tones of one kind under ids: a fixed range of built-in ones, which a subclass supplies
 * through `GetPreDefined`, and the custom ones in `fCustomTones`. An index counts the built-in
 * ones first and then the custom ones, while an id stays with its item wherever it stands. Merging
 * and upgrading may give an item a new id, and record that in a remap for those who refer to the
 * old one. Inversions refer to chords, so the chords have to be treated first and their remap
 * passed on. Subclasses take part through `NameItem` and `RemapBaseChord`.
 */
#include "setup/tones/ToneDefinitionList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Exception.h"
#include "foundation/core/Numbers.h"
#include "foundation/streams/Base64.h"

namespace velkora {

using enum tToneDefinitionType;

tToneDefinitionList::tToneDefinitionList(tToneDefinitionType aType, int aPredefinedCount, bool aCanHaveCustomTones)
    : fToneDefinitionType(aType)
    , fPredefinedCount(aPredefinedCount)
    , fCanHaveCustomTones(aCanHaveCustomTones)
{
}

bool tToneDefinitionList::HasAutoCalculatedNames() const
{
    // Such names take no part in comparisons and are saved empty, as they can be made again from
    // the tones.
    return IsAnyOf(fToneDefinitionType, tdtChordInversion, tdtChordProgression);
}

bool tToneDefinitionList::IsPredefined(int aID) const
{
    // A list without custom tones claims every id, even one beyond its range. `Exists` is then
    // true for it, and it is left to `GetPreDefined` to deal with the id.
    return !fCanHaveCustomTones || InRange(aID, 0, fPredefinedCount - 1);
}

bool tToneDefinitionList::Exists(int aID) const
{
    return IsPredefined(aID) || FindCustomIndex(aID) >= 0;
}

int tToneDefinitionList::FindCustomIndex(int aID) const
{
    return IndexWhere(fCustomTones, [=](const tChordDefinitionPtr& aItem) { return aItem->ChordID() == aID; });
}

tChordDefinitionPtr tToneDefinitionList::FindCustom(int aID) const
{
    const int lIndex = FindCustomIndex(aID);
    return lIndex < 0 ? nullptr : fCustomTones[lIndex];
}

tChordDefinitionPtr tToneDefinitionList::FindEqualCustom(const tChordDefinitionDynamic& aItem) const
{
    for (const tChordDefinitionPtr& lItem : fCustomTones)
        if (lItem->IsEqual(aItem, !HasAutoCalculatedNames()))
            return lItem;
    return nullptr;
}

int tToneDefinitionList::NextFreeID(int aFirstID) const
{
    // Gaps are filled: if the first id and the one two above it are taken, the answer is the one
    // between. The id of a deleted item can therefore come back for a new one.
    int lID = aFirstID;
    while (FindCustomIndex(lID) >= 0)
        ++lID;
    return lID;
}

tChordDefinitionStatic tToneDefinitionList::GetDefinedByIDStatic(int aID) const
{
    if (IsPredefined(aID))
        return GetPreDefined(aID);
    const tChordDefinitionPtr lItem = FindCustom(aID);
    return lItem ? lItem->AsStatic() : tChordDefinitionStatic();
}

tChordDefinitionStatic tToneDefinitionList::GetDefinedByIndexStatic(int aIndex) const
{
    return aIndex < fPredefinedCount ? GetPreDefined(aIndex) : At(fCustomTones, aIndex - fPredefinedCount)->AsStatic();
}

tChordDefinitionStatic tToneDefinitionList::GetStoredByIndexStatic(int aIndex) const
{
    return aIndex < fPredefinedCount ? GetPreDefinedAsStored(aIndex)
                                     : At(fCustomTones, aIndex - fPredefinedCount)->AsStatic();
}

tChordDefinitionPtr tToneDefinitionList::GetDefinedByIDDynamic(int aID) const
{
    // Custom items go first here, so one whose id lies in the predefined range is still found, as
    // may happen before `UpgradeIDs`.
    if (tChordDefinitionPtr lItem = FindCustom(aID); lItem || !InRange(aID, 0, fPredefinedCount - 1))
        return lItem;
    // The objects are made on first use and kept, with the id as their index, so later calls
    // answer the same object. The loop starts at the present count, and so only adds what is
    // missing.
    for (int lIndex = CountOf(fPredefinedTones); lIndex < fPredefinedCount; ++lIndex)
        fPredefinedTones.push_back(std::make_shared<tChordDefinitionDynamic>(GetPreDefined(lIndex)));
    return fPredefinedTones[aID];
}

int tToneDefinitionList::SetCustomChord(int aID, const tChordDefinitionStatic& aDefinition)
{
    if (!Check(!IsPredefined(aID),
               "_WARNINTERNAL_tToneDefinitionList.SetCustomChord: A predefined chord cannot be modified"))
        return -1;
    tChordDefinitionPtr lItem = FindCustom(aID);
    if (!lItem)
        lItem = fCustomTones.emplace_back(std::make_shared<tChordDefinitionDynamic>());
    lItem->SetAsStatic(aDefinition);
    // `SetAsStatic` has just taken the id of the definition as well, so the wanted id must be set
    // after it.
    lItem->SetChordID(aID);
    NameItem(*lItem);
    return FindCustomIndex(aID);
}

tChordDefinitionPtr tToneDefinitionList::NewCustomItem()
{
    auto lItem = std::make_shared<tChordDefinitionDynamic>();
    lItem->SetChordID(NextFreeID(cFirstCustomID));
    return fCustomTones.emplace_back(std::move(lItem));
}

bool tToneDefinitionList::Delete(int aID, bool aKeepAsTemporary)
{
    const int lIndex = FindCustomIndex(aID);
    if (IsPredefined(aID) || lIndex < 0)
        return false;
    // A temporary item can still be found by its id, so whatever uses it goes on working, but the
    // next save leaves it out.
    if (aKeepAsTemporary)
        fCustomTones[lIndex]->SetIsTemporary(true);
    else
        TakeAt(fCustomTones, lIndex);
    fIsChanged = true;
    return true;
}

void tToneDefinitionList::Assign(const tToneDefinitionList& aSource)
{
    // Each item is cloned, since copied pointers would let a change in one list show in the other.
    tListOfChordDefinitions lCopies;
    std::ranges::transform(aSource.fCustomTones, std::back_inserter(lCopies), &tChordDefinitionDynamic::Clone);
    fCustomTones = std::move(lCopies);
    fPredefinedCount = aSource.fPredefinedCount;
}

tListOfChordDefinitions tToneDefinitionList::NamedItems() const
{
    tListOfChordDefinitions lItems = fCustomTones;
    // `GetAsTextList` and `SetAsTextList` both go by this selection, which keeps their positions
    // in step. Of four items, one of them with a single tone, three names are given and three
    // expected.
    std::erase_if(lItems, [](const tChordDefinitionPtr& aItem) { return aItem->TonesCount() <= 1; });
    return lItems;
}

QString tToneDefinitionList::GetAsTextList() const
{
    QStringList lNames;
    for (const tChordDefinitionPtr& lItem : NamedItems())
        lNames << '"' + lItem->Name() + '"';
    return lNames.join(", ");
}

bool tToneDefinitionList::SetAsTextList(const QStringList& aNames)
{
    const tListOfChordDefinitions lItems = NamedItems();
    if (CountOf(lItems) != CountOf(aNames))
        return false;
    // An empty text leaves the item its present name.
    for (int lIndex = 0; lIndex < CountOf(lItems); ++lIndex)
        if (!aNames[lIndex].isEmpty())
            lItems[lIndex]->SetName(aNames[lIndex]);
    return true;
}

void tToneDefinitionList::MergeList(const tToneDefinitionList& aSource, const tUniqueIntegerList* aOnlyIDs,
                                    tIntegerRemap& aRemap, bool aAsTemporary, const tIntegerRemap& aChordRemap)
{
    // Merging a list into itself could append to the very vector that the loop walks through.
    if (!aSource.fCanHaveCustomTones || &aSource == this)
        return;
    for (const tChordDefinitionPtr& lItem : aSource.fCustomTones) {
        Check(!lItem->IsTemporary(),
              "_WARNINTERNAL_tToneDefinitionList.MergeList: Did not expect temporary chord definitions here");
        if (aOnlyIDs && !aOnlyIDs->Contains(lItem->ChordID()))
            continue;
        const tChordDefinitionPtr lCopy = lItem->Clone();
        // This must come before the search for an equal item, because the id of the base chord is
        // kept in the tones. It works on the clone, so the source stays as it is.
        RemapBaseChord(*lCopy, aChordRemap);
        // If item 205 of the source equals item 203 here, nothing is added and the remap gets 205
        // to 203. An item that keeps its id gets no entry.
        if (const int lID = MergeItem(lCopy, aAsTemporary); lID != lItem->ChordID())
            aRemap.AddMap(lItem->ChordID(), lID);
    }
}

int tToneDefinitionList::MergeItem(const tChordDefinitionPtr& aItem, bool aAsTemporary)
{
    if (const tChordDefinitionPtr lEqual = FindEqualCustom(*aItem)) {
        // What is merged for good must be saved, even if the list has so far only borrowed it.
        lEqual->SetIsTemporary(lEqual->IsTemporary() && aAsTemporary);
        return lEqual->ChordID();
    }
    // A lasting item keeps its id if that is free here, while a temporary one always gets an id
    // from `cFirstTemporaryID` on.
    if (aAsTemporary || Exists(aItem->ChordID()))
        aItem->SetChordID(NextFreeID(aAsTemporary ? cFirstTemporaryID : cFirstCustomID));
    aItem->SetIsTemporary(aAsTemporary);
    NameItem(*aItem);
    fCustomTones.push_back(aItem);
    return aItem->ChordID();
}

void tToneDefinitionList::UpgradeIDs(tIntegerRemap& aRemap, const tIntegerRemap& aChordRemap)
{
    for (const tChordDefinitionPtr& lItem : fCustomTones) {
        // Base chord and name are brought up to date even for an item that keeps its own id, so
        // both steps stand before the `continue`.
        RemapBaseChord(*lItem, aChordRemap);
        NameItem(*lItem);
        if (lItem->ChordID() >= cFirstCustomID)
            continue;
        const int lNewID = NextFreeID(cFirstCustomID);
        aRemap.AddMap(lItem->ChordID(), lNewID);
        lItem->SetChordID(lNewID);
    }
}

void tToneDefinitionList::CopyCustomTonesToList(const std::vector<int>& aIDs, tToneDefinitionList& aDestination) const
{
    // Ids that are unknown or predefined are passed over. The copies keep their ids, and the
    // destination is not searched for the same ones.
    for (const int lID : aIDs)
        if (const tChordDefinitionPtr lItem = FindCustom(lID))
            aDestination.fCustomTones.push_back(lItem->Clone());
}

void tToneDefinitionList::LoadFromStream(tStream& aStream)
{
    const auto lRequire = [this](bool aIsRead) {
        if (!aIsRead)
            Raise("tToneDefinitionList.LoadFromStream: The list of type %s is cut short",
                  cToneDefinitionTypeNames.Name(fToneDefinitionType));
    };
    fIsChanged = false;
    Clear();
    std::uint16_t lCount = 0;
    // `SaveToStream` writes the type before the count, so the caller must have read the type
    // already. When the list is cut short, the items read so far remain in it.
    lRequire(OSStreamRead(aStream, lCount));
    while (CustomCount() < lCount) {
        auto lItem = std::make_shared<tChordDefinitionDynamic>();
        lRequire(lItem->LoadFromStream(aStream));
        fCustomTones.push_back(std::move(lItem));
    }
}

int tToneDefinitionList::SaveToStream(tStream& aStream)
{
    tListOfChordDefinitions lItems = fCustomTones;
    // Only this copy of the pointers loses the temporary items. The others are shared with the
    // list, so the flag set below stays on its own items.
    std::erase_if(lItems, std::mem_fn(&tChordDefinitionDynamic::IsTemporary));

    int lSize = OSStreamWrite(aStream, fToneDefinitionType, static_cast<std::uint16_t>(lItems.size()));
    for (const tChordDefinitionPtr& lItem : lItems) {
        if (HasAutoCalculatedNames())
            lItem->SetSaveToStreamClearName(true);
        lSize += lItem->SaveToStream(aStream);
    }
    fIsChanged = false;
    return lSize;
}

QString tToneDefinitionList::GetAsBase64String()
{
    tMemoryStream lStream;
    // This counts as a save, so it also resets `fIsChanged`.
    SaveToStream(lStream);
    return StreamToBase64(lStream);
}

} // namespace velkora

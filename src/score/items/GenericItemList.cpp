/*
 * Keeps the items of different voices in one flat list and finds them by comparing voice pointers
 * and types. Lookups, clearing, recalculation and import updates go through ItemsOf, which
 * collects the matches first and leaves ownership with the list. Copying ends in CopyItem, which
 * creates the destination's item when it is absent and then lets that item take over the range
 * itself. Lookups by a single type expect at most one item of that type per voice.
 */
#include "score/items/GenericItemList.h"

#include "foundation/core/Check.h"
#include "score/items/ClapListItem.h"
#include "score/items/DynamicsListItem.h"
#include "score/items/PitchListItem.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {
namespace {

using enum tVoiceGenericItemType;

// The casts to tVoiceItemRealtimeList below rely on this set, so a type may join it only if its
// class derives from that one.
constexpr tVoiceGenericItemTypeSet cRealtimeTypes{vgtClapList, vgtPitchList};

} // namespace

tVoiceGenericItemTypeSet tVoiceGenericItemList::GetTypesInList() const
{
    tVoiceGenericItemTypeSet lTypes;
    for (const auto& lItem : fItems)
        lTypes.Include(lItem->ItemType());
    return lTypes;
}

int tVoiceGenericItemList::CountIncludeInWrite(tVoiceGenericItemTypeSet aItemTypeSet) const
{
    return static_cast<int>(
        std::ranges::count_if(fItems, [=](const auto& aItem) { return aItem->DoIncludeInWrite(aItemTypeSet); }));
}

tVoiceGenericItem* tVoiceGenericItemList::AddRelatedItemType(tVoiceStaff& aRelatedVoice,
                                                             tVoiceGenericItemType aItemType)
{
    // Adds without looking for an item of this type that the voice already has; a second one would
    // be reported by GetRelated. GetRelatedItemType does the lookup first.
    switch (aItemType) {
    case vgtClapList: return &Add<tVoiceItemClapList>(aRelatedVoice);
    case vgtPitchList: return &Add<tVoiceItemPitchList>(aRelatedVoice);
    case vgtDynamicsList: return &Add<tVoiceItemDynamicsList>(aRelatedVoice);
    default:
        Fail("_WARNINTERNAL_tVoiceGenericItemList.AddRelatedItemType: Unsupported value of ItemType:%s",
             cItemTypeNames.Name(aItemType));
        return nullptr;
    }
}

void tVoiceGenericItemList::Clear(const tVoiceStaff& aRelatedVoice)
{
    // An item whose voice is gone yields null here, which never equals the address of a voice, so
    // it stays in the list.
    std::erase_if(fItems, [&](const auto& aItem) { return aItem->RelatedVoice().get() == &aRelatedVoice; });
}

std::vector<tVoiceGenericItem*> tVoiceGenericItemList::ItemsOf(const tVoiceStaff* aRelatedVoice,
                                                               tVoiceGenericItemTypeSet aItemTypeSet) const
{
    // The pointers stay valid while the list grows, since the items are held by unique pointers,
    // but not after one of the Clear overloads removes them. The test for a null voice is needed:
    // an item whose voice is gone also yields null and would otherwise match.
    std::vector<tVoiceGenericItem*> lItems;
    for (const auto& lItem : fItems)
        if (aRelatedVoice && lItem->IsInSet(aItemTypeSet) && lItem->RelatedVoice().get() == aRelatedVoice)
            lItems.push_back(lItem.get());
    return lItems;
}

tVoiceGenericItem* tVoiceGenericItemList::GetRelated(const tVoiceStaff* aRelatedVoice,
                                                     tVoiceGenericItemType aItemType) const
{
    const auto lItems = ItemsOf(aRelatedVoice, {aItemType});
    if (lItems.size() > 1)
        Fail("_WARNINTERNAL_tVoiceGenericItemList.GetRelated: multiple items not supported Count:%d ItemType:%s",
             CountOf(lItems), cItemTypeNames.Name(aItemType));
    return lItems.empty() ? nullptr : lItems.front();
}

tVoiceGenericItem* tVoiceGenericItemList::GetRelatedItemType(tVoiceStaff* aRelatedVoice,
                                                             tVoiceGenericItemType aItemType,
                                                             bool aCreateAddNonAssigned)
{
    tVoiceGenericItem* lItem = GetRelated(aRelatedVoice, aItemType);
    // Creates only when the lookup found nothing, so repeated calls do not pile up items of one
    // type. A null voice gives null even when creation is asked for.
    return !lItem && aRelatedVoice && aCreateAddNonAssigned ? AddRelatedItemType(*aRelatedVoice, aItemType) : lItem;
}

tVoiceItemRealtimeList* tVoiceGenericItemList::GetRelatedRealtimeList(const tVoiceStaff* aRelatedVoice) const
{
    const auto lItems = ItemsOf(aRelatedVoice, cRealtimeTypes);
    // A clap list and a pitch list on the same voice count as two here, although GetRelated would
    // find each of them without complaint.
    if (lItems.size() > 1)
        Fail(
            "_WARNINTERNAL_tVoiceGenericItemList.GetRelatedRealtimeList: multiple items not supported Count:%d Type:%s",
            CountOf(lItems), cItemTypeNames.Name(lItems.back()->ItemType()));
    return lItems.empty() ? nullptr : static_cast<tVoiceItemRealtimeList*>(lItems.front());
}

tVoiceItemClapList* tVoiceGenericItemList::GetRelatedClapList(const tVoiceStaff* aRelatedVoice) const
{
    // The cast is valid as long as the class that answers this type is the one AddRelatedItemType
    // creates for it.
    return static_cast<tVoiceItemClapList*>(GetRelated(aRelatedVoice, vgtClapList));
}

tVoiceItemPitchList* tVoiceGenericItemList::GetRelatedPitchList(const tVoiceStaff* aRelatedVoice) const
{
    return static_cast<tVoiceItemPitchList*>(GetRelated(aRelatedVoice, vgtPitchList));
}

tVoiceItemDynamicsList* tVoiceGenericItemList::GetRelatedDynamicsList(const tVoiceStaff* aRelatedVoice,
                                                                      bool aCheckResult) const
{
    tVoiceGenericItem* lItem = GetRelated(aRelatedVoice, vgtDynamicsList);
    Check(lItem || !aCheckResult,
          "_WARNINTERNAL_tVoiceGenericItemList.GetRelatedDynamicsList: lVoiceGenericItem not assigned");
    return static_cast<tVoiceItemDynamicsList*>(lItem);
}

tVoiceDynamicsList* tVoiceGenericItemList::GetVoiceDynamicsList(tVoiceStaff* aRelatedVoice, bool aCreateAddNonAssigned)
{
    tVoiceGenericItem* lItem = GetRelatedItemType(aRelatedVoice, vgtDynamicsList, aCreateAddNonAssigned);
    // The result is a member of the item and dies with it.
    return lItem ? &static_cast<tVoiceItemDynamicsList*>(lItem)->VoiceDynamicsList() : nullptr;
}

bool tVoiceGenericItemList::ClearContent(const tVoiceStaff* aRelatedVoice, tVoiceGenericItemTypeSet aItemTypeSet)
{
    const auto lItems = ItemsOf(aRelatedVoice, aItemTypeSet);
    for (tVoiceGenericItem* lItem : lItems)
        lItem->ClearContent();
    // Items that were already empty count too, so true does not mean that something was removed.
    return !lItems.empty();
}

bool tVoiceGenericItemList::ClearRelatedAllTypes(const tVoiceStaff* aRelatedVoice)
{
    return ClearContent(aRelatedVoice, {});
}

bool tVoiceGenericItemList::ClearRelatedRealtimeList(const tVoiceStaff* aRelatedVoice)
{
    return ClearContent(aRelatedVoice, cRealtimeTypes);
}

bool tVoiceGenericItemList::ClearRelatedClapList(const tVoiceStaff* aRelatedVoice)
{
    return ClearContent(aRelatedVoice, {vgtClapList});
}

bool tVoiceGenericItemList::ClearRelatedPitchList(const tVoiceStaff* aRelatedVoice)
{
    return ClearContent(aRelatedVoice, {vgtPitchList});
}

bool tVoiceGenericItemList::SetRelatedRecordingTempo(const tVoiceStaff* aRelatedVoice, int aTempo)
{
    const auto lItems = ItemsOf(aRelatedVoice, cRealtimeTypes);
    // Changes the stored number only. Unlike ReadRecordedTempo, it does not time the notes of the
    // voice again.
    for (tVoiceGenericItem* lItem : lItems)
        static_cast<tVoiceItemRealtimeList*>(lItem)->SetRecordedTempo(aTempo);
    return !lItems.empty();
}

void tVoiceGenericItemList::Recalculate(const tVoiceStaff* aRelatedVoice, const tSheetParams& aSheetParams)
{
    for (tVoiceGenericItem* lItem : ItemsOf(aRelatedVoice))
        lItem->Recalculate(aSheetParams);
}

void tVoiceGenericItemList::ImportMusicXmlUpdate(const tVoiceStaff* aRelatedVoice, tImportMusicXmlProcessType aType,
                                                 int aValue)
{
    for (tVoiceGenericItem* lItem : ItemsOf(aRelatedVoice))
        lItem->ImportMusicXmlUpdate(aType, aValue);
}

void tVoiceGenericItemList::Assign(const tVoiceGenericItemList& aSource, const tGetVoiceFromVoiceIdCallback& aGetVoice,
                                   tVoiceGenericItemTypeSet aItemTypeSet)
{
    AssignRange(aSource, aGetVoice, {}, {}, tAssignMode::amGrayed, aItemTypeSet);
}

void tVoiceGenericItemList::AssignRange(const tVoiceGenericItemList& aSource,
                                        const tGetVoiceFromVoiceIdCallback& aGetVoice,
                                        const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd,
                                        tAssignMode aAssignMode, tVoiceGenericItemTypeSet aItemTypeSet)
{
    // By index, because the source may be this list, which grows.
    for (int lIndex = 0, lCount = aSource.Count(); lIndex < lCount; ++lIndex) {
        // The count is taken once, so items appended during the loop are not copied in turn. The
        // reference is to the item and not to its slot in the vector, so it survives a
        // reallocation.
        const tVoiceGenericItem& lItem = aSource.Item(lIndex);
        // The pointer returned by the callback lives until the end of this statement, which keeps
        // the destination voice alive during the copy. A null from the callback, for an id without
        // a counterpart, is skipped in CopyItem.
        if (const tVoiceStaffPtr lVoice = lItem.RelatedVoice(); lVoice && lItem.IsInSet(aItemTypeSet))
            CopyItem(aGetVoice(lVoice->VoiceId()).get(), lItem, aPositionStart, aPositionEnd, aAssignMode);
    }
}

void tVoiceGenericItemList::AssignRange(tVoiceStaff& aDestVoice, const tVoiceGenericItemList& aSource,
                                        const tVoiceStaff& aSourceVoice, const tNotePosition& aPositionStart,
                                        const tNotePosition& aPositionEnd, tAssignMode aAssignMode,
                                        tVoiceGenericItemTypeSet aItemTypeSet)
{
    // ItemsOf has finished collecting before the first copy, so the source may be this list.
    for (const tVoiceGenericItem* lItem : aSource.ItemsOf(&aSourceVoice, aItemTypeSet))
        CopyItem(&aDestVoice, *lItem, aPositionStart, aPositionEnd, aAssignMode);
}

void tVoiceGenericItemList::CopyItem(tVoiceStaff* aDestVoice, const tVoiceGenericItem& aSource,
                                     const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd,
                                     tAssignMode aAssignMode)
{
    // An empty source is skipped: it neither creates an item nor changes what the destination has.
    // The call on the result relies on AddRelatedItemType having a case for the source's type, so
    // a new item class needs one there. A pitch list inherits the AssignRange that does nothing,
    // so its copy can leave a new item without content, which DoIncludeInWrite leaves out.
    if (aDestVoice && aSource.HasContent())
        GetRelatedItemType(aDestVoice, aSource.ItemType(), true)
            ->AssignRange(aSource, aPositionStart, aPositionEnd, aAssignMode);
}

} // namespace velkora

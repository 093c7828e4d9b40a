#pragma once

#include "foundation/core/Lists.h"
#include "score/items/GenericItem.h"

#include <functional>
#include <vector>

namespace velkora {

class tVoiceDynamicsList;
class tVoiceItemClapList;
class tVoiceItemDynamicsList;
class tVoiceItemPitchList;

using tGetVoiceFromVoiceIdCallback = std::function<tVoiceStaffPtr(int aVoiceId)>;

/// The items of all voices of a score. An item dies with its voice's place in the score, so look it up when it is
/// needed and do not keep the pointer. For a null voice nothing is found and nothing is done.
class tVoiceGenericItemList {
public:
    int Count() const { return CountOf(fItems); }
    /// Throws for an index outside the list.
    tVoiceGenericItem& Item(int aIndex) const { return *At(fItems, aIndex); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }
    tVoiceGenericItemTypeSet GetTypesInList() const;
    int CountIncludeInWrite(tVoiceGenericItemTypeSet aItemTypeSet = {}) const;

    template <class tItem>
    tItem& Add(tVoiceStaff& aRelatedVoice)
    {
        return static_cast<tItem&>(*fItems.emplace_back(std::make_unique<tItem>(aRelatedVoice)));
    }
    /// Null, with a warning, for a type without a class.
    tVoiceGenericItem* AddRelatedItemType(tVoiceStaff& aRelatedVoice, tVoiceGenericItemType aItemType);
    void Clear() { fItems.clear(); }
    /// Removes the items of one voice.
    void Clear(const tVoiceStaff& aRelatedVoice);

    tVoiceGenericItem* GetRelated(const tVoiceStaff* aRelatedVoice, tVoiceGenericItemType aItemType) const;
    tVoiceGenericItem* GetRelatedItemType(tVoiceStaff* aRelatedVoice, tVoiceGenericItemType aItemType,
                                          bool aCreateAddNonAssigned);
    tVoiceItemRealtimeList* GetRelatedRealtimeList(const tVoiceStaff* aRelatedVoice) const;
    tVoiceItemClapList* GetRelatedClapList(const tVoiceStaff* aRelatedVoice) const;
    tVoiceItemPitchList* GetRelatedPitchList(const tVoiceStaff* aRelatedVoice) const;
    /// With `aCheckResult`, a voice without dynamics is reported.
    tVoiceItemDynamicsList* GetRelatedDynamicsList(const tVoiceStaff* aRelatedVoice, bool aCheckResult = false) const;
    tVoiceDynamicsList* GetVoiceDynamicsList(tVoiceStaff* aRelatedVoice, bool aCreateAddNonAssigned);

    /// These empty the items and keep them. They answer whether the voice has any such item.
    bool ClearRelatedAllTypes(const tVoiceStaff* aRelatedVoice);
    bool ClearRelatedRealtimeList(const tVoiceStaff* aRelatedVoice);
    bool ClearRelatedClapList(const tVoiceStaff* aRelatedVoice);
    bool ClearRelatedPitchList(const tVoiceStaff* aRelatedVoice);
    bool SetRelatedRecordingTempo(const tVoiceStaff* aRelatedVoice, int aTempo);

    void Recalculate(const tVoiceStaff* aRelatedVoice, const tSheetParams& aSheetParams);
    void ImportMusicXmlUpdate(const tVoiceStaff* aRelatedVoice, tImportMusicXmlProcessType aType, int aValue = 0);

    /// Gives each voice the items of the source's voice with the same id.
    void Assign(const tVoiceGenericItemList& aSource, const tGetVoiceFromVoiceIdCallback& aGetVoice,
                tVoiceGenericItemTypeSet aItemTypeSet = {});
    void AssignRange(const tVoiceGenericItemList& aSource, const tGetVoiceFromVoiceIdCallback& aGetVoice,
                     const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd, tAssignMode aAssignMode,
                     tVoiceGenericItemTypeSet aItemTypeSet = {});
    /// Gives one voice the items of one voice of the source.
    void AssignRange(tVoiceStaff& aDestVoice, const tVoiceGenericItemList& aSource, const tVoiceStaff& aSourceVoice,
                     const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd, tAssignMode aAssignMode,
                     tVoiceGenericItemTypeSet aItemTypeSet = {});

private:
    std::vector<tVoiceGenericItem*> ItemsOf(const tVoiceStaff* aRelatedVoice,
                                            tVoiceGenericItemTypeSet aItemTypeSet = {}) const;
    void CopyItem(tVoiceStaff* aDestVoice, const tVoiceGenericItem& aSource, const tNotePosition& aPositionStart,
                  const tNotePosition& aPositionEnd, tAssignMode aAssignMode);
    bool ClearContent(const tVoiceStaff* aRelatedVoice, tVoiceGenericItemTypeSet aItemTypeSet);

    std::vector<std::unique_ptr<tVoiceGenericItem>> fItems;
};

} // namespace velkora

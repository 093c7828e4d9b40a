#pragma once

#include "setup/tones/ChordDefinitionDynamic.h"
#include "setup/tones/ToneIDs.h"

#include <QStringList>

namespace velkora {

/// All definitions of one type: the predefined ones, whose id is their index, and behind them the custom ones.
class tToneDefinitionList {
public:
    static constexpr int cFirstCustomID = 256;
    /// For what a preset or a course brings along while it is in use.
    static constexpr int cFirstTemporaryID = 40960;

    tToneDefinitionList(const tToneDefinitionList&) = delete;
    tToneDefinitionList& operator=(const tToneDefinitionList&) = delete;
    virtual ~tToneDefinitionList() = default;

    tToneDefinitionType ToneDefinitionType() const { return fToneDefinitionType; }
    bool CanHaveCustomTones() const { return fCanHaveCustomTones; }
    /// Whether the names follow from the tones, and so are neither stored nor compared.
    bool HasAutoCalculatedNames() const;
    int PredefinedCount() const { return fPredefinedCount; }
    int CustomCount() const { return CountOf(fCustomTones); }
    int Count() const { return PredefinedCount() + CustomCount(); }

    /// While it is on, the name of a sung interval tells its direction.
    bool ExerciseSetupMode() const { return fExerciseSetupMode; }
    void SetExerciseSetupMode(bool aValue) { fExerciseSetupMode = aValue; }
    /// Set by `Delete` and by the editors, and cleared by loading and saving.
    bool IsChanged() const { return fIsChanged; }
    void SetIsChanged(bool aValue) { fIsChanged = aValue; }

    // Looking up

    /// These two are true for any id in a list that cannot have custom tones.
    bool IsPredefined(int aID) const;
    bool Exists(int aID) const;
    /// Warns and gives no tones for an index out of range.
    virtual tChordDefinitionStatic GetPreDefined(int aIndex) const = 0;
    /// An unknown id gives no tones.
    tChordDefinitionStatic GetDefinedByIDStatic(int aID) const;
    tChordDefinitionStatic GetDefinedByIndexStatic(int aIndex) const;
    /// The same with the name as it is stored, whatever the setup mode: an exercise tells a direction itself.
    tChordDefinitionStatic GetStoredByIndexStatic(int aIndex) const;
    /// Null for an unknown id. The object of a predefined one is a copy that is made once.
    tChordDefinitionPtr GetDefinedByIDDynamic(int aID) const;
    /// Throws for an index out of range.
    tChordDefinitionPtr GetCustomByIndexDynamic(int aIndex) const { return At(fCustomTones, aIndex); }
    const tListOfChordDefinitions& CustomTones() const { return fCustomTones; }

    // Editing the custom items

    /// Replaces or appends, and answers the index among the custom items; -1, with a warning, for a predefined id.
    int SetCustomChord(int aID, const tChordDefinitionStatic& aDefinition);
    int SetDefinedByIDStatic(int aID, const tChordDefinitionStatic& aDefinition)
    {
        return SetCustomChord(aID, aDefinition);
    }
    /// Appends a blank item under the lowest free id.
    virtual tChordDefinitionPtr NewCustomItem();
    /// False unless there is such a custom item.
    bool Delete(int aID, bool aKeepAsTemporary);
    void Clear() { fCustomTones.clear(); }
    /// Temporary items become lasting ones in the copy.
    void Assign(const tToneDefinitionList& aSource);

    /// The names of the custom items of two tones or more, for translators: `"Cluster", "Quartal"`.
    QString GetAsTextList() const;
    /// An empty entry keeps its name. False, and nothing changes, unless there is one entry for each such item.
    bool SetAsTextList(const QStringList& aNames);

    // Between lists. `aChordRemap` tells a list of inversions what has become of the ids of its base chords.

    /// Takes in the source's custom items, or only those with the given ids, unless it has equal ones. The remap
    /// learns of each whose id is another one here.
    void MergeList(const tToneDefinitionList& aSource, const tUniqueIntegerList* aOnlyIDs, tIntegerRemap& aRemap,
                   bool aAsTemporary, const tIntegerRemap& aChordRemap = {});
    /// Renumbers the custom items of older files, whose ids lie below `cFirstCustomID`.
    void UpgradeIDs(tIntegerRemap& aRemap, const tIntegerRemap& aChordRemap = {});
    void CopyCustomTonesToList(const std::vector<int>& aIDs, tToneDefinitionList& aDestination) const;

    // The stored form, which is the same in every lesson version

    /// Starts behind the type byte, which the caller has read and checked. Throws when the data is cut short.
    virtual void LoadFromStream(tStream& aStream);
    /// Writes the type byte too, and answers the bytes written.
    int SaveToStream(tStream& aStream);
    QString GetAsBase64String();

protected:
    tToneDefinitionList(tToneDefinitionType aType, int aPredefinedCount, bool aCanHaveCustomTones);

    /// A list whose names follow the setup mode gives here the name that is stored.
    virtual tChordDefinitionStatic GetPreDefinedAsStored(int aIndex) const { return GetPreDefined(aIndex); }
    void AddCustomItem(tChordDefinitionPtr aItem) { fCustomTones.push_back(std::move(aItem)); }
    /// Called for an item that has come into the list or has been replaced.
    virtual void NameItem(tChordDefinitionDynamic& /*aItem*/) const {}
    virtual void RemapBaseChord(tChordDefinitionDynamic& /*aItem*/, const tIntegerRemap& /*aChordRemap*/) const {}

private:
    int FindCustomIndex(int aID) const;
    tChordDefinitionPtr FindCustom(int aID) const;
    tChordDefinitionPtr FindEqualCustom(const tChordDefinitionDynamic& aItem) const;
    int NextFreeID(int aFirstID) const;
    int MergeItem(const tChordDefinitionPtr& aItem, bool aAsTemporary);
    tListOfChordDefinitions NamedItems() const;

    tToneDefinitionType fToneDefinitionType;
    int fPredefinedCount;
    bool fCanHaveCustomTones;
    bool fExerciseSetupMode = false;
    bool fIsChanged = false;
    tListOfChordDefinitions fCustomTones;
    mutable tListOfChordDefinitions fPredefinedTones;
};

/// A setup may keep the list of a course.
using tToneDefinitionListPtr = std::shared_ptr<tToneDefinitionList>;

} // namespace velkora

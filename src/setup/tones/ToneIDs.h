#pragma once

#include "foundation/core/Enums.h"
#include "foundation/core/Lists.h"
#include "foundation/types/Basic.h"

#include <optional>
#include <vector>

namespace velkora {

inline constexpr auto cToneDefinitionTypeNames = EnumNames<tToneDefinitionType>(
    "None", "Interval", "IntervalSing", "Chord", "ChordInversion", "ChordProgression", "Scale");

/// The six types that have a list of definitions.
constexpr auto AllToneDefinitionTypes()
{
    return EnumRange(tToneDefinitionType::tdtInterval, tToneDefinitionType::tdtScale);
}

template <class T>
using tPerToneDefinitionType = tEnumArray<tToneDefinitionType::tdtScale, T>;

/// Integers in the order in which they came, each of them once.
class tUniqueIntegerList {
public:
    /// Answers the new index, or -1 for a value that is there already.
    int Add(int aValue);
    bool Contains(int aValue) const { return IsIn(fValues, aValue); }
    int Count() const { return CountOf(fValues); }
    const std::vector<int>& Values() const { return fValues; }
    void Sort();

private:
    std::vector<int> fValues;
};

/// The ids that a merge or an upgrade has changed.
class tIntegerRemap {
public:
    void AddMap(int aOldID, int aNewID) { fPairs.push_back({aOldID, aNewID}); }
    /// None for an id that stays.
    std::optional<int> GetMapNewValue(int aOldID) const;
    int Remapped(int aID) const { return GetMapNewValue(aID).value_or(aID); }
    int Count() const { return CountOf(fPairs); }

private:
    struct tPair {
        int OldID;
        int NewID;
    };

    std::vector<tPair> fPairs;
};

class tToneLibraryRemap {
public:
    tIntegerRemap& GetRemap(tToneDefinitionType aType) { return fToneDefinitionRemap[aType]; }
    const tIntegerRemap& GetRemap(tToneDefinitionType aType) const { return fToneDefinitionRemap[aType]; }
    bool ContainsMapData() const;

private:
    tPerToneDefinitionType<tIntegerRemap> fToneDefinitionRemap;
};

/// Some ids of each list of a library, such as those that the lessons of a course use.
class tToneLibraryIDs {
public:
    tUniqueIntegerList& GetToneDefList(tToneDefinitionType aType) { return fToneDefLists[aType]; }
    const tUniqueIntegerList& GetToneDefList(tToneDefinitionType aType) const { return fToneDefLists[aType]; }
    void Sort();
    int Count() const;

private:
    tPerToneDefinitionType<tUniqueIntegerList> fToneDefLists;
};

} // namespace velkora

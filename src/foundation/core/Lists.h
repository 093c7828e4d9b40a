#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace velkora {

/// Throws a `tException` that names the index.
[[noreturn]] void RaiseListIndexError(std::int64_t aIndex, std::int64_t aCount);

/// The size of a list as the `int` in which indexes are counted.
template <class tList>
constexpr int CountOf(const tList& aList)
{
    return static_cast<int>(std::size(aList));
}

template <class tList>
constexpr bool IsValidIndex(const tList& aList, std::int64_t aIndex)
{
    return aIndex >= 0 && aIndex < std::ssize(aList);
}

/// The item at an index; throws when there is none.
template <class tList>
constexpr decltype(auto) At(tList&& aList, std::int64_t aIndex)
{
    if (!IsValidIndex(aList, aIndex))
        RaiseListIndexError(aIndex, std::ssize(aList));
    return aList[aIndex];
}

/// Inserts before the index, which may be the count; throws for any other outside the list.
template <class tList>
void InsertAt(tList& aList, std::int64_t aIndex, typename tList::value_type aItem)
{
    if (aIndex < 0 || aIndex > std::ssize(aList))
        RaiseListIndexError(aIndex, std::ssize(aList));
    aList.insert(aList.begin() + aIndex, std::move(aItem));
}

/// Removes the item at an index and answers it; throws when there is none.
template <class tList>
typename tList::value_type TakeAt(tList& aList, std::int64_t aIndex)
{
    typename tList::value_type lItem = std::move(At(aList, aIndex));
    aList.erase(aList.begin() + aIndex);
    return lItem;
}

/// The index of the first item that meets the condition, or -1.
template <class tList, class tCondition>
constexpr int IndexWhere(const tList& aList, tCondition aCondition)
{
    const auto lFound = std::find_if(std::begin(aList), std::end(aList), aCondition);
    return lFound == std::end(aList) ? -1 : static_cast<int>(std::distance(std::begin(aList), lFound));
}

/// The index of the first item that equals the value, or -1.
template <class tList, class T>
constexpr int IndexIn(const tList& aList, const T& aValue)
{
    return IndexWhere(aList, [&](const auto& aItem) { return aItem == aValue; });
}

template <class tList, class T>
constexpr bool IsIn(const tList& aList, const T& aValue)
{
    return IndexIn(aList, aValue) >= 0;
}

/// `IsAnyOf(lType, ntDotted, ntDoubleDotted)`
template <class T, class... tChoices>
constexpr bool IsAnyOf(const T& aValue, const tChoices&... aChoices)
{
    return ((aValue == aChoices) || ...);
}

} // namespace velkora

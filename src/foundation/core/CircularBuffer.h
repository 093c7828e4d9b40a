#pragma once

#include "foundation/core/Exception.h"
#include "foundation/core/Lists.h"

#include <vector>

namespace velkora {

/// The latest items of a series, oldest first. It allocates only when it is made. Items that own something, such as
/// `std::unique_ptr`, release it when they are overwritten or cleared.
template <class T>
class tCircularBuffer {
public:
    explicit tCircularBuffer(int aCapacity)
        : fSlots(std::max(aCapacity, 1))
    {
    }

    int Count() const { return fCount; }
    int Capacity() const { return CountOf(fSlots); }
    bool IsEmpty() const { return fCount == 0; }

    /// Overwrites the oldest item when the buffer is full.
    void Add(T aItem)
    {
        fSlots[(fFirst + fCount) % Capacity()] = std::move(aItem);
        if (fCount < Capacity())
            ++fCount;
        else
            fFirst = (fFirst + 1) % Capacity();
    }

    void Clear()
    {
        for (T& lSlot : fSlots)
            lSlot = T();
        fCount = fFirst = 0;
    }

    /// These throw when there is no such item.
    T& operator[](int aIndex) { return fSlots[SlotOf(aIndex)]; }
    const T& operator[](int aIndex) const { return fSlots[SlotOf(aIndex)]; }
    const T& First() const { return End("First", 0); }
    const T& Last() const { return End("Last", fCount - 1); }

private:
    int SlotOf(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= fCount)
            RaiseListIndexError(aIndex, fCount);
        return (fFirst + aIndex) % Capacity();
    }

    const T& End(const char* aName, int aIndex) const
    {
        if (IsEmpty())
            Raise("%s: Buffer is empty", aName);
        return (*this)[aIndex];
    }

    std::vector<T> fSlots;
    int fFirst = 0;
    int fCount = 0;
};

} // namespace velkora

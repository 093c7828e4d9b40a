#pragma once

#include "foundation/core/Enums.h"
#include "foundation/core/Exception.h"
#include "foundation/streams/Stream.h"
#include "music/tones/ChordDefinition.h"

#include <tuple>

namespace velkora {

// A packed record lists its fields once, in `Fields`, for reading and for writing. They are stored in that order,
// little-endian and without padding.

/// Calls the function with each number of a value, in the stored order.
template <class T, class tFunction>
void ForEachNumber(T& aValue, const tFunction& aFunction)
{
    const auto lVisit = [&](auto&... aParts) { (ForEachNumber(aParts, aFunction), ...); };
    if constexpr (StreamValue<T>)
        aFunction(aValue);
    else if constexpr (std::is_same_v<T, tPitchRangeFileV6>)
        lVisit(aValue.Lo, aValue.Hi);
    else if constexpr (std::is_same_v<T, tBasicNote>)
        lVisit(aValue.Tone, aValue.Accidental, aValue.Alteration, aValue.ChordQuality);
    else if constexpr (std::is_same_v<T, tChordItemFileV6>)
        lVisit(aValue.Tones, aValue.TonesCount);
    else if constexpr (std::ranges::range<T>)
        std::ranges::for_each(aValue, lVisit);
    else
        std::apply(lVisit, aValue.Fields());
}

/// Throws when the stream ends inside the record.
template <class T>
T ReadRecord(tStream& aStream)
{
    T lRecord{};
    ForEachNumber(lRecord, [&](auto& aNumber) {
        if (!OSStreamRead(aStream, aNumber))
            Raise("The stored exercise setup is cut short");
    });
    return lRecord;
}

template <class T>
void WriteRecord(tStream& aStream, T aRecord)
{
    ForEachNumber(aRecord, [&](auto aNumber) { OSStreamWrite(aStream, aNumber); });
}

template <class T>
QByteArray RecordBytes(const T& aRecord)
{
    tMemoryStream lStream;
    WriteRecord(lStream, aRecord);
    return lStream.data();
}

/// Stored flags, with a named bit for each value of the enumeration.
template <class tEnum, class tWord>
struct tStoredFlags {
    tWord Word = 0;

    bool operator[](tEnum aFlag) const { return (Word >> Ordinal(aFlag)) & 1; }
    void Set(tEnum aFlag, bool aOn) { Word = (Word & ~(1U << Ordinal(aFlag))) | (unsigned{aOn} << Ordinal(aFlag)); }
    /// Some bits are fixed, so that a newer program can flip one to keep this one from reading its record.
    bool HasFixedBits(tWord aOn, tWord aOff) const { return (Word & (aOn | aOff)) == aOn; }

    auto Fields() { return std::tie(Word); }
};

} // namespace velkora

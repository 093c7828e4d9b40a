#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/streams/Stream.h"

#include <initializer_list>

namespace velkora {

/// The forms of a field that is reserved for later versions. The ordinal of a fixed one is its size.
enum class tReservedField : std::uint8_t { rfByte = 1, rfWord = 2, rfCardinal = 4, rfInt64 = 8, rfString, rfTagBlock };

/// False when the stream ends inside the field.
bool SkipReservedField(tStream& aStream, tReservedField aField);

/// Passes over those of the fields, in their order, whose flag is set, and reports them as unknown data.
template <class tFlag>
bool SkipReservedFields(tStream& aStream, tEnumSet<tFlag> aFlags,
                        std::type_identity_t<std::initializer_list<std::pair<tFlag, tReservedField>>> aFields,
                        bool& aHasUnknownData)
{
    for (const auto& [lFlag, lField] : aFields) {
        if (!aFlags.Contains(lFlag))
            continue;
        aHasUnknownData = true;
        if (!SkipReservedField(aStream, lField))
            return false;
    }
    return true;
}

/// Reads a set of flags that is stored in the given unsigned type.
template <class tStored, class tFlag>
bool ReadFlags(tStream& aStream, tEnumSet<tFlag>& aFlags)
{
    tStored lBits = 0;
    const bool lIsRead = OSStreamRead(aStream, lBits);
    aFlags = tEnumSet<tFlag>::FromBits(lBits);
    return lIsRead;
}

/// Reads a one-byte code. One beyond `aLast` is unknown data, and leaves the value as it is.
template <class tEnum>
bool ReadCode(tStream& aStream, tEnum& aValue, tEnum aLast, bool& aHasUnknownData)
{
    tEnum lCode{};
    if (!OSStreamRead(aStream, lCode))
        return false;
    if (lCode <= aLast)
        aValue = lCode;
    else
        aHasUnknownData = true;
    return true;
}

} // namespace velkora

#pragma once

#include "foundation/core/Enums.h"
#include "foundation/core/Numbers.h"

#include <span>

namespace velkora {

/// Throws `eUnsupportedFeature` unless the condition holds.
void RequireSupported(bool aCondition, const QString& aMessage);
/// The same for fields, each with whether its value is known: "Chord: Unsupported value of RootNKey".
void RequireSupportedValues(const char* aKind, std::span<const std::pair<const char*, bool>> aFields);

/// Stands between a record, which may come from a downloaded course, and the setup that takes its values.
///
/// A reader of version 7 is strict, and refuses the record for a value that the generators could not work with. A
/// reader of version 6 is lenient: it warns, and the setup keeps the value that it had. In a field that the setup's
/// material does not use, such a value is dropped silently by both.
class tStoredValues {
public:
    /// The kind opens the message: "Melody".
    static tStoredValues Strict(const char* aKind) { return {aKind, true}; }
    /// The reader is "tClass.Method".
    static tStoredValues Lenient(const char* aReader) { return {aReader, false}; }

    bool Accepts(const char* aField, int aValue, bool aIsValid, bool aIsUsed = true) const;

    int Number(const char* aField, int aValue, std::pair<int, int> aRange, int aPresent, bool aIsUsed = true) const
    {
        return Accepts(aField, aValue, InRange(aValue, aRange.first, aRange.second), aIsUsed) ? aValue : aPresent;
    }

    /// For counts and divisors.
    int Positive(const char* aField, int aValue, int aPresent, bool aIsUsed) const
    {
        return Accepts(aField, aValue, aValue > 0, aIsUsed) ? aValue : aPresent;
    }

    template <class tEnum>
    tEnum Choice(const char* aField, int aValue, tEnum aLast, tEnum aPresent) const
    {
        return static_cast<tEnum>(Number(aField, aValue, {0, Ordinal(aLast)}, Ordinal(aPresent)));
    }

private:
    tStoredValues(const char* aName, bool aIsStrict)
        : fName(aName)
        , fIsStrict(aIsStrict)
    {
    }

    const char* fName;
    bool fIsStrict;
};

} // namespace velkora

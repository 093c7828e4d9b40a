#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"
#include "foundation/xml/XmlDoc.h"

#include <limits>
#include <vector>

namespace velkora {

/// Moves values between an object and the children of an element, in either direction, so that a format lists each of
/// its fields once. Reading leaves a value as it is when its element is missing, malformed or out of range.
class tXmlFields {
public:
    static tXmlFields Reading(tXmlNode aNode) { return {aNode, true}; }
    static tXmlFields Writing(tXmlNode aNode) { return {aNode, false}; }

    bool IsReading() const { return fIsReading; }
    tXmlNode Node() const { return fNode; }

    /// A child with fields of its own. Those of one name are told apart by their keys.
    tXmlFields Group(const char* aName, const QString& aKey = {}) const;

    void Field(const char* aName, QString& aValue) const;
    void Field(const char* aName, bool& aValue) const;
    void Field(const char* aName, double& aValue) const;
    void Field(const char* aName, std::vector<int>& aValues) const;

    template <std::integral T>
    void Field(const char* aName, T& aValue, std::type_identity_t<T> aMin = std::numeric_limits<T>::min(),
               std::type_identity_t<T> aMax = std::numeric_limits<T>::max()) const
    {
        aValue = static_cast<T>(Number(aName, aValue, aMin, aMax));
    }

    /// By its ordinal.
    template <class tEnum>
    requires std::is_enum_v<tEnum>
    void Field(const char* aName, tEnum& aValue, tEnum aLast) const
    {
        aValue = static_cast<tEnum>(Number(aName, Ordinal(aValue), 0, Ordinal(aLast)));
    }

    template <class tEnum>
    void Field(const char* aName, tEnumSet<tEnum>& aValues, tEnum aLast) const
    {
        auto lBits = static_cast<std::int64_t>(aValues.Bits());
        Field(aName, lBits);
        aValues = tEnumSet<tEnum>::FromBits(lBits) & tEnumSet<tEnum>::Range(tEnum{}, aLast);
    }

private:
    tXmlFields(tXmlNode aNode, bool aIsReading);

    std::int64_t Number(const char* aName, std::int64_t aValue, std::int64_t aMin, std::int64_t aMax) const;

    tXmlNode fNode;
    bool fIsReading;
};

} // namespace velkora

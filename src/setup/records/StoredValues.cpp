/*
 * Decides what becomes of a value from a record: it is accepted, dropped silently, dropped with a
 * warning, or ends the reading with an exception.
 */
#include "setup/records/StoredValues.h"

#include "foundation/core/Check.h"
#include "music/records/AddValueTag.h"

namespace velkora {

void RequireSupported(bool aCondition, const QString& aMessage)
{
    if (!aCondition)
        throw eUnsupportedFeature(aMessage);
}

void RequireSupportedValues(const char* aKind, std::span<const std::pair<const char*, bool>> aFields)
{
    // The 0 never shows, because a strict checker names only the field in its message.
    for (const auto& [lField, lIsKnown] : aFields)
        tStoredValues::Strict(aKind).Accepts(lField, 0, lIsKnown);
}

bool tStoredValues::Accepts(const char* aField, int aValue, bool aIsValid, bool aIsUsed) const
{
    if (aIsValid || !aIsUsed)
        return aIsValid;
    if (fIsStrict)
        throw eUnsupportedFeature(OSFormat("%s: Unsupported value of %s", fName, aField));
    Fail("_WARNINTERNAL_%s: unsupported _%s:%d", fName, aField, aValue);
    return false;
}

} // namespace velkora

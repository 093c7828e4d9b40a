/*
 * Holds an index into a voice and a flag for standing before it, and keeps that flag false
 * whenever standing before is not allowed.
 */
#include "music/notes/InputCursor.h"

#include "foundation/core/Check.h"

namespace velkora {

tInputCursor::tInputCursor(int aIndex, bool aIsBefore, bool aIsBeforeAllowed)
    : fIndex(aIndex)
    , fIsBeforeAllowed(aIsBeforeAllowed)
{
    SetIsBefore(aIsBefore);
}

void tInputCursor::SetIsBefore(bool aValue)
{
    Check(!aValue || fIsBeforeAllowed, "_WARNINTERNAL_tInputCursor.SetIsBefore: error IsBeforeAllowed:%d IsBefore:%d",
          fIsBeforeAllowed, aValue);
    fIsBefore = aValue && fIsBeforeAllowed;
}

void tInputCursor::SetIsBeforeAllowed(bool aValue)
{
    fIsBeforeAllowed = aValue;
    // Allowing it again later does not bring back a flag that was dropped here.
    fIsBefore = fIsBefore && aValue;
}

bool tInputCursor::IsSane(int aCount) const
{
    // With 4 notes, 0 to 3 are sane, and 4 only when before. An empty voice accepts any index from
    // 0 up.
    return fIndex >= 0 && (aCount == 0 || fIndex < aCount || (fIndex == aCount && fIsBefore));
}

bool tInputCursor::IsEqual(const tInputCursor& aInputCursor) const
{
    return fIndex == aInputCursor.fIndex && fIsBefore == aInputCursor.fIsBefore;
}

QString tInputCursor::PrintStr() const
{
    const char* lBefore = fIsBefore ? "1" : "0";
    return OSFormat("%3d IsBefore:%s", fIndex, fIsBeforeAllowed ? lBefore : "-");
}

} // namespace velkora

/*
 * Converts metres to and from the numbers and bit sets of version 6 files. Free time is matched by
 * name and the other metres by a plain cast, so both enums must give 2/2 to 3/1 the same numbers.
 * The set functions pass each member through the single-metre ones.
 */
#include "music/metre/TimeSignatureFile.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"

namespace velkora {

using enum tTimeSignatureFileV6;
using enum tTimeSignatureIndex;

namespace {

using tStoredSet = tEnumSet<tTimeSignatureFileV6>;

} // namespace

tTimeSignatureIndex TimeSignatureFromV6(tTimeSignatureFileV6 aTimeSignature)
{
    if (aTimeSignature == tsV6NoTime)
        return tsNoTime;
    if (!Check(aTimeSignature <= tsV6_3_1,
               "_WARNINTERNAL_TimeSignatureFromV6: unsupported value of tTimeSignatureFileV6:%d", aTimeSignature))
        return tsNotSet;
    return static_cast<tTimeSignatureIndex>(aTimeSignature);
}

tTimeSignatureFileV6 TimeSignatureToV6(tTimeSignatureIndex aIndex)
{
    if (aIndex == tsNoTime)
        return tsV6NoTime;
    // A metre outside 2/2 to 3/1, such as `tsNotSet`, warns and is written as 2/2.
    if (!Check(InRange(aIndex, ts2_2, ts3_1),
               "_WARNINTERNAL_TimeSignatureToV6: unsupported value of tTimeSignatureIndex:%s",
               cTimeSignatureNames.Name(aIndex)))
        return tsV6_2_2;
    return static_cast<tTimeSignatureFileV6>(aIndex);
}

tTimeSignatureIndexSet TimeSignatureSetFromV6(tTimeSignatureSetFileV6 aSet)
{
    tTimeSignatureIndexSet lSet;
    for (const tTimeSignatureFileV6 lStored : tStoredSet::FromBits(aSet) & tStoredSet::Range(tsV6NoTime, tsV6_5_8))
        lSet.Include(TimeSignatureFromV6(lStored));
    return lSet;
}

tTimeSignatureSetFileV6 TimeSignatureSetToV6(tTimeSignatureIndexSet aSet)
{
    tStoredSet lStored;
    // 6/4 is value 15, 9/4 is 16 and 3/1 is 17, so the last two would not survive the cast to 16
    // bits.
    for (const tTimeSignatureIndex lIndex : aSet - tTimeSignatureIndexSet{ts6_4, ts9_4, ts3_1})
        lStored.Include(TimeSignatureToV6(lIndex));
    return static_cast<tTimeSignatureSetFileV6>(lStored.Bits());
}

} // namespace velkora

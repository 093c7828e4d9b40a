/*
 * Looks up metres by index or by their two numbers, and lists them for menus. One fixed order
 * drives the captions, the visual indexes, the filtered lists and the search by numbers, so a
 * metre left out of it can be neither listed nor found. Lengths and beat numbers come from the
 * metre table.
 */
#include "music/metre/TimeSignatureList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/metre/MetreTable.h"
#include "music/metre/TimeSignature.h"

#include <QStringList>

namespace velkora {

using enum tTimeSignatureIndex;

namespace {

// Free time is absent, and the functions that need it put it in front.
constexpr std::array cMenuOrder = {ts3_1, ts2_2, ts3_2, ts4_2, ts2_4, ts3_4, ts4_4, ts5_4, ts6_4,
                                   ts9_4, ts3_8, ts4_8, ts5_8, ts6_8, ts7_8, ts9_8, ts12_8};

/// The numbers come from imported files, so twice their value need not fit an int.
tTimeSignatureIndex FindMetre(std::int64_t aUp, std::int64_t aDown)
{
    // Free time is not in this order, so 2/2, the numbers it answers with, finds only `ts2_2`.
    for (const tTimeSignatureIndex lIndex : cMenuOrder) {
        const tTimeSignatureData& lData = TimeSignatureData(lIndex);
        if (lData.BeatUp == aUp && lData.BeatDown == aDown)
            return lIndex;
    }
    return tsNotSet;
}

} // namespace

std::vector<tTimeSignatureList::tMenuItem> tTimeSignatureList::ListAllTimeSignatures()
{
    // The caption is written out because `GetAsString` would name free time 2/2.
    std::vector<tMenuItem> lItems{{"-/-", tsNoTime}};
    for (const tTimeSignatureIndex lIndex : cMenuOrder)
        lItems.push_back({GetAsString(lIndex), lIndex});
    return lItems;
}

int tTimeSignatureList::IndexToVisualIndex(tTimeSignatureIndex aIndex)
{
    if (aIndex == tsNoTime)
        return 0;
    // Free time holds row 0, so each place moves down by one: 4/4 is at place 6 and has visual
    // index 7.
    const int lPlace = IndexIn(cMenuOrder, aIndex);
    return lPlace < 0 ? -1 : lPlace + 1;
}

tTimeSignatureIndexArray tTimeSignatureList::ListTimeSignatures(tTimeSignatureIndexSet aTimeSignatureSet)
{
    tTimeSignatureIndexArray lMetres;
    std::ranges::copy_if(cMenuOrder, std::back_inserter(lMetres),
                         [&](tTimeSignatureIndex aIndex) { return aTimeSignatureSet.Contains(aIndex); });
    return lMetres;
}

QString tTimeSignatureList::ListTimeSignaturesString(tTimeSignatureIndexSet aTimeSignatureSet)
{
    QStringList lNames;
    for (const tTimeSignatureIndex lIndex : ListTimeSignatures(aTimeSignatureSet))
        lNames.append(GetAsString(lIndex));
    // One name needs no separator, and `value(0)` gives an empty string when there is none.
    if (lNames.size() < 2)
        return lNames.value(0);
    const QString lLast = lNames.takeLast();
    return lNames.join(", ") + " & " + lLast;
}

tTimeSignatureIndex tTimeSignatureList::GetTimeSignatureIndex(int aUp, int aDown)
{
    return FindMetre(aUp, aDown);
}

tTimeSignatureIndex tTimeSignatureList::GetNearestTimeSignatureIndex(int aUp, int aDown)
{
    // Widened before the multiplication, not after, or the product could overflow. 3/4 becomes 6/8
    // here.
    const tTimeSignatureIndex lDoubled = FindMetre(std::int64_t{2} * aUp, std::int64_t{2} * aDown);
    // 12/16 doubles to 24/32, which is not in the list, and so falls back to 6/8. An odd upper
    // number cannot be halved, so 5/16 gives `tsNotSet`.
    return lDoubled == tsNotSet && aUp % 2 == 0 ? FindMetre(aUp / 2, aDown / 2) : lDoubled;
}

void tTimeSignatureList::GetBeatUpDown(tTimeSignatureIndex aIndex, int& aUp, int& aDown)
{
    aUp = TimeSignatureData(aIndex).BeatUp;
    aDown = TimeSignatureData(aIndex).BeatDown;
}

QString tTimeSignatureList::GetAsString(tTimeSignatureIndex aIndex)
{
    const tTimeSignatureData& lData = TimeSignatureData(aIndex);
    return tTimeSignature::ToStr(lData.BeatUp, lData.BeatDown);
}

int tTimeSignatureList::GetBeatUnitValue(tTimeSignatureIndex aIndex)
{
    return TimeSignatureData(aIndex).BeatDown;
}

tNoteValue tTimeSignatureList::GetBeatUnitNoteValue(tTimeSignatureIndex aIndex)
{
    return tTimeSignature(aIndex).BeatNoteValue();
}

tNoteValue tTimeSignatureList::GetHalfBarNoteValue(tTimeSignatureIndex aIndex)
{
    switch (aIndex) {
    case ts2_4:
    case ts4_8: return tNoteValue::nvQuarter;
    case ts2_2:
    case ts4_4: return tNoteValue::nvHalf;
    case ts4_2: return tNoteValue::nvWhole;
    default:
        // A metre with no plain note value for half its bar, such as 3/4, warns and gives
        // `nvNotSet`.
        Fail("_WARNINTERNAL_tTimeSignatureList.GetHalfBarNoteValue: Unsupported timeSignature:%s in "
             "cTimeSignatureMidBarSet:%d",
             cTimeSignatureNames.Name(aIndex), false);
        return tNoteValue::nvNotSet;
    }
}

int tTimeSignatureList::GetBarLength(tTimeSignatureIndex aIndex)
{
    return TimeSignatureData(aIndex).BarLength();
}

int tTimeSignatureList::GetBeatLength(tTimeSignatureIndex aIndex)
{
    return TimeSignatureData(aIndex).BeatLength();
}

} // namespace velkora

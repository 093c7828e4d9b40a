/*
 * Converts between note values, ticks and milliseconds. Two constant tables hold the tick lengths,
 * with one row per type and one column per value, so a length is looked up rather than worked out
 * from fractions. The plain table also serves the searches that lead from ticks back to a note,
 * while the wider one serves the Ex lookup. The time conversions use the same tick resolution as
 * the tables and need a tempo.
 */
#include "music/notes/NoteValue.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"

namespace velkora {

using enum tNoteValue;
using enum tNoteType;
using enum tNoteValueEx;
using enum tNoteTypeEx;

namespace {

// A double, so that both tempo conversions divide in floating point.
constexpr double cMillisecondsPerMinute = 60000;

// clang-format off
constexpr tEnumArray<ntSeptuplet, tEnumArray<nvWhole, int>> cLengths = {{{
    // unset 32nd 16th eighth quarter half  whole
    {{ 6720, 210, 420,  840, 1680, 3360,  6720}},
    {{10080, 315, 630, 1260, 2520, 5040, 10080}}, // dotted
    {{ 4480, 140, 280,  560, 1120, 2240,  4480}}, // triplet
    {{ 5376, 168, 336,  672, 1344, 2688,  5376}}, // quintuplet
    {{ 3840, 120, 240,  480,  960, 1920,  3840}}, // septuplet
}}};

// From the 64th to the breve, a 0 in a dotted row stands for a length that is no whole number of
// ticks: a dotted 64th would be 105 * 3 / 2 = 157.5. The unset column is 0 here, whereas cLengths
// gives it the length of a whole note.
constexpr tEnumArray<ntxFullBarRest, tEnumArray<nvxFullBarRest, int>> cLengthsEx = {{{
    //   64th 32nd 16th eighth quarter half whole  breve
    {{0, 105, 210, 420,  840, 1680, 3360,  6720, 13440, 0}},
    {{0,   0, 315, 630, 1260, 2520, 5040, 10080, 20160, 0}}, // dotted
    {{0,   0,   0, 735, 1470, 2940, 5880, 11760, 23520, 0}}, // double dotted
    {{0,   0,   0,   0, 1575, 3150, 6300, 12600, 25200, 0}}, // triple dotted
    {{0,   0, 140, 280,  560, 1120, 2240,  4480,  8960, 0}}, // triplet
    {{0,   0, 168, 336,  672, 1344, 2688,  5376, 10752, 0}}, // quintuplet
    {{0,   0, 120, 240,  480,  960, 1920,  3840,  7680, 0}}, // septuplet
    {},                                                      // a full-bar rest lasts as long as its bar
}}};
// clang-format on

constexpr auto cValueExNames = EnumNames<tNoteValueEx>("NotSet", "64th", "32th", "16th", "Eighth", "Quarter", "Half",
                                                       "Whole", "Breve", "FullBarRest");
constexpr auto cTypeExNames = EnumNames<tNoteTypeEx>("Normal", "Dotted", "DoubleDot", "TripleDot", "Triplet",
                                                     "Quintuplet", "Septuplet", "FullBarRest");

int LookUpLength(tNoteType aNoteType, tNoteValue aNoteValue)
{
    // The range test comes before the indexing. A type or value past the end of its enum gives 0,
    // which the callers' Check then reports.
    return aNoteType <= ntSeptuplet && aNoteValue <= nvWhole ? cLengths[aNoteType][aNoteValue] : 0;
}

} // namespace

int GetLengthTicks(tNoteType aNoteType, tNoteValue aNoteValue)
{
    const int lLength = LookUpLength(aNoteType, aNoteValue);
    Check(lLength > 0, "_WARNINTERNAL_tNote.GetLengthTicks: result <= 0");
    return lLength;
}

int GetLengthCombined(tNoteType aNoteType, tNoteValue aNoteValue)
{
    // Three triplet quarters give 1120 * 3 = 3360, the length of a half note.
    const int lLength = LookUpLength(aNoteType, aNoteValue) * TupletGroupSize(aNoteType);
    Check(lLength > 0, "_WARNINTERNAL_tNote.GetLengthCombined: result <= 0");
    return lLength;
}

int GetLengthExTicks(tNoteTypeEx aNoteType, tNoteValueEx aNoteValue)
{
    const int lLength = cLengthsEx[aNoteType][aNoteValue];
    Check(lLength > 0, "_WARNINTERNAL_tNote.GetLengthExTicks: result <= 0");
    return lLength;
}

int TupletGroupSize(tNoteType aNoteType)
{
    switch (aNoteType) {
    case ntTriplet: return 3;
    case ntQuintuplet: return 5;
    case ntSeptuplet: return 7;
    default: return 1;
    }
}

tNoteValueEx NoteValueToEx(tNoteValue aNoteValue)
{
    // A cast would not do, because the wider enum inserts the 64th: 1 is nv32nd but nvx64th.
    constexpr tEnumArray<nvWhole, tNoteValueEx> cValues = {
        {nvxNotSet, nvx32nd, nvx16th, nvxEighth, nvxQuarter, nvxHalf, nvxWhole}};
    return cValues[aNoteValue];
}

tNoteTypeEx NoteTypeToEx(tNoteType aNoteType)
{
    // The numbers differ here too: 2 is ntTriplet but ntxDoubleDotted.
    constexpr tEnumArray<ntSeptuplet, tNoteTypeEx> cTypes = {
        {ntxNormal, ntxDotted, ntxTriplet, ntxQuintuplet, ntxSeptuplet}};
    return cTypes[aNoteType];
}

std::optional<tNoteValueAndType> TicksToNoteValueAndType(int aTicks)
{
    // The search starts past the unset column, whose 6720 would otherwise be found before nvWhole.
    // No other length occurs twice, so 1260 can only be a dotted eighth.
    for (const tNoteValue lValue : EnumRange(nv32nd, nvWhole))
        for (const tNoteType lType : EnumRange(ntNormal, ntSeptuplet))
            if (cLengths[lType][lValue] == aTicks)
                return tNoteValueAndType{lValue, lType};
    return std::nullopt;
}

tNoteValueAndType NearestPlainValue(int aTicks)
{
    tNoteValueAndType lNearest{nv32nd, ntNormal};
    // The lengths come in rising order (210, 315, 420, 630 and so on) and the strict comparison
    // keeps the earlier of two equals: 735 is 105 away from both 630 and 840, and gives the dotted
    // 16th.
    for (const tNoteValue lValue : EnumRange(nv32nd, nvWhole))
        for (const tNoteType lType : {ntNormal, ntDotted})
            if (std::abs(cLengths[lType][lValue] - aTicks)
                < std::abs(GetLengthTicks(lNearest.Type, lNearest.Value) - aTicks))
                lNearest = {lValue, lType};
    return lNearest;
}

double TicksToMilliseconds(int aTicks, int aTempo)
{
    // At tempo 120 a quarter lasts 1680 * 60000 / 1680 / 120 = 500 ms.
    return aTempo > 0 ? aTicks * cMillisecondsPerMinute / cTicksPerQuarter / aTempo : 0;
}

// The cast comes before the product, which soon exceeds an int: one minute at tempo 120 is 60000 *
// 120 * 1680, about 12 billion.
int MillisecondsToTicks(int aMilliseconds, int aTempo)
{
    // Dividing last keeps an exact half exact.
    return aTempo > 0 ? Round(static_cast<double>(aMilliseconds) * aTempo * cTicksPerQuarter / cMillisecondsPerMinute)
                      : 0;
}

QString PrintNoteTypeStr(tNoteValue aValue, tNoteType aType)
{
    return OSFormat("%s-%s", cNoteValueNames.Name(aValue), cNoteTypeNames.Name(aType));
}

QString PrintNoteTypeExStr(tNoteValueEx aValue, tNoteTypeEx aType)
{
    return OSFormat("%s-%s", cValueExNames.Name(aValue), cTypeExNames.Name(aType));
}

} // namespace velkora

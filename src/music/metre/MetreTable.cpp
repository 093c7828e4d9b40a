/*
 * Holds two constant tables with a row for each metre, one describing its beats and groups, the
 * other the lengths of its tonic tones. Lookups index them by enumerator and return beat data by
 * reference, or a tone length converted to ticks. tTimeSignature draws its answers from here and
 * keeps no copy of the numbers.
 */
#include "music/metre/MetreTable.h"

#include "music/notes/NoteValue.h"

namespace velkora {

using enum tTimeSignatureInherentClickType;

namespace {

// The unit of the tonic table. An eighth is short enough to write each of its lengths as a whole
// number.
constexpr int cTicksPerEighth = cTicksPerQuarter / 2;
constexpr int cTicksPerWhole = cTicksPerQuarter * 4;

// Rows are found by ordinal, so they must stand in the order of the enumerators. A new metre needs
// a row at the same place in both tables.
template <class T>
using tPerMetre = tEnumArray<tTimeSignatureIndex::tsNoTime, T>;
using tTonicLengths = tEnumArray<tTimesignTonictoneValueIndex::ttvAscendingChordToneTimeAfter, int>;

// clang-format off
constexpr tPerMetre<tTimeSignatureData> cMetres = {{{
    { 4, 4, {1, 1, 1, 1},    1, tsicAll},           // tsNotSet
    { 2, 2, {1, 1},          2, tsicAll},           // ts2_2
    { 2, 4, {1, 1},          1, tsicAll},           // ts2_4
    { 3, 4, {1, 1, 1},       1, tsicAll},           // ts3_4
    { 4, 4, {1, 1, 1, 1},    1, tsicAll},           // ts4_4
    { 3, 8, {1, 1, 1},       1, tsicAll},           // ts3_8
    { 6, 8, {3, 3},          1, tsicCompound},      // ts6_8
    { 3, 2, {1, 1, 1},       2, tsicAll},           // ts3_2
    { 4, 2, {1, 1, 1, 1},    2, tsicAll},           // ts4_2
    { 7, 8, {2, 2, 3},       1, tsicAll},           // ts7_8
    { 9, 8, {3, 3, 3},       1, tsicCompound},      // ts9_8
    {12, 8, {3, 3, 3, 3},    1, tsicCompound},      // ts12_8
    { 5, 4, {1, 1, 1, 1, 1}, 1, tsicAll},           // ts5_4
    { 4, 8, {2, 2},          1, tsicAll},           // ts4_8
    { 5, 8, {3, 2},          1, tsicAll},           // ts5_8
    { 6, 4, {3, 3},          1, tsicCompound},      // ts6_4
    { 9, 4, {3, 3, 3},       1, tsicCompound},      // ts9_4
    { 3, 1, {1, 1, 1},       1, tsicAll},           // ts3_1
    { 2, 2, {2},             1, tsicAlwaysCompound}, // tsNoTime
}}};

/// In eighth notes. The last of each block is the pause that follows.
constexpr tPerMetre<tTonicLengths> cTonicLengths = {{{
    //     cadence             chord     root tones      ascending chord
    { 4,  2,  2,  4,  4,    8,  8,    4,  4,  8,    2,  2,  2,  6,  4}, // tsNotSet
    { 4,  2,  2,  8,  8,    8,  8,    4,  4,  8,    4,  4,  4,  4,  8}, // ts2_2
    { 4,  2,  2,  4,  4,    4,  4,    4,  4,  4,    2,  2,  2,  6,  4}, // ts2_4
    { 6,  4,  2,  6,  6,    6,  6,    2,  4,  6,    2,  2,  2,  6,  6}, // ts3_4
    { 4,  2,  2,  8,  8,    8,  8,    4,  4,  8,    2,  2,  2,  2,  8}, // ts4_4
    { 3,  2,  1,  3,  3,    3,  3,    1,  2,  3,    1,  1,  1,  3,  3}, // ts3_8
    { 3,  2,  1,  6,  6,    6,  6,    3,  3,  6,    1,  1,  1,  3,  6}, // ts6_8
    { 4,  4,  4, 12, 12,   12, 12,    4,  8, 12,    4,  4,  4, 12, 12}, // ts3_2
    { 8,  4,  4, 16, 16,   16, 16,    8,  8, 16,    4,  4,  4,  4, 16}, // ts4_2
    { 2,  2,  3,  7,  7,    7,  7,    4,  3,  7,    2,  2,  3,  7,  7}, // ts7_8
    { 3,  2,  1,  3,  9,    9,  9,    3,  6,  9,    3,  3,  3,  9,  9}, // ts9_8
    { 6,  3,  3, 12, 12,   12, 12,    6,  6, 12,    3,  3,  3,  3, 12}, // ts12_8
    { 6,  2,  2, 10, 10,   10, 10,    4,  6, 10,    2,  2,  2,  4, 10}, // ts5_4
    { 2,  1,  1,  4,  4,    4,  4,    2,  2,  4,    1,  1,  1,  1,  4}, // ts4_8
    { 3,  1,  1,  5,  5,    5,  5,    2,  3,  5,    1,  1,  1,  2,  5}, // ts5_8
    { 6,  4,  2, 12, 12,   12, 12,    6,  6, 12,    2,  2,  2,  6, 12}, // ts6_4
    { 6,  4,  2,  6, 18,   18, 18,    6, 12, 18,    6,  6,  6, 18, 18}, // ts9_4
    { 8,  8,  8, 24, 24,   24, 24,    8, 16, 24,    8,  8,  8, 24, 24}, // ts3_1
    { 8,  4,  4,  8,  8,   16,  8,    8,  8,  8,    4,  2,  2,  8,  8}, // tsNoTime
}}};
// clang-format on

} // namespace

int tTimeSignatureData::BeatLength() const
{
    // The beat is the written lower number, also in compound metres: in 6/8 it is an eighth, not a
    // dotted quarter, and a bar has six of them.
    return cTicksPerWhole / BeatDown;
}

const tTimeSignatureData& TimeSignatureData(tTimeSignatureIndex aIndex)
{
    // In each row the groups add up to BeatUp, as 2 + 2 + 3 does for 7/8. tTimeSignature::Locate
    // walks the groups and needs this to stop inside the bar. The reference is to a constant
    // table, so it stays valid.
    return cMetres[aIndex];
}

int TonicToneLength(tTimeSignatureIndex aIndex, tTimesignTonictoneValueIndex aValueIndex)
{
    // In 3/4 the cadence chords last 6, 4, 2 and 6 eighths and the pause another 6, which makes 24
    // eighths or four bars.
    return cTonicLengths[aIndex][aValueIndex] * cTicksPerEighth;
}

} // namespace velkora

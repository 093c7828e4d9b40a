#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace velkora {

/// Divisible by 3, 5 and 7, so that every tuplet down to the 32nd note is a whole number of ticks.
inline constexpr int cTicksPerQuarter = 1680;

enum class tNoteValue : uint8_t { nvNotSet, nv32nd, nv16th, nvEighth, nvQuarter, nvHalf, nvWhole };
enum class tNoteType : uint8_t { ntNormal, ntDotted, ntTriplet, ntQuintuplet, ntSeptuplet };

using tNoteValueSet = tEnumSet<tNoteValue>;
using tNoteValueArray = std::vector<tNoteValue>;

/// The wider range of values that imported music may use.
enum class tNoteValueEx : uint8_t {
    nvxNotSet,
    nvx64th,
    nvx32nd,
    nvx16th,
    nvxEighth,
    nvxQuarter,
    nvxHalf,
    nvxWhole,
    nvxBreve,
    nvxFullBarRest
};

enum class tNoteTypeEx : uint8_t {
    ntxNormal,
    ntxDotted,
    ntxDoubleDotted,
    ntxTripleDotted,
    ntxTriplet,
    ntxQuintuplet,
    ntxSeptuplet,
    ntxFullBarRest
};

struct tNoteValueAndType {
    tNoteValue Value = tNoteValue::nvNotSet;
    tNoteType Type = tNoteType::ntNormal;

    bool operator==(const tNoteValueAndType&) const = default;
};

/// The length of one note. An unset value counts as a whole note.
int GetLengthTicks(tNoteType aNoteType, tNoteValue aNoteValue);
/// The length of a whole tuplet group of such notes.
int GetLengthCombined(tNoteType aNoteType, tNoteValue aNoteValue);
/// Warns and gives 0 for a full-bar rest, and for a combination too fine to count in ticks.
int GetLengthExTicks(tNoteTypeEx aNoteType, tNoteValueEx aNoteValue);
/// The number of notes in a group of this type: 1, 3, 5 or 7.
int TupletGroupSize(tNoteType aNoteType);

tNoteValueEx NoteValueToEx(tNoteValue aNoteValue);
tNoteTypeEx NoteTypeToEx(tNoteType aNoteType);

/// The shortest value that has exactly this length in one of its types.
std::optional<tNoteValueAndType> TicksToNoteValueAndType(int aTicks);
/// The plain or dotted value whose length is nearest; of two as near, the shorter.
tNoteValueAndType NearestPlainValue(int aTicks);

/// Tempos are in quarter notes per minute, whatever the metre. A tempo below 1 gives 0.
double TicksToMilliseconds(int aTicks, int aTempo);
int MillisecondsToTicks(int aMilliseconds, int aTempo);

/// Names for logs and warnings; they are not translated.
inline constexpr auto cNoteValueNames =
    EnumNames<tNoteValue>("NotSet", "32th", "16th", "Eighth", "Quarter", "Half", "Whole");
inline constexpr auto cNoteTypeNames = EnumNames<tNoteType>("Normal", "Dotted", "Triplet", "Quintuplet", "Septuplet");
QString PrintNoteTypeStr(tNoteValue aValue, tNoteType aType);
QString PrintNoteTypeExStr(tNoteValueEx aValue, tNoteTypeEx aType);

} // namespace velkora

#include "library/musicxml/NoteValues.h"

#include "foundation/core/Format.h"
#include "foundation/core/Lists.h"
#include "library/musicxml/Nodes.h"

#include <bit>
#include <cmath>
#include <limits>

namespace velkora::musicxml {
namespace {

using enum tNoteType;
using enum tNoteTypeEx;
using enum tNoteValue;
using enum tNoteValueEx;

constexpr tKeyword<tNoteValueEx> cValueNames[] = {{"quarter", nvxQuarter}, {"eighth", nvxEighth}, {"half", nvxHalf},
                                                  {"16th", nvx16th},       {"whole", nvxWhole},   {"32nd", nvx32nd},
                                                  {"breve", nvxBreve},     {"64th", nvx64th}};

constexpr tEnumArray<nvxFullBarRest, tNoteValue> cPlainValues = {
    {nvNotSet, nvNotSet, nv32nd, nv16th, nvEighth, nvQuarter, nvHalf, nvWhole, nvWhole, nvWhole}};
constexpr tEnumArray<ntxFullBarRest, tNoteType> cPlainTypes = {
    {ntNormal, ntDotted, ntNormal, ntNormal, ntTriplet, ntQuintuplet, ntSeptuplet, ntNormal}};

constexpr std::array cTypesByDots = {ntxNormal, ntxDotted, ntxDoubleDotted, ntxTripleDotted};

/// The types that a bare duration can stand for, with their share of the plain value.
struct tRatio {
    tNoteTypeEx Type;
    int Numerator;
    int Denominator;
};
constexpr tRatio cRatios[] = {
    {ntxSeptuplet, 4, 7}, {ntxQuintuplet, 4, 5}, {ntxTriplet, 2, 3}, {ntxNormal, 1, 1}, {ntxDotted, 3, 2}};

std::optional<tNoteTypeEx> TupletType(int aActualNotes)
{
    switch (aActualNotes) {
    case 3: return ntxTriplet;
    case 5: return ntxQuintuplet;
    case 7: return ntxSeptuplet;
    default: return std::nullopt;
    }
}

/// Two notes in the time of one, or four, are plain notes of a shorter value.
std::optional<tNoteValueEx> HalvedValue(tNoteValueEx aValue, int aActualNotes, int aNormalNotes)
{
    int lShorter = Ordinal(aValue);
    for (std::int64_t lNotes = aNormalNotes; lNotes > 0 && lNotes < aActualNotes; lNotes *= 2)
        --lShorter;
    const bool lIsHalved = aNormalNotes > 0 && aActualNotes > aNormalNotes && aActualNotes % aNormalNotes == 0
                           && std::has_single_bit(static_cast<unsigned>(aActualNotes / aNormalNotes));
    return lIsHalved && lShorter >= Ordinal(nvx32nd) ? std::optional(static_cast<tNoteValueEx>(lShorter))
                                                     : std::nullopt;
}

/// The value that the `type`, the dots and the tuplet give. One of a tuplet that we do not draw, or with dots, keeps
/// its plain value and is marked as such.
std::optional<tImportedValue> ParseNoteType(tXmlNode aNote)
{
    const std::optional<tNoteValueEx> lValue = MeaningOf(LowerText(aNote.child("type")), cValueNames);
    const auto lDotElements = aNote.children("dot");
    const auto lDots = std::distance(lDotElements.begin(), lDotElements.end());
    if (!lValue || !IsValidIndex(cTypesByDots, lDots))
        return std::nullopt;

    const tImportedValue lPlain{*lValue, cTypesByDots[lDots]};
    const tXmlNode lRatio = aNote.child("time-modification");
    const std::optional<int> lActualNotes = IntegerChild(lRatio, "actual-notes");
    if (!lActualNotes)
        return lPlain;
    if (const auto lShorter = HalvedValue(*lValue, *lActualNotes, IntegerChild(lRatio, "normal-notes").value_or(0)))
        return tImportedValue{*lShorter, lPlain.Type};
    const std::optional<tNoteTypeEx> lTuplet = TupletType(*lActualNotes);
    if (!lTuplet || lDots > 0) {
        const std::int64_t lNormalNotes = IntegerChild(lRatio, "normal-notes").value_or(0);
        const std::int64_t lTicks =
            *lActualNotes > 0 && lNormalNotes > 0
                ? std::int64_t{GetLengthExTicks(lPlain.Type, lPlain.Value)} * lNormalNotes / *lActualNotes
                : 0;
        return tImportedValue{lPlain.Value, lPlain.Type, false, true,
                              static_cast<int>(std::min<std::int64_t>(lTicks, 1 << 24))};
    }
    return tImportedValue{*lValue, *lTuplet};
}

int ParseDuration(tXmlNode aNote, tPartState& aPart)
{
    if (!aPart.Document.TimeSignatureSet)
        aPart.Report.AddError(xiRejectUnsupported, xieDuration, "Note found before a time signature was defined");
    const std::optional<int> lDuration = IntegerChild(aNote, "duration");
    if (!lDuration)
        aPart.Report.Invalid(xieDuration, R"("duration" not found or invalid)");
    return *lDuration;
}

/// The shortest value that matches, given its plain length in ticks and a ratio.
std::optional<tImportedValue> FindValue(const auto& aMatches)
{
    for (const tNoteValueEx lValue : EnumRange(nvx32nd, nvxBreve))
        for (const tRatio& lRatio : cRatios)
            if (aMatches(std::int64_t{GetLengthExTicks(ntxNormal, lValue)}, lRatio))
                return tImportedValue{lValue, lRatio.Type};
    return std::nullopt;
}

/// The value that has the length of the duration, or that a program rounded down to it.
std::optional<tImportedValue> ValueOfDuration(std::int64_t aDuration, int aDivisions)
{
    const auto lIsExact = [&](std::int64_t aTicks, const tRatio& aRatio) {
        return aTicks * aRatio.Numerator * aDivisions == aDuration * cTicksPerQuarter * aRatio.Denominator;
    };
    // Programs whose divisions cannot express a tuplet round its durations down.
    const auto lIsRoundedDown = [&](std::int64_t aTicks, const tRatio& aRatio) {
        return aTicks * aDivisions / cTicksPerQuarter * aRatio.Numerator / aRatio.Denominator == aDuration;
    };
    if (const auto lExact = FindValue(lIsExact))
        return lExact;
    return FindValue(lIsRoundedDown);
}

tImportedValue NoteTypeFromDuration(tXmlNode aNote, tPartState& aPart)
{
    const std::int64_t lDuration = ParseDuration(aNote, aPart);
    if (const auto lValue = ValueOfDuration(lDuration, aPart.Cursor.Divisions()))
        return *lValue;
    aPart.Report.Invalid(xieDuration, OSFormat(R"(invalid "duration" value:%d)", lDuration));
}

/// A tuplet that we do not draw may still be written as long as a value that we do: four eighths in the time of three
/// are dotted sixteenths. Else the duration places it, and a value is found for it.
tImportedValue OtherTupletValue(tXmlNode aNote, const tImportedValue& aWritten, tPartState& aPart)
{
    if (aWritten.OtherTupletTicks > 0) {
        const auto lValue = TicksToNoteValueAndType(aWritten.OtherTupletTicks);
        return lValue && IsAnyOf(lValue->Type, ntNormal, ntDotted, ntTriplet)
                   ? tImportedValue{NoteValueToEx(lValue->Value), NoteTypeToEx(lValue->Type)}
                   : aWritten;
    }
    const std::optional<int> lDuration = IntegerChild(aNote, "duration");
    const auto lValue = lDuration ? ValueOfDuration(*lDuration, aPart.Cursor.Divisions()) : std::nullopt;
    return lValue ? *lValue : tImportedValue{aWritten.Value, aWritten.Type};
}

/// A whole rest stands for a bar of any length. Where that is a whole note, it may stay one. A rest without a `type`
/// that lasts its bar is one too.
bool IsFullBarRest(tXmlNode aNote, const std::optional<tImportedValue>& aWritten, tPartState& aPart)
{
    const tXmlNode lRest = aNote.child("rest");
    if (!lRest)
        return false;
    if (LowerAttribute(lRest, "measure") == "yes")
        return true;
    if (aWritten && aWritten->Value != nvxWhole)
        return false;
    const int lBarLength = aPart.Voice.BarLength();
    const int lDuration = ParseDuration(aNote, aPart);
    return aPart.Cursor.DivisionsToTicks(lDuration) == lBarLength && lBarLength != GetLengthTicks(ntNormal, nvWhole);
}

void RejectUnsupported(const tImportedValue& aValue, tImportReport& aReport)
{
    if (aValue.Value == nvx64th)
        aReport.AddError(xiRejectUnsupportedNoteValue, xieNoteUnsupported, "64th Note types are not supported", "64th");
    if (aValue.Value == nvxBreve && !IsAnyOf(aValue.Type, ntxNormal, ntxDotted)) {
        const QString lName = PrintNoteTypeExStr(aValue.Value, aValue.Type);
        aReport.AddError(xiRejectUnsupportedNoteValue, xieNoteUnsupported,
                         OSFormat("Unsupported breve note: %s", lName), lName);
    }
}

} // namespace

void tImportedValue::ApplyTo(tNote& aNote) const
{
    aNote.SetNoteValueEx(Value);
    aNote.SetNoteTypeEx(Type);
    aNote.SetNoteValue(cPlainValues[Value]);
    aNote.SetNoteType(cPlainTypes[Type]);
    aNote.SetIsAGrace(IsGrace);
}

tImportedValue ParseNoteValue(tXmlNode aNote, tPartState& aPart)
{
    const std::optional<tImportedValue> lWritten = ParseNoteType(aNote);
    if (IsFullBarRest(aNote, lWritten, aPart))
        return {nvxFullBarRest, ntxFullBarRest};

    // A grace note takes no time: it has no `duration`, and may have no `type` either.
    if (aNote.child("grace")) {
        const tImportedValue lShown = lWritten.value_or(tImportedValue());
        const tImportedValue lGrace{lShown.Value, lShown.Type, true};
        RejectUnsupported(lGrace, aPart.Report);
        return lGrace;
    }
    const tImportedValue lValue = !lWritten                 ? NoteTypeFromDuration(aNote, aPart)
                                  : lWritten->IsOtherTuplet ? OtherTupletValue(aNote, *lWritten, aPart)
                                                            : *lWritten;
    RejectUnsupported(lValue, aPart.Report);
    return lValue;
}

int WrittenTicks(tXmlNode aNote)
{
    return static_cast<int>(std::lround(std::min(WrittenLength(aNote).value_or(0), double{1 << 24})));
}

int MeasureLength(tXmlNode aMeasure, int& aDivisions)
{
    // Far longer than any bar, and far from overflowing.
    constexpr std::int64_t cLongest = std::int64_t{1} << 40;
    std::int64_t lPosition = 0;
    std::int64_t lLength = 0;
    for (const tXmlNode lChild : aMeasure) {
        const std::optional<int> lDuration = IntegerChild(lChild, "duration");
        const std::int64_t lTicks = std::int64_t{std::max(lDuration.value_or(0), 0)} * cTicksPerQuarter / aDivisions;
        if (IsNamed(lChild, "attributes"))
            aDivisions = std::max(IntegerChild(lChild, "divisions").value_or(aDivisions), 1);
        else if (IsNamed(lChild, "backup"))
            lPosition = std::max<std::int64_t>(lPosition - lTicks, 0);
        else if (IsNamed(lChild, "forward"))
            lPosition = std::min(lPosition + lTicks, cLongest);
        else if (IsNamed(lChild, "note") && !lChild.child("chord") && !lChild.child("grace"))
            lPosition = std::min(lPosition + (lDuration ? lTicks : WrittenTicks(lChild)), cLongest);
        lLength = std::max(lLength, lPosition);
    }
    return static_cast<int>(std::min<std::int64_t>(lLength, std::numeric_limits<int>::max()));
}

tTupletRatio TupletRatio(tXmlNode aNote)
{
    const tXmlNode lRatio = aNote.child("time-modification");
    const std::optional<int> lActual = IntegerChild(lRatio, "actual-notes");
    const std::optional<int> lNormal = IntegerChild(lRatio, "normal-notes");
    if (lActual > 0 && lNormal > 0)
        return {*lActual, *lNormal};
    // Where the normal notes do not tell, three, five or seven notes are the tuplet that their value is read as.
    if (lActual && TupletType(*lActual))
        return {*lActual, *lActual == 3 ? 2 : 4};
    return {};
}

std::optional<double> WrittenLength(tXmlNode aNote)
{
    const std::optional<tNoteValueEx> lValue = MeaningOf(LowerText(aNote.child("type")), cValueNames);
    if (!lValue)
        return std::nullopt;
    const auto lDots = aNote.children("dot");
    const auto lDotCount = std::min<std::ptrdiff_t>(std::distance(lDots.begin(), lDots.end()), 8);
    const tTupletRatio lRatio = TupletRatio(aNote);
    return GetLengthExTicks(ntxNormal, *lValue) * (2 - std::ldexp(1.0, -static_cast<int>(lDotCount))) * lRatio.Normal
           / lRatio.Actual;
}

std::optional<int> PositiveDuration(tXmlNode aNote)
{
    const std::optional<int> lDuration = IntegerChild(aNote, "duration");
    return lDuration > 0 ? lDuration : std::nullopt;
}

} // namespace velkora::musicxml

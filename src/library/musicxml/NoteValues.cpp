#include "library/musicxml/NoteValues.h"

#include "foundation/core/Format.h"
#include "foundation/core/Lists.h"
#include "library/musicxml/Nodes.h"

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

std::optional<tImportedValue> ParseNoteType(tXmlNode aNote)
{
    const std::optional<tNoteValueEx> lValue = MeaningOf(LowerText(aNote.child("type")), cValueNames);
    const auto lDotElements = aNote.children("dot");
    const auto lDots = std::distance(lDotElements.begin(), lDotElements.end());
    if (!lValue || !IsValidIndex(cTypesByDots, lDots))
        return std::nullopt;

    const std::optional<int> lActualNotes = IntegerChild(aNote.child("time-modification"), "actual-notes");
    if (!lActualNotes)
        return tImportedValue{*lValue, cTypesByDots[lDots]};
    const std::optional<tNoteTypeEx> lTuplet = TupletType(*lActualNotes);
    return lTuplet && lDots == 0 ? std::optional(tImportedValue{*lValue, *lTuplet}) : std::nullopt;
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

tImportedValue NoteTypeFromDuration(tXmlNode aNote, tPartState& aPart)
{
    const std::int64_t lDuration = ParseDuration(aNote, aPart);
    const int lDivisions = aPart.Cursor.Divisions();
    const auto lIsExact = [&](std::int64_t aTicks, const tRatio& aRatio) {
        return aTicks * aRatio.Numerator * lDivisions == lDuration * cTicksPerQuarter * aRatio.Denominator;
    };
    // Programs whose divisions cannot express a tuplet round its durations down.
    const auto lIsRoundedDown = [&](std::int64_t aTicks, const tRatio& aRatio) {
        return aTicks * lDivisions / cTicksPerQuarter * aRatio.Numerator / aRatio.Denominator == lDuration;
    };

    if (const auto lExact = FindValue(lIsExact))
        return *lExact;
    if (const auto lRounded = FindValue(lIsRoundedDown))
        return *lRounded;
    aPart.Report.Invalid(xieDuration, OSFormat(R"(invalid "duration" value:%d)", lDuration));
}

/// A whole rest stands for a bar of any length. Where that is a whole note, it may stay one.
bool IsFullBarRest(tXmlNode aNote, const std::optional<tImportedValue>& aWritten, tPartState& aPart)
{
    const tXmlNode lRest = aNote.child("rest");
    if (!lRest)
        return false;
    if (LowerAttribute(lRest, "measure") == "yes")
        return true;
    const int lBarLength = aPart.Voice.BarLength();
    return aWritten && aWritten->Value == nvxWhole
           && aPart.Cursor.DivisionsToTicks(ParseDuration(aNote, aPart)) == lBarLength
           && lBarLength != GetLengthTicks(ntNormal, nvWhole);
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

    tImportedValue lValue = lWritten ? *lWritten : NoteTypeFromDuration(aNote, aPart);
    lValue.IsGrace = lWritten && aNote.child("grace");
    RejectUnsupported(lValue, aPart.Report);
    return lValue;
}

} // namespace velkora::musicxml

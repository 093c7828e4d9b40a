#include "library/musicxml/Notes.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "library/musicxml/Nodes.h"
#include "library/musicxml/NoteValues.h"
#include "library/musicxml/Pitch.h"
#include "music/sheet/Stave.h"

#include <ranges>

namespace velkora::musicxml {
namespace {

constexpr int cHighestMidiValue = 127;

constexpr tKeyword<tStemDirection> cStems[] = {{"up", tStemDirection::sdUp}, {"down", tStemDirection::sdDown}};

int ParseStep(tXmlNode aStep, tImportReport& aReport)
{
    if (!aStep)
        aReport.Invalid(xieNoteStep, R"("step" not found)");
    const std::string lLetter = LowerText(aStep);
    if (lLetter.size() != 1)
        aReport.Invalid(xieNoteStep, OSFormat(R"(Invalid value of "step":%s)", lLetter.c_str()));
    return LetterToMidiNote(lLetter.front());
}

/// As the file writes it, such as "Bb4".
QString WrittenPitch(tXmlNode aPitch, const tSpelledTone& aTone)
{
    // Flats are positive.
    const QString lSigns = QString(aTone.Accidental > 0 ? "b" : "#").repeated(std::abs(aTone.Accidental));
    return xml::Text(aPitch.child("step")).trimmed().toUpper() + lSigns + xml::Text(aPitch.child("octave")).trimmed();
}

/// Transposed by that many semitones. A tone that no instrument plays is refused.
tSpelledTone ParsePitch(tXmlNode aPitch, std::int64_t aTranspose, tImportReport& aReport)
{
    constexpr int cLowestOctave = -1;
    const int lStep = ParseStep(aPitch.child("step"), aReport);
    const tXmlNode lOctaveElement = aPitch.child("octave");
    if (!lOctaveElement)
        aReport.Invalid(xieNoteOctave, R"("octave" not found)");
    const std::optional<int> lOctave = ToInteger(lOctaveElement.text().get());
    if (!lOctave)
        aReport.Invalid(xieNoteOctave, R"(Invalid value of "octave":)" + xml::Text(lOctaveElement));

    const tXmlNode lAlterElement = aPitch.child("alter");
    const std::optional<double> lAlter = lAlterElement ? ToDecimal(lAlterElement.text().get()) : 0.0;
    if (!lAlter)
        aReport.Invalid(xieNoteAlter, R"(Invalid value of "alter")");

    // Altered in the lowest octave first: the octave may lie far beyond the tones that we play.
    const tSpelledTone lAltered = tSpelledTone::Altered(lStep, *lAlter);
    const std::int64_t lTone =
        lAltered.Tone + (std::int64_t{*lOctave} - cLowestOctave) * cSemitonesPerOctave + aTranspose;
    if (!InRange(lTone, 0, cHighestMidiValue))
        aReport.Invalid(xieNoteOctave, "Pitch out of range: " + WrittenPitch(aPitch, lAltered));
    return {static_cast<int>(lTone), aTranspose == 0 ? lAltered.Accidental : cNoAccidental};
}

/// The tone that sounds; none for a rest, and for a stroke on no known drum.
tSpelledTone ParseTone(tXmlNode aNote, tPartState& aPart)
{
    if (aPart.Document.EnableInstrumentMapping && aNote.child("unpitched")) {
        const int lDrum = ParseUnpitchedTone(aNote, aPart.Instruments, aPart.Report);
        return {InRange(lDrum, 0, cHighestMidiValue) ? lDrum : cNoTone};
    }
    const tXmlNode lPitch = aNote.child("pitch");
    return lPitch ? ParsePitch(lPitch, aPart.TransposeChromaticTones, aPart.Report) : tSpelledTone();
}

void MakeRestOrStroke(tNote& aNote, bool aIsWrittenAsRest, const tStave& aStave, bool aIsMeasuring)
{
    const bool lStaveHasPitch = !aStave.IsPercussive();
    Check(aIsMeasuring || aIsWrittenAsRest || !lStaveHasPitch,
          "_WARNINTERNAL_tMusicXMLImporter.ParseNote: Tone not rest, but not pitch either");
    aNote.SetIsARest(aIsWrittenAsRest || lStaveHasPitch);
    aNote.SetIsPercussive(!aNote.IsARest());
}

tNotePtr CreateNote(tXmlNode aNote, tPartState& aPart)
{
    const tSpelledTone lTone = ParseTone(aNote, aPart);
    tNotePtr lNote = tNote::Create(lTone.Tone);
    ParseNoteValue(aNote, aPart).ApplyTo(*lNote);
    if (lTone.Tone == cNoTone)
        MakeRestOrStroke(*lNote, aNote.child("rest"), *aPart.Voice.GetStave(), aPart.Document.IsMeasuring);
    else
        lTone.Spell(*lNote, *aPart.Voice.Key());
    if (const auto lStem = MeaningOf(LowerText(aNote.child("stem")), cStems))
        lNote->SetStemDirection(*lStem);
    return lNote;
}

/// Whether the note's value lasts as long as its `duration`, to the division: a program whose divisions cannot
/// express a value rounds the duration.
bool LastsItsDuration(const tNote& aNote, std::optional<int> aDuration, int aDivisions)
{
    return !aDuration
           || std::abs(std::int64_t{aNote.LengthEx()} * aDivisions - std::int64_t{*aDuration} * cTicksPerQuarter)
                  < cTicksPerQuarter;
}

constexpr int cShortestPlain = 210; ///< A 32nd.

/// The longest plain value, or else triplet value, that is no longer than the note and that its start is a multiple
/// of. A redrawn note ends on a multiple of it too.
int RedrawingGrid(int aTicks, int aStartInBar)
{
    for (const tNoteType lType : {tNoteType::ntNormal, tNoteType::ntTriplet})
        for (const tNoteValue lValue : EnumRange(tNoteValue::nv32nd, tNoteValue::nvWhole) | std::views::reverse)
            if (const int lUnit = GetLengthTicks(lType, lValue); lUnit <= aTicks && aStartInBar % lUnit == 0)
                return lUnit;
    const int lShortestTriplet = GetLengthTicks(tNoteType::ntTriplet, tNoteValue::nv32nd);
    return aStartInBar % lShortestTriplet == 0 ? lShortestTriplet : cShortestPlain;
}

int Snap(int aPosition, int aGrid)
{
    return (aPosition + aGrid / 2) / aGrid * aGrid;
}

/// The value of exactly that length where one is drawn, else the plain one nearest to it.
tNoteValueAndType DrawnValue(int aTicks)
{
    const std::optional<tNoteValueAndType> lExact = TicksToNoteValueAndType(aTicks);
    return lExact && IsAnyOf(lExact->Type, tNoteType::ntNormal, tNoteType::ntDotted, tNoteType::ntTriplet)
               ? *lExact
               : NearestPlainValue(aTicks);
}

void SetShownValue(tNote& aNote, tNoteValueAndType aValue)
{
    tImportedValue{NoteValueToEx(aValue.Value), NoteTypeToEx(aValue.Type)}.ApplyTo(aNote);
}

void ReportRedrawn(tXmlNode aElement, const QString& aWritten, tPartState& aPart)
{
    if (aPart.LastReportedRedrawnBar == aPart.Cursor.Bar())
        return;
    aPart.LastReportedRedrawnBar = aPart.Cursor.Bar();
    aPart.Report.RemarkInMeasure(aElement.child("time-modification") ? xieNoteTuplet : xieDuration,
                                 R"(Note values do not match their "duration", drawn as the nearest values)",
                                 aPart.Cursor.Number(), aWritten);
}

/// The `duration` decides where the next note starts. The note is drawn in the plain value that comes nearest, from the
/// end of a redrawn note before it, so that a run of them keeps its length.
void AddRedrawnNote(tXmlNode aElement, const tNotePtr& aNote, int aDuration, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    tMeasureCursor& lCursor = aPart.Cursor;
    const int lDurationTicks = lCursor.DivisionsToTicks(aDuration);
    const QString lWritten = PrintNoteTypeExStr(aNote->NoteValueEx(), aNote->NoteTypeEx());
    const int lBarStart = lVoice.GetBarNumAbsolutePosition(lCursor.Bar());
    const int lStart = lBarStart + lCursor.Position();
    const int lEnd = lStart + lDurationTicks;

    int lDrawnStart = lStart;
    if (aPart.LastRedrawn && aPart.LastRedrawn->EndInFile == lStart && aPart.LastRedrawn->DrawnEnd >= lBarStart) {
        lDrawnStart = aPart.LastRedrawn->DrawnEnd;
    } else if (RedrawingGrid(lDurationTicks, lCursor.Position()) == cShortestPlain) {
        const int lLastEnd = lVoice.IsEmpty() ? 0 : lVoice.GetNoteEndAbsolutePosition(*lVoice.Last());
        lDrawnStart = lBarStart + Snap(lCursor.Position(), cShortestPlain);
        if (lLastEnd <= lStart)
            lDrawnStart = std::max(lDrawnStart, lLastEnd);
    }
    const int lGrid = RedrawingGrid(lDurationTicks, lDrawnStart - lBarStart);
    const int lDrawnEnd = std::max(lBarStart + Snap(lEnd - lBarStart, lGrid), lDrawnStart + lGrid);
    const tNoteValueAndType lShown = DrawnValue(lDrawnEnd - lDrawnStart);

    SetShownValue(*aNote, lShown);
    lVoice.SetNoteAbsolutePosition(*aNote, lDrawnStart);
    lVoice.AddNote(aNote);
    lCursor.AdvanceDivisions(aDuration);
    aPart.LastRedrawn =
        tRedrawnNote{lBarStart + lCursor.Position(), lDrawnStart + GetLengthTicks(lShown.Type, lShown.Value)};
    ReportRedrawn(aElement, lWritten, aPart);
}

/// A whole-bar rest lasts as long as its `duration`, or else to the end of its bar as the file's parts make it. Where
/// that is the metre's bar, it stays a rest of the whole bar; else it is written out in rests. Until all parts are
/// measured, a rest without a duration takes no time.
bool AddWholeBarRest(const tNotePtr& aRest, std::optional<int> aDuration, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    tMeasureCursor& lCursor = aPart.Cursor;
    const std::optional<int> lOwnTicks = aDuration ? std::optional(lCursor.DivisionsToTicks(*aDuration)) : std::nullopt;
    const int lBarLength = lVoice.BarLength();
    const int lStart = lCursor.Position();
    const int lLength = aPart.Document.IsMeasuring
                            ? lOwnTicks.value_or(0)
                            : lOwnTicks.value_or(lCursor.BarLengthInFile(lCursor.Bar(), lBarLength) - lStart);
    const int lAbsoluteStart = lVoice.GetAbsolutePosition(lCursor.Bar(), lStart);
    const bool lIsWhole = lStart == 0 && lLength == lBarLength;
    if (lIsWhole) {
        lVoice.SetNoteAbsolutePosition(*aRest, lAbsoluteStart);
        lVoice.AddNote(aRest);
    } else if (lLength >= GetLengthTicks(tNoteType::ntNormal, tNoteValue::nv32nd)) {
        lVoice.AddRests(lAbsoluteStart, lLength);
    }
    lCursor.AdvanceWholeBarRest(std::max(lLength, 0), lOwnTicks, lBarLength);
    return lIsWhole;
}

/// False when the note itself does not join the voice, as a whole-bar rest that is written out in rests.
bool AddNoteToVoice(tXmlNode aElement, const tNotePtr& aNote, std::optional<int> aDuration, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    tMeasureCursor& lCursor = aPart.Cursor;
    const bool lJoinsLast = aElement.child("chord") && !lVoice.IsEmpty();
    // A full-bar rest has no value of its own, and a grace note takes no time.
    const bool lLastsItsDuration =
        aNote->IsAGrace() || aNote->IsAFullBarRest() || LastsItsDuration(*aNote, aDuration, lCursor.Divisions());
    if (!lJoinsLast && aNote->IsAFullBarRest())
        return AddWholeBarRest(aNote, aDuration, aPart);
    if (!lJoinsLast && !lLastsItsDuration) {
        AddRedrawnNote(aElement, aNote, *aDuration, aPart);
        return true;
    }

    if (lJoinsLast && !lLastsItsDuration)
        SetShownValue(*aNote, {lVoice.Last()->NoteValue(), lVoice.Last()->NoteType()});
    lVoice.SetNoteAbsolutePosition(*aNote, lJoinsLast ? lVoice.GetNoteAbsolutePosition(*lVoice.Last())
                                                      : lVoice.GetAbsolutePosition(lCursor.Bar(), lCursor.Position()));
    lVoice.AddNote(aNote);
    lCursor.Advance(lJoinsLast || aNote->IsAGrace() ? 0 : lVoice.GetExNoteLength(*aNote));
    return true;
}

void ParseNoteDynamics(tXmlNode aElement, tNote& aNote)
{
    constexpr double cVelocityOfForte = 90;
    constexpr int cSoftest = 6;
    const pugi::xml_attribute lAttribute = aElement.attribute("dynamics");
    if (!lAttribute || aNote.IsARest())
        return;
    if (const double lPercent = ToDecimal(lAttribute.value()).value_or(0); lPercent > 0)
        aNote.SetAccentuation(Clamp(Round(lPercent * cVelocityOfForte / 100), cSoftest, cHighestMidiValue));
}

void TieLastNoteBack(tPartState& aPart)
{
    const tVoiceImportMusicXml& lVoice = aPart.Voice;
    tNote& lNote = *lVoice.Last();
    const tTieSearch lSearch = lVoice.FindPrevNoteToBeTied(lVoice.Count() - 1);
    if (lSearch.Index < 0) {
        aPart.Report.Remark(xieNoteTie, OSFormat("No matching note found for tied note:%s", lNote.AsDebugStr()));
        return;
    }
    lNote.NoteLinks().SetTiedNotePrev(lVoice.Item(lSearch.Index));
    if (!lSearch.Error.isEmpty())
        aPart.Report.Remark(xieNoteTie,
                            OSFormat("conflict with previous note:%s for tied note:%s, details:%s",
                                     lVoice[lSearch.Index].AsDebugStr(), lNote.AsDebugStr(), lSearch.Error));
}

void ParseTies(tXmlNode aElement, tPartState& aPart)
{
    for (const tXmlNode lChild : aElement) {
        if (!IsNamed(lChild, "tie"))
            continue;
        const std::string lType = LowerAttribute(lChild, "type");
        if (lType == "start")
            aPart.Voice.Last()->NoteLinks().SetXmlTieStartMark();
        else if (lType == "stop")
            TieLastNoteBack(aPart);
    }
}

/// The place that the note's `tuplet` marks give it: the first or the last.
std::optional<int> MarkedPosInTuplet(tXmlNode aElement, int aGroupSize)
{
    std::optional<int> lPlace;
    for (const tXmlNode lNotations : aElement) {
        if (!IsNamed(lNotations, "notations"))
            continue;
        for (const tXmlNode lMark : lNotations) {
            const std::string lType = IsNamed(lMark, "tuplet") ? LowerAttribute(lMark, "type") : "";
            if (lType == "start" || lType == "stop")
                lPlace = lType == "start" ? 1 : aGroupSize;
        }
    }
    return lPlace;
}

/// The place that follows from the note before the last one, grace notes aside.
int CountedPosInTuplet(const tVoiceStaff& aVoice)
{
    const tNote& lNote = *aVoice.Last();
    int lIndex = aVoice.Count() - 2;
    while (lIndex >= 0 && aVoice[lIndex].IsAGrace())
        --lIndex;
    if (lIndex < 0 || aVoice[lIndex].NoteType() != lNote.NoteType())
        return 1;

    const tNote& lPrevious = aVoice[lIndex];
    if (lPrevious.Position().IsEqual(lNote.Position()))
        return lPrevious.PosInTuplet();
    return lPrevious.PosInTuplet() % lNote.GetTupletLength() + 1;
}

} // namespace

void ParseNote(tXmlNode aNote, tPartState& aPart)
{
    const tNotePtr lNote = CreateNote(aNote, aPart);
    if (!AddNoteToVoice(aNote, lNote, PositiveDuration(aNote), aPart))
        return;
    ParseNoteDynamics(aNote, *lNote);
    ParseTies(aNote, aPart);
    if (lNote->GetIsTuplet()) {
        const std::optional<int> lMarked = MarkedPosInTuplet(aNote, lNote->GetTupletLength());
        lNote->SetPosInTuplet(lMarked ? *lMarked : CountedPosInTuplet(aPart.Voice));
    }
}

} // namespace velkora::musicxml

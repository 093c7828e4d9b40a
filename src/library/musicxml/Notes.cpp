#include "library/musicxml/Notes.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "library/musicxml/Nodes.h"
#include "library/musicxml/NoteValues.h"
#include "library/musicxml/Pitch.h"
#include "music/sheet/Stave.h"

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
/// express a value rounds the duration. A value that stands in for one of a tuplet lasts it only to the tick.
bool LastsItsDuration(tXmlNode aElement, const tNote& aNote, std::optional<int> aDuration, int aDivisions)
{
    if (!aDuration)
        return true;
    const std::int64_t lMiss =
        std::abs(std::int64_t{aNote.LengthEx()} * aDivisions - std::int64_t{*aDuration} * cTicksPerQuarter);
    return lMiss < (IsStandInForTuplet(aElement, aNote) ? aDivisions : cTicksPerQuarter);
}

constexpr int cShortestPlain = 210; ///< A 32nd.
/// Both 32nds and 32nd triplets start on a multiple of it.
constexpr int cFinestDrawnStep = 70;

/// The longest plain value, or else triplet value, that is no longer than the note and that its start is a multiple
/// of. A redrawn note ends on a multiple of it too.
int RedrawingGrid(int aTicks, int aStartInBar)
{
    for (const tNoteType lType : {tNoteType::ntNormal, tNoteType::ntTriplet})
        for (int lValue = Ordinal(tNoteValue::nvWhole); lValue >= Ordinal(tNoteValue::nv32nd); --lValue)
            if (const int lUnit = GetLengthTicks(lType, static_cast<tNoteValue>(lValue));
                lUnit <= aTicks && aStartInBar % lUnit == 0)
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

/// The longest plain or dotted value that fits, and that ends on the grid of 32nds where it starts on it, so that
/// rests can fill what is left. None below a 32nd.
std::optional<tNoteValueAndType> LongestValueWithin(int aTicks)
{
    std::optional<tNoteValueAndType> lLongest;
    for (const tNoteType lType : {tNoteType::ntNormal, tNoteType::ntDotted})
        for (int lOrdinal = Ordinal(tNoteValue::nv32nd); lOrdinal <= Ordinal(tNoteValue::nvWhole); ++lOrdinal) {
            const tNoteValueAndType lValue{static_cast<tNoteValue>(lOrdinal), lType};
            const int lTicks = GetLengthTicks(lValue.Type, lValue.Value);
            if (lTicks <= aTicks && lTicks % cShortestPlain == 0
                && (!lLongest || lTicks > GetLengthTicks(lLongest->Type, lLongest->Value)))
                lLongest = lValue;
        }
    return lLongest;
}

int LengthOf(tNoteValueAndType aValue)
{
    return GetLengthTicks(aValue.Type, aValue.Value);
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

void ReportOverfull(tPartState& aPart)
{
    if (aPart.LastReportedOverfullBar == aPart.Cursor.Bar())
        return;
    aPart.LastReportedOverfullBar = aPart.Cursor.Bar();
    aPart.Report.RemarkInMeasure(xieDuration, "Longer than the time signature, cut at the bar line",
                                 aPart.Cursor.Number());
}

void ReportCrowded(tPartState& aPart)
{
    if (aPart.LastReportedCrowdedBar == aPart.Cursor.Bar())
        return;
    aPart.LastReportedCrowdedBar = aPart.Cursor.Bar();
    aPart.Report.RemarkInMeasure(xieDuration, "Notes too short or too close to draw, drawn at the nearest places",
                                 aPart.Cursor.Number());
}

void ReportLeftOut(tPartState& aPart)
{
    if (aPart.LastReportedLeftOutBar == aPart.Cursor.Bar())
        return;
    aPart.LastReportedLeftOutBar = aPart.Cursor.Bar();
    aPart.Report.RemarkInMeasure(xieDuration, "No room left to draw notes before the bar line, left out",
                                 aPart.Cursor.Number());
}

/// Where a note stands in the file and on the staff. Absolute positions, in ticks.
struct tPlacing {
    int BarStart = 0;
    /// Where the bar line after it stands, as the file's parts make the bar; at most the metre's.
    int BarEnd = 0;
    int StartInFile = 0;
    int EndInFile = 0;
    int DrawnStart = 0;
    /// The value of the place in a tuplet that was made for it, where the bar had no other room.
    std::optional<tNoteValueAndType> PlaceInTuplet;
};

/// Steps over the note in the file: the `duration` alone says where the next one starts, whatever value is drawn.
tPlacing PlaceInFile(const tNote& aNote, std::optional<int> aDuration, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    tMeasureCursor& lCursor = aPart.Cursor;
    tPlacing lPlacing;
    lPlacing.BarStart = lVoice.GetBarNumAbsolutePosition(lCursor.Bar());
    lPlacing.BarEnd =
        lPlacing.BarStart
        + (lCursor.IsLengthKnown(lCursor.Bar()) ? lCursor.BarLengthInFile(lCursor.Bar(), lVoice.BarLength())
                                                : lVoice.BarLength());
    lPlacing.StartInFile = lPlacing.BarStart + lCursor.Position();
    if (aDuration)
        lCursor.AdvanceDivisions(*aDuration);
    else
        lCursor.Advance(lVoice.GetExNoteLength(aNote));
    lPlacing.EndInFile = lPlacing.BarStart + lCursor.Position();
    return lPlacing;
}

/// How many of the voice's notes there are up to its last one that takes time: grace notes after it wait for the
/// note that they lead to.
int CountUpToLastTimed(const tVoiceImportMusicXml& aVoice)
{
    int lCount = aVoice.Count();
    while (lCount > 0 && aVoice[lCount - 1].IsAGrace())
        --lCount;
    return lCount;
}

/// The voice's last note that takes time, grace notes aside.
const tNote* LastTimedNote(const tVoiceImportMusicXml& aVoice)
{
    const int lCount = CountUpToLastTimed(aVoice);
    return lCount > 0 ? &aVoice[lCount - 1] : nullptr;
}

/// Where the tuplet of the voice's last timed note ends, that the note before the next one left open between the 32nds:
/// on the first 32nd that its places reach. None where no tuplet is open, or where it would pass the bar line.
std::optional<int> EndOfOpenTuplet(const tPlacing& aPlacing, const tPartState& aPart)
{
    const std::optional<tPlacedNote>& lLast = aPart.LastPlaced;
    if (!lLast || lLast->KeptTuplet == tNoteType::ntNormal || lLast->DrawnEnd < aPlacing.BarStart
        || (lLast->DrawnEnd - aPlacing.BarStart) % cShortestPlain == 0)
        return std::nullopt;
    const tNote* lBefore = LastTimedNote(aPart.Voice);
    if (!lBefore || lBefore->NoteType() != lLast->KeptTuplet)
        return std::nullopt;
    for (int lPlaces = 1; lPlaces <= lBefore->GetTupletLength(); ++lPlaces)
        if (const int lEnd = lLast->DrawnEnd + lPlaces * lBefore->Length();
            (lEnd - aPlacing.BarStart) % cShortestPlain == 0)
            return lEnd <= aPlacing.BarEnd ? std::optional(lEnd) : std::nullopt;
    return std::nullopt;
}

/// Where the whole tuplet starts that the voice ends with in the bar that starts at `aBarStart`: of notes and chords
/// of one value longer than a 32nd, without grace notes in it, one that can make room in shorter values of its kind.
/// None where the voice ends otherwise.
std::optional<int> StartOfWholeTuplet(int aBarStart, const tVoiceImportMusicXml& aVoice)
{
    const int lCount = CountUpToLastTimed(aVoice);
    const tNote* lLast = LastTimedNote(aVoice);
    if (!lLast || !lLast->GetIsTuplet() || lLast->PosInTuplet() != lLast->GetTupletLength()
        || lLast->NoteValue() <= tNoteValue::nv32nd)
        return std::nullopt;
    int lPlace = lLast->GetTupletLength();
    int lIndex = lCount - 1;
    for (; lIndex >= 0 && lPlace > 0; --lIndex) {
        const tNote& lNote = aVoice[lIndex];
        if (lIndex < lCount - 1 && aVoice.GetNoteAbsolutePosition(lIndex) != aVoice.GetNoteAbsolutePosition(lIndex + 1))
            --lPlace;
        // Grace notes that lead into its first place come before it.
        if (lPlace == 0 || (lPlace == 1 && lNote.IsAGrace()))
            break;
        if (lNote.IsAGrace() || !lNote.GetIsTuplet() || lNote.NoteType() != lLast->NoteType()
            || lNote.NoteValue() != lLast->NoteValue() || lNote.PosInTuplet() != lPlace
            || aVoice.GetNoteAbsolutePosition(lIndex) < aBarStart)
            return std::nullopt;
    }
    if (lPlace > 1)
        return std::nullopt;
    return lIndex + 1;
}

/// A note starts where the file puts it, or else on the nearest 32nd, or where the note before it ends on the staff
/// if that is nearer. It follows the note before it instead where a program rounded the durations of values that its
/// divisions cannot express: within a division, and in a tuplet whose notes each last their values to the division.
/// Only the notes of a tuplet start between the 32nds.
int DrawnStart(const tPlacing& aPlacing, const tNote& aNote, bool aKeepsWritten, tPartState& aPart)
{
    const bool lIsTuplet = aKeepsWritten && aNote.GetIsTuplet();
    const int lStartInBar = aPlacing.StartInFile - aPlacing.BarStart;
    const bool lIsDrawable = lStartInBar % (lIsTuplet ? cFinestDrawnStep : cShortestPlain) == 0;
    const std::optional<tPlacedNote>& lLast = aPart.LastPlaced;
    const bool lFollowsLast = lLast && lLast->EndInFile == aPlacing.StartInFile && lLast->DrawnEnd >= aPlacing.BarStart
                              && lLast->DrawnEnd < aPlacing.BarEnd;
    const bool lGoesOnInTuplet = lIsTuplet && lLast && lLast->KeptTuplet == aNote.NoteType();
    // Rounding moves a note by less than a division, and never by more than the staff can tell apart: in coarse
    // divisions one division is a whole beat.
    const int lRounding = std::clamp(cTicksPerQuarter / aPart.Cursor.Divisions(), 1, 2 * cShortestPlain);
    if (lFollowsLast && (lGoesOnInTuplet || std::abs(lLast->DrawnEnd - aPlacing.StartInFile) < lRounding))
        return lLast->DrawnEnd;
    if (lIsDrawable)
        return aPlacing.StartInFile;
    // A note that the file ends before a whole tuplet ends on the staff goes in there, where that tuplet makes room:
    // after it, the note would push the next one from its place.
    if (lFollowsLast && lLast->KeptTuplet != tNoteType::ntNormal && lLast->DrawnEnd >= aPlacing.EndInFile
        && StartOfWholeTuplet(aPlacing.BarStart, aPart.Voice))
        return aPlacing.StartInFile;
    const int lSnapped = aPlacing.BarStart + Snap(lStartInBar, cShortestPlain);
    // Rests complete a tuplet that the note before it left open, where the note comes after its end.
    if (const std::optional<int> lTupletEnd = lFollowsLast ? EndOfOpenTuplet(aPlacing, aPart) : std::nullopt;
        lTupletEnd && *lTupletEnd <= lSnapped)
        return lSnapped;
    // Where the note before it ends on the staff is a place that it can draw too, and the only one where that lies
    // between the 32nds: rests could not fill the gap.
    if (lFollowsLast
        && ((lLast->DrawnEnd - aPlacing.BarStart) % cShortestPlain != 0
            || std::abs(lLast->DrawnEnd - aPlacing.StartInFile) <= std::abs(lSnapped - aPlacing.StartInFile)))
        return lLast->DrawnEnd;
    return lLast && lLast->DrawnEnd <= aPlacing.StartInFile ? std::max(lSnapped, lLast->DrawnEnd) : lSnapped;
}

/// The value that the staff draws for a note that its written value does not fit: it ends before the next note where
/// the staff can draw that place, and else on the nearest place that it can.
tNoteValueAndType RedrawnValue(const tPlacing& aPlacing)
{
    const int lLength = aPlacing.EndInFile - aPlacing.StartInFile;
    // A note that ends in the file about where it is drawn, as one of no ticks, takes the shortest plain value: a
    // 32nd triplet would stand in no tuplet.
    if (aPlacing.EndInFile - aPlacing.DrawnStart < cFinestDrawnStep)
        return {tNoteValue::nv32nd, tNoteType::ntNormal};
    const int lDrawnStartInBar = aPlacing.DrawnStart - aPlacing.BarStart;
    const int lEndInBar = aPlacing.EndInFile - aPlacing.BarStart;
    // The next note is drawn where the file puts it, or on the 32nd nearest to that. Notes shorter than a 32nd go on
    // the grid of tuplets, closer to their places.
    if (lDrawnStartInBar % cShortestPlain == 0 && lLength >= cShortestPlain)
        if (const auto lWithin = LongestValueWithin(Snap(lEndInBar, cShortestPlain) - lDrawnStartInBar))
            return *lWithin;
    const int lGrid = RedrawingGrid(lLength, lDrawnStartInBar);
    const int lDrawnEnd = std::max(aPlacing.BarStart + Snap(lEndInBar, lGrid), aPlacing.DrawnStart + lGrid);
    return DrawnValue(lDrawnEnd - aPlacing.DrawnStart);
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
    aPart.LastPlaced.reset();
    return lIsWhole;
}

/// Whether the staff draws the note as it is written: where its value lasts as long as its `duration`, to the
/// division. A tuplet that starts between the 32nds goes on from one of its kind, or starts on a place of its own
/// value; else it lies in a tuplet that the staff does not draw, and it is drawn as the time that it takes.
bool KeepsWrittenValue(tXmlNode aElement, const tNote& aNote, std::optional<int> aDuration, const tPlacing& aPlacing,
                       const tPartState& aPart)
{
    if (!LastsItsDuration(aElement, aNote, aDuration, aPart.Cursor.Divisions()))
        return false;
    const int lStartInBar = aPlacing.StartInFile - aPlacing.BarStart;
    if (!aNote.GetIsTuplet() || lStartInBar % cShortestPlain == 0)
        return true;
    const std::optional<tPlacedNote>& lLast = aPart.LastPlaced;
    const bool lFollowsLast = lLast && lLast->EndInFile == aPlacing.StartInFile;
    if (lFollowsLast && aPart.Voice.Last()->NoteType() == aNote.NoteType())
        return true;
    return lStartInBar % aNote.Length() == 0 && !(lFollowsLast && lLast->DrawnEnd > aPlacing.StartInFile);
}

/// A change that makes room: the notes from `First` to `Last` of the voice, one chord with its grace notes, start at
/// `Start`, and those of them that take time end by `End`.
struct tRoomMove {
    int First = 0;
    int Last = 0;
    int Start = 0;
    int End = 0;
};

/// What clears the staff from `aStart` on for a note of the bar that starts at `aBarStart`: the notes before it that
/// reach past it end there, and those that start too late to be drawn before it move back, each a 32nd before the
/// next. Grace notes go with the note after them. None where the bar has no room left, or where a tuplet would break.
std::optional<std::vector<tRoomMove>> PlanRoomBefore(int aStart, int aBarStart, const tVoiceImportMusicXml& aVoice)
{
    std::vector<tRoomMove> lMoves;
    int lLimit = aStart;
    for (int lLast = aVoice.Count() - 1; lLast >= 0;) {
        const int lStart = aVoice.GetNoteAbsolutePosition(lLast);
        int lFirst = lLast;
        std::optional<int> lEnd; // none for grace notes alone
        bool lHasTuplet = false;
        for (; lFirst >= 0 && aVoice.GetNoteAbsolutePosition(lFirst) == lStart; --lFirst)
            if (const tNote& lNote = aVoice[lFirst]; !lNote.IsAGrace()) {
                lEnd = std::max(lEnd.value_or(lStart), lStart + aVoice.GetExNoteLength(lNote));
                lHasTuplet = lHasTuplet || lNote.GetIsTuplet();
            }
        if (lStart < aBarStart || lEnd.value_or(lStart) <= lLimit)
            return lMoves;
        const bool lMovesBack = lEnd && lStart + cShortestPlain > lLimit;
        const int lNewStart = !lEnd ? lLimit : lMovesBack ? lLimit - cShortestPlain : lStart;
        if (lHasTuplet || lNewStart < aBarStart)
            return std::nullopt;
        lMoves.push_back({lFirst + 1, lLast, lNewStart, lLimit});
        if (lEnd && !lMovesBack)
            return lMoves;
        lLimit = lNewStart;
        lLast = lFirst;
    }
    return lMoves;
}

/// Carries out what `PlanRoomBefore` found. False where it found no room.
bool MakeRoomBefore(int aStart, int aBarStart, tVoiceImportMusicXml& aVoice)
{
    const std::optional<std::vector<tRoomMove>> lMoves = PlanRoomBefore(aStart, aBarStart, aVoice);
    if (!lMoves)
        return false;
    for (const tRoomMove& lMove : *lMoves)
        for (int lIndex = lMove.First; lIndex <= lMove.Last; ++lIndex) {
            tNote& lNote = aVoice[lIndex];
            aVoice.SetNoteAbsolutePosition(lNote, lMove.Start);
            if (!lNote.IsAGrace() && lMove.Start + aVoice.GetExNoteLength(lNote) > lMove.End)
                SetShownValue(lNote, *LongestValueWithin(lMove.End - lMove.Start));
        }
    return true;
}

/// Whether the notes before `aPlace` in its bar can end there without moving.
bool CanEndBefore(int aPlace, int aBarStart, const tVoiceImportMusicXml& aVoice)
{
    const std::optional<std::vector<tRoomMove>> lMoves = PlanRoomBefore(aPlace, aBarStart, aVoice);
    return lMoves && std::ranges::all_of(*lMoves, [&](const tRoomMove& aMove) {
               return aVoice[aMove.First].IsAGrace() || aVoice.GetNoteAbsolutePosition(aMove.First) == aMove.Start;
           });
}

/// The value of a note of a tuplet, and where that tuplet starts.
struct tOwnTuplet {
    tNoteValueAndType Value;
    int Start = 0;
};

/// A tuplet's note that starts between the 32nds, after notes of no tuplet of its kind, stands where the file puts
/// it as part of a tuplet of its own kind that starts on a 32nd, rests making up its other places. Its value is the
/// longest one, at most its own, whose tuplet ends before the next note, and starts where the notes before it can
/// end without moving.
std::optional<tOwnTuplet> PlaceInOwnTuplet(const tPlacing& aPlacing, const tNote& aNote, const tPartState& aPart)
{
    const int lSize = aNote.GetTupletLength();
    const int lStartInBar = aPlacing.StartInFile - aPlacing.BarStart;
    const int lLatestEnd =
        std::min(Snap(aPlacing.EndInFile - aPlacing.BarStart, cShortestPlain), aPlacing.BarEnd - aPlacing.BarStart);
    for (int lOrdinal = Ordinal(aNote.NoteValue()); lOrdinal >= Ordinal(tNoteValue::nv32nd); --lOrdinal) {
        const tNoteValueAndType lValue{static_cast<tNoteValue>(lOrdinal), aNote.NoteType()};
        const int lLength = LengthOf(lValue);
        for (int lBefore = 1; lBefore < lSize; ++lBefore) {
            const int lGroupStart = lStartInBar - lBefore * lLength;
            if (lGroupStart >= 0 && lGroupStart % cShortestPlain == 0 && lGroupStart + lSize * lLength <= lLatestEnd
                && CanEndBefore(aPlacing.BarStart + lGroupStart, aPlacing.BarStart, aPart.Voice))
                return tOwnTuplet{lValue, aPlacing.BarStart + lGroupStart};
        }
    }
    return std::nullopt;
}

/// A place in a tuplet: its value, and where it starts.
struct tTupletPlace {
    tNoteValueAndType Value;
    int Start = 0;
};

/// A tuplet that the notes before it left open between the 32nds, as a group that a note short of its duration ends
/// too soon: a note that the file puts before the group's end, and that does not go on in it with a value of that
/// kind, takes the place of the group nearest to where the file puts it, in the value of the note before it, rests
/// filling the places before it, so that the group ends where the staff can go on with any value. None where the
/// group does not end before the bar line, or for a note shorter than half a place, as one of a tuplet inside it; a
/// note after the group's end leaves it to rests.
std::optional<tTupletPlace> PlaceInOpenTuplet(const tPlacing& aPlacing, const tNote& aNote, bool aKeepsWritten,
                                              const tPartState& aPart)
{
    const std::optional<tPlacedNote>& lLast = aPart.LastPlaced;
    if (!lLast || lLast->EndInFile != aPlacing.StartInFile || (aKeepsWritten && aNote.NoteType() == lLast->KeptTuplet))
        return std::nullopt;
    const std::optional<int> lGroupEnd = EndOfOpenTuplet(aPlacing, aPart);
    if (!lGroupEnd || aPlacing.StartInFile >= *lGroupEnd)
        return std::nullopt;
    const tNote& lBefore = *LastTimedNote(aPart.Voice);
    const int lLength = lBefore.Length();
    if (2 * (aPlacing.EndInFile - aPlacing.StartInFile) < lLength)
        return std::nullopt;
    const int lPlaces = (*lGroupEnd - lLast->DrawnEnd) / lLength;
    const int lNearest = std::clamp((aPlacing.StartInFile - lLast->DrawnEnd + lLength / 2) / lLength, 0, lPlaces - 1);
    return tTupletPlace{{lBefore.NoteValue(), lBefore.NoteType()}, lLast->DrawnEnd + lNearest * lLength};
}

/// Makes room for a note behind a whole tuplet that reaches the bar line, where the bar has no other: the tuplet's
/// last notes are drawn as ever shorter tuplet values, tied, until the last place that they leave is nearest to where
/// the file puts the note, which takes that place; a chord is halved as a whole, its halves a chord again. None where
/// the notes before it are no whole tuplet of one value longer than a 32nd.
std::optional<tNoteValueAndType> MakeRoomInTuplet(tPlacing& aPlacing, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    const std::optional<int> lFirst = StartOfWholeTuplet(aPlacing.BarStart, lVoice);
    if (!lFirst)
        return std::nullopt;
    // Grace notes after the tuplet go with the note that takes its last place.
    std::vector<tNotePtr> lGraces;
    while (lVoice.Count() > CountUpToLastTimed(lVoice))
        lGraces.insert(lGraces.begin(), lVoice.ExtractNote(*lVoice.Last()));
    const tNote* lLast = lVoice.Last().get();
    const int lSize = lLast->GetTupletLength();

    const int lEnd = lVoice.GetNoteEndAbsolutePosition(lVoice.Count() - 1);
    const auto lPlaceFor = [&](int aOrdinal) {
        return lEnd - GetLengthTicks(lLast->NoteType(), static_cast<tNoteValue>(aOrdinal));
    };
    int lOrdinal = Ordinal(lLast->NoteValue()) - 1;
    while (lOrdinal > Ordinal(tNoteValue::nv32nd)
           && std::abs(lPlaceFor(lOrdinal - 1) - aPlacing.StartInFile)
                  < std::abs(lPlaceFor(lOrdinal) - aPlacing.StartInFile))
        --lOrdinal;
    const tNoteValueAndType lValue{static_cast<tNoteValue>(lOrdinal), lLast->NoteType()};
    while (Ordinal(lVoice.Last()->NoteValue()) > lOrdinal + 1)
        lVoice.HalveLastChords(lSize, true);
    lVoice.HalveLastChords(lSize, false);
    for (int lIndex = *lFirst, lPlace = 0; lIndex < lVoice.Count(); ++lIndex) {
        if (lIndex == *lFirst || lVoice.GetNoteAbsolutePosition(lIndex) != lVoice.GetNoteAbsolutePosition(lIndex - 1))
            lPlace = lPlace % lSize + 1;
        lVoice[lIndex].SetPosInTuplet(lPlace);
    }

    aPlacing.DrawnStart = lPlaceFor(lOrdinal);
    if (aPart.LastPlaced)
        aPart.LastPlaced->DrawnEnd = aPlacing.DrawnStart;
    for (const tNotePtr& lGrace : lGraces) {
        lVoice.SetNoteAbsolutePosition(*lGrace, aPlacing.DrawnStart);
        lVoice.AddNote(lGrace);
    }
    return lValue;
}

/// Makes room for a note behind notes that already stand in the last places of a tuplet of 32nds that reaches the bar
/// line, where no shorter value is left: those notes step back one place each, into the place of the nearest tied
/// continuation before them, which goes, so that the note that it continues ends sooner; the note takes the last
/// place. Each moved note keeps its order and stays in its bar. None where no such continuation is there.
std::optional<tNoteValueAndType> TakeTiedPlaceInTuplet(tPlacing& aPlacing, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    const int lCount = CountUpToLastTimed(lVoice);
    const tNote* lLast = LastTimedNote(lVoice);
    if (!lLast || !lLast->GetIsTuplet() || lLast->NoteValue() != tNoteValue::nv32nd
        || lVoice.GetNoteEndAbsolutePosition(lCount - 1) != aPlacing.BarEnd)
        return std::nullopt;
    const tNoteValueAndType lValue{lLast->NoteValue(), lLast->NoteType()};
    const int lStep = lLast->Length();
    const auto lIsContinuation = [](const tNote& aNote) {
        return aNote.IsTiedBackward() && !aNote.NoteLinks().TiedNextNote()
               && !aNote.NoteLinks().Find(tNoteLinkType::nltTie, tNoteLinkMode::nlmStart);
    };

    // The places from the continuation on, each a chord: `First` is the continuation's first note.
    std::optional<int> lFirst;
    for (int lIndex = lCount - 1, lPlace = aPlacing.BarEnd; lIndex >= 0 && !lFirst;) {
        const int lStart = lVoice.GetNoteAbsolutePosition(lIndex);
        if (lStart != lPlace - lStep || lStart < aPlacing.BarStart)
            return std::nullopt;
        int lChordStart = lIndex;
        while (lChordStart > 0 && lVoice.GetNoteAbsolutePosition(lChordStart - 1) == lStart)
            --lChordStart;
        bool lAllContinue = true;
        for (int lNote = lChordStart; lNote <= lIndex; ++lNote) {
            const tNote& lInChord = lVoice[lNote];
            if (lInChord.IsAGrace() || !lInChord.GetIsTuplet() || lInChord.NoteType() != lValue.Type
                || lInChord.NoteValue() != lValue.Value)
                return std::nullopt;
            lAllContinue = lAllContinue && lIsContinuation(lInChord);
        }
        if (lAllContinue)
            lFirst = lChordStart;
        lPlace = lStart;
        lIndex = lChordStart - 1;
    }
    if (!lFirst)
        return std::nullopt;

    std::vector<tNotePtr> lGraces;
    while (lVoice.Count() > lCount)
        lGraces.insert(lGraces.begin(), lVoice.ExtractNote(*lVoice.Last()));
    // Each place after the continuation moves into the one before it, with that place's count in the tuplet.
    const int lFreed = lVoice.GetNoteAbsolutePosition(*lFirst);
    int lGiven = lVoice[*lFirst].PosInTuplet();
    while (lVoice.Count() > *lFirst && lVoice.GetNoteAbsolutePosition(*lFirst) == lFreed)
        lVoice.RemoveNote(lVoice[*lFirst]);
    for (int lIndex = *lFirst, lOwn = lGiven; lIndex < lVoice.Count(); ++lIndex) {
        tNote& lNote = lVoice[lIndex];
        const int lStart = lVoice.GetNoteAbsolutePosition(lIndex);
        // The note before it has moved already.
        if (lIndex == *lFirst || lStart != lVoice.GetNoteAbsolutePosition(lIndex - 1) + lStep)
            lGiven = std::exchange(lOwn, lNote.PosInTuplet());
        lVoice.SetNoteAbsolutePosition(lNote, lStart - lStep);
        lNote.SetPosInTuplet(lGiven);
    }

    aPlacing.DrawnStart = aPlacing.BarEnd - lStep;
    if (aPart.LastPlaced)
        aPart.LastPlaced->DrawnEnd = aPlacing.DrawnStart;
    for (const tNotePtr& lGrace : lGraces) {
        lVoice.SetNoteAbsolutePosition(*lGrace, aPlacing.DrawnStart);
        lVoice.AddNote(lGrace);
    }
    return lValue;
}

/// No note is lost: one that the staff cannot draw where it would stand, because the note before it in the file
/// starts there too or reaches past it, or because it does not fit before the bar line, is drawn at the nearest place
/// that keeps it in its bar and after that note, which ends there. A note of a tuplet that keeps its value, and fits
/// before the bar line, needs room for that value; any other one for a 32nd on the 32nds. A whole tuplet before it that
/// reaches the bar line makes room in shorter values of its kind. False, and reported, where the bar has no room left.
bool KeepInBar(tPlacing& aPlacing, std::optional<int> aTupletLength, tPartState& aPart)
{
    const std::optional<tPlacedNote>& lLast = aPart.LastPlaced;
    const bool lFollowsLast =
        lLast && lLast->EndInFile == aPlacing.StartInFile && lLast->DrawnStart >= aPlacing.BarStart;
    const bool lTupletFits = aTupletLength && aPlacing.DrawnStart + *aTupletLength <= aPlacing.BarEnd;
    const int lLatest =
        lTupletFits ? aPlacing.BarEnd - *aTupletLength
                    : aPlacing.BarStart
                          + (aPlacing.BarEnd - aPlacing.BarStart - cShortestPlain) / cShortestPlain * cShortestPlain;
    int lStart = aPlacing.DrawnStart;
    if (lFollowsLast && lStart <= lLast->DrawnStart)
        lStart = lLast->DrawnStart + std::min(lLast->DrawnEnd - lLast->DrawnStart, cShortestPlain);
    lStart = std::min(lStart, lLatest);
    const bool lIsCrowded = lStart != aPlacing.DrawnStart || (lFollowsLast && lLast->DrawnEnd > lStart);
    if (!lIsCrowded)
        return true;
    if (lStart < aPlacing.BarStart || (lFollowsLast && !MakeRoomBefore(lStart, aPlacing.BarStart, aPart.Voice))) {
        aPlacing.PlaceInTuplet = lFollowsLast ? MakeRoomInTuplet(aPlacing, aPart) : std::nullopt;
        if (!aPlacing.PlaceInTuplet && lFollowsLast)
            aPlacing.PlaceInTuplet = TakeTiedPlaceInTuplet(aPlacing, aPart);
        if (aPlacing.PlaceInTuplet) {
            ReportCrowded(aPart);
            return true;
        }
        ReportLeftOut(aPart);
        return false;
    }
    aPlacing.DrawnStart = lStart;
    ReportCrowded(aPart);
    return true;
}

/// Gives a note that takes time its place in the file, and then the value that the staff draws: the written one where
/// it lasts as long as the `duration`, else one that ends before the next note. Nothing passes the bar line. False
/// when the note lies wholly past it in the file, or finds no room before it.
bool AddTimedNote(tXmlNode aElement, const tNotePtr& aNote, std::optional<int> aDuration, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    const std::pair lWritten(aNote->NoteValueEx(), aNote->NoteTypeEx());
    // A note of no duration takes no time in the file, though it is drawn.
    const std::optional<int> lOwnDuration = IntegerChild(aElement, "duration");
    tPlacing lPlacing =
        PlaceInFile(*aNote, lOwnDuration ? std::optional(std::max(*lOwnDuration, 0)) : std::nullopt, aPart);
    bool lKeepsWritten = KeepsWrittenValue(aElement, *aNote, aDuration, lPlacing, aPart);
    bool lIsRedrawn = !lKeepsWritten;
    const std::optional<tTupletPlace> lOpenPlace = PlaceInOpenTuplet(lPlacing, *aNote, lKeepsWritten, aPart);
    const bool lMayTakeOwnTuplet = !lOpenPlace && !lKeepsWritten && aNote->GetIsTuplet()
                                   && lPlacing.StartInFile < lPlacing.BarEnd
                                   && (lPlacing.StartInFile - lPlacing.BarStart) % cShortestPlain != 0
                                   && LastsItsDuration(aElement, *aNote, aDuration, aPart.Cursor.Divisions());
    if (lOpenPlace) {
        const tNoteValueAndType lValue = lOpenPlace->Value;
        lIsRedrawn = lIsRedrawn || lWritten != std::pair(NoteValueToEx(lValue.Value), NoteTypeToEx(lValue.Type));
        SetShownValue(*aNote, lValue);
        lKeepsWritten = true;
        lPlacing.DrawnStart = lOpenPlace->Start;
    } else if (const auto lOwnTuplet = lMayTakeOwnTuplet ? PlaceInOwnTuplet(lPlacing, *aNote, aPart) : std::nullopt) {
        MakeRoomBefore(lOwnTuplet->Start, lPlacing.BarStart, lVoice);
        if (aPart.LastPlaced)
            aPart.LastPlaced->DrawnEnd = std::min(aPart.LastPlaced->DrawnEnd, lOwnTuplet->Start);
        lIsRedrawn = lOwnTuplet->Value.Value != aNote->NoteValue();
        SetShownValue(*aNote, lOwnTuplet->Value);
        lKeepsWritten = true;
        lPlacing.DrawnStart = lPlacing.StartInFile;
    } else {
        lPlacing.DrawnStart = DrawnStart(lPlacing, *aNote, lKeepsWritten, aPart);
    }
    if (lPlacing.EndInFile > lPlacing.BarEnd)
        ReportOverfull(aPart);
    std::optional<int> lTupletLength =
        lKeepsWritten && aNote->GetIsTuplet() ? std::optional(lVoice.GetExNoteLength(*aNote)) : std::nullopt;
    if (lPlacing.StartInFile >= lPlacing.BarEnd || !KeepInBar(lPlacing, lTupletLength, aPart))
        return false;
    if (lPlacing.PlaceInTuplet) {
        SetShownValue(*aNote, *lPlacing.PlaceInTuplet);
        lTupletLength = LengthOf(*lPlacing.PlaceInTuplet);
        lKeepsWritten = true;
        lIsRedrawn = true;
    }

    int lDrawnEnd = lPlacing.DrawnStart + lVoice.GetExNoteLength(*aNote);
    if (!lKeepsWritten) {
        const tNoteValueAndType lShown = RedrawnValue(lPlacing);
        SetShownValue(*aNote, lShown);
        lDrawnEnd = lPlacing.DrawnStart + LengthOf(lShown);
    }
    const bool lPassesBarLine = lDrawnEnd > lPlacing.BarEnd;
    if (lPassesBarLine) {
        const auto lWithin = LongestValueWithin(lPlacing.BarEnd - lPlacing.DrawnStart);
        const tNoteValueAndType lShown = lWithin ? *lWithin : DrawnValue(lPlacing.BarEnd - lPlacing.DrawnStart);
        SetShownValue(*aNote, lShown);
        lDrawnEnd = lPlacing.DrawnStart + LengthOf(lShown);
    }
    lVoice.SetNoteAbsolutePosition(*aNote, lPlacing.DrawnStart);
    lVoice.AddNote(aNote);
    aPart.LastPlaced = tPlacedNote{lPlacing.EndInFile, lPlacing.DrawnStart, lDrawnEnd,
                                   lTupletLength && !lPassesBarLine ? aNote->NoteType() : tNoteType::ntNormal};
    if (lIsRedrawn || (lPassesBarLine && lPlacing.EndInFile <= lPlacing.BarEnd))
        ReportRedrawn(aElement, PrintNoteTypeExStr(lWritten.first, lWritten.second), aPart);
    return true;
}

/// False when the note itself does not join the voice, as a whole-bar rest that is written out in rests.
bool AddNoteToVoice(tXmlNode aElement, const tNotePtr& aNote, std::optional<int> aDuration, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    tMeasureCursor& lCursor = aPart.Cursor;
    const bool lJoinsLast = aElement.child("chord") && !lVoice.IsEmpty();
    if (!lJoinsLast && aNote->IsAFullBarRest())
        return AddWholeBarRest(aNote, aDuration, aPart);
    if (!lJoinsLast && !aNote->IsAGrace())
        return AddTimedNote(aElement, aNote, aDuration, aPart);

    // A grace note takes no time; it only carries out a pending move, as a chord's note does.
    if (!lJoinsLast) {
        lVoice.SetNoteAbsolutePosition(*aNote, lVoice.GetAbsolutePosition(lCursor.Bar(), lCursor.Position()));
        lVoice.AddNote(aNote);
        lCursor.Advance(0);
        return true;
    }

    // A chord's notes are drawn as long as its first, unless they last their own durations within the bar.
    const tNote& lLast = *lVoice.Last();
    const int lStart = lVoice.GetNoteAbsolutePosition(lLast);
    const int lBarEnd = lVoice.GetBarNumEndAbsolutePosition(lLast.BarNum());
    const bool lKeepsWritten = aNote->IsAGrace() || aNote->IsAFullBarRest()
                               || (LastsItsDuration(aElement, *aNote, aDuration, lCursor.Divisions())
                                   && lStart + lVoice.GetExNoteLength(*aNote) <= lBarEnd);
    if (!lKeepsWritten)
        SetShownValue(*aNote, {lLast.NoteValue(), lLast.NoteType()});
    lVoice.SetNoteAbsolutePosition(*aNote, lStart);
    lVoice.AddNote(aNote);
    lCursor.Advance(0);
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

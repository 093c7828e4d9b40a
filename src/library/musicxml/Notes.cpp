#include "library/musicxml/Notes.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "library/musicxml/Nodes.h"
#include "library/musicxml/NoteValues.h"
#include "library/musicxml/Pitch.h"
#include "music/sheet/Stave.h"
#include "score/dynamics/VoiceDynamicsList.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora::musicxml {
namespace {

constexpr int cHighestMidiValue = 127;
/// The shortest plain value, in ticks.
constexpr int c32nd = 210;

constexpr tKeyword<tStemDirection> cStems[] = {{"up", tStemDirection::sdUp}, {"down", tStemDirection::sdDown}};

int ParseStep(tXmlNode aStep, tImportReport& aReport)
{
    if (!aStep)
        aReport.Invalid(xieNoteStep, R"("step" not found)");
    const std::string lLetter = LowerText(aStep);
    if (lLetter.size() != 1)
        aReport.Invalid(xieNoteStep, OSFormat(R"(Invalid value of "step":%s)", ReportedText(lLetter)));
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
        aReport.Invalid(xieNoteOctave, R"(Invalid value of "octave":)" + ReportedText(xml::Text(lOctaveElement)));

    const tXmlNode lAlterElement = aPitch.child("alter");
    const std::optional<double> lAlter = lAlterElement ? ToDecimal(lAlterElement.text().get()) : 0.0;
    if (!lAlter)
        aReport.Invalid(xieNoteAlter, R"(Invalid value of "alter")");

    // Altered in the lowest octave first: the octave may lie far beyond the tones that we play.
    const tSpelledTone lAltered = tSpelledTone::Altered(lStep, *lAlter);
    const std::int64_t lTone =
        lAltered.Tone + (std::int64_t{*lOctave} - cLowestOctave) * cSemitonesPerOctave + aTranspose;
    if (!InRange(lTone, 0, cHighestMidiValue))
        aReport.Invalid(xieNoteOctave, "Pitch out of range: " + ReportedText(WrittenPitch(aPitch, lAltered)));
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

void SetShownValue(tNote& aNote, tNoteValueAndType aValue)
{
    tImportedValue{NoteValueToEx(aValue.Value), NoteTypeToEx(aValue.Type)}.ApplyTo(aNote);
}

/// Once for each bar that it concerns.
void ReportInBar(int aBar, int& aLastReportedBar, tMusicXMLImportErrorType aKind, const QString& aMessage,
                 const tMeasureName& aMeasure, tPartState& aPart, const QString& aDetails = {})
{
    if (aLastReportedBar == aBar)
        return;
    aLastReportedBar = aBar;
    aPart.Report.RemarkInMeasure(aKind, aMessage, aMeasure, aDetails);
}

void ReportCrowded(int aBar, const tMeasureName& aMeasure, tPartState& aPart)
{
    ReportInBar(aBar, aPart.LastReportedCrowdedBar, xieDuration,
                "Notes closer together than the staff can draw, left out", aMeasure, aPart);
}

void ReportOverfull(tPartState& aPart)
{
    ReportInBar(aPart.Cursor.Bar(), aPart.LastReportedOverfullBar, xieDuration,
                "Longer than the time signature, cut at the bar line", aPart.Cursor.Measure(), aPart);
}

/// How long the note lasts in the file, exactly: as its `duration` says, or as it is written where it is a note of a
/// tuplet that the staff draws, or of one inside a place of such a tuplet, and a program rounded its duration to the
/// division.
double ExactTicks(tXmlNode aElement, const tNote& aNote, std::optional<int> aDuration, const tPartState& aPart)
{
    const std::optional<double> lWritten = WrittenLength(aElement);
    if (!aDuration)
        return lWritten.value_or(aPart.Voice.GetExNoteLength(aNote));
    const double lDivision = double{cTicksPerQuarter} / aPart.Cursor.Divisions();
    const double lTicks = *aDuration * lDivision;
    const bool lIsRounded = lWritten && IsInDrawnTuplet(TupletRatio(aElement), *lWritten)
                            && std::abs(*lWritten - lTicks) < lDivision - 1e-9;
    return lIsRounded ? *lWritten : lTicks;
}

/// Where the run's first beat lies before its bar line from now on. Its notes keep their places in the bar, or with
/// `aFirstBeatOnly` only those on its first beat move with it, and the others keep their places from the bar line.
void MovePickup(tOpenRun& aRun, int aOffset, tPartState& aPart, bool aFirstBeatOnly = false)
{
    const int lBy = aOffset - aRun.Offset;
    for (tRunEntry& lEntry : aRun.Entries) {
        if (!aFirstBeatOnly) {
            lEntry.Place.Place += lBy;
        } else if (std::abs(lEntry.Place.Place - aRun.Offset) < 0.5) {
            // It keeps its end.
            if (lEntry.Place.Ticks > 0)
                lEntry.Place.Ticks = std::max(lEntry.Place.Ticks + lEntry.Place.Place - aOffset, 1.0);
            lEntry.Place.Place = aOffset;
        }
    }
    if (!aFirstBeatOnly)
        aRun.End += lBy;
    if (aRun.Earliest == aRun.Offset)
        aRun.Earliest = aOffset;
    aRun.Offset = aOffset;
    if (aOffset > 0)
        aRun.BarLine = aPart.Voice.BarLength();
    aPart.PickupOffset = aOffset;
}

void LeaveOutTrailing(tRunEnd& aRun, tPartState& aPart)
{
    bool lIsSounding = false;
    for (const tNotePtr& lNote : aRun.Trailing) {
        lIsSounding = lIsSounding || !lNote->IsARest();
        aPart.Pieces.erase(lNote);
        aPart.Voice.RemoveNote(*lNote);
    }
    aRun.Trailing.clear();
    if (lIsSounding)
        ReportCrowded(aRun.Bar, aRun.TrailingMeasure, aPart);
}

/// How many notes of the note's ratio and written value follow one another in the measure from it on, chords counting
/// once, up to a move of the position.
std::size_t AlikeFrom(tXmlNode aElement)
{
    const tTupletRatio lRatio = TupletRatio(aElement);
    const std::optional<double> lWritten = WrittenLength(aElement);
    std::size_t lCount = 1;
    for (tXmlNode lNext = NextElementSibling(aElement); lNext; lNext = NextElementSibling(lNext)) {
        if (IsNamed(lNext, "backup") || IsNamed(lNext, "forward"))
            break;
        if (!IsNamed(lNext, "note") || lNext.child("chord") || lNext.child("grace"))
            continue;
        const tTupletRatio lOther = TupletRatio(lNext);
        if (lOther.Actual != lRatio.Actual || lOther.Normal != lRatio.Normal || WrittenLength(lNext) != lWritten)
            break;
        ++lCount;
    }
    return lCount;
}

/// A run starts with a note that does not follow the one before it in the file: after a move of the position, in
/// another bar, or after a whole-bar rest.
tOpenRun& RunFor(int aStart, tTupletRatio aRatio, double aTupletTicks, bool aTakesTime, std::size_t aAlike,
                 tPartState& aPart)
{
    tMeasureCursor& lCursor = aPart.Cursor;
    const tVoiceImportMusicXml& lVoice = aPart.Voice;
    const int lMetre = lVoice.BarLength();
    const int lInFile = !aPart.Document.IsMeasuring && lCursor.IsLengthKnown(lCursor.Bar())
                            ? lCursor.BarLengthInFile(lCursor.Bar(), lMetre)
                            : lMetre;
    // A short first bar is a pickup, which ends at its bar line. Its first note that takes time says where it starts;
    // until then it starts on the 32nds.
    const bool lIsPickup = lCursor.Bar() == 0 && lInFile < lMetre;
    const int lPickupOffset =
        IsDrawnTuplet(aRatio, aTupletTicks) ? lMetre - lInFile : NearestDrawnPlace(lMetre - lInFile);
    const bool lDecidesPickup = lIsPickup && aTakesTime && !aPart.PickupOffset;

    const bool lFollows = aPart.Run && aPart.Run->Bar == lCursor.Bar() && aPart.Run->FileEnd == aStart;
    if (lFollows) {
        if (lDecidesPickup)
            MovePickup(*aPart.Run, lPickupOffset, aPart);
        return *aPart.Run;
    }
    const bool lComesLater = aPart.Run && aPart.Run->Bar == lCursor.Bar() && aPart.Run->FileEnd < aStart;
    EndRun(aPart, lComesLater
                      ? std::optional(tFilePlace{lCursor.ExactPosition(), aRatio, aTupletTicks, 0, false, aAlike})
                      : std::nullopt);

    tOpenRun& lRun = aPart.Run.emplace();
    lRun.Bar = lCursor.Bar();
    lRun.BarStart = lVoice.GetBarNumAbsolutePosition(lRun.Bar);
    if (lDecidesPickup)
        aPart.PickupOffset = lPickupOffset;
    lRun.Offset = lRun.Bar == 0 ? aPart.PickupOffset.value_or(lIsPickup ? lPickupOffset : 0) : 0;
    lRun.OffsetInFile = lIsPickup && lRun.Offset > 0 ? lMetre - lInFile : lRun.Offset;
    // A bar that the file gives no time ends where it starts, as the bars are closed up: notes of no time find no
    // room in it.
    lRun.BarLine = lRun.Offset > 0 ? lMetre
                   : lInFile <= 0  ? 0
                                   : std::clamp((lInFile + c32nd / 2) / c32nd * c32nd, c32nd, lMetre);
    const std::optional<tRunEnd>& lLast = aPart.LastRun;
    const bool lIsAfterLast = lLast && lLast->Bar == lRun.Bar && lLast->FileEnd <= aStart;
    lRun.Earliest = lIsAfterLast ? lLast->DrawnEnd : lRun.Offset;
    lRun.GoesOnFrom = lIsAfterLast ? lLast->GoesOn : std::nullopt;
    // Notes of no time at the end of the run before find no silence where this one starts before they end.
    if (lIsAfterLast && !lLast->Trailing.empty() && aStart + lRun.Offset < lLast->DrawnEnd) {
        LeaveOutTrailing(*aPart.LastRun, aPart);
        lRun.Earliest = std::max(lLast->TimedEnd, lRun.Offset);
    }
    lRun.FileEnd = aStart;
    // Where the divisions put it: a move may leave a tuplet's notes between the ticks.
    lRun.End = lCursor.ExactPosition() + lRun.Offset;
    return lRun;
}

/// The dynamics that stand just before the note in the file take its exact place, which the file's divisions may
/// only come near: they go to the note that is drawn there.
void PlaceDynamicsBefore(int aExactPlace, tPartState& aPart)
{
    tVoiceDynamicsList* lItems = aPart.Document.Score.GenericItemList().GetVoiceDynamicsList(&aPart.Voice, false);
    if (!lItems)
        return;
    const tNotePosition lHere(aPart.Cursor.Bar(), aPart.Cursor.Position());
    const int lNext = aPart.Voice.Count();
    const tNotePosition lExact(aExactPlace / aPart.Voice.BarLength(), aExactPlace % aPart.Voice.BarLength());
    const auto lPlace = [&](tDynamicsPoint& aPoint) {
        if (aPoint.NoteIndex == lNext && aPoint.Position.IsEqual(lHere))
            aPoint.Position = lExact;
    };
    for (int lIndex = 0; lIndex < lItems->Count(); ++lIndex) {
        tVoiceDynamics& lItem = lItems->Item(lIndex);
        lPlace(lItem.Point);
        if (auto* lRange = dynamic_cast<tVoiceDynamicsRange*>(&lItem))
            lPlace(lRange->PointStop);
    }
}

/// Steps over a note that takes time, and keeps it for the placing with its exact place; its place on the staff for
/// now is the nearest 32nd. False when the file puts it wholly past the bar line.
bool AddTimedNote(tXmlNode aElement, const tNotePtr& aNote, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    tMeasureCursor& lCursor = aPart.Cursor;
    // A note of no duration takes no time in the file, though it is drawn.
    const std::optional<int> lOwnDuration = IntegerChild(aElement, "duration");
    const std::optional<int> lStep = lOwnDuration ? std::optional(std::max(*lOwnDuration, 0)) : std::nullopt;
    tTupletRatio lRatio = TupletRatio(aElement);
    double lTupletTicks = lRatio.Actual > 1 ? WrittenLength(aElement).value_or(0) : 0;
    // A tuplet that the duration alone gave.
    if (lRatio.Actual == 1 && aNote->GetIsTuplet()) {
        lRatio = {aNote->GetTupletLength(), aNote->NoteType() == tNoteType::ntTriplet ? 2 : 4};
        lTupletTicks = aNote->LengthEx();
    }
    const double lTicks = ExactTicks(aElement, *aNote, lStep, aPart);
    // A note that takes no time opens no tuplet, whose places would push the notes after it off theirs.
    if (lTicks <= 0) {
        lRatio = {};
        lTupletTicks = 0;
    }
    tOpenRun& lRun = RunFor(lCursor.Position(), lRatio, lTupletTicks, lTicks > 0, AlikeFrom(aElement), aPart);
    const double lPlace = lRun.End;
    PlaceDynamicsBefore(lRun.BarStart + static_cast<int>(std::lround(lPlace)) - lRun.Offset, aPart);
    if (lStep)
        lCursor.AdvanceDivisions(*lStep);
    else
        lCursor.Advance(static_cast<int>(std::lround(lTicks)));
    lRun.FileEnd = lCursor.Position();
    lRun.End = lPlace + lTicks;

    // The exact places of a rounded tuplet may end a little past the bar line where the file's durations do not.
    if (lRun.End > lRun.BarLine + 0.5 && lRun.FileEnd + lRun.OffsetInFile > lRun.BarLine)
        ReportOverfull(aPart);
    aPart.IsChordLeftOut = lPlace >= lRun.BarLine;
    if (aPart.IsChordLeftOut) {
        // A note of no time on the bar line passes no bar line, and would go unreported.
        if (lTicks <= 0 && !aNote->IsARest())
            ReportInBar(lRun.Bar, aPart.LastReportedLeftOutBar, xieDuration,
                        "No room left to draw notes before the bar line, left out", lCursor.Measure(), aPart);
        return false;
    }
    const double lDivision = double{cTicksPerQuarter} / lCursor.Divisions();
    const std::optional<double> lWritten = WrittenLength(aElement);
    const bool lIsTupletAsWritten =
        lRatio.Actual > 1 && lWritten && (!lStep || std::abs(*lStep * lDivision - *lWritten) < lDivision - 1e-9);
    lRun.Entries.push_back({{aNote},
                            {lPlace, lRatio, lTupletTicks, lTicks, aNote->IsARest(), 1, lDivision},
                            lCursor.Measure(),
                            lIsTupletAsWritten});
    lVoice.SetNoteAbsolutePosition(
        *aNote, lRun.BarStart + std::max(static_cast<int>(std::lround(lPlace / c32nd)) * c32nd - lRun.Offset, 0));
    lVoice.AddNote(aNote);
    return true;
}

/// Whether the value that the note was given from the file stays: as long as the time to the next note, and one that
/// the voice can still turn into values that the staff draws.
bool KeepsImportedValue(const tNote& aNote, int aTicks, const tVoiceImportMusicXml& aVoice)
{
    return aVoice.GetExNoteLength(aNote) == aTicks && !aNote.GetIsTuplet()
           && IsAnyOf(aNote.NoteTypeEx(), tNoteTypeEx::ntxDoubleDotted, tNoteTypeEx::ntxTripleDotted);
}

/// Gives the notes of a chord their place and values: the first value to the notes themselves, each further one to
/// a note tied to the one before, which follows it.
void DrawChord(const tRunEntry& aEntry, const tDrawnNote& aDrawn, const tOpenRun& aRun, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    const tNote& lFirst = *aEntry.Chord.front();
    const int lTicks = aDrawn.Values.back().Start
                       + GetLengthTicks(aDrawn.Values.back().Value.Type, aDrawn.Values.back().Value.Value)
                       - aDrawn.Place;
    const bool lKeepsImported = KeepsImportedValue(lFirst, lTicks, lVoice);
    // A tuplet note as written is drawn otherwise where its tuplet has no places on the staff.
    const QString lWritten = PrintNoteTypeExStr(lFirst.NoteValueEx(), lFirst.NoteTypeEx());
    const bool lIsRedrawn = lTicks != lVoice.GetExNoteLength(lFirst);
    if (lIsRedrawn && !aEntry.IsTupletAsWritten)
        ReportInBar(aRun.Bar, aPart.LastReportedRedrawnBar, lFirst.GetIsTuplet() ? xieNoteTuplet : xieDuration,
                    R"(Note values do not match their "duration", drawn as the nearest values)", aEntry.Measure, aPart,
                    lWritten);
    else if (lIsRedrawn)
        ReportInBar(aRun.Bar, aPart.LastReportedUndrawnTupletBar, xieNoteTuplet,
                    "Tuplets that the staff cannot draw as written, drawn in the nearest values", aEntry.Measure, aPart,
                    lWritten);
    tFilePlace lInFile = aEntry.Place;
    lInFile.Place -= aDrawn.Place;
    for (const tNotePtr& lNote : aEntry.Chord) {
        aPart.FilePlaces[lNote] = lInFile;
        lVoice.SetNoteAbsolutePosition(*lNote, aRun.BarStart + aDrawn.Place - aRun.Offset);
        if (!lKeepsImported)
            DrawValues(lNote, aDrawn.Values, aPart);
    }
}

void TieNoteBack(const tNote& aNote, tPartState& aPart);

} // namespace

void DrawValues(const tNotePtr& aNote, std::span<const tDrawnValue> aValues, tPartState& aPart)
{
    std::vector<tNotePtr> lPieces;
    tNote* lPiece = aNote.get();
    for (std::size_t lIndex = 0; lIndex < aValues.size(); ++lIndex) {
        const tDrawnValue& lValue = aValues[lIndex];
        if (lIndex > 0) {
            lPiece = &aPart.Voice.ContinueTied(*lPiece, lValue.Value);
            lPieces.push_back(lPiece->shared_from_this());
        }
        SetShownValue(*lPiece, lValue.Value);
        lPiece->SetPosInTuplet(lValue.PosInTuplet);
    }
    if (lPieces.empty())
        aPart.Pieces.erase(aNote);
    else
        aPart.Pieces[aNote] = std::move(lPieces);
}

void CoverRun(const tOpenRun& aRun, tPartState& aPart)
{
    aPart.Cursor.Cover(aRun.Bar, static_cast<int>(std::min(aRun.End, static_cast<double>(aRun.BarLine))) - aRun.Offset);
}

namespace {

tRunBounds BoundsOf(const tOpenRun& aRun, std::optional<tFilePlace> aNext)
{
    if (aNext)
        aNext->Place += aRun.Offset;
    const bool lMayStartBefore = aRun.Earliest == aRun.Offset && aRun.MayStartTupletBefore;
    return {aRun.Earliest, lMayStartBefore ? 0 : aRun.Earliest, aRun.BarLine, aNext, aRun.GoesOnFrom};
}

tPlacedRun PlaceOpenRun(tOpenRun& aRun, const std::optional<tFilePlace>& aNext, tPartState& aPart)
{
    const auto lPlace = [&] {
        std::vector<tFilePlace> lPlaces;
        for (const tRunEntry& lEntry : aRun.Entries)
            lPlaces.push_back(lEntry.Place);
        return PlaceRun(lPlaces, aRun.End, BoundsOf(aRun, aNext));
    };
    tPlacedRun lPlaced = lPlace();
    // A pickup that starts between the 32nds must start on a tuplet's place, or else on the nearest 32nd: rests could
    // not fill the time before it.
    const auto lFirstKept = std::ranges::find_if(lPlaced.Notes, &tDrawnNote::IsKept);
    const bool lStartsOffTheStaff = aRun.Bar == 0 && aRun.Offset > 0 && aRun.Earliest == aRun.Offset
                                    && lFirstKept != lPlaced.Notes.end() && lFirstKept->Place != aRun.Offset;
    if (lStartsOffTheStaff && aRun.Offset % c32nd != 0) {
        MovePickup(aRun, NearestDrawnPlace(aRun.Offset), aPart, true);
        lPlaced = lPlace();
    }
    // Nor may its first note stand after its first beat in a tuplet that starts before it.
    const auto lFirstNow = std::ranges::find_if(lPlaced.Notes, &tDrawnNote::IsKept);
    if (aRun.Bar == 0 && aRun.Offset > 0 && aRun.Earliest == aRun.Offset && lFirstNow != lPlaced.Notes.end()
        && lFirstNow->Place > aRun.Offset) {
        aRun.MayStartTupletBefore = false;
        lPlaced = lPlace();
    }
    // A pickup of notes that take no time starts where they put it.
    if (aRun.Bar == 0 && aRun.Offset > 0 && !aPart.PickupOffset)
        aPart.PickupOffset = aRun.Offset;
    return lPlaced;
}

/// `aNext` is the run placed after it, whose notes are in the voice already; none where it is the last one placed.
void DrawRun(const tOpenRun& aRun, const tPlacedRun& aPlaced, const tOpenRun* aNext, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    for (std::size_t lIndex = 0; lIndex < aRun.Entries.size(); ++lIndex) {
        const tRunEntry& lEntry = aRun.Entries[lIndex];
        if (aPlaced.Notes[lIndex].IsKept) {
            DrawChord(lEntry, aPlaced.Notes[lIndex], aRun, aPart);
            continue;
        }
        const bool lIsSounding =
            std::ranges::any_of(lEntry.Chord, [](const tNotePtr& aNote) { return !aNote->IsARest(); });
        for (const tNotePtr& lNote : lEntry.Chord)
            lVoice.RemoveNote(*lNote);
        if (!lIsSounding)
            continue;
        if (lEntry.Place.Place + 105 >= aRun.BarLine)
            ReportInBar(aRun.Bar, aPart.LastReportedLeftOutBar, xieDuration,
                        "No room left to draw notes before the bar line, left out", lEntry.Measure, aPart);
        else
            ReportCrowded(aRun.Bar, lEntry.Measure, aPart);
    }
    if (!aPlaced.Silence.empty()) {
        const tDrawnValue& lFirst = aPlaced.Silence.front();
        const tNotePtr lRest = lVoice.CreateRest(lFirst.Value.Value, lFirst.Value.Type);
        lVoice.SetNoteAbsolutePosition(*lRest, aRun.BarStart + lFirst.Start - aRun.Offset);
        // Before the notes of the run after the silence, as the voice reads its tuplets in its order.
        const int lBefore =
            aNext && !aNext->Entries.empty() ? lVoice.IndexOf(aNext->Entries.front().Chord.front().get()) : -1;
        if (lBefore >= 0)
            lVoice.InsertNote(lBefore, lRest);
        else
            lVoice.AddNote(lRest);
        DrawValues(lRest, aPlaced.Silence, aPart);
        aPart.SilenceRests.insert(lRest);
    }
    // Notes of no time after the last one, drawn on the 32nds after it. A run that a tuplet goes on from has none: such
    // a note ends the tuplet.
    for (std::size_t lIndex = aRun.Entries.size(); !aNext && lIndex-- > 0 && aRun.Entries[lIndex].Place.Ticks <= 0;) {
        const tDrawnNote& lDrawn = aPlaced.Notes[lIndex];
        // Within a tuplet they take places that rests would fill; a tie to them holds them.
        const bool lIsInTuplet =
            std::ranges::any_of(lDrawn.Values, [](const tDrawnValue& aValue) { return aValue.PosInTuplet > 0; });
        if (!lDrawn.IsKept || lIsInTuplet || std::ranges::any_of(aRun.Entries[lIndex].Chord, &tNote::IsTiedBackward))
            break;
        for (const tNotePtr& lNote : aRun.Entries[lIndex].Chord) {
            aPart.LastRun->Trailing.push_back(lNote);
            if (const auto lPieces = aPart.Pieces.find(lNote); lPieces != aPart.Pieces.end())
                aPart.LastRun->Trailing.insert(aPart.LastRun->Trailing.end(), lPieces->second.begin(),
                                               lPieces->second.end());
        }
        aPart.LastRun->TimedEnd = lDrawn.Place;
        aPart.LastRun->TrailingMeasure = aRun.Entries[lIndex].Measure;
    }
    for (const tNotePtr& lNote : aRun.TiedBack)
        if (lVoice.IndexOf(lNote.get()) >= 0)
            TieNoteBack(*lNote, aPart);
}

} // namespace

void EndRun(tPartState& aPart, std::optional<tFilePlace> aNext)
{
    if (!aPart.Run)
        return;
    tOpenRun lRun = std::move(*aPart.Run);
    aPart.Run.reset();
    tPlacedRun lPlaced = PlaceOpenRun(lRun, aNext, aPart);
    aPart.LastRun = tRunEnd{lRun.Bar, lRun.FileEnd, lPlaced.FreeFrom, lPlaced.GoesOn};
    CoverRun(lRun, aPart);
    const bool lGoesOn = lPlaced.GoesOn.has_value();
    aPart.Sharing.push_back({std::move(lRun), aNext, std::move(lPlaced)});
    if (lGoesOn)
        return;

    // Each run that shares a tuplet is placed again with the groups that the places of all of them give.
    std::vector<tPlacedOpenRun>& lRuns = aPart.Sharing;
    if (lRuns.size() > 1) {
        std::vector<tPlacedRun> lPlacedRuns;
        for (const tPlacedOpenRun& lEach : lRuns)
            lPlacedRuns.push_back(lEach.Placed);
        const std::vector<tTupletGroups> lShared = SharedGroups(lPlacedRuns);
        for (tPlacedOpenRun& lEach : lRuns) {
            std::vector<tFilePlace> lPlaces;
            for (const tRunEntry& lEntry : lEach.Run.Entries)
                lPlaces.push_back(lEntry.Place);
            tRunBounds lBounds = BoundsOf(lEach.Run, lEach.Next);
            lBounds.Shared = lShared;
            lEach.Placed = PlaceRun(lPlaces, lEach.Run.End, lBounds);
        }
    }
    for (std::size_t lIndex = 0; lIndex < lRuns.size(); ++lIndex)
        DrawRun(lRuns[lIndex].Run, lRuns[lIndex].Placed, lIndex + 1 < lRuns.size() ? &lRuns[lIndex + 1].Run : nullptr,
                aPart);
    lRuns.clear();
}

namespace {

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
    if (!lJoinsLast && aNote->IsAFullBarRest()) {
        EndRun(aPart);
        aPart.LastRun.reset();
        return AddWholeBarRest(aNote, aDuration, aPart);
    }
    if (!lJoinsLast && !aNote->IsAGrace() && lVoice.HasRhythm())
        return AddTimedNote(aElement, aNote, aPart);

    // A grace note takes no time; it only carries out a pending move, as a chord's note does. In free time a note
    // fills its bar, whatever its length.
    if (!lJoinsLast) {
        lVoice.SetNoteAbsolutePosition(*aNote, lVoice.GetAbsolutePosition(lCursor.Bar(), lCursor.Position()));
        lVoice.AddNote(aNote);
        const std::optional<int> lOwnDuration = IntegerChild(aElement, "duration");
        if (aNote->IsAGrace())
            lCursor.Advance(0);
        else if (lOwnDuration)
            lCursor.AdvanceDivisions(std::max(*lOwnDuration, 0));
        else
            lCursor.Advance(lVoice.GetExNoteLength(*aNote));
        return true;
    }

    // A chord's notes sound as long as its first: they join it in the run, or stay out with it.
    const bool lIsOpen = aPart.Run && !aPart.Run->Entries.empty() && !aNote->IsAGrace();
    if (lIsOpen && aPart.IsChordLeftOut)
        return false;
    const tNote& lLast = lIsOpen ? *aPart.Run->Entries.back().Chord.front() : *lVoice.Last();
    if (!aNote->IsAGrace())
        SetShownValue(*aNote, {lLast.NoteValue(), lLast.NoteType()});
    lVoice.SetNoteAbsolutePosition(*aNote, lVoice.GetNoteAbsolutePosition(lLast));
    lVoice.AddNote(aNote);
    if (lIsOpen)
        aPart.Run->Entries.back().Chord.push_back(aNote);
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

/// Where the bar before the one that the note starts ends in the file, where that bar is short. The file's measures
/// follow one another there; the voice's bars are closed up only once the part is read.
std::optional<int> ShortBarEndBefore(const tNote& aNote, const tPartState& aPart)
{
    const tVoiceImportMusicXml& lVoice = aPart.Voice;
    const tMeasureCursor& lCursor = aPart.Cursor;
    const int lBefore = aNote.BarNum() - 1;
    if (lBefore < 0 || lVoice.GetNoteAbsolutePosition(aNote) != lVoice.GetBarNumAbsolutePosition(lBefore + 1)
        || !(lCursor.IsLengthKnown(lBefore) || lCursor.MeasuredBars().contains(lBefore)))
        return std::nullopt;
    const int lLength = lCursor.BarLengthInFile(lBefore, lVoice.BarLength());
    if (lLength >= lVoice.BarLength())
        return std::nullopt;
    return lVoice.GetBarNumAbsolutePosition(lBefore) + lLength;
}

/// Whether rests fill the bar up to its bar line, as the bar after it does not fit in what it leaves of the metre.
bool IsFilledUpWithRests(int aBar, const tPartState& aPart)
{
    const int lMetre = aPart.Voice.BarLength();
    const std::map<int, int> lClosedUp = aPart.Cursor.ClosedUpLengths(lMetre);
    const auto lLength = lClosedUp.find(aBar);
    return lLength != lClosedUp.end() && lLength->second > aPart.Cursor.BarLengthInFile(aBar, lMetre);
}

void TieNoteBack(const tNote& aNote, tPartState& aPart)
{
    const tVoiceImportMusicXml& lVoice = aPart.Voice;
    const int lIndex = lVoice.IndexOf(&aNote);
    tNote& lNote = lVoice[lIndex];
    const std::optional<int> lShortBarEnd = ShortBarEndBefore(lNote, aPart);
    const tTieSearch lSearch = lVoice.FindPrevNoteToBeTied(lIndex, lShortBarEnd);
    // Rests between the two would be tied over.
    if (lSearch.Index >= 0 && lShortBarEnd
        && lVoice.GetNoteAbsolutePosition(lSearch.Index) + lVoice.GetExNoteLength(lVoice[lSearch.Index])
               == *lShortBarEnd
        && IsFilledUpWithRests(lNote.BarNum() - 1, aPart)) {
        aPart.Report.Remark(xieNoteTie, "Ties over the rests that fill up a short bar, left out");
        return;
    }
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

/// A tie back to a note whose values are still to come waits for them.
void ParseTies(tXmlNode aElement, const tNotePtr& aNote, tPartState& aPart)
{
    for (const tXmlNode lChild : aElement) {
        if (!IsNamed(lChild, "tie"))
            continue;
        const std::string lType = LowerAttribute(lChild, "type");
        if (lType == "start")
            aNote->NoteLinks().SetXmlTieStartMark();
        else if (lType == "stop" && aPart.Run)
            aPart.Run->TiedBack.push_back(aNote);
        else if (lType == "stop")
            TieNoteBack(*aNote, aPart);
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
    if (lNote->IsARest() && !aNote.child("type") && !aNote.child("time-modification"))
        aPart.RestsWithoutValue.insert(lNote);
    ParseNoteDynamics(aNote, *lNote);
    ParseTies(aNote, lNote, aPart);
    if (lNote->GetIsTuplet()) {
        const std::optional<int> lMarked = MarkedPosInTuplet(aNote, lNote->GetTupletLength());
        lNote->SetPosInTuplet(lMarked ? *lMarked : CountedPosInTuplet(aPart.Voice));
    }
}

} // namespace velkora::musicxml

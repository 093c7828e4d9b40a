#include "library/musicxml/PartReader.h"

#include "foundation/core/Format.h"
#include "library/musicxml/Attributes.h"
#include "library/musicxml/Directions.h"
#include "library/musicxml/Harmony.h"
#include "library/musicxml/Merging.h"
#include "library/musicxml/Nodes.h"
#include "library/musicxml/NoteValues.h"
#include "library/musicxml/Notes.h"
#include "score/lists/VoiceListImportMusicXml.h"

#include <limits>
#include <map>
#include <set>

namespace velkora::musicxml {

tPartReader::tPartReader(const tScorePart& aScorePart, tDocumentState& aDocument)
    : fId(aScorePart.Id)
    , fPart{aDocument, aDocument.Report, *aScorePart.Voice, aScorePart.Instruments}
{
}

void tPartReader::Read(tXmlNode aPart)
{
    tDocumentState& lDocument = fPart.Document;
    // Another `part` of the same id starts again at the first bar, in the voice and the pickup of the one before.
    if (std::exchange(fIsRead, true)) {
        fPart.Cursor.StartAgain();
        fPart.TransposeChromaticTones = 0;
        fPart.OtherTimeSignature = tTimeSignatureIndex::tsNotSet;
        fPart.LastRun.reset();
        fPart.IsChordLeftOut = false;
        fBarHasNote = false;
        fMeasureIndex = 0;
    }
    fPart.Cursor.SetDivisions(lDocument.Divisions);
    if (!lDocument.IsMeasuring) {
        fPart.Cursor.UseBarLengths(lDocument.BarLengths);
    }

    fPart.Voice.SetAutoCalculateEnabled(false);
    fPart.Report.BeginPart(fId);
    for (const tXmlNode lChild : aPart)
        if (IsNamed(lChild, "measure"))
            ParseMeasure(lChild);
    EndRun(fPart);
    fIsCutOff = fIsCutOff || fPart.IsCutOff();
    lDocument.Divisions = fPart.Cursor.Divisions();
    if (lDocument.IsMeasuring) {
        KeepMeasuredBars();
        fPart.Report.EndPart();
    } else {
        lDocument.BarCount = std::max(lDocument.BarCount, fPart.Cursor.Bar() + 1);
    }
}

void tPartReader::Complete()
{
    if (fPart.Document.IsMeasuring)
        return;
    fPart.Report.BeginPart(fId);
    // What concerns the whole part is said of it, not of its last measure.
    fPart.Report.SetCurrentElement(OSFormat(R"(Part id "%s")", ReportedText(fId)));
    CompleteVoice();
    fPart.Voice.SetAutoCalculateEnabled(true);
    if (!fHarmonies.empty() && !fIsCutOff)
        CreateChordVoice(fHarmonies, fPickupTicks, fPart);
    fPart.Report.EndPart();
}

void tPartReader::KeepMeasuredBars()
{
    for (const auto& [lBar, lMeasured] : fPart.Cursor.MeasuredBars()) {
        tMeasuredBar& lKept = fPart.Document.MeasuredBars[lBar];
        lKept.Filled = std::max(lKept.Filled, lMeasured.Filled);
        lKept.HasRestWithoutLength = lKept.HasRestWithoutLength || lMeasured.HasRestWithoutLength;
    }
}

void tPartReader::ParseMeasure(tXmlNode aMeasure)
{
    // Past the cut, the measures are read only for the metres that they name.
    const bool lWasCutOff = fPart.IsCutOff();
    if (!lWasCutOff)
        ParseMeasureHeader(aMeasure);
    else
        fPart.Report.EnterMeasure(fPart.Cursor.NameMeasure(aMeasure.attribute("number").value()), false);
    const int lBar = fPart.Cursor.Bar();
    const int lStart = fPart.Cursor.Position();
    const auto lFilled = [&] {
        const auto lMeasured = fPart.Cursor.MeasuredBars().find(lBar);
        return lMeasured == fPart.Cursor.MeasuredBars().end() ? 0 : lMeasured->second.Filled;
    };
    const int lFilledBefore = lFilled();
    const int lNotesBefore = fPart.Voice.Count();
    int lDivisions = fPart.Cursor.Divisions();
    for (const tXmlNode lChild : aMeasure) {
        if (!fPart.IsCutOff())
            ParseMeasureChild(lChild);
        else if (IsNamed(lChild, "attributes"))
            ParseTimesOnly(lChild, fPart);
    }
    if (!fPart.IsCutOff() && fPart.Cursor.PendingMove() != 0)
        fPart.Report.Remark(xieRewind, "Rewind error");
    // A change of metre inside a measure cuts the part there, and the bar still ends where the file ends it: the notes
    // before the cut keep their places from its bar line, as a pickup's do from the line that closes it. So do notes
    // whose durations the divisions rounded to none.
    const bool lHasNotesBeforeCut = lFilled() > lFilledBefore || fPart.Voice.Count() > lNotesBefore;
    if (!lWasCutOff && fPart.IsCutOff() && lBar != tMeasureCursor::cNoBar && lHasNotesBeforeCut) {
        const std::int64_t lEnd = std::int64_t{lStart} + MeasureLength(aMeasure, lDivisions);
        fPart.Cursor.Cover(lBar, static_cast<int>(std::min<std::int64_t>(lEnd, std::numeric_limits<int>::max())));
    }
}

void tPartReader::ParseMeasureHeader(tXmlNode aMeasure)
{
    const std::vector<int>& lLongest = fPart.Document.LongestMeasures;
    int lDivisions = fPart.Cursor.Divisions();
    const int lLength = fMeasureIndex < lLongest.size() ? lLongest[fMeasureIndex] : MeasureLength(aMeasure, lDivisions);
    ++fMeasureIndex;
    // A rounded tuplet's notes fill the bar as far as they are written, which decides whether the measure still fits.
    if (fPart.Run)
        CoverRun(*fPart.Run, fPart);
    const tMeasureEntry lEntry =
        fPart.Cursor.EnterMeasure(aMeasure.attribute("number").value(), lLength, fPart.Voice.BarLength());
    // A measure that goes on in the bar goes on in the notes of the one before, and in its tuplet.
    if (lEntry.IsNewBar)
        EndRun(fPart);
    const QString lNumber = xml::Attribute(aMeasure, "number");
    const bool lIsNumbered = !lNumber.trimmed().isEmpty();
    if (fPart.Cursor.Bar() == tMeasureCursor::cNoBar && !lIsNumbered)
        fPart.Report.Invalid(xieMeasure, OSFormat(R"(Part id "%s" Measure number "%s" was not found)",
                                                  ReportedText(fId), ReportedText(lNumber)));
    fPart.Report.EnterMeasure(fPart.Cursor.Measure(), !lEntry.IsNewBar);
    if (fPart.Cursor.Bar() != tMeasureCursor::cNoBar)
        fMeasureOfBar.try_emplace(fPart.Cursor.Bar(), fPart.Cursor.Measure());
    fBarHasNote = fBarHasNote && !lEntry.IsNewBar;
    if (fPart.Cursor.Bar() == tMeasureCursor::cNoBar)
        fPart.Report.AddError(xiRejectUnsupported, xieMeasure,
                              OSFormat("A score holds at most %d bars", tMeasureCursor::cMostBars));
    if (lEntry.IsOutOfOrder)
        fPart.Report.Remark(xieMeasure, "Measure numbers out of order, the measures are read in the order of the file");
    if (lEntry.IsRepeated)
        fPart.Report.Remark(xieMeasure, "Measure number repeated, the measure is read as a bar of its own");
}

void tPartReader::ParseMeasureChild(tXmlNode aChild)
{
    if (IsNamed(aChild, "note"))
        ParseFreeOrTimedNote(aChild);
    else if (IsNamed(aChild, "attributes"))
        ParseAttributes(aChild, fPart);
    else if (IsNamed(aChild, "direction"))
        ParseDirection(aChild, fPart);
    else if (IsNamed(aChild, "sound"))
        ParseSound(aChild, fPart);
    else if (IsNamed(aChild, "harmony"))
        fHarmonies.emplace_back(aChild, fPart);
    else if (IsNamed(aChild, "backup"))
        fPart.Cursor.Move(-MoveDuration(aChild).value_or(0));
    else if (IsNamed(aChild, "forward"))
        ParseForward(aChild);
    else if (IsNamed(aChild, "barline"))
        ParseBarline(aChild);
}

void tPartReader::ParseFreeOrTimedNote(tXmlNode aNote)
{
    const bool lTakesTime = !aNote.child("chord") && !aNote.child("grace");
    if (!fPart.Voice.HasRhythm() && lTakesTime && std::exchange(fBarHasNote, true))
        fPart.Cursor.BeginFreeBar();
    ParseNote(aNote, fPart);
}

// Below 0, the move would go the other way, and take the notes after it out of their bar.
std::optional<int> tPartReader::MoveDuration(tXmlNode aMove)
{
    const std::optional<int> lDuration = IntegerChild(aMove, "duration");
    if (lDuration && *lDuration < 0)
        fPart.Report.Invalid(xieRewind, OSFormat(R"(Invalid value of "duration" in "%s": %d)",
                                                 QString::fromStdString(LowerName(aMove)), *lDuration));
    return lDuration;
}

void tPartReader::ParseForward(tXmlNode aForward)
{
    const std::optional<int> lDuration = MoveDuration(aForward);
    if (!lDuration)
        return;
    fPart.Cursor.Claim(*lDuration, fPart.Voice.BarLength());

    // One that only pads out the measure has no note to move.
    const tXmlNode lNext = NextElementSibling(aForward);
    if (!lNext || IsNamed(lNext, "barline"))
        return;
    fPart.Cursor.Move(*lDuration);
    if (fPart.Cursor.PendingMove() > 0)
        fPart.Report.Remark(xieRewind, R"("forward" element does not match "backup" element)");
}

// Each bar line that has them: a plain one after a repeat repeats nothing.
void tPartReader::ParseBarline(tXmlNode aBarline)
{
    if (aBarline.child("repeat")) {
        fHasRepeat = true;
        fPart.Report.Remark(xieRepeat, R"(Unsupported "repeat" marks)");
    }
    if (aBarline.child("ending")) {
        fHasEnding = true;
        fPart.Report.Remark(xieEnding, R"(Unsupported "ending" (volta) brackets)");
    }
}

void tPartReader::CompleteVoice()
{
    tVoiceImportMusicXml& lVoice = fPart.Voice;
    tVoiceListStaff& lScore = fPart.Document.Score;

    lScore.GenericItemList().ImportMusicXmlUpdate(&lVoice, tImportMusicXmlProcessType::impParsed);
    ConvertUnsupportedNotes();
    lVoice.SortByPosition();
    lVoice.SetIsPolyphonic(lVoice.CheckIsPolyphonic());
    const auto lFirstBar = fPart.Document.BarLengths.find(0);
    std::optional<int> lFirstBarLength;
    if (fPart.PickupOffset)
        lFirstBarLength = lVoice.BarLength() - *fPart.PickupOffset;
    else if (lFirstBar != fPart.Document.BarLengths.end())
        lFirstBarLength = lFirstBar->second;
    fPickupTicks = tVoiceListImportMusicXml::AddPickupRestNotes(lScore, lVoice, lFirstBarLength);
    // The rests fill the first bar up to a whole one: its notes end at its bar line, where they are placed. So does a
    // first bar less than half a 32nd short, which starts on its first beat and needs none, also where it is the last.
    fPart.Cursor.AddPickup(fPickupTicks > 0 || fPart.PickupOffset ? lVoice.BarLength() : 0);
    lVoice.StemDirectionUpdate(fPart.Document.SupportsStem);

    // In this order: laying the notes end to end would turn chords into runs, and swallow the gaps. In free time a
    // note fills its bar, whatever its length.
    MakeMonophonic();
    if (lVoice.HasRhythm())
        lVoice.FillGapsWithRests(fPart.Cursor.CoveredSpans(lVoice.BarLength()));
    // Only now are the notes those that the voice keeps: the merging took some away and moved others.
    lScore.GenericItemList().ImportMusicXmlUpdate(&lVoice, tImportMusicXmlProcessType::impSorted);
    CloseUpShortBars();
    if (lVoice.HasRhythm()) {
        std::vector<int> lStarts;
        for (const auto& [lBar, lStart] : fPart.Cursor.ClosedUpBarStarts(lVoice.BarLength()))
            lStarts.push_back(lStart);
        fPart.Document.PartBars.push_back(
            {fId, std::static_pointer_cast<const tVoiceStaff>(fPart.Voice.shared_from_this()), std::move(lStarts)});
    }
}

void tPartReader::ConvertUnsupportedNotes()
{
    if (const QString lKinds = fPart.Voice.ConvertUnsupportedNotes(); !lKinds.isEmpty())
        fPart.Report.Remark(xieNoteUnsupported, OSFormat("Unsupported notes converted, details:%s", lKinds), lKinds);
}

void tPartReader::MakeMonophonic()
{
    tVoiceImportMusicXml& lVoice = fPart.Voice;
    if (!lVoice.IsPolyphonic())
        return;
    // The bars where a note starts while another sounds, before the merging takes one of them away.
    std::set<int> lBars;
    int lSoundsUntil = 0;
    for (int lIndex = 0; lIndex < lVoice.Count(); ++lIndex) {
        if (lIndex > 0 && lVoice.GetNoteAbsolutePosition(lIndex) < lSoundsUntil)
            lBars.insert(lVoice[lIndex].BarNum());
        lSoundsUntil = std::max(lSoundsUntil, lVoice.GetNoteEndAbsolutePosition(lIndex));
    }
    if (lVoice.HasRhythm()) {
        if (const std::set<int> lCrowded = MergeVoices(fPart); !lCrowded.empty())
            RemarkInBars(xieDuration, "Notes closer together than the staff can draw, left out", lCrowded);
    }
    lVoice.ConvertPolyToMonophonic();
    RemarkInBars(xiePolyphonic, "Polyphonic voices found and converted to monophonic", lBars);
}

void tPartReader::RemarkInBars(tMusicXMLImportErrorType aKind, const QString& aMessage, const std::set<int>& aBars)
{
    bool lIsNamed = false;
    for (const int lBar : aBars)
        if (const auto lMeasure = fMeasureOfBar.find(lBar); lMeasure != fMeasureOfBar.end()) {
            fPart.Report.RemarkInMeasure(aKind, aMessage, lMeasure->second);
            lIsNamed = true;
        }
    if (!lIsNamed)
        fPart.Report.Remark(aKind, aMessage);
}

// Storing the voice would do it anyway. It is mostly a repeat sign that splits a bar into two short measures.
void tPartReader::CloseUpShortBars()
{
    if (const QString lChange = fPart.Voice.BarlinesUpdate(); fHasRepeat && !lChange.isEmpty())
        fPart.Report.Remark(xieRepeat, OSFormat(R"(Unsupported "repeat" marks, details:%s)", lChange));
}

} // namespace velkora::musicxml

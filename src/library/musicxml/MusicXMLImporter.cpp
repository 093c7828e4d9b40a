#include "library/musicxml/MusicXMLImporter.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Files.h"
#include "foundation/files/SharedFiles.h"
#include "library/musicxml/Attributes.h"
#include "library/musicxml/Harmony.h"
#include "library/musicxml/Nodes.h"
#include "library/musicxml/NoteValues.h"
#include "library/musicxml/PartReader.h"
#include "library/musicxml/ScoreFile.h"
#include "music/metre/TimeSignatureList.h"
#include "score/lists/VoiceListEdit.h"
#include "score/stream/StoredSize.h"

#include <map>
#include <memory>

namespace velkora {

using namespace musicxml;

namespace {

using enum tTriStateBoolean;
using tScoreParts = std::vector<tScorePart>;

constexpr tKeyword<tTriStateBoolean> cYesNo[] = {{"yes", tsbTrue}, {"no", tsbFalse}};

/// A `score-part` without a name gets no voice, and its `part` is then refused.
void ParseScorePart(tXmlNode aScorePart, tScoreParts& aParts, tDocumentState& aDocument)
{
    tScorePart lPart{.Id = xml::Attribute(aScorePart, "id")};
    if (lPart.Id.isEmpty())
        aDocument.Report.Invalid(xiePart, "score-part id is empty");
    if (aDocument.EnableInstrumentMapping)
        lPart.Instruments = ParseInstruments(aScorePart, aDocument.Report);

    const tXmlNode lName = aScorePart.find_child([](tXmlNode aChild) { return IsNamed(aChild, "part-name"); });
    if (!lName) {
        aParts.push_back(std::move(lPart));
        return;
    }
    const QString lTitle = xml::Text(lName);
    lPart.Voice = std::make_shared<tVoiceImportMusicXml>(tVoiceRole::vrNone,
                                                         OSFormat("ImportedVoice(%s_%s)", lTitle, lPart.Id), lTitle);
    lPart.Voice->SetStaffDestStave(aDocument.Score.SheetParams().Staves().AddStave(tClefType::ctG));
    if (!lPart.Instruments.empty()) {
        lPart.Voice->SetMidiInstrument(lPart.Instruments.front().VoiceInstrument());
        lPart.Voice->SetMidiProfile(tVoiceMidiProfile::vmpVoicesOwn);
    }
    aDocument.Score.Add(lPart.Voice);
    aParts.push_back(std::move(lPart));
}

/// A measure of more notes in a row than the one that a bar of free time holds.
bool IsRun(tXmlNode aNode)
{
    if (!IsNamed(aNode, "measure"))
        return false;
    int lNotes = 0;
    for (const tXmlNode lChild : aNode)
        lNotes += IsNamed(lChild, "note") && !lChild.child("chord") && !lChild.child("grace");
    return lNotes > 1;
}

bool HoldsMetre(tXmlNode aMeasure)
{
    return aMeasure.find_node(IsMetre);
}

bool IsSounding(tXmlNode aNode)
{
    return IsNamed(aNode, "note") && !aNode.child("grace");
}

/// Where notes sound before the first metre of the document. The measures of all parts sound at once: before it are
/// the notes of every part's earlier measures, and those of its own measure that come before it in its part. The notes
/// of the same measure in the parts above it sound in it.
struct tMusicBeforeTheMetre {
    bool IsBefore = false;
    bool IsBeside = false;
};

tMusicBeforeTheMetre FindMusicBefore(tXmlNode aRoot, tXmlNode aMetre)
{
    const tXmlNode lAttributes = aMetre.parent();
    const tXmlNode lMeasure = lAttributes.parent();
    const tXmlNode lOwnPart = lMeasure.parent();
    std::size_t lAt = 0;
    for (tXmlNode lEarlier = lMeasure.previous_sibling(); lEarlier; lEarlier = lEarlier.previous_sibling())
        lAt += IsNamed(lEarlier, "measure");

    tMusicBeforeTheMetre lFound;
    for (const tXmlNode lPart : aRoot) {
        if (!IsNamed(lPart, "part"))
            continue;
        std::size_t lIndex = 0;
        for (const tXmlNode lPartMeasure : lPart) {
            if (!IsNamed(lPartMeasure, "measure"))
                continue;
            for (const tXmlNode lChild : lPartMeasure) {
                if (lChild == lAttributes)
                    return lFound;
                const bool lSounds = IsSounding(lChild);
                lFound.IsBefore = lFound.IsBefore || (lSounds && (lIndex < lAt || lPart == lOwnPart));
                lFound.IsBeside = lFound.IsBeside || (lSounds && lIndex >= lAt);
            }
            ++lIndex;
        }
    }
    return lFound;
}

/// The metre of quarters, or else of eighths, whose bar lasts so long; none where the table has no such metre.
tTimeSignatureIndex MetreOfBar(int aTicks)
{
    for (const int lBeatType : {4, 8})
        if (const int lBeat = cTicksPerQuarter * 4 / lBeatType; aTicks > 0 && aTicks % lBeat == 0)
            if (const auto lMetre = tTimeSignatureList::GetTimeSignatureIndex(aTicks / lBeat, lBeatType);
                lMetre != tTimeSignatureIndex::tsNotSet)
                return lMetre;
    return tTimeSignatureIndex::tsNotSet;
}

/// The metre of the measures of the parts that come before their first metre, or of all of them where there is none:
/// where they hold runs of notes and are all one length, a shorter first and last of each part aside, the metre whose
/// bar they fill. Else none, and they stay in free time.
tTimeSignatureIndex MetreOfMeasuresWithoutOne(tXmlNode aRoot)
{
    bool lHasRuns = false;
    bool lIsOneLength = true;
    std::optional<int> lOneLength;
    int lLongestAtAnEnd = 0;
    int lDivisions = 1;
    for (const tXmlNode lPart : aRoot) {
        if (!IsNamed(lPart, "part"))
            continue;
        std::vector<int> lLengths;
        for (const tXmlNode lMeasure : lPart) {
            if (!IsNamed(lMeasure, "measure"))
                continue;
            if (HoldsMetre(lMeasure))
                break;
            lHasRuns = lHasRuns || IsRun(lMeasure);
            lLengths.push_back(MeasureLength(lMeasure, lDivisions));
        }
        for (std::size_t lIndex = 0; lIndex < lLengths.size(); ++lIndex) {
            if (lIndex == 0 || lIndex + 1 == lLengths.size())
                lLongestAtAnEnd = std::max(lLongestAtAnEnd, lLengths[lIndex]);
            else if (lOneLength.value_or(lLengths[lIndex]) != lLengths[lIndex])
                lIsOneLength = false;
            else
                lOneLength = lLengths[lIndex];
        }
    }
    const int lLength = lOneLength.value_or(lLongestAtAnEnd);
    return lHasRuns && lIsOneLength && lLongestAtAnEnd <= lLength ? MetreOfBar(lLength) : tTimeSignatureIndex::tsNotSet;
}

/// A new score is in free time, where each note is a bar of its own without a value. Measures that name no metre, in
/// a document that names none or before its first, count in the metre that they fill, where there is one; otherwise
/// they stay in free time. Either way the metre is known before the first note, and the first metre that the document
/// names after them is a change, which cuts the parts there.
void GiveTimeToMusicWithoutAMetre(tXmlNode aRoot, tDocumentState& aDocument)
{
    const tXmlNode lFirstMetre = aRoot.find_node(IsMetre);
    const tMusicBeforeTheMetre lMusic = lFirstMetre ? FindMusicBefore(aRoot, lFirstMetre) : tMusicBeforeTheMetre{};
    if (lFirstMetre && !lMusic.IsBefore) {
        // The parts above the one that names it are read in it too. Whatever the metre itself needs reporting, its
        // own part reports it, where it is read.
        if (lMusic.IsBeside) {
            tImportReport lScratch;
            try {
                aDocument.Score.TimeSignature().SetTimeSignatureIndex(ParseMetre(lFirstMetre, lScratch));
                aDocument.TimeSignatureSet = true;
            } catch (const tRejection&) {
                // The metre refuses the file when its part is read.
            }
        }
        return;
    }
    tTimeSignature& lMetre = aDocument.Score.TimeSignature();
    if (const tTimeSignatureIndex lFilled = MetreOfMeasuresWithoutOne(aRoot);
        !lMetre.HasRhythm() && lFilled != tTimeSignatureIndex::tsNotSet)
        lMetre.SetTimeSignatureIndex(lFilled);
    aDocument.TimeSignatureSet = true;
}

std::vector<int> MeasureLengthsOfAllParts(tXmlNode aRoot)
{
    std::vector<int> lLongest;
    int lDivisions = 1;
    for (const tXmlNode lPart : aRoot) {
        if (!IsNamed(lPart, "part"))
            continue;
        std::size_t lIndex = 0;
        for (const tXmlNode lMeasure : lPart) {
            if (!IsNamed(lMeasure, "measure"))
                continue;
            if (lIndex == lLongest.size())
                lLongest.push_back(0);
            lLongest[lIndex] = std::max(lLongest[lIndex], MeasureLength(lMeasure, lDivisions));
            ++lIndex;
        }
    }
    return lLongest;
}

void ParsePartList(tXmlNode aPartList, tScoreParts& aParts, tDocumentState& aDocument)
{
    for (const tXmlNode lChild : aPartList)
        if (IsNamed(lChild, "score-part"))
            ParseScorePart(lChild, aParts, aDocument);
}

/// Refuses what a stored score could not hold, before it is stored.
void RejectUnlessStorable(const tVoiceListStaff& aScore, tImportReport& aReport)
{
    const int lParts = aScore.CountRealVoices(false);
    const int lVoices = aScore.CountRealVoices();
    if (lVoices > cMaxStoredVoices || aScore.SheetParams().Staves().Count() > cMaxStoredStaves)
        aReport.AddError(xiRejectUnsupported, xiePart,
                         OSFormat("%d parts%s are more voices than the %d that a score holds", lParts,
                                  lVoices > lParts ? " and the chord symbols" : "", cMaxStoredVoices));
    for (const tVoiceStaffPtr& lVoice : aScore.RealVoices())
        if (lVoice->Count() > cMaxStoredNotes)
            aReport.AddError(xiRejectUnsupported, xiePart,
                             OSFormat("Part \"%s\" has %d notes and rests, more than the %d that a part holds",
                                      ReportedText(lVoice->Title()), lVoice->Count(), cMaxStoredNotes));
}

const tScorePart& FindScorePart(tXmlNode aPart, const tScoreParts& aParts, tImportReport& aReport)
{
    const QString lId = xml::Attribute(aPart, "id");
    const auto lFound = std::ranges::find(aParts, lId, &tScorePart::Id);
    if (lFound == aParts.end())
        aReport.Invalid(xiePart, OSFormat(R"(Part "%s" was not found)", ReportedText(lId)));
    if (!lFound->Voice)
        aReport.Invalid(xiePart, OSFormat(R"(Part "%s" has no "part-name" in the part list)", ReportedText(lId)));
    return *lFound;
}

} // namespace

tMusicXMLImportResult tMusicXMLImporter::ImportXmlFile(const QString& aFileName, tVoiceListStaff& aVoiceList)
{
    fFileTitle = OSExtractFileName(aFileName, true);
    try {
        const tXmlDocument lXml = ParseScoreDocument(ReadScoreFile(aFileName), fReport);
        tDocumentState lDocument{aVoiceList, fReport, fEnableInstrumentMapping, fEnableInstrumentTransposing};
        lDocument.LongestMeasures = MeasureLengthsOfAllParts(lXml->document_element());
        lDocument.BarLengths = MeasureBars(lXml->document_element(), lDocument.LongestMeasures);
        ParseScore(lXml->document_element(), lDocument);
        FinishImport(lDocument);
    } catch (const tRejection&) {
        // The report has the verdict.
    }
    return fReport.Result();
}

// Where a part rests for a whole bar, or its bar is short, the bar is as long as the other parts make it. Only a
// reading of them all can tell, and the parts are read one after another.
std::map<int, int> tMusicXMLImporter::MeasureBars(tXmlNode aRoot, const std::vector<int>& aLongestMeasures)
{
    tImportReport lReport;
    tVoiceListEdit lScore;
    tDocumentState lDocument{lScore, lReport, fEnableInstrumentMapping, fEnableInstrumentTransposing};
    lDocument.IsMeasuring = true;
    lDocument.LongestMeasures = aLongestMeasures;
    try {
        ParseScore(aRoot, lDocument);
    } catch (const tRejection&) {
        // The reading that builds the score reports it.
        return {};
    }

    // In free time each measure is a bar of its own, however long its note is written.
    const int lMetre = lScore.TimeSignature().BarLength();
    const bool lIsFreeTime = !lScore.TimeSignature().HasRhythm();
    std::map<int, int> lLengths;
    for (const auto& [lBar, lMeasured] : lDocument.MeasuredBars)
        lLengths[lBar] = lIsFreeTime || (lMeasured.Filled == 0 && lMeasured.HasRestWithoutLength)
                             ? lMetre
                             : std::min(lMeasured.Filled, lMetre);
    return lLengths;
}

void tMusicXMLImporter::ParseScore(tXmlNode aRoot, tDocumentState& aDocument)
{
    tImportReport& lReport = aDocument.Report;
    tScoreParts lParts;
    bool lHasMusic = false;
    GiveTimeToMusicWithoutAMetre(aRoot, aDocument);
    // A part written in several `part` elements is completed after the last of them.
    std::map<QString, int> lPartElementsToCome;
    for (const tXmlNode lChild : aRoot)
        if (LowerName(lChild) == "part")
            ++lPartElementsToCome[xml::Attribute(lChild, "id")];
    std::map<QString, std::unique_ptr<tPartReader>> lReaders;
    for (const tXmlNode lChild : aRoot) {
        const std::string lName = LowerName(lChild);
        lReport.SetCurrentElement(QString::fromStdString(lName));
        if (lName == "part-list") {
            ParsePartList(lChild, lParts, aDocument);
            RejectUnlessStorable(aDocument.Score, lReport);
        } else if (lName == "part") {
            aDocument.SupportsStem = fSupportsStem;
            const tScorePart& lPart = FindScorePart(lChild, lParts, lReport);
            std::unique_ptr<tPartReader>& lReader = lReaders[lPart.Id];
            if (!lReader)
                lReader = std::make_unique<tPartReader>(lPart, aDocument);
            lReader->Read(lChild);
            if (--lPartElementsToCome[lPart.Id] == 0)
                lReader->Complete();
            lHasMusic = true;
        } else if (lName == "identification") {
            ParseIdentification(lChild);
        } else if (lName == "movement-title") {
            fMovementTitle = xml::Text(lChild);
        } else if (lName == "work") {
            ParseWork(lChild);
        }
    }

    lReport.SetCurrentElement(xml::Name(aRoot));
    if (!lHasMusic)
        lReport.Invalid(xiePart, R"("part" not found)");
}

void tMusicXMLImporter::ParseWork(tXmlNode aWork)
{
    for (const tXmlNode lChild : aWork) {
        if (IsNamed(lChild, "work-title"))
            fWorkTitle = xml::Text(lChild).trimmed();
        else if (IsNamed(lChild, "work-number"))
            fWorkNumber = xml::Text(lChild).trimmed();
    }
}

void tMusicXMLImporter::ParseIdentification(tXmlNode aIdentification)
{
    for (const tXmlNode lCreator : aIdentification.children("creator")) {
        const std::string lType = LowerAttribute(lCreator, "type");
        if (lType == "composer" || lType.empty())
            fComposer = xml::Text(lCreator);
        else if (lType == "lyricist")
            fLyricist = xml::Text(lCreator);
    }
    for (const tXmlNode lEncoding : aIdentification.children("encoding"))
        for (const tXmlNode lSupports : lEncoding.children("supports"))
            ParseSupports(lSupports);
}

void tMusicXMLImporter::ParseSupports(tXmlNode aSupports)
{
    const tKeyword<tTriStateBoolean*> lElements[] = {
        {"accidental", &fSupportsAccidental}, {"beam", &fSupportsBeam}, {"stem", &fSupportsStem}};
    if (const auto lField = MeaningOf(LowerAttribute(aSupports, "element"), lElements))
        **lField = MeaningOf(LowerAttribute(aSupports, "type"), cYesNo).value_or(tsbNotSet);
}

void tMusicXMLImporter::FinishImport(tDocumentState& aDocument)
{
    tVoiceListStaff& lScore = aDocument.Score;
    lScore.SheetParams().SetBarCount(aDocument.BarCount);
    InsertChordVoice(aDocument);
    if (lScore.HasIncompleteBars())
        lScore.SyncVoiceLengths();
    RejectUnlessStorable(lScore, fReport);

    const double lQuartersPerMinute = aDocument.Tempo.value_or(cDefaultTempo);
    fTempoBPM = Round(lQuartersPerMinute * cTicksPerQuarter / lScore.TimeSignature().BeatLength());
    fBarCount = aDocument.BarCount;
    fContents = aDocument.Contents;
    fPartBars = aDocument.PartBars;
}

QString tMusicXMLImporter::Title() const
{
    QString lTitle = fWorkTitle;
    if (!lTitle.isEmpty() && !fWorkNumber.isEmpty())
        lTitle += ' ' + fWorkNumber;
    if (!fMovementTitle.isEmpty() && fMovementTitle != lTitle)
        lTitle += (lTitle.isEmpty() ? "" : " - ") + fMovementTitle;
    return lTitle.isEmpty() ? fFileTitle : lTitle;
}

bool tMusicXMLImporter::ConvertMxlFileToXmlFile(const QString& aFileName)
{
    const QByteArray lXml = IsArchive(aFileName) ? ReadScoreFile(aFileName) : QByteArray();
    return Check(!lXml.isEmpty(),
                 "_WARNINTERNAL_tMusicXMLImporter.ConvertMxlFileToXmlFile: SrcStream not TMemoryStream")
           && tSharedFiles::SaveAtomically(OSRemoveFileExt(aFileName) + ".xml", lXml);
}

} // namespace velkora

#pragma once

#include "foundation/types/Basic.h"
#include "foundation/xml/XmlDoc.h"
#include "library/musicxml/BarRules.h"
#include "library/musicxml/ImportReport.h"
#include "library/musicxml/ImportStats.h"

#include <map>

namespace velkora {

class tVoiceListStaff;

namespace musicxml {
struct tDocumentState;
} // namespace musicxml

/// Reads one partwise MusicXML file, plain or ".mxl", into a score: a monophonic voice on its own stave for each part,
/// one key, one metre, dynamics, and at most one voice of chord symbols. Each file needs a new importer.
class tMusicXMLImporter {
public:
    /// Both are off at first. Mapping gives the voices their MIDI instruments, and drum strokes their keys.
    void SetEnableInstrumentMapping(bool aValue) { fEnableInstrumentMapping = aValue; }
    /// Transposing turns written tones into sounding ones.
    void SetEnableInstrumentTransposing(bool aValue) { fEnableInstrumentTransposing = aValue; }

    /// The score must be new, and is of no use after a rejection. Throws for an archive that cannot be read, and for a
    /// file larger than a score may be.
    tMusicXMLImportResult ImportXmlFile(const QString& aFileName, tVoiceListStaff& aVoiceList);
    /// Saves the score of an archive beside it, as ".xml". False for any other file.
    static bool ConvertMxlFileToXmlFile(const QString& aFileName);

    // What the import found

    /// "Work Number - Movement", or else the name of the file.
    QString Title() const;
    const QString& Composer() const { return fComposer; }
    const QString& Lyricist() const { return fLyricist; }
    /// In beats of the score's metre.
    int TempoBPM() const { return fTempoBPM; }
    int BarCount() const { return fBarCount; }
    /// Only chords are recorded, for the library's mark on the scores that have them.
    bool GetContains(tMusicXMLImporterContains aContent) const { return fContents.Contains(aContent); }
    tTriStateBoolean SupportsAccidental() const { return fSupportsAccidental; }
    tTriStateBoolean SupportsBeam() const { return fSupportsBeam; }
    tTriStateBoolean SupportsStem() const { return fSupportsStem; }

    /// The problems, for the user to read below the result's text.
    QString ParseErrorDetails() const { return fReport.Text(); }
    const std::vector<tMusicXMLImportProblem>& Problems() const { return fReport.Problems(); }
    const std::vector<musicxml::tWrittenRemark>& WrittenRemarks() const { return fReport.WrittenRemarks(); }
    /// It holds only the name of the file.
    tMusicXMLImporterStats Stats() const { return {.Title = fFileTitle}; }
    /// The bars of each part of an accepted score that keeps a metre, for `BrokenBarRules`.
    const std::vector<musicxml::tPartBars>& PartBars() const { return fPartBars; }

private:
    static constexpr int cDefaultTempo = 120;

    std::map<int, int> MeasureBars(tXmlNode aRoot, const std::vector<int>& aLongestMeasures);
    void ParseScore(tXmlNode aRoot, musicxml::tDocumentState& aDocument);
    void ParseWork(tXmlNode aWork);
    void ParseIdentification(tXmlNode aIdentification);
    void ParseSupports(tXmlNode aSupports);
    void FinishImport(musicxml::tDocumentState& aDocument);

    bool fEnableInstrumentMapping = false;
    bool fEnableInstrumentTransposing = false;
    musicxml::tImportReport fReport;
    QString fFileTitle;
    QString fWorkTitle;
    QString fWorkNumber;
    QString fMovementTitle;
    QString fComposer;
    QString fLyricist;
    tTriStateBoolean fSupportsAccidental = tTriStateBoolean::tsbNotSet;
    tTriStateBoolean fSupportsBeam = tTriStateBoolean::tsbNotSet;
    tTriStateBoolean fSupportsStem = tTriStateBoolean::tsbNotSet;
    int fTempoBPM = cDefaultTempo;
    int fBarCount = 0;
    tMusicXMLImporterContents fContents;
    std::vector<musicxml::tPartBars> fPartBars;
};

} // namespace velkora

#pragma once

#include "library/musicxml/ImportReport.h"
#include "library/musicxml/Instruments.h"
#include "library/musicxml/MeasureCursor.h"
#include "music/metre/MetreTypes.h"

namespace velkora {
class tVoiceChordLeadSheet;
class tVoiceListStaff;
} // namespace velkora

namespace velkora::musicxml {

/// What the parts of a document share. The first key and the first metre hold for all of them.
struct tDocumentState {
    tVoiceListStaff& Score;
    tImportReport& Report;
    bool EnableInstrumentMapping = false;
    bool EnableInstrumentTransposing = false;
    tTriStateBoolean SupportsStem = tTriStateBoolean::tsbNotSet;

    bool KeyHasBeenSet = false;
    bool TimeSignatureSet = false;
    /// A part that names none counts in those of the part before it.
    int Divisions = 1;
    /// In quarter notes per minute.
    std::optional<int> Tempo;
    int BarCount = 0;
    tMusicXMLImporterContents Contents;
    /// A first reading of the document only measures its bars, so that the second can give each of them one length in
    /// all parts.
    bool IsMeasuring = false;
    /// The most that a part makes of each bar, while measuring.
    std::map<int, tMeasuredBar> MeasuredBars;
    /// The length of each bar, in ticks, for the second reading.
    std::map<int, int> BarLengths;
    /// The longest that the parts make their first, second, third ... `measure`, in ticks: all parts decide alike
    /// whether a measure continues the bar before it.
    std::vector<int> LongestMeasures;
    /// It joins the score when all parts are read.
    std::shared_ptr<tVoiceChordLeadSheet> ChordVoice;
};

/// An entry of the part list, with the voice that was made for it.
struct tScorePart {
    QString Id;
    std::shared_ptr<tVoiceImportMusicXml> Voice;
    tMusicXMLInstrumentList Instruments;
};

/// Where the last note ends in the file and on the staff. Absolute positions, in ticks.
struct tPlacedNote {
    int EndInFile = 0;
    int DrawnStart = 0;
    int DrawnEnd = 0;
    /// The tuplet whose value it keeps, else `ntNormal`.
    tNoteType KeptTuplet = tNoteType::ntNormal;
};

/// What is known while one part is being read.
struct tPartState {
    tDocumentState& Document;
    tImportReport& Report;
    tVoiceImportMusicXml& Voice;
    const tMusicXMLInstrumentList& Instruments;

    tMeasureCursor Cursor;
    std::int64_t TransposeChromaticTones = 0;
    bool KeySignatureMultiple = false;
    /// The latest metre that was not the score's. The part ends where the first of them stands.
    tTimeSignatureIndex OtherTimeSignature = tTimeSignatureIndex::tsNotSet;
    /// The last note that takes time, and the bars that were last reported for a note drawn with another value than
    /// its `duration` gives, for notes past the bar line, for notes drawn away from their places to keep them, and for
    /// notes that found no room.
    std::optional<tPlacedNote> LastPlaced;
    int LastReportedRedrawnBar = tMeasureCursor::cNoBar;
    int LastReportedOverfullBar = tMeasureCursor::cNoBar;
    int LastReportedCrowdedBar = tMeasureCursor::cNoBar;
    int LastReportedLeftOutBar = tMeasureCursor::cNoBar;

    bool IsCutOff() const { return OtherTimeSignature != tTimeSignatureIndex::tsNotSet; }
};

} // namespace velkora::musicxml

#pragma once

#include "library/musicxml/BarRules.h"
#include "library/musicxml/ImportReport.h"
#include "library/musicxml/Instruments.h"
#include "library/musicxml/MeasureCursor.h"
#include "library/musicxml/Placing.h"
#include "music/metre/MetreTypes.h"

#include <map>
#include <set>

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
    /// Of each part that keeps a metre, as it was read.
    std::vector<tPartBars> PartBars;
};

/// An entry of the part list, with the voice that was made for it.
struct tScorePart {
    QString Id;
    std::shared_ptr<tVoiceImportMusicXml> Voice;
    tMusicXMLInstrumentList Instruments;
};

/// A note or rest that takes time, with the notes of its chord, waiting for the notes after it to give it its values.
struct tRunEntry {
    /// The first takes time; the others sound with it.
    std::vector<tNotePtr> Chord;
    tFilePlace Place;
    /// For the report.
    tMeasureName Measure;
    /// It is a note of a tuplet whose `duration` is its written value, or as near as the file's divisions let a
    /// program come to it.
    bool IsTupletAsWritten = false;
};

/// The notes of a bar that follow one another in the file, between two moves of the position. They are placed when
/// the run ends. Places are in ticks from the bar's first beat, which a short first bar has before its bar line.
struct tOpenRun {
    int Bar = 0;
    /// The absolute position of the bar line before it.
    int BarStart = 0;
    /// How far the first beat lies before that bar line: a short first bar ends where a full one would.
    int Offset = 0;
    /// The same by the file's durations, where a pickup's first beat is drawn on the 32nd nearest to it.
    int OffsetInFile = 0;
    int BarLine = 0;
    int Earliest = 0;
    /// A pickup's first tuplet may start before its first beat, where rests fill its places, but only where its first
    /// note stands on that beat: the pickup's rests draw the time before it, and nothing draws the time after it.
    bool MayStartTupletBefore = true;
    /// The tuplet that the run before it in the bar left going on.
    std::optional<tTupletStretch> GoesOnFrom;
    /// Where the last note ends by the `duration`s, in ticks from the bar line, and exactly.
    int FileEnd = 0;
    double End = 0;
    std::vector<tRunEntry> Entries;
    /// Notes whose tie to the note before them waits until both have their values.
    std::vector<tNotePtr> TiedBack;
};

/// A run that is placed, with the first note of the run after it in the bar, where that starts later.
struct tPlacedOpenRun {
    tOpenRun Run;
    std::optional<tFilePlace> Next;
    tPlacedRun Placed;
};

/// Where the last run ended in its bar: in the file, from the bar line, and on the staff, from the first beat.
struct tRunEnd {
    int Bar = 0;
    int FileEnd = 0;
    int DrawnEnd = 0;
    /// The tuplet that the next run of the bar goes on in.
    std::optional<tTupletStretch> GoesOn;
    /// The notes of no time after its last note, which stand in the silence after it, with their tied pieces; where
    /// that silence starts on the staff, and the measure.
    std::vector<tNotePtr> Trailing;
    int TimedEnd = 0;
    tMeasureName TrailingMeasure;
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
    std::optional<tOpenRun> Run;
    /// How far a short first bar's first beat lies before its bar line: as the file's bar says, where a tuplet starts
    /// it, else on the 32nds, whose places the staff draws. The first run of the bar sets it.
    std::optional<int> PickupOffset;
    std::optional<tRunEnd> LastRun;
    /// The runs of the bar that a tuplet goes on in from one to the next across a silence, placed and waiting to be
    /// drawn until the last of them is placed: only the places of them all tell how each group of it is drawn.
    std::vector<tPlacedOpenRun> Sharing;
    /// The first note of the last chord found no room: the chord's other notes go with it.
    bool IsChordLeftOut = false;
    /// The notes that a note of the file is drawn with after its own, by the note: they are one with it.
    std::map<tNotePtr, std::vector<tNotePtr>> Pieces;
    /// The rests that draw a silence of the file inside a tuplet that goes on after it: no note of the file.
    std::set<tNotePtr> SilenceRests;
    /// The file's rests that it gives neither a value nor a ratio: silences as long as their durations, whatever
    /// values draw them, which no note of another voice gives way to.
    std::set<tNotePtr> RestsWithoutValue;
    /// Where the file puts each note that a run drew, exactly, in ticks after the place where the run drew it, which
    /// the rests before a short first bar may move later, with its tuplet and its length in the file: voices merged
    /// into one give way to one another, and are drawn again, by these places.
    std::map<tNotePtr, tFilePlace> FilePlaces;
    /// The bars that were last reported for a note drawn with other values than its `duration` gives, for a tuplet
    /// that the staff cannot draw as written, for notes past the bar line, for notes too close to those before them
    /// to draw, and for notes at the bar line.
    int LastReportedRedrawnBar = tMeasureCursor::cNoBar;
    int LastReportedUndrawnTupletBar = tMeasureCursor::cNoBar;
    int LastReportedOverfullBar = tMeasureCursor::cNoBar;
    int LastReportedCrowdedBar = tMeasureCursor::cNoBar;
    int LastReportedLeftOutBar = tMeasureCursor::cNoBar;

    bool IsCutOff() const { return OtherTimeSignature != tTimeSignatureIndex::tsNotSet; }
};

} // namespace velkora::musicxml

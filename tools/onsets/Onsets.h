#pragma once

// Reads a MusicXML document apart from the importer and holds an import against it, for the tests, the fuzz target
// and the developer programs: none of the program itself depends on it.

#include "library/musicxml/ImportReport.h"
#include "score/lists/VoiceListStaff.h"

#include <vector>

namespace velkora::onsets {

/// How one imported part keeps the places that the file's durations give its notes.
struct tPartOnsets {
    QString Id;
    /// The stored part's notes of a tone, ties' continuations aside, and how many of them stand where the file puts a
    /// note of that tone.
    int Notes = 0;
    int InPlace = 0;
    /// For a person: each bar that its notes do not fill exactly, each note out of place, each of the file's notes
    /// that is lost, and each marking that does not stand on the note drawn at its place.
    QStringList Faults;
    /// Of the faults, those of a note of the file that is lost or sounds shorter, with their bars from 0.
    std::vector<std::pair<std::size_t, QString>> Losses;
    /// The file's measures that make up each bar, from the first, as the import's report names them.
    std::vector<std::vector<musicxml::tMeasureName>> Measures;
};

/// Reads the document apart from the importer: a note starts where the durations before it in its measure end, and a
/// measure where the measures before it end, as long as the longest part makes each of them (at most the metre; a
/// short first bar is filled up in front). It then stores the imported score, reads it back, and holds each part
/// against that. A note stands in place within a tick where the staff can draw its place: on the 32nds, or where a
/// tuplet of the note's own value that starts on a 32nd reaches. The notes of a tuplet whose durations a program
/// rounded to its divisions have their exact places in the tuplet, and so have those of a tuplet that stands inside a
/// place of one that the staff draws, which may only stand on that one's places. Elsewhere a note may stand as far off
/// as the nearest 32nd, or half a 32nd triplet where it or the note before it is shorter than a 32nd; notes closer
/// together than a 32nd may stand a 32nd apart, as far from the bar line as those after them need, and a note of one
/// voice that starts after a tuplet of another, before that tuplet can end, as far as half a 32nd. Each of the file's
/// notes, or one tone of each chord, must have a stored note in its place, unless the importer leaves it out by rule
/// and says so (tied back, sounding with another voice, past the bar line, from another metre on); no two stored
/// notes stand for one of the file's, and the notes of a run keep their order. The stored notes follow one another
/// from the first bar line without a gap or an overlap. Each dynamic marking of the file is kept, on the note drawn at
/// its place where one is drawn near it. Empty for a score without a metre.
std::vector<tPartOnsets> MeasureOnsets(const QByteArray& aDocument, tVoiceListStaff& aImported);

/// The part's faults but for the losses that the import's report accounts for: a note lost or cut short in a bar of
/// a measure where it says that it leaves notes out or cuts them at the bar line. Of two measures with one number, a
/// remark names one. A remark that names no measure accounts for the whole part.
QStringList UnreportedFaults(const tPartOnsets& aPart, const std::vector<musicxml::tWrittenRemark>& aRemarks);

} // namespace velkora::onsets

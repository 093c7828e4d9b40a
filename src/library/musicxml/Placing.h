#pragma once

#include "music/notes/NoteValue.h"

#include <optional>
#include <span>
#include <vector>

namespace velkora::musicxml {

// A bar closes at its bar line by construction: each note's exact place in the file is rounded to the nearest place
// that the staff can draw, and only then does each note get its value, which lasts to the next note's place.
//
// The staff draws places on the 32nds, and within a tuplet of 3:2, 5:4 or 7:4 (6:4 and 10:8 being the same ratios)
// the places of that tuplet down to its 32nds. Such a tuplet stands on the staff as a stretch of the bar that starts
// and ends on the 32nds and holds whole groups; any other tuplet, and a nested one, has no places of its own.
// All places are in ticks from the bar's first beat.

/// How many notes sound in the time of how many plain ones: 3:2 for a triplet; 1:1 outside a tuplet.
struct tTupletRatio {
    int Actual = 1;
    int Normal = 1;
};

/// A note or rest of a run of notes in a bar: notes that follow one another in the file, chords counting once.
struct tFilePlace {
    /// Exact, from the file.
    double Place = 0;
    tTupletRatio Ratio;
    /// How long its value lasts in its tuplet, as written; 0 for a note of no tuplet.
    double TupletTicks = 0;
    /// How long it lasts in the file, exactly. Of two notes whose places round to one, the longer one keeps it, and
    /// a note keeps it before a rest.
    double Ticks = 0;
    bool IsRest = false;
    /// How many notes of its ratio and value follow one another in the file from it on, itself counted.
    std::size_t Alike = 1;
    /// The ticks of one of the file's divisions, to which a program rounds the place where a run starts; 0 where
    /// that place is exact.
    double Division = 0;
    /// Where voices merged into one are drawn again: the drawn tuplet that its voice drew it in, and where. A note of a
    /// tuplet nested in that one stands in one of its kind again, on the same places, as its voice found from notes
    /// that the bar may no longer hold.
    tTupletRatio DrawnIn;
    double DrawnAt = 0;
};

/// One of the values that draw a note, tied to the one before.
struct tDrawnValue {
    int Start = 0;
    tNoteValueAndType Value;
    /// From 1; -1 outside a tuplet.
    int PosInTuplet = -1;
};

/// Where a note of the run stands on the staff and what draws it: none where its place rounds to one that a note
/// before it takes, or to the bar line.
struct tDrawnNote {
    bool IsKept = false;
    int Place = 0;
    std::vector<tDrawnValue> Values;
};

/// A tuplet's stretch of the bar, as the placing of one run leaves it to the next.
struct tTupletStretch {
    tTupletRatio Ratio;
    int Start = 0;
    int End = 0;
    /// How long its first note is written.
    double Written = 0;
    /// Where the notes in it start, and the silences in it: the last is where the next run takes it up.
    std::vector<int> Places;
};

/// How a tuplet is drawn: where each of its groups starts, and the one value that draws all the group's time, as many
/// times as the tuplet has places.
struct tTupletGroups {
    /// The tuplet's start.
    int Start = 0;
    std::vector<std::pair<int, int>> Groups;
};

struct tPlacedRun {
    std::vector<tDrawnNote> Notes;
    /// Where the run's last note ends on the staff.
    int End = 0;
    /// Where a run after it may start on the staff: its end, or the end of the tuplet that holds that, which rests
    /// fill.
    int FreeFrom = 0;
    /// The tuplet that the run ends in where the next run of the bar starts after a silence within its groups: that
    /// run goes on in it, and rests of the tuplet fill the silence.
    std::optional<tTupletStretch> GoesOn;
    /// The values of that tuplet that draw the silence, from the run's end to where the next run starts in it.
    std::vector<tDrawnValue> Silence;
    /// The groups of each tuplet that the run shares with the run before it or after it, as far as its own notes and
    /// those before it tell.
    std::vector<tTupletGroups> Shared;
};

/// Where a run may stand in its bar: no note starts before `Earliest`, no tuplet's groups before `EarliestGroup`, which
/// may come before the first note that the run holds, and nothing reaches past `BarLine`, which lies on the 32nds.
/// `NextRun` is the first note of the next run of the bar, which starts in the file after a silence: a tuplet that the
/// run ends in goes on into that run where it cannot end before that note, or the note is one of the tuplet's off the
/// 32nds; else it ends there at the latest, so that the notes there keep the 32nds. `GoesOnFrom` is the tuplet that the
/// run before it left going on. `Shared` are the groups of the tuplets that runs of the bar share, where all of those
/// runs are placed: the run draws its part of such a tuplet in them.
struct tRunBounds {
    int Earliest = 0;
    int EarliestGroup = 0;
    int BarLine = 0;
    std::optional<tFilePlace> NextRun;
    std::optional<tTupletStretch> GoesOnFrom;
    std::vector<tTupletGroups> Shared;
};

/// Places the notes of a run that ends at `aEnd`, exactly. The values of each note fill the time to the next note that
/// is kept, the last to the run's end.
tPlacedRun PlaceRun(std::span<const tFilePlace> aNotes, double aEnd, tRunBounds aBounds);

/// The groups of each tuplet that runs of a bar share across silences, the runs placed one after another, each going
/// on in the tuplet that the one before left: the last run that holds a tuplet knows all its places. Placed again with
/// these, the runs draw each group of such a tuplet in one value, as a run draws a tuplet of its own.
std::vector<tTupletGroups> SharedGroups(std::span<const tPlacedRun> aRuns);

/// Whether a note of that ratio and length has places of its own on the staff.
bool IsDrawnTuplet(tTupletRatio aRatio, double aTupletTicks);
/// Whether it has, or stands inside a place of a tuplet that has, as 9:4 is a triplet in a triplet.
bool IsInDrawnTuplet(tTupletRatio aRatio, double aTupletTicks);

} // namespace velkora::musicxml

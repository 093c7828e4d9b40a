#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

/// How long a `note` element is written.
struct tImportedValue {
    tNoteValueEx Value = tNoteValueEx::nvxQuarter;
    tNoteTypeEx Type = tNoteTypeEx::ntxNormal;
    bool IsGrace = false;
    /// A tuplet of a ratio that we do not draw, or with dots. Only the `duration` can tell how long it is.
    bool IsOtherTuplet = false;
    /// How long such a tuplet's note is written, where its ratio is complete; else 0.
    int OtherTupletTicks = 0;

    /// Also gives the note the nearest plain value and type, which the conversion of the voice then corrects.
    void ApplyTo(tNote& aNote) const;
};

/// From the written type, or else from the duration. Rejects the values that cannot be converted.
tImportedValue ParseNoteValue(tXmlNode aNote, tPartState& aPart);
/// How long the `type`, dots and tuplet make the note, to the nearest tick; 0 where they do not tell. A note without
/// a `duration` lasts that long: as its tuplet's ratio says, whatever value the staff draws it in.
int WrittenTicks(tXmlNode aNote);
/// How far the measure's notes, rests and moves reach from its start, in ticks: as their durations say, or the
/// written values of notes without one. `aDivisions` become those that are in force after the measure.
int MeasureLength(tXmlNode aMeasure, int& aDivisions);
/// The note's `duration`, where it has a length.
std::optional<int> PositiveDuration(tXmlNode aNote);
/// The ratio of the note's tuplet, as its `time-modification` gives it; 1:1 outside one.
tTupletRatio TupletRatio(tXmlNode aNote);
/// How long the note is written, with its dots and its tuplet, in ticks. None without a `type`.
std::optional<double> WrittenLength(tXmlNode aNote);

} // namespace velkora::musicxml

#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

/// Appends a `note` element to the part's voice, with its stem, loudness, tie and place in a tuplet.
void ParseNote(tXmlNode aNote, tPartState& aPart);
/// Gives the notes that follow one another up to here their places and values. Where a measure ends, and before
/// notes that do not follow them; `aNext` is the first of such notes where they start later in the same bar, its place
/// in ticks from the bar line.
void EndRun(tPartState& aPart, std::optional<tFilePlace> aNext = std::nullopt);
/// Counts the run's bar as filled up to where its notes end exactly: where a program rounded a tuplet's durations, the
/// bar is as long as the tuplet.
void CoverRun(const tOpenRun& aRun, tPartState& aPart);
/// Gives the note the first of the values, and each further one to a note tied to it that follows the one before: a
/// rest behind a rest. The part keeps those that follow as the note's pieces.
void DrawValues(const tNotePtr& aNote, std::span<const tDrawnValue> aValues, tPartState& aPart);

} // namespace velkora::musicxml

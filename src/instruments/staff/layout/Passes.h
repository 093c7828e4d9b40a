#pragma once

#include "instruments/staff/Engraving.h"
#include "instruments/staff/StaffLayout.h"
#include "instruments/staff/layout/Chords.h"

#include <span>

// The passes of `LayOutScore` that follow the breaking into rows, in their order.

namespace velkora {

using tRows = std::vector<tRowContent>;

// Each voice by itself

/// Gives the notes their x, and their widths.
void PlaceNotesInBars(const tEngraving& aEngraving, const tVoiceStaff& aVoice, std::span<const int> aOffsets);
void CalculateDrawnAccidentals(const tEngraving& aEngraving, const tVoiceStaff& aVoice);
/// Gives a note that has its x its y, its rectangle and the origin of its stem, against the lines of its stave.
void SetNotePositionRect(const tEngraving& aEngraving, tNote& aNote, const tRect& aStaveRect, tStemDirection aStem);
/// Does that for every note, and puts one of two heads that are a second apart on the other side of their stem.
void PlaceChords(const tEngraving& aEngraving, tChordedVoice& aVoice);
/// The column in which each accidental of a block chord stands, when nothing is in its way.
void NumberAccidentalColumns(const tEngraving& aEngraving, const tVoiceStaff& aVoice);

// What starts together

/// Whether two heads stand in one column, at most a second apart.
bool HeadsCollide(const tEngraving& aEngraving, const tNote& aNote, const tNote& aOther);
/// Moves a chord to the right of one whose heads it would cover.
void ArrangeNotes(const tEngraving& aEngraving, const tTimeSlot& aSlot);
/// Moves a rest up or down, out of the way of the other voices on its stave.
void ArrangeRests(const tEngraving& aEngraving, const tTimeSlot& aSlot);
/// Puts each accidental in its column, or further left where the heads or the accidentals placed before it are in
/// the way.
void ArrangeAccidentals(const tEngraving& aEngraving, const tTimeSlot& aSlot);
/// The spacing counts each accidental as this many gaps high, centred on its head, to leave room for the columns
/// that a chord's signs may take. Signs stand that far apart, sideways and above each other.
inline constexpr double cAccidentalHeight = 3;
inline constexpr double cBetweenAccidentalColumns = 0.2;

/// A dot stands after the heads near it, where a head moved aside would cover it. Of two dots that would share a
/// space, one takes the space below.
tPoint DotShift(const tEngraving& aEngraving, const tTimeSlot& aSlot, const tNote& aNote);

// What joins the notes of a voice, or hangs on them

/// Also makes the rectangles of beamed notes end on the beam, and moves the rests under it.
void AddStemsAndBeams(const tEngraving& aEngraving, const tChordedVoice& aVoice, tRows& aRows);
void AddTuplets(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tRows& aRows);
void AddTies(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tRows& aRows);
void AddToneSteps(const tEngraving& aEngraving, const tVoiceStaff& aVoice, tRows& aRows);
void PlaceNoteLabels(const tEngraving& aEngraving, const tVoiceStaff& aVoice);
/// The column in which a press means the note.
void CalculateClickRects(const tEngraving& aEngraving, const tVoiceStaff& aVoice);

// The sheet as a whole

tTonicTones PlaceTonicTones(const tEngraving& aEngraving, bool aIsAnswered);
/// Sets the staves' markings, and answers the pairs of staves that hold an answer and its question.
std::vector<tStaveSpan> CalculateStaveMarkings(const tEngraving& aEngraving, bool aIsAnswered);
tSubBarHandles PlaceSubBarHandles(const tEngraving& aEngraving);

} // namespace velkora

#pragma once

#include "instruments/staff/Engraving.h"

#include <optional>
#include <vector>

namespace velkora {

/// For each visible voice and each of its notes, the distance from the first time slot of the note's bar.
using tBarOffsets = std::vector<std::vector<int>>;

/// The room after a note of that many ticks. In free time it is always in proportion to the length.
int CalcNoteWidth(const tEngraving& aEngraving, int aLength);

/// The width of a bar that holds a single note.
int NarrowestBarWidth(const tEngraving& aEngraving);

/// Gives the sheet its bars, with their widths and bar lines. Notes that start together share one offset.
/// None, and nothing is changed, while a voice is being updated.
std::optional<tBarOffsets> CalculateNotePositions(const tEngraving& aEngraving);

/// A bar wider than a row would run past the staff's right edge, and its closing line with it: its time slots close
/// up until it fits the row. The room after its bar line stays. In horizontal notation, where all bars stand in one
/// row, they keep their widths.
void FitBarsIntoRows(const tEngraving& aEngraving, int aStaffWidth, tBarOffsets& aOffsets);

} // namespace velkora

#pragma once

#include "instruments/staff/Engraving.h"
#include "instruments/staff/StaffLayout.h"

#include <optional>

namespace velkora {

/// What the layout needs to know of the staff that shows it.
struct tLayoutRequest {
    int Width = 0;
    int MinimumSideMargin = 0;
    /// Keeps the staves from moving under the pointer while a tone is dragged.
    bool KeepsStaveMargins = false;
    bool HasPlayCursor = false;
    bool IsAnswered = false;
};

/// Breaks the score into rows and places all that is drawn. Running it again gives the same result.
/// None while a voice is being updated; the notes then keep their places.
std::optional<tStaffLayout> LayOutScore(const tEngraving& aEngraving, const tLayoutRequest& aRequest);

/// Gives the sheet the staff gap, and places the clef, the key, the tonic tones and the metre that open each row.
void CalculateFirstBarElements(const tEngraving& aEngraving);

} // namespace velkora

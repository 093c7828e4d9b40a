#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>
#include <memory>

namespace velkora {

class tNote;

/// Voices, undo commands and note arrays share their notes. Whatever only points at a note holds a tNoteWeakPtr.
using tNotePtr = std::shared_ptr<tNote>;
using tNoteWeakPtr = std::weak_ptr<tNote>;

enum class tNoteHeadStyle : uint8_t {
    nhsNotSet,
    nhsHalfNote,
    nhsNormal,
    nhsCross,
    nhsSlash,
    nhsTriangleWhite,
    nhsTriangleBlack
};

/// Of stems and of ties.
enum class tStemDirection : uint8_t { sdNotSet, sdNone, sdUp, sdDown };

enum class tNotationPlacement : uint8_t { npNone, npBelow, npAbove };
inline constexpr auto cPlacementNames = EnumNames<tNotationPlacement>("", "below", "above");

/// The bar line that is drawn after a note.
enum class tLastIn : uint8_t { liNone, liBar, liDoubleLineBar, liDoubleLineBarForced };

enum class tNoteOption : uint8_t {
    opRSnip,
    opVisible,
    opSkipRest,
    opDragNote,
    opSelected,
    opGrayed,
    opHovered,
    opPickupRest,
    opFillsBar,
    opRemoved,
    opOffset
};

using tNoteOptions = tEnumSet<tNoteOption>;

/// An accentuation from here up is a MIDI velocity; lower ones are the accents that the metre gives.
inline constexpr int cLowestVelocityAccentuation = 7;

/// The velocity at which something that the student entered is played back.
constexpr int AccentuationToVelocity(int aAccentuation)
{
    constexpr int cDefaultVelocity = 100;
    return aAccentuation >= cLowestVelocityAccentuation ? aAccentuation : cDefaultVelocity;
}

} // namespace velkora

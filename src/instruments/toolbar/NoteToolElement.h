#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/platform/Shortcuts.h"
#include "music/notes/NoteValue.h"

namespace velkora {

/// The tools of note input, in the order in which the toolbar shows them.
enum class tNoteToolElement : std::uint8_t {
    nteDoubleFlat,
    nteFlat,
    nteNatural,
    nteSharp,
    nteDoubleSharp,
    nteWhole,
    nteHalf,
    nteQuarter,
    nteEighth,
    nte16th,
    nte32nd,
    nteRestWhole,
    nteRestHalf,
    nteRestQuarter,
    nteRestEighth,
    nteRest16th,
    nteRest32nd,
    nteRestNoteToggle,
    nteDotted,
    nteTriplet,
    nteQuintuplet,
    nteSeptuplet,
    nteTied,
    nteUndo,
    nteEraser,
    nteClearStaff,
    ntePlayCursorSet,
    ntePlayCursorRewind
};
using tNoteToolElementSet = tEnumSet<tNoteToolElement>;
inline constexpr tNoteToolElement cLastNoteTool = tNoteToolElement::ntePlayCursorRewind;
inline constexpr auto cAllNoteTools = tNoteToolElementSet::Range(tNoteToolElement::nteDoubleFlat, cLastNoteTool);

enum class tNoteToolGroup : std::uint8_t {
    ntgAccidental,
    ntgNoteValue,
    ntgRestValue,
    ntgRestNoteToggle,
    ntgNoteType,
    ntgTied,
    ntgOther,
    ntgPlayCursor
};

tNoteToolGroup GetGroup(tNoteToolElement aTool);
tNoteToolElementSet ToolsOfGroup(tNoteToolGroup aGroup);

// What a tool stands for. Each throws for a tool of another group.
tNoteValue AsNoteValue(tNoteToolElement aTool);
tNoteType AsNoteType(tNoteToolElement aTool);
/// `cFlat`, `cSharp` and so on.
int AsAccidental(tNoteToolElement aTool);

/// With its accelerator mark. Empty for the rests.
QString GetNoteToolText(tNoteToolElement aTool);
/// A rest has those of its note.
std::vector<tShortCut> GetNoteToolShortCuts(tNoteToolElement aTool);

} // namespace velkora

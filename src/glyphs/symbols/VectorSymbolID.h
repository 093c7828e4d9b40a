#pragma once

#include <cstdint>

namespace velkora {

/// The built-in icons. Most fit a 24-unit square around their origin; the marks that stand on a staff (check, cross,
/// straight arrows, claps), the thumb, the bin and the clone symbol stand on their origin and reach upwards.
enum class tVectorSymbolID : std::uint8_t {
    vsNone,
    vsCorrect,
    vsWrong,
    vsArrowRight,
    vsArrowLeft,
    vsArrowUpYellow,
    vsArrowDownYellow,
    vsArrowUpWrong,
    vsArrowDownWrong,
    vsArrowUp,
    vsArrowDown,
    vsArrowCW,
    vsArrowCCW,
    vsClapNormal,
    vsClapCorrect,
    vsClapWrong,
    vsNoteEraser,
    vsClear,
    vsClose,
    vsUndo,
    vsReturn,
    vsRandom,
    vsPlus,
    vsMinus,
    vsThumpsUp,
    vsThumpsUpWflag,
    vsDrawer,
    vsPlayTriangle,
    vsStopSquare,
    vsPause,
    vsRewind,
    vsEditPen,
    vsPreview,
    vsBracketUp,
    vsBracketDown,
    vsLock,
    vsUser,
    vsBin,
    vsClone,
    vsExport,
    vsImport,
    vsImportPlus,
    vsSelectAll,
    vsUnSelectAll,
    vsZoomPlus,
    vsZoomMinus,
    vsCircleQuestionMark,
    vsCircleInfo,
    vsCircleArrowBack,
    vsCirclePlay,
    vsCirclePlus,
    vsStar,
    vsSpeaker,
    vsVrEvaluated,
    vsVrAccompanying,
    vsVrNotIncluded,
    vsCorrectSimple,
    vsWrongSimple,
    vsPlayCursor,
};

inline constexpr int cVectorSymbolCount = static_cast<int>(tVectorSymbolID::vsPlayCursor) + 1;

/// Where a control puts a symbol's origin: at its own centre or edges, or at an edge of its caption.
enum class tVectorSymbolAlign : std::uint8_t { vsaCenter, vsaLeading, vsaTrailing, vsaTextLeading, vsaTextTrailing };

} // namespace velkora

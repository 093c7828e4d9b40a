#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>

namespace velkora {

// The ordinals of these enumerations are stored in scores, setups and settings.

enum class tClefType : std::uint8_t { ctG, ctF, ctC, ctPercussionLine, ctPercussionStaff, ctNoClef, ctG_8vb };
inline constexpr auto cClefTypeNames =
    EnumNames<tClefType>("G-Clef", "F-Clef", "C-Clef", "PercLine", "PercStaff", "NoClef", "G-8vb");

/// The staves that a user or an exercise asks for.
enum class tCleffSettingV6 : std::uint8_t {
    csNotSet,
    csGrandStaff,
    csAutoGF,
    csG,
    csF,
    csC,
    csTextOnly,
    csPercussion,
    csG_8vb,
};

/// A stave has a label and a marking for its notes, and one of each for the chord symbols above it.
enum class tStaveVoiceType : std::uint8_t { svtNormal, svtChords };

enum class tStaveMarkingType : std::uint8_t { smtNotSet, smtEvaluated, smtWrong, smtCorrect, smtQuestion, smtSolo };

enum class tStaveGroupType : std::uint8_t {
    sgtNotGrouped,
    sgtGrandStaffBegin,
    sgtGrandStaffEnd,
    sgtBraceCurlyBegin,
    sgtBraceCurlyInside,
    sgtBraceCurlyEnd,
    sgtBracketCurlyBegin,
    sgtBracketCurlyInside,
    sgtBracketCurlyEnd,
    sgtBracketSimpleBegin,
    sgtBracketSimpleEnd,
};

/// The place of an imported part within a bracket or a brace.
enum class tInGroupPartType : std::uint8_t {
    igpNotSet,
    igpBracketStart,
    igpBracketInside,
    igpBracketStop,
    igpBraceStart,
    igpBraceInside,
    igpBraceStop,
};

enum class tBarLineType : std::uint8_t {
    blNone,
    blStandard,
    blDouble,
    blEnd,
    blBeginRepeat,
    blEndRepeat,
    blBeginAndEndRepeat,
};

enum class tSheetParamsOption : std::uint8_t {
    soShowKeySignatures,
    soShowTimeSignatures,
    soShowBarPlaying,
    soShowClaps,
    soShowInputCursor,
    soShowTonicOrFirstTone,
    soTonicDoubleAccidentals,
    soIsShowingTonic,
    soIsShowingFirstTone,
    soUseArrowCursor,
    soEnsureBarPlayingIsVisible,
    soShowBarlines,
    soHorizontalNotation,
    soSelectedVoice,
    soAutoChangeSelectedVoice,
    soSoloSelectedVoice,
    soShowStaveMarkings,
    soPlayCursorAtCountIn,
};
using tSheetParamsOptions = tEnumSet<tSheetParamsOption>;

/// The kinds of staff layout, for each of which a user has a zoom.
enum class tStaffZoomIndex : std::uint8_t {
    zixScoreEditor,
    zixOneSingleLine,
    zixTwoSingleLine,
    zixTwoGrandStaff,
    zixMultiOneSingleLine,
    zixMultiTwoSingleLineRhythm,
    zixMultiTwoSingleLineMelody,
};

/// How far the space after a note follows its length: from wholly to not at all.
enum class tStaffTimeNotationMode : std::uint8_t { tnTimeProportional, tnPropFixed1, tnPropFixed2, tnFixedSpace };

} // namespace velkora

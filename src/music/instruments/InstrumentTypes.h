#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace velkora {

/// The things that an exercise can show on its screen.
enum class tVisibleElement : std::uint8_t {
    ewNone,
    ewClap,
    ewMicrophone,
    ewBarLights,
    ewControlButtons,
    ewQuestionProgress,
    ewStaff,
    ewChordQuality,
    ewGuitar,
    ewPiano,
    ewMultipleChoice,
    ewSolfege,
    ewInstToneNames,
    ewInstToneLadder,
    ewQuestionMark,
    ewInfoPanel,
    ewInfoText2,
};
using tVisibleElements = tEnumSet<tVisibleElement>;
using tVisibleElementList = std::vector<tVisibleElement>;

/// The names by which files know the elements.
inline constexpr auto cVisibleElementNames = EnumNames<tVisibleElement>(
    "None", "Clap", "Microphone", "Barlights", "controlbuttons", "QuestionProgress", "Staff", "ChordQuality", "Guitar",
    "Piano", "MultipleChoice", "Solfege", "ToneNames", "ToneLadder", "QuestionMark", "InfoPanel", "InfoText2");

/// Where an answer came from.
enum class tInputInstrument : std::uint8_t {
    iiNone,
    iiStaff,
    iiPiano,
    iiMicrophone,
    iiGuitar,
    iiSolfege,
    iiText,
    iiMidi,
    iiStaffToneremove,
};

/// Asks the screen to move the keyboard focus on from an element.
using tTabAction = std::function<void(tVisibleElement aFromControl, bool aDirectionForward, int aCurrentIndex)>;

/// The MIDI tone of each open string.
using tStringPitches = std::array<int, 8>;

/// The range of tones that questions keep within. The ordinals are stored in setups.
enum class tToneRangeOption : std::uint8_t {
    tr1octave,
    tr2octaves,
    tr3octaves,
    trCustom,
    trUserVoice,
    trSoprano,
    trAlto,
    trTenor,
    trBass,
    trAltoCclef,
    trMezzoSoprano,
    trContraAlto,
    trCounterTenor,
    trBaritone,
    trInstPiano,
    trInstGuitar,
    trInstBass,
};

} // namespace velkora

#pragma once

#include "music/tones/ChordDefinition.h"
#include "music/tones/ChordQuality.h"
#include "music/tones/Diatonic.h"

#include <array>

namespace velkora {

/// The place of each `tChordQuality` in `tPredefinedTones::Chords`; -1 for `cqNone`.
inline constexpr std::array<int, cChordQualityCount> cChordQualityToChordID = {
    -1, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24, 26, 25};

constexpr int ChordQualityToChordID(tChordQuality aQuality)
{
    const auto lIndex = static_cast<std::size_t>(aQuality);
    return lIndex < cChordQualityToChordID.size() ? cChordQualityToChordID[lIndex] : -1;
}

/// The definitions that every tone library offers, around middle C. Stored files refer to them by their place, so
/// the order is fixed. `ChordID` is 0 in all of them, and only the names ever change.
struct tPredefinedTones {
    tPredefinedTones();

    /// Names the intervals, chords and scales in the loaded language. The tone library names the inversions.
    void UpdateLanguageText();
    const tChordDefinitionStatic& ScaleModeToScaleTones(tScaleMode aMode) const;
    /// Anything but one of the seven modes gives the major scale.
    static int ScaleModeToScaleID(tScaleMode aMode);
    /// The text id of a chord's name; -1 if there is no such chord.
    static int ChordIDtoStrID(int aChordID);

    std::array<tChordDefinitionStatic, 37> Intervals; ///< By size in semitones.
    std::array<tChordDefinitionStatic, 28> Chords;
    std::array<tChordDefinitionStatic, 26> ChordInversions;
    std::array<tChordDefinitionStatic, 35> ChordProgressions; ///< Each tone is a chord: its root and its quality.
    std::array<tChordDefinitionStatic, 31> Scales;
};

/// The one table of the program.
tPredefinedTones& PredefinedTones();

} // namespace velkora

#pragma once

#include "foundation/core/Geometry.h"
#include "music/tones/PitchRange.h"

#include <QSize>

#include <optional>

namespace velkora {

/// Which keys a piano shows, and where. The lowest and the highest key are white.
class tPianoKeyboard {
public:
    static constexpr int cLowestKey = 21;
    static constexpr int cHighestKey = 108;
    static constexpr int cMinWhiteKeys = 8;
    static constexpr int cMaxWhiteKeys = 52;

    /// False for a negative tone.
    static bool IsBlackKey(int aMidiTone);

    /// Takes the default range for that many keys, moved so that it shows the tones if they fit. Either end of the
    /// tones may be unset.
    void CalculateKeys(int aWhiteKeyCount, tPitchRangeFileV6 aTones);
    /// Does nothing where that would lead off an 88-key piano.
    void ShiftOctave(bool aUp);
    /// The whole octaves by which the keys stand above their default range.
    int OctaveShift() const;

    int WhiteKeyCount() const { return fWhiteKeyCount; }
    int BottomKey() const { return fBottomKey; }
    int TopKey() const { return fTopKey; }
    bool HasKey(int aMidiTone) const { return fWhiteKeyCount > 0 && aMidiTone >= fBottomKey && aMidiTone <= fTopKey; }

    /// None for a tone that is not shown. `aWithHoles` narrows a white key to the part between its black neighbours.
    std::optional<tRect> RectByMidiTone(int aMidiTone, bool aWithHoles = false) const;
    /// -1 beside the keys.
    int MidiToneAt(tPoint aPoint) const;

    tPoint TopLeft;
    QSize WhiteKeySize;
    QSize BlackKeySize;

private:
    int StepsToShow(tPitchRangeFileV6 aTones) const;
    tRect WholeKey(int aMidiTone) const;

    int fWhiteKeyCount = 0;
    int fDefaultTopKey = 0;
    int fTopKey = 0;
    int fBottomKey = 0;
};

} // namespace velkora

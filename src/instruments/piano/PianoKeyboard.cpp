/*
 * Works out which stretch of keys a piano shows and maps between tones and rectangles.
 * `CalculateKeys` sets a default range for the number of white keys and moves it, by whole white
 * keys, towards the wanted tones; `ShiftOctave` then moves it by octaves. The rectangles and
 * `MidiToneAt` follow from that range and from the public position and key sizes, which the owner
 * must set before asking for them.
 */
#include "instruments/piano/PianoKeyboard.h"

#include "foundation/core/Numbers.h"
#include "music/tones/Diatonic.h"

#include <array>

namespace velkora {
namespace {

/// How far each black key stands off the gap between its white neighbours, in its own widths.
constexpr std::array<double, cSemitonesPerOctave> cBlackKeyOffsets = {0, -0.1, 0, 0.1, 0, 0, -0.2, 0, 0, 0, 0.2, 0};

/// The white keys to spare at an end of the range that is not set: enough never to decide a move.
constexpr int cAmpleRoom = 35;

int DefaultTopKey(int aWhiteKeyCount)
{
    // The first range that is wide enough wins: 17 white keys end at 72, 18 end at 84, and more
    // than 43 end at the highest key.
    constexpr struct {
        int MaxCount, TopKey;
    } cRanges[] = {{17, 72}, {31, 84}, {43, 96}};
    for (const auto& lRange : cRanges)
        if (aWhiteKeyCount <= lRange.MaxCount)
            return lRange.TopKey;
    return tPianoKeyboard::cHighestKey;
}

} // namespace

bool tPianoKeyboard::IsBlackKey(int aMidiTone)
{
    return aMidiTone >= 0 && !tDiatonic::IsDiatonicMidiTone(aMidiTone);
}

void tPianoKeyboard::CalculateKeys(int aWhiteKeyCount, tPitchRangeFileV6 aTones)
{
    fWhiteKeyCount = Clamp(aWhiteKeyCount, 1, cMaxWhiteKeys);
    fTopKey = fDefaultTopKey = DefaultTopKey(fWhiteKeyCount);
    // Both ends count, so 17 keys reach 16 steps down, from 72 to 45.
    fBottomKey = tDiatonic::MidiAddDiatonic(fTopKey, 1 - fWhiteKeyCount);

    const int lSteps = StepsToShow(aTones);
    fTopKey = tDiatonic::MidiAddDiatonic(fTopKey, lSteps);
    fBottomKey = tDiatonic::MidiAddDiatonic(fBottomKey, lSteps);
}

int tPianoKeyboard::StepsToShow(tPitchRangeFileV6 aTones) const
{
    const int lHigh = std::min<int>(aTones.Hi, cHighestKey);
    // A low tone of 0 counts as unset, unlike the high one, where only a negative tone does.
    const int lLow = aTones.Lo > 0 ? std::max<int>(aTones.Lo, cLowestKey) : cNoTone;
    const int lRoomAbove =
        lHigh < 0 ? cAmpleRoom : tDiatonic::DiatonicDistance(IsBlackKey(lHigh) ? lHigh + 1 : lHigh, fTopKey);
    // Rooms are in white keys; a negative one tells how many keys are lacking at that end.
    const int lRoomBelow = lLow < 0 ? cAmpleRoom : tDiatonic::DiatonicDistance(fBottomKey, lLow);
    if (lRoomAbove >= 0 && lRoomBelow >= 0)
        return 0;

    // Whole octaves are preferred, since they keep a C at the top. Of tones that do not fit, the lowest is shown.
    const int lOctavesAbove = FloorDiv(lRoomAbove, cStepsPerOctave);
    const int lOctavesBelow = FloorDiv(lRoomBelow, cStepsPerOctave);
    // With keys 45 to 72 and tones 60 to 76, the rooms are -2 and 9, hence -1 and 1 octaves: the
    // keys move up 7 steps, to 57 to 84.
    if (lOctavesAbove + lOctavesBelow >= 0)
        return cStepsPerOctave * (lOctavesBelow < 0 ? lOctavesBelow : -lOctavesAbove);
    if (lRoomAbove + lRoomBelow < 0)
        return cStepsPerOctave * lOctavesBelow;
    // The tones fit, but no whole octave shows them, so the keys move just far enough: rooms of -2
    // and 5 give 2 steps up.
    return lRoomAbove < 0 ? -lRoomAbove : lRoomBelow;
}

void tPianoKeyboard::ShiftOctave(bool aUp)
{
    const int lSemitones = aUp ? cSemitonesPerOctave : -cSemitonesPerOctave;
    if (aUp ? fTopKey + lSemitones > cHighestKey : fBottomKey + lSemitones < cLowestKey)
        return;
    fTopKey += lSemitones;
    fBottomKey += lSemitones;
}

int tPianoKeyboard::OctaveShift() const
{
    return FloorDiv(fTopKey - fDefaultTopKey, cSemitonesPerOctave);
}

tRect tPianoKeyboard::WholeKey(int aMidiTone) const
{
    // A black key counts as the white key to its left.
    const int lLeft = TopLeft.x() + tDiatonic::DiatonicDistance(fBottomKey, aMidiTone) * WhiteKeySize.width();
    if (!IsBlackKey(aMidiTone))
        return tRect::FromSize(lLeft, TopLeft.y(), WhiteKeySize.width(), WhiteKeySize.height());

    // A C sharp 20 wide starts 12 left of the gap, since 20 * (-0.1 - 0.5) is -12.
    const int lOffset = Round(BlackKeySize.width() * (cBlackKeyOffsets[PitchClass(aMidiTone)] - 0.5));
    return tRect::FromSize(lLeft + WhiteKeySize.width() + lOffset, TopLeft.y(), BlackKeySize.width(),
                           BlackKeySize.height());
}

std::optional<tRect> tPianoKeyboard::RectByMidiTone(int aMidiTone, bool aWithHoles) const
{
    if (!HasKey(aMidiTone))
        return std::nullopt;
    tRect lRect = WholeKey(aMidiTone);
    const auto lIsCoveredBy = [&](int aNeighbour) {
        return aWithHoles && HasKey(aNeighbour) && IsBlackKey(aNeighbour);
    };
    if (lIsCoveredBy(aMidiTone - 1))
        lRect.Left = WholeKey(aMidiTone - 1).Right;
    if (lIsCoveredBy(aMidiTone + 1))
        lRect.Right = WholeKey(aMidiTone + 1).Left;
    return lRect;
}

int tPianoKeyboard::MidiToneAt(tPoint aPoint) const
{
    if (aPoint.x() <= TopLeft.x() || aPoint.y() <= TopLeft.y())
        return cNoTone;
    // Black keys are tried first because they lie over the white ones.
    for (const bool lBlack : {true, false})
        for (int lTone = fBottomKey; HasKey(lTone); ++lTone)
            if (IsBlackKey(lTone) == lBlack && WholeKey(lTone).Contains(aPoint))
                return lTone;
    return cNoTone;
}

} // namespace velkora

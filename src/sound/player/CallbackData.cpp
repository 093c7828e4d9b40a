/*
 * Squeezes a notification into one 64-bit word and back, through bit fields that fill the word
 * without overlap. The end and the abort have negative beat values that four bits cannot hold, so
 * each gets a code of its own and a flag that tells it from a real beat.
 */
#include "sound/player/CallbackData.h"

#include <cstdlib>

namespace velkora {
namespace {

struct tBitField {
    constexpr std::uint64_t Mask() const { return (std::uint64_t{1} << Width) - 1; }
    // Bits beyond the width are dropped, so beat 17 would come back as 1. A negative tick count
    // survives, because its field has all 32 bits of an int.
    constexpr std::uint64_t Pack(int aValue) const { return (static_cast<std::uint64_t>(aValue) & Mask()) << Shift; }
    constexpr int Unpack(std::uint64_t aWord) const { return static_cast<int>(aWord >> Shift & Mask()); }

    int Shift;
    int Width;
};

constexpr tBitField cCallingID{0, 7};
constexpr tBitField cIsSpecialBeat{7, 1};
constexpr tBitField cBeat{8, 4};
constexpr tBitField cBeatsInBar{12, 4};
constexpr tBitField cBarIsNegative{16, 1};
constexpr tBitField cBar{17, 15};
constexpr tBitField cTicks{32, 32};

constexpr int cEndedCode = 0;
constexpr int cAbortedCode = 15;

} // namespace

std::uint64_t PackCallbackData(const tPlayerCallbackData& aData)
{
    const bool lIsEnd = aData.CurrentBeat == tPlayerCallbackData::cPlayingEnded;
    const bool lIsAbort = aData.CurrentBeat == tPlayerCallbackData::cPlayingAborted;
    const int lBeat = lIsEnd ? cEndedCode : lIsAbort ? cAbortedCode : aData.CurrentBeat;
    // Beat 3 of 4 in bar -1, with id and ticks 0, gives 0x34300. The bar goes as sign and
    // magnitude because Unpack does not extend a sign.
    return cCallingID.Pack(aData.CallingID) | cIsSpecialBeat.Pack(lIsEnd || lIsAbort) | cBeat.Pack(lBeat)
           | cBeatsInBar.Pack(aData.BeatsInBar) | cBarIsNegative.Pack(aData.BarNum < 0)
           | cBar.Pack(std::abs(aData.BarNum)) | cTicks.Pack(aData.CurrentTicks);
}

tPlayerCallbackData UnpackCallbackData(std::uint64_t aData)
{
    int lBeat = cBeat.Unpack(aData);
    if (cIsSpecialBeat.Unpack(aData))
        lBeat = lBeat == cAbortedCode ? tPlayerCallbackData::cPlayingAborted : tPlayerCallbackData::cPlayingEnded;
    return {.CallingID = cCallingID.Unpack(aData),
            .BarNum = cBarIsNegative.Unpack(aData) ? -cBar.Unpack(aData) : cBar.Unpack(aData),
            .BeatsInBar = cBeatsInBar.Unpack(aData),
            .CurrentBeat = lBeat,
            .CurrentTicks = cTicks.Unpack(aData)};
}

} // namespace velkora

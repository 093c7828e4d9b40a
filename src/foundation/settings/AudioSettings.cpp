/*
 * Keeps the audio flags as bits of one atomic number, which starts with the defaults and is
 * changed bit by bit.
 */
#include "foundation/settings/AudioSettings.h"

#include <atomic>

namespace velkora {
namespace {

constexpr unsigned Bit(tAudioDefSetting aSetting)
{
    // The enum's order sets the bit: `adsFormatFloatInput` is 3 and gives 8.
    return 1U << static_cast<int>(aSetting);
}

constexpr unsigned cDefaults =
    Bit(tAudioDefSetting::adsFormatFloatInput) | Bit(tAudioDefSetting::adsFormatStereoOutput);

constinit std::atomic<unsigned> gAudioSettings = cDefaults;

} // namespace

bool DefaultAudioSetting(tAudioDefSetting aSetting)
{
    return cDefaults & Bit(aSetting);
}

bool GetAudioSetting(tAudioDefSetting aSetting)
{
    return gAudioSettings & Bit(aSetting);
}

void SetAudioSetting(tAudioDefSetting aSetting, bool aValue)
{
    // Each branch is a single atomic step, so simultaneous changes to different flags don't undo
    // each other.
    if (aValue)
        gAudioSettings |= Bit(aSetting);
    else
        gAudioSettings &= ~Bit(aSetting);
}

} // namespace velkora

#pragma once

#include <cstdint>

namespace velkora {

/// How audio streams are opened. The developer settings switch these; the sound module reads them.
enum class tAudioDefSetting : std::uint8_t {
    adsSamplerate48000,
    adsLowLatencyInput,
    adsLowLatencyOutput,
    adsFormatFloatInput,
    adsFormatFloatOutput,
    adsFormatStereoInput,
    adsFormatStereoOutput,
    adsBufferSizeSmallInput,
    adsBufferSizeSmallOutput,
    adsSRCQualityFastInput,
    adsSRCQualityFastOutput,
    adsSharingExclusiveInput,
    adsSharingExclusiveOutput,
};

bool DefaultAudioSetting(tAudioDefSetting aSetting);

/// The flags in force. Any thread may read them.
bool GetAudioSetting(tAudioDefSetting aSetting);
void SetAudioSetting(tAudioDefSetting aSetting, bool aValue);

} // namespace velkora

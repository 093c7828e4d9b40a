#pragma once

#include "music/instruments/InstrumentTypes.h"
#include "music/sheet/SheetTypes.h"
#include "music/tones/PitchRange.h"

#include <functional>

namespace velkora {

/// The tones among which a custom range is chosen.
inline constexpr tPitchRangeFileV6 cSelectableToneRange{12, 108};
inline constexpr tPitchRangeFileV6 cDefaultCustomToneRange{53, 72};

/// The voice of the logged-in user. The range and the clef count for `trCustom` only.
struct tUserVoice {
    tToneRangeOption VoiceRange = tToneRangeOption::trUserVoice;
    tPitchRangeFileV6 CustomRange = cDefaultCustomToneRange;
    tCleffSettingV6 CustomClef = tCleffSettingV6::csNotSet;

    bool operator==(const tUserVoice&) const = default;
};

/// Installed by the login. Without it `trUserVoice` is the default custom range, and has no clef.
extern std::function<tUserVoice()> gUserVoiceProvider;

/// `trCustom` has no range of its own, and gives the default custom range.
tPitchRangeFileV6 GetToneRangeOptionRange(tToneRangeOption aOption);
/// `ctNoClef` when no one clef suits the range.
tClefType GetToneRangeOptionClef(tToneRangeOption aOption);

/// Keeps a range among the selectable tones and at least that many semitones wide, by moving the end that the user did
/// not just change.
void VerifyToneRange(tPitchRangeFileV6& aRange, tPitchRangeFileV6 aOldRange, int aMinSpan);

} // namespace velkora

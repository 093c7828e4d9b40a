#pragma once

#include "music/instruments/SolfegeSettings.h"
#include "music/tones/PitchRange.h"

#include <array>
#include <optional>

namespace velkora {

/// The solfege keys for the first of the ranges that two octaves can show; none when no range fits. The ranges are
/// those of `tInstBase::GetToneRanges`. Once the exercise has announced its range, the keyboard is sticky: it no longer
/// shrinks, and moves only when it must.
std::optional<tSolfegeSettings> FitSolfegeKeys(const tSolfegeSettings& aOld, int aKeyStepI,
                                               const std::array<tPitchRangeFileV6, 4>& aRanges, bool aToneRangeChanged);

} // namespace velkora

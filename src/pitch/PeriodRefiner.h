#pragma once

#include "pitch/Peak.h"

#include <span>

namespace velkora {

/// Measures a roughly known period exactly, on the middle of the window alone. A singer's pitch is always moving, and
/// the middle is the moment that a reading stands for. Where the middle does not repeat, the rough period comes back
/// with a clarity of 0.
tPeak RefinePeriod(std::span<const float> aWindow, double aRoughPeriod, double aSampleRate);

} // namespace velkora

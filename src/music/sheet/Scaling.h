#pragma once

namespace velkora {

// Distances on a sheet are kept "scaled", in hundredths of the line height, so that zooming changes that alone.

inline constexpr int cDefaultLineHeight = 10; ///< Pixels from one stave line to the next.

constexpr int ScaledToPixels(int aScaled, int aLineHeight)
{
    return (aScaled * aLineHeight + 50) / 100;
}

constexpr int PixelsToScaled(int aPixels, int aLineHeight)
{
    return aLineHeight == 0 ? 0 : (aPixels * 100 - 50) / aLineHeight;
}

} // namespace velkora

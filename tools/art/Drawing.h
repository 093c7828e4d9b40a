#pragma once

#include "Manifest.h"

#include <QImage>

namespace velkora::art {

/// Draws the parts of a picture side by side.
QImage DrawPicture(const tEntry& aEntry);

} // namespace velkora::art

#pragma once

#include "foundation/core/Geometry.h"

namespace velkora {

class tSheetParams;

/// What lies wholly in view; -1 for none. The last row and the last bar never count as the first in view.
struct tStaffVisibleRows {
    int TopVisibleRowFull = -1;
    int BottomVisibleRowFull = -1;
    int FirstFullBar = -1;
    int LastFullBar = -1;
};

tStaffVisibleRows CalculateVisibleRows(const tSheetParams& aSheet, const tRect& aViewport);

} // namespace velkora

/*
 * Finds the first and last rows and bars in view by one pass over each list, where the first match
 * fixes the start and later ones move the end.
 */
#include "instruments/staff/layout/VisibleRows.h"

#include "music/sheet/SheetParams.h"

namespace velkora {

tStaffVisibleRows CalculateVisibleRows(const tSheetParams& aSheet, const tRect& aViewport)
{
    tStaffVisibleRows lVisible;
    for (int lRow = 0; lRow < aSheet.RowCount(); ++lRow) {
        const tRect& lRect = aSheet.SystemRowRects()[lRow];
        if (lVisible.TopVisibleRowFull < 0 && lRow < aSheet.RowCount() - 1 && lRect.Top >= aViewport.Top)
            lVisible.TopVisibleRowFull = lRow;
        if (lRect.Bottom <= aViewport.Bottom)
            lVisible.BottomVisibleRowFull = lRow;
    }

    const tStaffBars& lBars = aSheet.Bars();
    for (int lBar = 0; lBar < lBars.Count(); ++lBar) {
        // The intersection equals the bar only if no part sticks out. If just the last bar fits,
        // both bar indexes stay -1.
        if (lBars[lBar].BarRect.Intersected(aViewport) != lBars[lBar].BarRect)
            continue;
        if (lVisible.FirstFullBar < 0 && lBar < lBars.Count() - 1)
            lVisible.FirstFullBar = lBar;
        if (lVisible.FirstFullBar >= 0)
            lVisible.LastFullBar = lBar;
    }
    return lVisible;
}

} // namespace velkora

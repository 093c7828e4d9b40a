/*
 * Keeps the list of a sheet's bars and finds bars by number, row or point. Widths are set first;
 * the layout then supplies positions and the row numbers that the row searches rely on. A score
 * without bars is held as one bar plus a flag, which changes what a point can hit.
 */
#include "music/sheet/StaffBars.h"

#include "foundation/core/Check.h"

namespace velkora {

bool tStaffBar::SetBarWidth(int aNewWidth)
{
    if (aNewWidth == GetBarWidth())
        return false;
    BarRect.Left = 0;
    BarRect.Right = aNewWidth;
    return true;
}

void tStaffBars::Assign(const tStaffBars& aStaffBars)
{
    fItems = aStaffBars.fItems;
    fRealBarCountIsZero = aStaffBars.fRealBarCountIsZero;
}

// Bars that remain keep their width; the given one goes to added bars alone. A negative count
// empties the list and warns.
void tStaffBars::SetBarCount(int aBarCount, int aInitWidth, bool aRealBarCountIsZero)
{
    fRealBarCountIsZero = aRealBarCountIsZero;
    fItems.resize(std::max(aBarCount, 0), {.BarRect = {.Right = aInitWidth}});
    Check(aBarCount == Count(), "_WARNINTERNAL_tStaffBars.SetBarCount: aBarCount:%d <> Count:%d", aBarCount, Count());
}

int tStaffBars::CheckedIndex(int aBarNum) const
{
    if (HasIndex(aBarNum))
        return aBarNum;
    const QString lProblem = OSFormat("tStaffBars.GetItems: out of range BarNum:%d Count:%d", aBarNum, Count());
    Fail("_WARNINTERNAL_%s", lProblem);
    if (fItems.empty())
        Raise(lProblem);
    return 0;
}

// Relies on row numbers that do not decrease from bar to bar. With rows 0, 0, 1, 1, 1 the first
// bar of row 1 is 2 and the last is 4.
int tStaffBars::GetFirstBarInRow(int aRow) const
{
    return IndexWhere(fItems, [&](const tStaffBar& aBar) { return aBar.RowIndex >= aRow; });
}

int tStaffBars::GetLastBarInRow(int aRow) const
{
    int lLast = -1;
    for (int lBar = GetFirstBarInRow(aRow); HasIndex(lBar) && fItems[lBar].RowIndex == aRow; ++lBar)
        lLast = lBar;
    return lLast;
}

int tStaffBars::GetBarAtPoint(int aX, int aY) const
{
    const tPoint lPoint(aX, aY);
    // The placeholder's own rectangle spans the whole row, so the narrower one is tested instead.
    if (HasPlaceholder())
        return fRealBarCountIsZeroRect.Contains(lPoint) ? 0 : -1;
    return IndexWhere(fItems, [&](const tStaffBar& aBar) { return aBar.BarRect.Contains(lPoint); });
}

tRect tStaffBars::GetRealBarCountIsZeroRect() const
{
    if (!Check(HasPlaceholder(), "_WARNINTERNAL_tStaffBars.GetRealBarCountIsZeroRect: RealBarCountIsZero:%d Count:%d",
               fRealBarCountIsZero, Count()))
        return {};
    return fRealBarCountIsZeroRect;
}

void tStaffBars::SetRealBarCountIsZeroRect(const tRect& aRect)
{
    if (Check(HasPlaceholder(), "_WARNINTERNAL_tStaffBars.SetRealBarCountIsZeroRect: RealBarCountIsZero:%d Count:%d",
              fRealBarCountIsZero, Count()))
        fRealBarCountIsZeroRect = aRect;
}

} // namespace velkora

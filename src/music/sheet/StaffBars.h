#pragma once

#include "foundation/core/Geometry.h"
#include "foundation/core/Lists.h"
#include "music/sheet/SheetTypes.h"

#include <vector>

namespace velkora {

/// Where a bar lies on the sheet, across all staves of its row.
struct tStaffBar {
    int RowIndex = 0;
    tRect BarRect;
    int StaveLinesTop = 0;    ///< The top line of the first stave.
    int StaveLinesBottom = 0; ///< The bottom line of the last.
    tBarLineType LineType = tBarLineType::blNone;

    int GetBarWidth() const { return BarRect.Width(); }
    /// True if that changes it; the bar then lies at the left edge until the sheet is next laid out.
    bool SetBarWidth(int aNewWidth);
};

/// The bars of a sheet. A score without bars has one placeholder, so that there are lines to write on.
class tStaffBars {
public:
    void Assign(const tStaffBars& aStaffBars);

    int Count() const { return CountOf(fItems); }
    bool HasIndex(int aBarNum) const { return IsValidIndex(fItems, aBarNum); }
    /// Adds bars of the given width, or deletes bars, at the end. References to bars do not outlive this.
    void SetBarCount(int aBarCount, int aInitWidth, bool aRealBarCountIsZero);
    /// A number out of range warns and gives bar 0, or throws if there is none.
    const tStaffBar& GetItems(int aBarNum) const { return fItems[CheckedIndex(aBarNum)]; }
    tStaffBar& GetItems(int aBarNum) { return fItems[CheckedIndex(aBarNum)]; }
    const tStaffBar& operator[](int aBarNum) const { return GetItems(aBarNum); }
    tStaffBar& operator[](int aBarNum) { return GetItems(aBarNum); }
    auto begin() const { return fItems.begin(); }
    auto begin() { return fItems.begin(); }
    auto end() const { return fItems.end(); }
    auto end() { return fItems.end(); }

    /// These three give -1 when there is no such bar.
    int GetFirstBarInRow(int aRow) const;
    int GetLastBarInRow(int aRow) const;
    int GetBarAtPoint(int aX, int aY) const;

    /// Whether the one bar is the placeholder.
    bool RealBarCountIsZero() const { return fRealBarCountIsZero; }
    /// The part of the placeholder that counts as bar 0.
    tRect GetRealBarCountIsZeroRect() const;
    void SetRealBarCountIsZeroRect(const tRect& aRect);

private:
    int CheckedIndex(int aBarNum) const;
    bool HasPlaceholder() const { return fRealBarCountIsZero && !fItems.empty(); }

    std::vector<tStaffBar> fItems;
    bool fRealBarCountIsZero = false;
    tRect fRealBarCountIsZeroRect;
};

} // namespace velkora

#pragma once

#include "foundation/core/Lists.h"
#include "music/sheet/Stave.h"

#include <memory>
#include <vector>

namespace velkora {

/// The staves of a sheet, from the top down. A stave keeps its address until it is removed.
class tSystem {
public:
    /// Copies the staves and their line height, and selects none.
    void Assign(const tSystem& aSystem);
    void Clear();

    int Count() const { return CountOf(fStaves); }
    bool HasIndex(int aIndex) const { return IsValidIndex(fStaves, aIndex); }
    /// Throws when there is no such stave.
    tStave& operator[](int aIndex) const { return *At(fStaves, aIndex); }
    auto begin() const { return fStaves.begin(); }
    auto end() const { return fStaves.end(); }

    /// Those that add answer the index of the (first) new stave.
    int Add(std::unique_ptr<tStave> aStave);
    int AddStave(tClefType aClefType, tStaveGroupType aGroupType = tStaveGroupType::sgtNotGrouped);
    /// The clef tells which half of a grand staff it is.
    int AddStave(tClefType aClefType, bool aIsPartOfGrandStaff);
    int AddGrandStaff();
    void InsertStave(int aIndex, tClefType aClefType, tStaveGroupType aGroupType);
    /// Either stave of a grand staff takes the other with it.
    void RemoveStave(int aIndex);
    /// Gives the stave a G clef, and an F stave below it.
    void ChangeToGrandStaff(int aIndex);
    /// Keeps the upper stave; the index may be that of either.
    void ChangeGrandStaffToSingle(int aIndex);
    void ResetToClef(tCleffSettingV6 aClefSetting);

    int LineHeight() const { return fLineHeight; }
    void SetLineHeight(int aLineHeight);
    /// Every stave, present or added later, has this many `RowRects`.
    int RowCount() const { return fRowCount; }
    void SetRowCount(int aRowCount);
    /// -1 for none.
    int SelectedStaveIndex() const { return fSelectedStaveIndex; }
    void SetSelectedStaveIndex(int aIndex);

    /// A stave's row with its margins, and with the other stave if it is half of a grand staff.
    tRect GetGrandRowRect(int aStaveIndex, int aRowIndex) const;

private:
    void Insert(int aIndex, std::unique_ptr<tStave> aStave);
    void Delete(int aIndex);
    int FindGrandStaff(int aIndex) const;

    std::vector<std::unique_ptr<tStave>> fStaves;
    int fLineHeight = cDefaultLineHeight;
    int fRowCount = 0;
    int fSelectedStaveIndex = -1;
};

} // namespace velkora

#pragma once

#include "score/choice/MultipleChoice.h"

#include <vector>

namespace velkora {

/// The answer buttons that stand under one heading.
struct tButtonGroup {
    int Count() const { return CountOf(Buttons); }
    int GetRowCount() const { return Buttons.empty() ? 0 : (Count() - 1) / Columns + 1; }
    bool WouldLikeAnotherColumn() const { return Columns < 2 || Count() > Columns; }

    tGroupId GroupID = tGroupId::giOne;
    /// Indexes into the instrument's buttons.
    std::vector<int> Buttons;
    int Columns = 1;
    /// Where a grid lies.
    int GroupX = 0;
    int GroupWidth = 0;
    /// The top of an octave of keys.
    int GroupY = 0;
};

/// The groups that have buttons, in the order of their ids.
class tListOfButtonGroups : public std::vector<tButtonGroup> {
public:
    void AddButton(int aButton, tGroupId aGroupID);
    /// Shares out the columns that fit, each to the group with the most rows. Every group gets at least one.
    void DistributeColumns(int aMaxPossibleColumns, bool aPreferSingleColumnGroups);
    int GetMaxRows() const;
    int GetMaxColumns() const;
    int GetTotalColumns() const;
};

} // namespace velkora

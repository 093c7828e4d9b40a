/*
 * Builds and edits the list of staves and keeps the halves of a grand staff as neighbours, an
 * sgtGrandStaffBegin directly above an sgtGrandStaffEnd. New staves enter through Insert, which
 * sizes their row rectangles, and single staves leave through Delete, which looks after the
 * selection. FindGrandStaff decides whether a pair is complete, and removing, splitting and
 * measuring rely on it. Line height and row count are held here and passed on to the staves when
 * they change.
 */
#include "music/sheet/System.h"

#include "foundation/core/Check.h"

namespace velkora {

using enum tClefType;
using enum tStaveGroupType;

namespace {

/// The scaled margin of each stave of a grand staff toward the other.
constexpr int cInnerMargin = 180;

} // namespace

void tSystem::Assign(const tSystem& aSystem)
{
    // Clear would otherwise destroy the very staves that are to be copied.
    if (&aSystem == this)
        return;
    Clear();
    fLineHeight = aSystem.fLineHeight;
    for (const auto& lStave : aSystem) {
        auto lCopy = std::make_unique<tStave>(lStave->ClefType());
        lCopy->Assign(*lStave);
        // The row count is not copied, so the new stave gets as many RowRects as this system has
        // rows.
        Add(std::move(lCopy));
    }
}

void tSystem::Clear()
{
    fStaves.clear();
    fSelectedStaveIndex = -1;
}

void tSystem::Insert(int aIndex, std::unique_ptr<tStave> aStave)
{
    aStave->RowRects.resize(fRowCount);
    InsertAt(fStaves, aIndex, std::move(aStave));
}

void tSystem::Delete(int aIndex)
{
    TakeAt(fStaves, aIndex);
    // With three staves and index 2 selected, a removal leaves only 0 and 1, so the selection is
    // dropped.
    if (!HasIndex(fSelectedStaveIndex))
        fSelectedStaveIndex = -1;
}

int tSystem::Add(std::unique_ptr<tStave> aStave)
{
    Insert(Count(), std::move(aStave));
    return Count() - 1;
}

int tSystem::AddStave(tClefType aClefType, tStaveGroupType aGroupType)
{
    InsertStave(Count(), aClefType, aGroupType);
    return Count() - 1;
}

int tSystem::AddStave(tClefType aClefType, bool aIsPartOfGrandStaff)
{
    // Check runs only when half of a grand staff is asked for, so a single stave may have any clef
    // without a report. A refused clef is still added, as an ungrouped stave.
    if (!aIsPartOfGrandStaff
        || !Check(IsAnyOf(aClefType, ctG, ctF), "_WARNINTERNAL_tSystem.AddStave: unsupported value of tClefType:%s",
                  cClefTypeNames.Name(aClefType)))
        return AddStave(aClefType, sgtNotGrouped);
    return AddStave(aClefType, aClefType == ctG ? sgtGrandStaffBegin : sgtGrandStaffEnd);
}

int tSystem::AddGrandStaff()
{
    const int lUpper = AddStave(ctG);
    // This inserts the lower stave, so lUpper + 1 exists only from here on. It sets the current
    // inner margins; the minimums below make the staff keep to them when it fits margins to notes.
    ChangeToGrandStaff(lUpper);
    (*this)[lUpper].SetMinimumBottomMarginScaled(cInnerMargin);
    (*this)[lUpper + 1].SetMinimumTopMarginScaled(cInnerMargin);
    return lUpper;
}

void tSystem::InsertStave(int aIndex, tClefType aClefType, tStaveGroupType aGroupType)
{
    auto lStave = std::make_unique<tStave>(aClefType);
    lStave->SetLineHeight(fLineHeight);
    lStave->SetGroupType(aGroupType);
    Insert(aIndex, std::move(lStave));
}

/// The upper stave of the grand staff that a stave belongs to, or -1. A stored score can hold half of one.
int tSystem::FindGrandStaff(int aIndex) const
{
    // The index is tested first, so -1 or an index past the end simply answers false.
    const auto lIs = [this](int aStave, tStaveGroupType aGroup) {
        return HasIndex(aStave) && fStaves[aStave]->GroupType() == aGroup;
    };
    // With the pair at 1 and 2, index 2 steps back to 1 and index 1 stays, so both give 1. A lone
    // lower half at 0 steps back to -1, which fails the test.
    const int lUpper = lIs(aIndex, sgtGrandStaffEnd) ? aIndex - 1 : aIndex;
    return lIs(lUpper, sgtGrandStaffBegin) && lIs(lUpper + 1, sgtGrandStaffEnd) ? lUpper : -1;
}

void tSystem::RemoveStave(int aIndex)
{
    if (!Check(HasIndex(aIndex), "_WARNINTERNAL_tSystem.RemoveStave: Error index:%d Count:%d", aIndex, Count()))
        return;
    if (const int lUpper = FindGrandStaff(aIndex); lUpper >= 0) {
        // The lower stave goes first, so that lUpper still points at the upper one.
        Delete(lUpper + 1);
        Delete(lUpper);
        return;
    }
    // Half a grand staff without its partner is reported, but is still removed on its own.
    Check(!fStaves[aIndex]->IsPartOfGrandStaff(),
          "_WARNINTERNAL_tSystem.RemoveStave: Trying to remove Grandstaff, but this is not a Grandstaff");
    Delete(aIndex);
}

void tSystem::ChangeToGrandStaff(int aIndex)
{
    // The reference outlives the insertion below, because the list holds pointers and only those
    // move when it grows.
    tStave& lUpper = (*this)[aIndex];
    lUpper.SetClefType(ctG);
    lUpper.SetGroupType(sgtGrandStaffBegin);
    InsertStave(aIndex + 1, ctF, sgtGrandStaffEnd);

    tStave& lLower = (*this)[aIndex + 1];
    // The lower stave must take over the outer margin before the next line replaces it with the
    // inner one.
    lLower.SetBottomMarginScaled(lUpper.BottomMarginScaled());
    lUpper.SetBottomMarginScaled(cInnerMargin);
    lLower.SetTopMarginScaled(cInnerMargin);
}

void tSystem::ChangeGrandStaffToSingle(int aIndex)
{
    const int lUpper = FindGrandStaff(aIndex);
    if (lUpper < 0)
        return;
    fStaves[lUpper]->SetGroupType(sgtNotGrouped);
    // The lower stave's bottom margin is the outer one of the pair, and has to be read before that
    // stave is deleted.
    fStaves[lUpper]->SetBottomMarginScaled(fStaves[lUpper + 1]->BottomMarginScaled());
    Delete(lUpper + 1);
}

void tSystem::ResetToClef(tCleffSettingV6 aClefSetting)
{
    using enum tCleffSettingV6;
    // Line height and row count survive this, so the new staves take them over.
    Clear();
    switch (aClefSetting) {
    case csGrandStaff: AddGrandStaff(); break;
    case csF: AddStave(ctF); break;
    case csC: AddStave(ctC); break;
    case csPercussion: AddStave(ctPercussionLine); break;
    case csG_8vb: AddStave(ctG_8vb); break;
    default: AddStave(ctG);
    }
}

void tSystem::SetLineHeight(int aLineHeight)
{
    fLineHeight = aLineHeight;
    for (const auto& lStave : fStaves)
        lStave->SetLineHeight(aLineHeight);
}

void tSystem::SetRowCount(int aRowCount)
{
    // A negative count would turn into a huge size in resize.
    fRowCount = std::max(aRowCount, 0);
    for (const auto& lStave : fStaves)
        lStave->RowRects.resize(fRowCount);
}

void tSystem::SetSelectedStaveIndex(int aIndex)
{
    // An index past the end is reported and leaves the selection as it was, while anything below
    // -1 counts as none.
    if (Check(aIndex < Count(), "_WARNINTERNAL_tSystem.SetSelectedStaveIndex"))
        fSelectedStaveIndex = std::max(aIndex, -1);
}

tRect tSystem::GetGrandRowRect(int aStaveIndex, int aRowIndex) const
{
    if (!HasIndex(aStaveIndex))
        return {};
    tRect lRect = fStaves[aStaveIndex]->GetRowRectWithMargins(aRowIndex);
    // Only top and bottom are stretched over the pair; left and right stay those of the stave
    // asked for.
    if (const int lUpper = FindGrandStaff(aStaveIndex); lUpper >= 0) {
        lRect.Top = fStaves[lUpper]->GetRowRectWithMargins(aRowIndex).Top;
        lRect.Bottom = fStaves[lUpper + 1]->GetRowRectWithMargins(aRowIndex).Bottom;
    }
    return lRect;
}

} // namespace velkora

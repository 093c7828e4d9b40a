// The selected note of a staff voice.

#include "score/voice/VoiceStaff.h"

namespace velkora {

bool tVoiceStaff::SelectedItemValid() const
{
    return HasIndex(SelectedItemIndex());
}

// Null stands for no selection, which is an index outside the voice.
tNotePtr tVoiceStaff::SelectedItem() const
{
    const int lIndex = SelectedItemIndex();
    return HasIndex(lIndex) ? Item(lIndex) : nullptr;
}

int tVoiceStaff::ShiftSelectedItem(int aOffset)
{
    const int lIndex = SelectedItemIndex();
    // Limits the move to the notes there are: from index 3 of 5, an offset of 4 becomes 1. The
    // bounds include 0 even if the index is -1; from there an offset of 1 selects the first note
    // and a negative one does nothing.
    const int lSteps = std::clamp(aOffset, std::min(-lIndex, 0), std::max(Count() - 1 - lIndex, 0));
    if (lSteps != 0)
        SetSelectedItemIndex(lIndex + lSteps);
    return lSteps;
}

bool tVoiceStaff::SetSelectedItemOption(int aIndex, bool aSelected)
{
    // True is answered just for a real change, so callers can tell whether anything needs
    // redrawing.
    if (!HasIndex(aIndex) || (*this)[aIndex].GetOption(tNoteOption::opSelected) == aSelected)
        return false;
    (*this)[aIndex].SetOption(tNoteOption::opSelected, aSelected);
    return true;
}

bool tVoiceStaff::ClearSelectedItemsOptions(int aIndexSelected)
{
    bool lChanged = false;
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        if (lIndex != aIndexSelected)
            lChanged |= SetSelectedItemOption(lIndex, false);
    return lChanged;
}

bool tVoiceStaff::UpdateSelectedItemsOptions(int aIndexSelected)
{
    // Runs before the clearing and is kept apart, so that neither step is skipped by the short
    // circuit. An index of -1 selects nothing and clears all notes.
    const bool lNewlySelected = SetSelectedItemOption(aIndexSelected, true);
    return ClearSelectedItemsOptions(aIndexSelected) || lNewlySelected;
}

} // namespace velkora

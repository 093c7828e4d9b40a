// The input cursor of an editable voice.

#include "score/edit/VoiceEdit.h"

#include "foundation/core/Check.h"

namespace velkora {

// Keeps the input cursor as three stored fields: an index, whether it stands before that note, and
// whether it may. Setting it by index stores the number without a range test, and `InputCursor`
// repairs a cursor that no longer fits `Count()` when it is next read, so this const read can
// change the stored fields. The selection is taken from the same repaired cursor, and
// `ShiftSelectedItem` steps it where places before notes are allowed.
tInputCursor tVoiceEdit::InputCursorDirect() const
{
    return {fInputCursorIndex, fInputCursorIsBefore, fInputCursorIsBeforeAllowed};
}

void tVoiceEdit::SetInputCursorDirect(const tInputCursor& aInputCursor)
{
    fInputCursorIndex = aInputCursor.Index();
    fInputCursorIsBefore = aInputCursor.IsBefore();
    fInputCursorIsBeforeAllowed = aInputCursor.IsBeforeAllowed();
}

tInputCursor tVoiceEdit::InputCursor() const
{
    if (!InputCursorDirect().IsSane(Count())) {
        // The end of the voice is a place only for a cursor that may stand before it.
        fInputCursorIsBefore = InputCursorIsBeforeAllowed();
        // With 3 notes left, a stored index of 5 becomes 3 where the cursor may stand before the
        // end, and 0 where it may not.
        fInputCursorIndex = fInputCursorIndex > Count() && fInputCursorIsBefore ? Count() : 0;
    }
    return InputCursorDirect();
}

void tVoiceEdit::SetInputCursor(const tInputCursor& aInputCursor)
{
    if (aInputCursor.IsSane(Count()))
        SetInputCursor(aInputCursor.Index(), aInputCursor.IsBefore());
}

void tVoiceEdit::SetInputCursor(int aIndex, bool aIsBefore)
{
    Check(!aIsBefore || fInputCursorIsBeforeAllowed,
          "_WARNINTERNAL_tVoiceEdit.SetInputCursor: Warning IsBeforeAllowed:%d IsBefore:%d - setting IsBefore false",
          fInputCursorIsBeforeAllowed, aIsBefore);
    fInputCursorIndex = aIndex;
    fInputCursorIsBefore = aIsBefore && fInputCursorIsBeforeAllowed;
}

int tVoiceEdit::SetInputCursorAtEnd()
{
    SetInputCursorIndex(Count());
    return Count();
}

int tVoiceEdit::ShiftInputCursor(int aSteps)
{
    if (!InputCursorIsBeforeAllowed())
        return 0;

    const tInputCursor lStart = InputCursor();
    int lIndex = lStart.Index();
    bool lIsBefore = lStart.IsBefore();
    int lTaken = 0;
    // Going up, a step from before a note only flips the flag, and a step off a note also raises
    // the index. From before note 0, three steps give on 0, before 1, on 1. The walk ends at
    // `Count()`.
    for (; lTaken < aSteps && lIndex < Count(); ++lTaken) {
        if (!lIsBefore)
            ++lIndex;
        lIsBefore = !lIsBefore && !(HasIndex(lIndex) && CursorSkipsPlaceBefore((*this)[lIndex]));
    }
    for (; lTaken > aSteps && (lIndex > 0 || !lIsBefore); --lTaken) {
        if (lIsBefore)
            --lIndex;
        lIsBefore = !lIsBefore;
    }
    SetInputCursor(lIndex, lIsBefore);
    return lTaken;
}

bool tVoiceEdit::IsSetInputCursorAllowed(const tInputCursor& aInputCursor) const
{
    return aInputCursor.IsValid();
}

void tVoiceEdit::SetInputCursorVisible(bool aValue)
{
    fInputCursorVisible = aValue;
    SetSorted(!aValue);
    if (aValue)
        SetNoteMarking(false);
    SetInputCursorIndex(aValue ? 0 : Count());
}

void tVoiceEdit::SetInputCursorIsBeforeAllowed(bool aValue)
{
    fInputCursorIsBeforeAllowed = aValue;
    fInputCursorIsBefore = fInputCursorIsBefore && aValue;
}

int tVoiceEdit::SelectedItemIndex() const
{
    const int lIndex = InputCursor().Index();
    // A cursor at the end of the voice has `Count()` as its index, where there is no note to
    // select.
    return HasIndex(lIndex) ? lIndex : -1;
}

bool tVoiceEdit::SelectedItemValid() const
{
    return tVoiceStaff::SelectedItemValid() && !InputCursor().IsBefore();
}

int tVoiceEdit::ShiftSelectedItem(int aOffset)
{
    return InputCursorIsBeforeAllowed() ? ShiftInputCursor(aOffset) : tVoiceStaff::ShiftSelectedItem(aOffset);
}

} // namespace velkora

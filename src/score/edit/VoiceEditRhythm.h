#pragma once

#include "score/edit/VoiceEdit.h"

namespace velkora {

/// The answer to a dictation: it has a fixed number of bars and takes a note only where it fits into its bar.
///
/// Outside the new notation input mode, greyed rests hold the unwritten time and the answer is filled from the left.
class tVoiceEditRhythm : public tVoiceEdit {
public:
    explicit tVoiceEditRhythm(tVoiceRole aVoiceRole = tVoiceRole::vrNone, const QString& aVoiceName = cUnnamedVoice);

    tVoiceStaffPtr CreateEmpty() const override;
    void Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod = tVoiceAssignMethod::vamCopyNotes) override;
    /// In the new notation input mode this leaves `BarCountFixed` bars of rests.
    void Clear() override;
    using tVoiceEdit::Clear;

    /// 0 when it is not fixed, -1 in a voice without a metre.
    int BarCountFixed() const { return fBarCountFixed; }
    /// A new positive number clears the voice.
    void SetBarCountFixed(int aValue);

    /// A tuplet value fits when its whole tuplet does.
    bool NoteValueFitsInBar(const tInputCursor& aInputCursor, tNoteValue aNoteValue, tNoteType aNoteType) const;
    bool NoteValueFitsInBar(tNoteValue aNoteValue, tNoteType aNoteType) const;
    bool EnoughSpace(const tInputCursor& aInputCursor, const tNote& aNote) const override;
    bool IsInsertAtCursorAllowed(const tInputCursor& aInputCursor, tNoteValue aNoteValue,
                                 tNoteType aNoteType) const override;
    using tVoiceEdit::IsInsertAtCursorAllowed;

    bool IsSetInputCursorAllowed(const tInputCursor& aInputCursor) const override;
    /// Never leaves the cursor between the notes of a tuplet, or behind unwritten time.
    void SetInputCursor(const tInputCursor& aInputCursor) override;
    using tVoiceEdit::SetInputCursor;

    tNotePtr CreateRest(tNoteValue aNoteValue, tNoteType aNoteType, tNoteOptions aNoteOptions = {}) const override;

protected:
    void Notify(const tNotePtr& aNote, tListNotification aAction) override;
    bool CursorSkipsPlaceBefore(const tNote& aNote) const override { return aNote.IsGrayedRest(); }

private:
    bool FitsInBar(const tInputCursor& aInputCursor, int aLength) const;
    bool TupletNoteFitsInBar(const tInputCursor& aInputCursor, const tNote& aNote) const;
    bool HasGrayedNotesBefore(int aIndex) const;
    void PlaceAfterPredecessor(tNote& aNote);
    void MoveCursorToUnwrittenTime();

    int fBarCountFixed = 0;
};

} // namespace velkora

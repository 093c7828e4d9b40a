#pragma once

#include "instruments/managers/editing/MngrEditVoice.h"

namespace velkora {

/// Writes a melody or a rhythm, note by note, at a cursor. It takes input only while a toolbar is bound.
/// While an exercise is registered, the score's limited voice holds the notes at the cursor.
class tMngrTimedCursor : public tMngrEditVoice {
public:
    explicit tMngrTimedCursor(QObject* aParent = nullptr);

    void RegisterExercise(const void* aExercise, tExerciseProc aExerciseProc, tVoiceListStaff* aVoiceList) override;
    void UnregisterExercise(const void* aExercise) override;
    void NotifyAllInstruments(tInstEvent aEvent, const tInstMsgData& aData = {}) override;
    /// Adds Ctrl with the arrow keys.
    bool ProcessKeyboardShortCut(const tKeyboardShortCut& aShortCut) override;
    void AddInterval(int aScaleDegree) override;

    bool MoveCursorAfterInsert() const { return fMoveCursorAfterInsert; }
    void SetMoveCursorAfterInsert(bool aValue) { fMoveCursorAfterInsert = aValue; }

    // These answer whether anything changed. The new place is played only while the manager is read-only.
    bool MoveInputCursor(int aDirectionOffset, bool aPlayTone = false, bool aForceUpdate = false);
    /// The cursor keeps its place in time.
    bool ChangeSelectedVoice(int aDirectionOffset, bool aPlayTone);
    bool TransposeInputCursor(int aSemiTones);

protected:
    tMngrTimedCursor(tMidiMode aMidiMode, QObject* aParent);

    virtual void MoveInputCursorAfterNoteInsert(const tInstBase& aSender);
    virtual void PlaySelectedItem(tVoiceStaff& aVoice);

    bool IsDragAllowed(const tInstBase& aSender) const override;
    bool IsInsertAllowed(const tInstBase& aSender) const override;
    void DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly) override;
    void DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly) override;
    void DoInstrumentMouseDownOnNote(tInstBase& aSender, tNote& aNote) override;
    void DoInstrumentStaffCursorUpdate(tInstBase& aSender, const tInputCursorInfo& aInfo) override;

private:
    void WriteDraggedTone(const tInstBase& aSender);
    void ToggleTieToNext(tNote& aNote);
    void UpdateLimitedVoice();
    std::vector<tNotePtr> NotesAtSelectedTime() const;
    std::vector<tNotePtr> NotesAtCursorIndex() const;

    tVoiceStaffPtr fLimitedVoice;
    /// The press that put the cursor before a note writes nothing.
    bool fInputCursor2ndClickRequired = false;
    bool fMoveCursorAfterInsert = true;
};

} // namespace velkora

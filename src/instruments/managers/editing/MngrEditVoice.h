#pragma once

#include "instruments/managers/MngrDragTone.h"
#include "instruments/managers/editing/InputPreview.h"
#include "score/undo/UndoStack.h"

#include <QPointer>

namespace velkora {

class tVMNoteToolbar;
class tVoiceListEdit;

/// How often a tone may be entered before entering it again takes it out. The ordinal is that count.
enum class tToneInsertion : std::uint8_t { tiNone, tiToggleOne, tiToggleTwo };

/// The base of the managers whose answer is written as notes into the selected voice of a `tVoiceListEdit`.
///
/// During a press for input the hover tone stands in that voice as a preview, so end the press (`ForceEndDrag`) before
/// reading the answer. The release makes the edit, as one undo step.
class tMngrEditVoice : public tMngrDragTone {
public:
    void RegisterExercise(const void* aExercise, tExerciseProc aExerciseProc, tVoiceListStaff* aVoiceList) override;
    /// Another score also clears the undo history.
    void SetVoiceList(tVoiceListStaff* aVoiceList) override;
    /// Reaches the answer voices and the toolbar too.
    void SetReadOnly(bool aValue) override;
    bool ProcessKeyboardShortCut(const tKeyboardShortCut& aShortCut) override;

    tVoiceListEdit* EditVoices() const { return fEditVoiceList; }
    /// Null unless the selected voice can be edited.
    std::shared_ptr<tVoiceEdit> GetEditVoice() const;

    /// Reads as `tiNone` while the manager is read-only.
    tToneInsertion ToneInsertion() const { return IsReadOnly() ? tToneInsertion::tiNone : fToneInsertion; }
    void SetToneInsertion(tToneInsertion aValue) { fToneInsertion = aValue; }
    /// Become the `MultipleChoiceEvaluateEvents` whenever the manager is made writable.
    tInstEventSet MultipleChoiceEvaluateEventsStored() const { return fStoredEvaluateEvents; }
    void SetMultipleChoiceEvaluateEventsStored(tInstEventSet aEvents) { fStoredEvaluateEvents = aEvents; }

    /// For the next tone; its use is `auCursor`. Setting respells the hover tone.
    const tAccidental& CursorAccidental() const { return fCursorAccidental; }
    void SetCursorAccidental(const tAccidental& aAccidental);

    /// Enters, or toggles off, the tone that many steps from step I of the key.
    virtual void AddInterval(int aScaleDegree) = 0;
    /// Releases a press. Unless `aInsertDragtone`, the pointer first counts as having left its instrument.
    void ForceEndDrag(bool aInsertDragtone);
    /// Clears the voice, or for null the edit voice. A press that is still on is ended first, with a warning.
    void CheckAndClearEditVoice(tVoiceEdit* aEditVoice, bool aClearFirstTone);

    /// The voice's `Undo` tool decides; the setter counts only while there is no voice.
    bool UndoEnabled() const override;
    void SetUndoEnabled(bool aValue) override;
    /// Refused during a press.
    bool DoUndo() override;
    void ClearUndo() override { fUndoStack.Clear(); }

    tVMNoteToolbar* VMNoteToolbar() const;
    /// Takes the model's events over from any other manager. Its undo action is left to the screen.
    void SetVMNoteToolbar(tVMNoteToolbar& aToolbar);
    /// Offers the tools that the voice allows, and selects the note's rhythm, or else the value, or else the longest
    /// value that fits.
    void ResetNotetoolbarSettings(const tNote* aNote = nullptr, tNoteValue aNoteValue = tNoteValue::nvNotSet);

protected:
    /// Whatever is recorded while it lives is undone as one step.
    class [[nodiscard]] tUndoStep {
    public:
        explicit tUndoStep(tMngrEditVoice& aManager)
            : fStack(aManager.fUndoStack)
        {
            fStack.BeginSequence();
        }
        ~tUndoStep() { fStack.EndSequence(); }
        Q_DISABLE_COPY_MOVE(tUndoStep)

    private:
        tUndoStack& fStack;
    };

    tMngrEditVoice(tMidiMode aMidiMode, QObject* aParent);

    tVoiceStaffPtr GetSelectedVoice() const;
    /// `GetEditVoice`, with a warning in the name of `aCaller` when there is none.
    std::shared_ptr<tVoiceEdit> CheckedEditVoice(const char* aCaller) const;
    static tMainProfile ProfileOf(const tVoiceStaff& aVoice);

    // Gates
    virtual bool IsDragAllowed(const tInstBase& aSender) const;
    virtual bool IsInsertAllowed(const tInstBase& aSender) const;
    bool IsDragPlayAllowed(const tInstBase& aSender) const;
    bool IsInsertToolbarNoteAllowed() const;
    /// Outside the new notation input mode, this lets the toolbar adopt the rhythm of the note at the cursor.
    bool IsInputAtCursorAllowed();
    bool IsTieToNextPossible(const tNote& aNote) const;
    bool IsRestInput() const;
    /// No note value is selected: input changes the pitch, and keeps the rhythm.
    bool IsNoNoteToolSelected() const;
    bool IsEraserToolSelected() const;
    bool IsTieToolSelected() const;

    // Edits. Each is recorded, shown on the instruments and reported to the exercise.

    /// Writes a copy at the cursor, in the place of the preview if there is one. Notes tied to it take its pitch.
    bool NoteInsert(const tNote& aNote);
    /// What the question gave stays.
    void NoteRemove(const tNote& aNote);
    void PushUndo(std::unique_ptr<tUndoCommand> aCommand);
    /// Of a note of the edit voice.
    void RecordPitch(const tFormerPitch& aFormer);

    /// A note on that step of the key, with the cursor accidental and the chosen rhythm.
    tNotePtr CreateNoteOnStep(int aScaleDegree);
    void ResetCursorAccidental();
    /// What a release does: nothing, if it is the right mouse button's or the press was not for input.
    tToneInsertion InsertionOfRelease(bool aPlayOnly) const;
    /// Where a cursor goes that the staff puts before the note at that index.
    virtual int CursorIndexBefore(const tVoiceEdit& /*aVoice*/, int aIndex) const { return aIndex; }

    bool AnswerIsPercussive() const override;
    void SetHoverToneAccidental(const tInstBase* aInstrument) override;
    void SetDragState(tDragState aState) override;
    void AbandonPress() override;
    void DoInstrumentLeave(tInstBase& aSender) override;
    void DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly) override;
    void DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly) override;
    void DoInstrumentMouseDownOnNote(tInstBase& aSender, tNote& aNote) override;
    void DoInstrumentMouseMoveOnNote(tNote* aNote) override;
    void DoInstrumentStaffCursorUpdate(tInstBase& aSender, const tInputCursorInfo& aInfo) override;
    void DoInstrumentMidiNoteOn(tInstBase& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMidiNoteOff(tInstBase& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMultipleChoiceClick(tInstEvent aEvent, const tMultipleChoiceOption& aOption) override;
    void DoInstrumentNoteValueChange() override;
    void DoInstrumentAccidentalChange(tInstBase& aSender, const tAccidental& aAccidental) override;
    void DoInstrumentPlaySelected(const tPlaySelectedInfo& aInfo) override;

private:
    static constexpr int cUndoDepth = 100;

    bool IsPlayCursorToolSelected() const;
    bool IsEditAllowed(const tNote* aNote) const;
    static bool HasRoomFor(const tVoiceEdit& aVoice, const tNote& aNote);

    /// The copy that went in, or null.
    /// With a tie to the note before, when there can be one.
    tNotePtr WriteAtCursor(const tNote& aNote, bool aRecordUndo, bool aTieToNoteBefore = false);
    void WriteOption(tVoiceEdit& aVoice, const tMultipleChoiceOption& aOption);
    void DoClearStaff();
    void RecordChange(const tVoiceEdit& aVoice, const tInputCursor& aCursorBefore, const tNoteChange& aChange);
    std::shared_ptr<tVoiceEdit> GetUndoVoice() const;

    void ShowPreview();
    void EndPreview(bool aIsDiscarded);
    void AnnouncePreview();
    /// Whether it started a drag.
    bool PressOnStaff(const tInstBase& aSender);
    void ForgetStaffHoverNote();

    void SetLimitedAbsoluteAccidental(tNote& aNote) const;
    void ApplyCursorAccidental(tNote& aNote) const;
    void DoCursorAccidentalChanged(int aAlteration);

    tNoteValue LongestFittingValue() const;
    void OfferTools(const tVoiceEdit* aVoice);
    void OfferPlayCursorOnly();
    void DeselectModes();
    void SelectRhythm(tNoteValue aNoteValue, tNoteType aNoteType, bool aIsARest);
    void AdoptToolbarRhythm();
    /// The hover tone, with the rhythm in which it would be written now.
    tNote& InputTone();
    void TakeInputRhythm(tNote& aNote);
    void SetHoverRhythm(tNoteValue aNoteValue, tNoteType aNoteType, bool aIsARest);
    void DragToneTiedChanged(bool aValue);
    void NotifyToolbarChanged(tToolbarEventType aEvent);

    tVoiceListEdit* fEditVoiceList = nullptr;
    QPointer<tVMNoteToolbar> fVMNoteToolbar;
    tInputPreview fPreview;
    tUndoStack fUndoStack{cUndoDepth};
    /// The note that is marked as the one that the eraser or the tie tool would act on.
    tNoteWeakPtr fStaffHoverNote;
    tAccidental fCursorAccidental{tAccidentalUse::auCursor};
    tInstEventSet fStoredEvaluateEvents{tInstEvent::ieMultipleChoiceClickPrimary};
    tToneInsertion fToneInsertion = tToneInsertion::tiToggleOne;
    bool fUndoEnabled = false;
};

} // namespace velkora

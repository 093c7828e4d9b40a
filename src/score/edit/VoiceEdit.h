#pragma once

#include "music/notes/InputCursor.h"
#include "music/notes/NoteArray.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

class tPlayType;

using tNoteTypeSet = tEnumSet<tNoteType>;

/// The tools that the user is offered for a voice. The voice itself enforces none of this.
struct tVoiceAllowedInputTools {
    tNoteValueSet NoteValues{tNoteValue::nvWhole};
    tNoteTypeSet NoteTypes;
    bool Eraser = false;
    bool PlayCursor = false;
    bool Accidentals = true;
    bool ClearStaff = false;
    bool Undo = false;
};

/// What one edit did to a voice. Taking `Inserted` out and putting `Removed` back reverses it.
struct tNoteChange {
    tNoteArray Inserted; ///< With the indexes at which the notes went in.
    tNoteArray Removed;  ///< With the indexes that they had. They still name the notes that they were tied to.
};

/// The voice that a student writes into.
///
/// Without a metre it is a list of tones, into which notes are inserted. With one, in the new notation input mode, its
/// bars are always full: a note overwrites as much as it is long, and rests fill what is left over.
///
/// The cursor stands on a note, which input replaces, or before one. Its index is also the voice's selection.
class tVoiceEdit : public tVoiceStaff {
public:
    explicit tVoiceEdit(tVoiceRole aVoiceRole = tVoiceRole::vrNone, const QString& aVoiceName = cUnnamedVoice);

    tVoiceStaffPtr CreateEmpty() const override;
    /// Of the tools, only the note values are copied.
    void Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod = tVoiceAssignMethod::vamCopyNotes) override;
    /// Clears the first tone too.
    void Clear() override;
    void Clear(bool aClearFirstTone);
    QString AsDebugStr(const QString& aPrefix = {}) const override;

    // What the user may do. The input managers enforce it.

    tVoiceAllowedInputTools& AllowedTools() { return fAllowedInput; }
    const tVoiceAllowedInputTools& AllowedTools() const { return fAllowedInput; }
    bool IsReadOnly() const { return fReadOnly; }
    void SetIsReadOnly(bool aValue) { fReadOnly = aValue; }
    /// Notes may be changed, but none put between them.
    bool ModifyOnly() const { return fModifyOnly; }
    void SetModifyOnly(bool aValue) { fModifyOnly = aValue; }
    /// 0 or less is no limit.
    int MaxTones() const { return fMaxTones; }
    void SetMaxTones(int aValue) { fMaxTones = aValue; }

    // The cursor

    /// Always usable: a cursor that notes were removed from under is repaired as it is read.
    tInputCursor InputCursor() const;
    /// Ignores a cursor that does not fit the voice.
    virtual void SetInputCursor(const tInputCursor& aInputCursor);
    void SetInputCursor(int aIndex, bool aIsBefore);
    /// Before the note where that is allowed, else on it.
    void SetInputCursorIndex(int aIndex) { SetInputCursor(aIndex, InputCursorIsBeforeAllowed()); }
    int SetInputCursorAtEnd();
    /// Steps before a note, on it, before the next. Answers the steps that it could take, negative when backwards.
    int ShiftInputCursor(int aSteps);
    virtual bool IsSetInputCursorAllowed(const tInputCursor& aInputCursor) const;
    /// The cursor as it is stored, without repair or test.
    tInputCursor InputCursorDirect() const;
    void SetInputCursorDirect(const tInputCursor& aInputCursor);
    bool InputCursorVisible() const { return fInputCursorVisible; }
    /// Showing it moves it to the start. Hiding it moves it to the end and keeps the voice sorted by tone.
    void SetInputCursorVisible(bool aValue);
    bool InputCursorIsBeforeAllowed() const { return fInputCursorIsBeforeAllowed && !fModifyOnly; }
    void SetInputCursorIsBeforeAllowed(bool aValue);

    bool SelectedItemEnabled() const override { return true; }
    int SelectedItemIndex() const override;
    void SetSelectedItemIndex(int aIndex) override { SetInputCursor(aIndex, false); }
    bool SelectedItemValid() const override;
    int ShiftSelectedItem(int aOffset) override;

    // Edits that can be undone. An empty answer means that the voice is as it was.

    virtual bool EnoughSpace(const tInputCursor& aInputCursor, const tNote& aNote) const;
    virtual bool IsInsertAtCursorAllowed(const tInputCursor& aInputCursor, tNoteValue aNoteValue,
                                         tNoteType aNoteType) const;
    bool IsInsertAtCursorAllowed(const tInputCursor& aInputCursor, const tNote& aNote) const;
    /// Whether the note at the cursor and the next one have the same tone.
    bool IsTieNoteAtCursorAllowed(const tInputCursor& aInputCursor) const;
    /// The note itself goes into the voice. In a timed voice the cursor stays where it is.
    std::optional<tNoteChange> InsertNoteAtCursor(const tInputCursor& aInputCursor, const tNotePtr& aNote);
    /// In a timed voice a note becomes a rest, and a rest merges with those that follow it.
    std::optional<tNoteChange> RemoveNoteAtCursor(const tInputCursor& aInputCursor);
    /// The leading notes that the question gave stay.
    std::optional<tNoteChange> RemoveAllNotes();

    // Edits that prepare a voice

    void InsertNoteAtIndex(int aIndex, const tNotePtr& aNote);
    void RemoveNoteAtIndex(int aIndex, bool aForceReduceRests);
    /// A tuplet note brings rests for the other places of its tuplet, and the last one to go takes them along.
    int AddEditNote(const tNotePtr& aNote);
    void InsertEditNote(int aIndex, const tNotePtr& aNote);
    void DeleteEditNote(int aIndex);
    tNotePtr ExtractEditNote(const tNote& aNote);

    // Tuplets

    int GetTupletStartIndex(int aIndex) const;
    /// Whether nothing else of the note's tuplet has been written.
    bool IsSingleTupletNote(int aIndex) const;
    bool IsSingleTupletNote(const tNote& aNote) const;

    // Help from the question

    tVoiceStaffPtr RelatedQuestionVoice() const;
    /// An answer in the new notation input mode gives its question's first tone.
    int GetFirstTone(bool aFirstIsLast = false) const override;
    /// A quarter note on the tone that the question starts with, shown ahead of the first bar; may be null.
    const tNotePtr& FirstTone() const { return fFirstTone; }
    void SetFirstTone(const tPlayType& aPlayType, const tVoiceStaff* aQuestionVoice);
    void SetFirstTone(const tPlayType& aPlayType);
    void ClearFirstTone() { fFirstTone.reset(); }
    bool ShowFirstTone() const { return fShowFirstTone; }
    void SetShowFirstTone(bool aValue) { fShowFirstTone = aValue; }
    bool VisibleFirstTone() const { return fShowFirstTone && fFirstTone; }
    /// Writes the question's leading rests into the answer, as given notes, and puts the cursor behind them.
    void UpdateLeadingRests();

protected:
    void UpdateNotePositions() override { SetAbsolutePositions(); }
    /// Whether a cursor that steps up to this note lands on it at once.
    virtual bool CursorSkipsPlaceBefore(const tNote&) const { return false; }

private:
    std::optional<tNoteChange> InsertAtCursorTimed(const tInputCursor& aInputCursor, const tNotePtr& aNote);
    std::optional<tNoteChange> InsertAtCursorNoTime(const tInputCursor& aInputCursor, const tNotePtr& aNote);
    std::optional<tNoteChange> RemoveAtCursor(const tInputCursor& aInputCursor);
    std::optional<tNoteChange> RemoveAtCursorNoTime(const tInputCursor& aInputCursor);
    std::optional<tNoteChange> UpdateVoiceNoteArray(tNoteChange aChange, std::optional<tInputCursor> aNewCursor,
                                                    bool aForceUpdate);

    bool CheckCursorOnNote(const tInputCursor& aInputCursor, const char* aCaller) const;
    tNoteArray CreateExtractNotes(tNoteIndexRange aNotes) const;
    tNoteArray CreateInsertNoteArrayTuplet(int aIndex, const tNotePtr& aNote) const;
    /// False when no rests add up to what `aChange` removes beyond what it inserts.
    bool FillWithRests(tNoteChange& aChange) const;
    tNotePtr CreateTupletRest(int aPosInTuplet, const tNote& aNote) const;
    /// The note's whole tuplet, or the note alone.
    tNoteIndexRange TupletAt(int aIndex) const;
    tNoteIndexRange RestsAt(int aIndex) const;
    tNoteIndexRange RestsToMerge(int aIndex) const;
    bool IsTupletFilteredOut(tNoteIndexRange aTuplet, tNotesFilterOut aFilter, int aExceptIndex = -1) const;

    tVoiceAllowedInputTools fAllowedInput;
    tNotePtr fFirstTone;
    int fMaxTones = -1;
    bool fReadOnly = true;
    bool fModifyOnly = false;
    bool fShowFirstTone = false;

    // Mutable for the repair on reading.
    mutable int fInputCursorIndex = 0;
    mutable bool fInputCursorIsBefore = true;
    bool fInputCursorIsBeforeAllowed = true;
    bool fInputCursorVisible = false;
};

} // namespace velkora

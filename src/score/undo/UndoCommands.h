#pragma once

#include "music/notes/InputCursor.h"
#include "music/notes/Note.h"
#include "score/undo/UndoStack.h"
#include "score/voice/VoiceTypes.h"

namespace velkora {

class tVoiceListStaff;
struct tNoteChange;

/// A command on one note. It names voice and note by index, and so stays valid while notes are replaced; but it must
/// not be undone once its score is gone. A successful undo selects the voice that changed.
class tUndoNoteCommand : public tUndoCommand {
public:
    bool Undo() final;

protected:
    tUndoNoteCommand(const char* aName, tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex);

    /// `aIndex` names a note of the voice, or its end.
    virtual bool Restore(tVoiceStaff& aVoice, int aIndex) = 0;

private:
    tVoiceStaffPtr GetVoice() const;

    const char* fName;
    tVoiceListStaff& fVoices;
    int fVoiceIndex;
    int fIndex;
};

class tUndoInputCursor final : public tUndoNoteCommand {
public:
    tUndoInputCursor(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, const tInputCursor& aInputCursor);

private:
    bool Restore(tVoiceStaff& aVoice, int aIndex) override;

    tInputCursor fInputCursor;
};

/// Deletes an inserted note, also when a sorted voice has moved it since; failing that, the note at the index.
class tUndoNoteInsert final : public tUndoNoteCommand {
public:
    tUndoNoteInsert(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, const tNotePtr& aNote);

private:
    bool Restore(tVoiceStaff& aVoice, int aIndex) override;

    tNoteWeakPtr fNote;
};

/// Puts a removed note back in place of a placeholder that stands there, and ties it again to those of its partners
/// that stand beside it; a partner that another note has replaced is warned of.
class tUndoNoteRemove final : public tUndoNoteCommand {
public:
    tUndoNoteRemove(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, tNotePtr aNote);

private:
    bool Restore(tVoiceStaff& aVoice, int aIndex) override;
    void RestoreTieBackward(tVoiceStaff& aVoice, int aIndex);
    void RestoreTieForward(tVoiceStaff& aVoice, int aIndex);

    tNotePtr fNote;
    tNoteWeakPtr fTiedNotePrev;
    tNoteWeakPtr fTiedNoteNext;
    /// Where the partners stood; -1 for none.
    int fTiedPrevIndex = -1;
    int fTiedNextIndex = -1;
};

class tUndoPitchChange final : public tUndoNoteCommand {
public:
    tUndoPitchChange(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, int aTone, const tAccidental& aAccidental);

    int Tone() const { return fTone; }
    const tAccidental& Accidental() const { return fAccidental; }

private:
    bool Restore(tVoiceStaff& aVoice, int aIndex) override;

    int fTone;
    tAccidental fAccidental;
};

class tUndoOnStringChange final : public tUndoNoteCommand {
public:
    tUndoOnStringChange(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, int aOnString);

private:
    bool Restore(tVoiceStaff& aVoice, int aIndex) override;

    int fOnString;
};

/// Restores whether the note was tied to the one before it.
class tUndoTieNotes final : public tUndoNoteCommand {
public:
    tUndoTieNotes(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, bool aTied);

private:
    bool Restore(tVoiceStaff& aVoice, int aIndex) override;

    bool fTied;
};

/// The commands that reverse an edit just made, and bring a visible cursor back to `aCursorBefore`.
/// Push them as a `tUndoSequence`, and undo it inside an update bracket: the bars are not full between its steps.
tUndoStack UndoCommandsFor(tVoiceListStaff& aVoices, int aVoiceIndex, const tInputCursor& aCursorBefore,
                           const tNoteChange& aChange);

} // namespace velkora

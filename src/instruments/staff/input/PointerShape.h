#pragma once

#include "instruments/staff/StaffTypes.h"
#include "music/notes/InputCursor.h"
#include "music/notes/NoteTypes.h"
#include "score/voice/VoiceTypes.h"

#include <Qt>

namespace velkora {

class tVMNoteToolbar;

/// What is under the pointer.
struct tPointerSpot {
    tVoiceStaffPtr Voice;
    tInputCursor Cursor;
    /// A stave's marking, or the tonic tones.
    bool IsOnClickArea = false;

    /// The note in whose column the cursor stands, if any.
    tNotePtr Note() const;
};

/// What a press would do at present.
struct tInputState {
    /// The question is answered, or the play cursor is being placed: notes can only be pointed at.
    bool OnlySelects = false;
    tVoiceStaffPtr SelectedVoice;
    /// Null with a manager that edits nothing.
    const tVMNoteToolbar* Toolbar = nullptr;
    tNoteToolbarState Tool = tNoteToolbarState::ntsNormal;
};

/// `mcmNotSet` leaves the pointer as it is.
tMouseCursorMode ChooseMouseCursorMode(const tPointerSpot& aSpot, const tInputState& aState);

Qt::CursorShape PointerShape(tMouseCursorMode aMode);

} // namespace velkora

#pragma once

#include "score/edit/VoiceEdit.h"

namespace velkora {

/// The pitch that a note had before it followed the note that it is tied to.
struct tFormerPitch {
    tNotePtr Note;
    int Tone = -1;
    tAccidental Accidental;
};

/// Gives a note's pitch to the whole chain of its ties, and answers the notes that changed.
std::vector<tFormerPitch> PropagatePitchToTiedNotes(const tNote& aNote);

/// Takes from a note all that bound it to its neighbours in a voice.
void Unlink(tNote& aNote);

/// Lets a pressed tone stand in the answer for as long as the press lasts. It is no edit: withdrawing it leaves the
/// voice exactly as it was, and only then is the real edit made and recorded.
class tInputPreview {
public:
    /// The note itself goes in at the cursor, so whatever happens to it shows. False when it has no room there.
    bool Show(const std::shared_ptr<tVoiceEdit>& aVoice, const tNotePtr& aNote);
    /// After the note's pitch has changed.
    void FollowPitch();
    /// Ties the note to the one before it in the voice, which then follows its pitch. Withdrawing undoes both.
    void TieToNoteBefore();
    /// The note stands tied to the one before it.
    bool IsTiedToNoteBefore() const;
    /// False when nothing was shown, or the voice has since been cleared or has left its score.
    bool Withdraw();

    bool IsShown() const { return Voice() != nullptr; }
    /// It stands in the place of other notes.
    bool ReplacesNotes() const { return !fChange.Removed.IsEmpty(); }

private:
    /// Null unless the note still stands in it.
    std::shared_ptr<tVoiceEdit> Voice() const;
    void Restore(tVoiceEdit& aVoice) const;

    std::weak_ptr<tVoiceEdit> fVoice;
    tNotePtr fNote;
    tInputCursor fCursorBefore;
    tNoteChange fChange;
    /// Oldest first.
    std::vector<tFormerPitch> fFormerPitches;
};

} // namespace velkora

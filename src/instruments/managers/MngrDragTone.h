#pragma once

#include "instruments/managers/MngrBase.h"

namespace velkora {

/// Called whenever a manager is asked to record, so that the user can be told of a missing permission.
extern tNotifyEvent gOnAudioRecordingEnabled;

/// A manager that follows the tone under the pointer, on whichever instrument, and sounds it while it is pressed.
class tMngrDragTone : public tMngrBase {
public:
    ~tMngrDragTone() override;

    /// Always the same note, whose content changes.
    const tNotePtr& HoverTone() const { return fHoverTone; }
    tNote* DragTone() const final { return fHoverTone.get(); }
    tDragState DragState() const final { return fDragState; }

    /// Whether the microphone is listened to.
    bool AudioRecordingEnabled() const final { return fAudioRecording; }
    virtual void SetAudioRecordingEnabled(bool aValue);

    /// Another score abandons the press.
    void SetVoiceList(tVoiceListStaff* aVoiceList) override;

protected:
    tMngrDragTone(tMidiMode aMidiMode, tAudioProcessingMode aAudioInMode, QObject* aParent);

    virtual bool AnswerIsPercussive() const { return false; }
    virtual void SetHoverTone(const tNote& aNote, const tInstBase& aInstrument);
    /// Spells the hover tone, which came from that instrument, if from any.
    virtual void SetHoverToneAccidental(const tInstBase* aInstrument);
    /// Gives the note the key's spelling and scale degree.
    void SpellInKey(tNote& aNote) const;

    /// Stores the state. Descendants act on the change.
    virtual void SetDragState(tDragState aState) { fDragState = aState; }
    bool IsHoverOrDragging() const;
    /// The state that a release leads to.
    tDragState ReleasedState() const;

    /// Ends the tone that sounds, and starts the hover tone or, when that is a rest, the instrument's own note.
    void PlayHovertone(const tInstBase& aSender, const tNote* aNote = nullptr);
    void StopHovertone();
    bool NoteIsDown() const { return fSoundingTone != nullptr; }

    void AbandonPress() override;
    void DoInstrumentEnter(tInstBase& aSender, const tNote& aNote) override;
    void DoInstrumentLeave(tInstBase& aSender) override;
    void DoInstrumentToneEnter(tInstBase& aSender, const tNote& aNote) override;
    void DoInstrumentToneLeave(tInstBase& aSender) override;

    /// Releasing on the tone that was pressed takes that tone out of the answer.
    bool fDragDoToggle = false;

private:
    const tNotePtr fHoverTone;
    /// A copy, because the hover tone may have moved on by the time the sound must end.
    tNotePtr fSoundingTone;
    tMainProfile fSoundingProfile;
    tDragState fDragState = tDragState::dsOff;
    bool fAudioRecording = false;
};

} // namespace velkora

#pragma once

#include "foundation/core/Events.h"
#include "instruments/base/InstMessages.h"
#include "score/choice/KeyboardShortCut.h"
#include "sound/profiles/ProfileTypes.h"

#include <QObject>

#include <vector>

namespace velkora {

class tInstBase;
class tMidiPlayer;
class tVoiceListStaff;
class tVoiceStaff;

/// What the keys of a MIDI keyboard mean.
enum class tMidiMode : std::uint8_t { mmNone, mmMelody, mmChordScale, mmChordProg, mmRhythm };
/// What the microphone's signal is analysed for.
enum class tAudioProcessingMode : std::uint8_t { apmNone, apmClaps, apmPitchRealTime, apmPitchSlow };

/// Stands between the instruments and an exercise. It takes the instruments' events, changes the answer, shows the
/// change on all instruments and reports it to the exercise. As it is, it serves exercises that are answered by choice.
///
/// While one instrument holds a press, the events of all others are refused. It sounds through `gMidiPlayer`, if there
/// is one. It starts out read-only.
class tMngrBase : public QObject {
public:
    explicit tMngrBase(QObject* aParent = nullptr);
    /// Sends `meManagerUnregister`, and leaves the instruments without a manager.
    ~tMngrBase() override;

    // The exercise

    /// `aExercise` only names the exercise, which must unregister before it or its score goes. Throws for null.
    virtual void RegisterExercise(const void* aExercise, tExerciseProc aExerciseProc, tVoiceListStaff* aVoiceList);
    /// Sends `meManagerUnregister`, and drops the score.
    virtual void UnregisterExercise(const void* aExercise);

    /// Borrowed, and may be null.
    tVoiceListStaff* Voices() const { return fVoices; }
    virtual void SetVoiceList(tVoiceListStaff* aVoiceList) { fVoices = aVoiceList; }

    bool IsReadOnly() const { return fReadOnly; }
    virtual void SetReadOnly(bool aValue) { fReadOnly = aValue; }
    bool IsAnswered() const { return fIsAnswered; }
    void SetIsAnswered(bool aValue) { fIsAnswered = aValue; }
    /// Whether what the user touches is sounded.
    bool PlayTones() const { return fPlayTones; }
    void SetPlayTones(bool aValue) { fPlayTones = aValue; }
    bool MidiInUseVelocity() const { return fMidiInUseVelocity; }
    void SetMidiInUseVelocity(bool aValue) { fMidiInUseVelocity = aValue; }
    tMidiMode MidiMode() const { return fMidiMode; }
    tAudioProcessingMode AudioInMode() const { return fAudioInMode; }

    /// The clicks on an option that ask for evaluation, if any do. Other clicks play the option.
    tInstEventSet MultipleChoiceEvaluateEvents() const { return fMultipleChoiceEvaluateEvents; }
    void SetMultipleChoiceEvaluateEvents(tInstEventSet aEvents) { fMultipleChoiceEvaluateEvents = aEvents; }
    bool MultipleChoiceDoEvaluate() const { return fMultipleChoiceDoEvaluate; }
    void SetMultipleChoiceDoEvaluate(bool aValue) { fMultipleChoiceDoEvaluate = aValue; }

    // Only editing managers can undo.
    virtual bool UndoEnabled() const { return false; }
    virtual void SetUndoEnabled(bool /*aValue*/) {}
    virtual bool DoUndo() { return false; }
    virtual void ClearUndo() {}

    // Only managers that follow the pointer have these.
    virtual tDragState DragState() const { return tDragState::dsOff; }
    virtual tNote* DragTone() const { return nullptr; }
    virtual bool AudioRecordingEnabled() const { return false; }

    // From the instruments

    /// No exception leaves it.
    void PostInstEvent(tInstBase& aSender, tInstEvent aEvent, const tInstMsgData& aData = {});
    /// For `tInstBase::SetInstrumentManager`.
    void RegisterInstrument(tInstBase& aInstrument);
    void UnRegisterInstrument(tInstBase& aInstrument);
    /// Abandons the instrument's press, if it holds one: its release will never come.
    void ReleaseMouseDownLock(const tInstBase& aInstrument);

    // To the instruments

    const std::vector<tInstBase*>& InstList() const { return fInstList; }
    /// The first instrument of a class, or null: `FindInstrument<tInstStaff>()`.
    template <class tInstrument>
    tInstrument* FindInstrument() const
    {
        for (tInstBase* lInstrument : fInstList)
            if (auto* lFound = dynamic_cast<tInstrument*>(lInstrument))
                return lFound;
        return nullptr;
    }

    virtual void NotifyAllInstruments(tInstEvent aEvent, const tInstMsgData& aData = {});
    void NotifyInstrumentTypes(tInstrumentTypeSet aTypes, tInstEvent aEvent, const tInstMsgData& aData = {});
    /// Inside an update only the animation is sent.
    void Refresh(bool aShowEvaluationAnimation = false);
    /// These nest, and the last end refreshes. Use `tUpdateScope`.
    void BeginUpdate() { ++fBeginUpdateCount; }
    void EndUpdate();
    bool IsInUpdate() const { return fBeginUpdateCount > 0; }
    /// -1 for none.
    void SetBarPlaying(int aBarNum);
    void RegenerateMultipleChoiceInstrument();
    void RegenerateChordQualityInstrument();
    void NotifyToneRangeChanged();
    /// Whether the key was used. Make the argument with `ShortCutOfKeyEvent`.
    virtual bool ProcessKeyboardShortCut(const tKeyboardShortCut& aShortCut);

protected:
    tMngrBase(tMidiMode aMidiMode, tAudioProcessingMode aAudioInMode, QObject* aParent);

    void NotifyExercise(tManagerEvent aEvent, const tInstMsgData& aData = {}, int aDataInteger = 0);
    void SetExerciseProc(tExerciseProc aExerciseProc) { fExerciseProc = std::move(aExerciseProc); }
    /// The class name of a manager that is not for exercises, and so refuses them; null for the others.
    virtual const char* StandaloneName() const { return nullptr; }

    /// The instrument that holds the press, or null.
    tInstBase* MouseDownLocker() const { return fMouseDownLocker; }
    /// Ends the press without entering anything. Its instrument may be half destroyed.
    virtual void AbandonPress() {}

    /// Null unless `PlayTones`.
    tMidiPlayer* TonePlayer() const;
    static tMainProfileID GetMainProfileID(const tInstBase& aSender);
    /// The key's velocity, if that counts; else 0.
    int VelocityAccentuation(const tInstBase& aSender, const tNote& aNote) const;
    virtual void PlayVoice(const tMultipleChoiceOption& aOption);
    /// In the score's play type, and without any exercise hearing of it.
    void PlayOutsideExercise(const tVoiceStaff& aVoice, const tVoiceStaff* aBackwardVoice = nullptr) const;

    // One handler for each kind of event. `aPlayOnly` marks the right mouse button.
    virtual void DoInstrumentEnter(tInstBase&, const tNote&) {}
    virtual void DoInstrumentLeave(tInstBase&) {}
    virtual void DoInstrumentToneEnter(tInstBase&, const tNote&) {}
    virtual void DoInstrumentToneLeave(tInstBase&) {}
    virtual void DoInstrumentMouseDown(tInstBase&, const tNote&, bool /*aPlayOnly*/) {}
    virtual void DoInstrumentMouseUp(tInstBase&, const tNote*, bool /*aPlayOnly*/) {}
    virtual void DoInstrumentMouseDownOnNote(tInstBase&, tNote&) {}
    virtual void DoInstrumentMouseMoveOnNote(tNote*) {}
    virtual void DoInstrumentStaffCursorUpdate(tInstBase&, const tInputCursorInfo&) {}
    virtual void DoInstrumentMidiNoteOn(tInstBase&, const tMidiInputInfo&) {}
    virtual void DoInstrumentMidiNoteOff(tInstBase&, const tMidiInputInfo&) {}
    virtual void DoInstrumentPitchData(const tListOfPitch&) {}
    virtual void DoInstrumentNoteValueChange() {}
    virtual void DoInstrumentAccidentalChange(tInstBase&, const tAccidental&) {}
    virtual void DoInstrumentPlaySelected(const tPlaySelectedInfo&) {}
    virtual void DoInstrumentMultipleChoiceClick(tInstEvent aEvent, const tMultipleChoiceOption& aOption);
    virtual void SetChordQuality(tInstBase&, const tChordQualityInfo&) {}

private:
    bool CheckMouseDownLocker(tInstBase& aSender, tInstEvent aEvent);
    void Dispatch(tInstBase& aSender, tInstEvent aEvent, const tInstMsgData& aData);
    bool RefusesExercises(const char* aCaller) const;

    const tMidiMode fMidiMode;
    const tAudioProcessingMode fAudioInMode;
    const void* fRegisteredExercise = nullptr;
    tExerciseProc fExerciseProc;
    tVoiceListStaff* fVoices = nullptr;
    std::vector<tInstBase*> fInstList;
    tInstBase* fMouseDownLocker = nullptr;
    tInstEventSet fMultipleChoiceEvaluateEvents{tInstEvent::ieMultipleChoiceClickPrimary,
                                                tInstEvent::ieMultipleChoiceClickSecondary};
    int fBeginUpdateCount = 0;
    bool fMultipleChoiceDoEvaluate = true;
    bool fPlayTones = true;
    bool fReadOnly = true;
    bool fIsAnswered = false;
    bool fMidiInUseVelocity = false;
};

/// Shows a score outside any exercise. Its owner calls `SetVoiceList`.
class tMngrStandalone final : public tMngrBase {
public:
    explicit tMngrStandalone(QObject* aParent = nullptr)
        : tMngrBase(aParent)
    {
    }

private:
    const char* StandaloneName() const override { return "tMngrStandalone"; }
};

} // namespace velkora

#pragma once

#include "instruments/managers/MngrDragTone.h"
#include "instruments/managers/RecordedAudio.h"
#include "music/realtime/StablePitchDetect.h"

#include <optional>

namespace velkora {

class tVoiceItemPitchList;
class tVoiceListPitch;

/// Records a melody that is sung or played in time, in the pitch list of the question of a `tVoiceListPitch`.
/// Making it writable starts a recording, and making it read-only ends that.
class tMngrPitch final : public tMngrDragTone {
public:
    explicit tMngrPitch(QObject* aParent = nullptr);

    void SetVoiceList(tVoiceListStaff* aVoiceList) override;
    void SetReadOnly(bool aValue) override;
    /// Switching it on clears the answer, and makes the manager writable.
    void SetAudioRecordingEnabled(bool aValue) override;

    /// The answer is sung, and not played.
    bool RecordingIsAudio() const { return fRecordingIsAudio; }
    void SetRecordingIsAudio(bool aValue) { fRecordingIsAudio = aValue; }
    bool MidiRecordingEnabled() const { return !IsReadOnly() && !fRecordingIsAudio; }

    /// Whether the sound of a sung answer is kept.
    bool StoreRecording() const { return fStoreRecording; }
    void SetStoreRecording(bool aValue) { fStoreRecording = aValue; }
    /// In milliseconds.
    int RecordedAudioDuration() const { return fRecordedAudio.Duration(); }
    /// Its end is reported as `meAudioPlaybackEnd`.
    void PlayRecordedAudioStream() { fRecordedAudio.Play(); }
    void StopRecordedAudioStream() { fRecordedAudio.Stop(); }
    bool RecordedAudioStreamIsPlaying() const { return fRecordedAudio.IsPlaying(); }
    void SaveRecordedAudioStream(bool aAskFirst, const QString& aFilePath = {}) const;

    /// Whether a sung tone is heard.
    tBooleanNotifyEvent OnPitchSounding;

private:
    void SetDragState(tDragState aState) override;
    void AbandonPress() override;
    void DoInstrumentPitchData(const tListOfPitch& aPitches) override;
    void DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly) override;
    void DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly) override;
    void DoInstrumentToneEnter(tInstBase& aSender, const tNote& aNote) override;
    void DoInstrumentToneLeave(tInstBase& aSender) override;
    void DoInstrumentMidiNoteOn(tInstBase& aSender, const tMidiInputInfo& aInfo) override;
    void DoInstrumentMidiNoteOff(tInstBase& aSender, const tMidiInputInfo& aInfo) override;

    tVoiceItemPitchList* PitchList() const;
    void ProcessNewPitches(tListOfPitch* aPitches = nullptr);
    void StartRecording();
    void FirstPitchRecorded(tManagerEvent aEvent, int aTimeStamp);
    void SetHoverToneMidi(int aTone);
    void NotifyHoverToneState();

    // Singing
    std::vector<tPitchItem> PitchesToRecord(const tListOfPitch& aPitches);
    void AddSungPitchItem(tPitchItem aItem);
    void ShowSungPitches();

    // Playing
    void StartPlayedTone(const tInstBase& aSender, const tNote& aNote);
    void OpenPlayedItem(const tInstBase& aSender, const tNote& aNote);
    /// Unless the note that was released is another one.
    void ClosePlayedItem(const tNote* aReleased = nullptr);
    void ShowHeldTone();
    void ShowRelease();

    tVoiceListPitch* fPitchVoiceList = nullptr;
    tStablePitchDetect fStablePitchDetect;
    /// What was sung since the instruments were last told.
    tListOfPitch fAudioPitchItemQueue;
    tRecordedAudio fRecordedAudio;
    /// The played tone that is being held.
    std::optional<tPitchItem> fPlayedItem;
    tTimer fHeldToneTimer;
    bool fFirstPitchSent = false;
    bool fStoreRecording = false;
    bool fRecordingIsAudio = false;
};

} // namespace velkora

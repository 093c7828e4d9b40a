/*
 * Fills the pitch list of an answer from singing or playing, and keeps the instruments' display in
 * step. Sung readings may first wait for a stable pitch, then go into the list and into a queue
 * that is shown in batches. A played tone stays in fPlayedItem, is shown by a timer while it is
 * held, and enters the list when it closes. Both ways share the hover tone, the drag state and
 * fFirstPitchSent, through which the exercise hears of the first pitch once per recording.
 */
#include "instruments/managers/MngrPitch.h"

#include "foundation/core/Check.h"
#include "foundation/time/Clock.h"
#include "instruments/base/InstBase.h"
#include "music/notes/Note.h"
#include "score/items/PitchListItem.h"
#include "score/lists/VoiceListRealTime.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tDragState;
using enum tInstEvent;
using enum tInstrumentType;
using enum tManagerEvent;

namespace {

constexpr int cReadingsKept = 12;
constexpr int cReadingsThatMustAgree = 8;

// How often the instruments hear of the answer, in milliseconds
constexpr int cSungBatchSpan = 101;
constexpr int cHeldToneInterval = 50;

} // namespace

tMngrPitch::tMngrPitch(QObject* aParent)
    : tMngrDragTone(tMidiMode::mmMelody, tAudioProcessingMode::apmPitchRealTime, aParent)
    , fStablePitchDetect(cReadingsKept, cReadingsThatMustAgree)
    , fHeldToneTimer(cHeldToneInterval, [this] { ShowHeldTone(); })
{
    fRecordedAudio.OnPlaybackEnd = [this] { NotifyExercise(meAudioPlaybackEnd); };
}

void tMngrPitch::SetVoiceList(tVoiceListStaff* aVoiceList)
{
    if (aVoiceList != Voices()) {
        // A tone that is still held belongs to neither answer.
        fPitchVoiceList = nullptr;
        // With the pointer cleared, PitchList returns null, so closing drops the held tone instead
        // of adding it to the old answer.
        ClosePlayedItem();
    }
    tMngrDragTone::SetVoiceList(aVoiceList);
    fPitchVoiceList = dynamic_cast<tVoiceListPitch*>(aVoiceList);
    Check(fPitchVoiceList || !aVoiceList, "_WARNINTERNAL_tMngrPitch.SetVoiceList: aVoicelist is no tVoiceListPitch");
}

void tMngrPitch::SetReadOnly(bool aValue)
{
    if (aValue == IsReadOnly())
        return;
    tMngrDragTone::SetReadOnly(aValue);
    if (fRecordingIsAudio) {
        SetAudioRecordingEnabled(!aValue);
    } else if (!aValue) {
        StartRecording();
    } else if (fPlayedItem) {
        // The held tone still enters the answer, since closing it does not depend on the read-only
        // flag.
        ClosePlayedItem();
        StopHovertone();
        ShowRelease();
    }
}

void tMngrPitch::SetAudioRecordingEnabled(bool aValue)
{
    if (aValue) {
        // Playback has to end before StartRecording clears the sound it plays.
        fRecordedAudio.Stop();
        if (PitchList())
            PitchList()->ClearContent();
        StartRecording();
        // Calls the base version, because the override would call this method again for a sung
        // answer.
        tMngrDragTone::SetReadOnly(false);
    }
    tMngrDragTone::SetAudioRecordingEnabled(aValue);
    if (!aValue) {
        NotifyHoverToneState();
        // The base clears the recording flag before it sets dsOff, so SetDragState does not fire
        // this event. Without this line, listeners would go on believing that a tone is heard.
        Fire(OnPitchSounding, false);
        if (fRecordingIsAudio)
            tMngrDragTone::SetReadOnly(true);
    }
}

void tMngrPitch::SaveRecordedAudioStream(bool aAskFirst, const QString& aFilePath) const
{
    fRecordedAudio.Save(aAskFirst, aFilePath);
}

// Forgets what was kept of the last recording, but leaves the pitch list alone;
// SetAudioRecordingEnabled clears that itself. Resetting fFirstPitchSent brings back both the wait
// for a stable pitch and the report of the first one.
void tMngrPitch::StartRecording()
{
    fRecordedAudio.Clear();
    fAudioPitchItemQueue.Clear();
    fStablePitchDetect.Clear();
    fFirstPitchSent = false;
    if (fPitchVoiceList && gMidiPlayer)
        fPitchVoiceList->SetRecordedTempo(gMidiPlayer->GetTempo(false));
}

tVoiceItemPitchList* tMngrPitch::PitchList() const
{
    return fPitchVoiceList ? fPitchVoiceList->GetRelatedPitchList() : nullptr;
}

void tMngrPitch::ProcessNewPitches(tListOfPitch* aPitches)
{
    if (tVoiceItemPitchList* lList = PitchList())
        lList->ProcessNewPitches(fPitchVoiceList->ReferenceTimeStamp(), aPitches);
}

void tMngrPitch::FirstPitchRecorded(tManagerEvent aEvent, int aTimeStamp)
{
    // The flag is set before the exercise is told, so a pitch that arrives during the notification
    // is not reported as the first again.
    if (!std::exchange(fFirstPitchSent, true))
        NotifyExercise(aEvent, {}, aTimeStamp);
}

void tMngrPitch::SetHoverToneMidi(int aTone)
{
    HoverTone()->SetTone(aTone);
    HoverTone()->SetOption(tNoteOption::opDragNote, true);
    SetHoverToneAccidental(nullptr);
}

void tMngrPitch::NotifyHoverToneState()
{
    // The range depends on the order of tInstrumentType, so moving or inserting an enumerator
    // there can change who is told.
    NotifyInstrumentTypes(tInstrumentTypeSet::Range(instPiano, instAudioInput),
                          IsDragging(DragState()) ? ieToneEnter : ieToneLeave, HoverTone());
}

void tMngrPitch::SetDragState(tDragState aState)
{
    // Unchanged states stop here, so OnPitchSounding does not fire again for a tone that simply
    // goes on.
    if (aState == DragState())
        return;
    tMngrDragTone::SetDragState(aState);
    if (AudioRecordingEnabled())
        Fire(OnPitchSounding, aState == dsDragOn);
}

// Singing

void tMngrPitch::DoInstrumentPitchData(const tListOfPitch& aPitches)
{
    // A pitch list implies that fPitchVoiceList is set, which PitchesToRecord relies on. Sung data
    // is ignored while a played tone is held.
    if (!PitchList() || !AudioRecordingEnabled() || fPlayedItem)
        return;
    for (tPitchItem& lItem : PitchesToRecord(aPitches))
        AddSungPitchItem(std::move(lItem));
    ProcessNewPitches();
    if (fAudioPitchItemQueue.GetTimeSpan() >= cSungBatchSpan)
        ShowSungPitches();
}

// Gives copies of the new readings once the answer has begun or when there is no waiting, nothing
// while the voice is unsettled, and the whole backlog at the moment it settles.
std::vector<tPitchItem> tMngrPitch::PitchesToRecord(const tListOfPitch& aPitches)
{
    std::vector<tPitchItem> lItems;
    if (fFirstPitchSent || fPitchVoiceList->AnswerWaitTiming() == tAnswerWaitTiming::uatNoWaiting) {
        for (const auto& lItem : aPitches)
            lItems.push_back(lItem->Copy());
    } else if (fStablePitchDetect.AddIsStable(aPitches)) {
        // A cough does not start the answer. Once the voice has settled, its onset is taken from what was kept.
        for (int lIndex = 0; lIndex < fStablePitchDetect.Count(); ++lIndex)
            lItems.push_back(fStablePitchDetect.GetItems(lIndex));
        fStablePitchDetect.Clear();
    }
    return lItems;
}

void tMngrPitch::AddSungPitchItem(tPitchItem aItem)
{
    // The exercise may have ended the question when it heard of the first pitch.
    if (!PitchList())
        return;
    // The list and the queue share this one item, so a change made to it through either shows in
    // both.
    const auto lItem = std::make_shared<tPitchItem>(std::move(aItem));
    PitchList()->ListOfPitch().Add(lItem);
    fAudioPitchItemQueue.Add(lItem);
    if (fStoreRecording)
        fRecordedAudio.Append(lItem->Audio);
    // Until an item with this option arrives, fFirstPitchSent stays false, and an answer that
    // waits keeps going through the detector.
    if (lItem->GetOption(tPitchItemOption::pioAudioTriggerOpen))
        FirstPitchRecorded(meFirstPitchAudio, lItem->TimeBegin);
}

void tMngrPitch::ShowSungPitches()
{
    // The queue is emptied before anyone is notified, so readings that arrive meanwhile start a
    // new batch.
    const tListOfPitch lBatch = std::exchange(fAudioPitchItemQueue, {});
    const int lTone = lBatch.Last().MidiTone;
    const int lShownTone = DragState() == dsDragOn ? HoverTone()->Tone() : cNoTone;
    if (lTone != lShownTone) {
        // The leave must go out while the hover note still holds the old tone. From 60 to 62, the
        // instruments get a leave for 60, then an enter for 62. Only the last tone of a batch is
        // shown.
        if (lShownTone > 0) {
            SetDragState(dsOff);
            NotifyHoverToneState();
        }
        SetHoverToneMidi(lTone);
        if (lTone > 0)
            SetDragState(dsDragOn);
        NotifyHoverToneState();
    }
    NotifyAllInstruments(iePitchData, &lBatch);
    NotifyExercise(meUserIsActive);
}

// Playing

void tMngrPitch::DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly)
{
    if (aSender.IsStaff())
        return; // It only shows the question.
    if (aPlayOnly)
        SetHoverToneMidi(aNote.Tone());
    else
        StartPlayedTone(aSender, aNote);
    // Plays the hover tone, so it has to follow the branches that set it. No other note is passed,
    // so a rest stays silent.
    PlayHovertone(aSender);
}

void tMngrPitch::DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly)
{
    if (!aPlayOnly && fPlayedItem && aSender.InstrumentType() == instGuitar) {
        // A plucked string rings on: a click is a whole tone, which lasts until the next one or the answer's end.
        ShowRelease();
        return;
    }
    StopHovertone();
    if (aPlayOnly || aSender.IsStaff())
        return;
    ClosePlayedItem(aNote);
    ShowRelease();
}

void tMngrPitch::DoInstrumentToneEnter(tInstBase& aSender, const tNote& aNote)
{
    if (aSender.IsStaff())
        return;
    tMngrDragTone::DoInstrumentToneEnter(aSender, aNote);
    // Only the instrument that holds the press drags it; the pointer may cross others while a MIDI key is down.
    if (fPlayedItem && fPlayedItem->MidiTone != aNote.Tone() && &aSender == MouseDownLocker())
        StartPlayedTone(aSender, aNote);
}

void tMngrPitch::DoInstrumentToneLeave(tInstBase& aSender)
{
    if (!aSender.IsStaff())
        tMngrDragTone::DoInstrumentToneLeave(aSender);
}

void tMngrPitch::DoInstrumentMidiNoteOn(tInstBase& aSender, const tMidiInputInfo& aInfo)
{
    // Keys may overlap. Each sounds until its own release, and the instruments show the latest.
    SetDragState(dsOff);
    // Reports the leave of the previous key's tone, before StartPlayedTone overwrites the hover
    // note.
    NotifyHoverToneState();
    StartPlayedTone(aSender, *aInfo.Note);
    if (TonePlayer())
        TonePlayer()->NoteOn(aInfo.Note.get());
}

void tMngrPitch::DoInstrumentMidiNoteOff(tInstBase&, const tMidiInputInfo& aInfo)
{
    ClosePlayedItem(aInfo.Note.get());
    if (gMidiPlayer)
        gMidiPlayer->NoteOff(aInfo.Note.get());
    // Releasing an earlier key leaves the later one on display.
    if (aInfo.Note->Tone() == HoverTone()->Tone())
        ShowRelease();
}

void tMngrPitch::AbandonPress()
{
    ClosePlayedItem();
    tMngrDragTone::AbandonPress();
}

void tMngrPitch::StartPlayedTone(const tInstBase& aSender, const tNote& aNote)
{
    if (MidiRecordingEnabled()) {
        ClosePlayedItem();
        OpenPlayedItem(aSender, aNote);
    }
    SetHoverToneMidi(aNote.Tone());
    // Asked again, because OpenPlayedItem notifies the exercise, which may have ended the answer.
    // dsDragPlay stands for a press that is heard but not recorded.
    SetDragState(MidiRecordingEnabled() ? dsDragOn : dsDragPlay);
    NotifyHoverToneState();
}

void tMngrPitch::OpenPlayedItem(const tInstBase& aSender, const tNote& aNote)
{
    const int lNow = OSGetTickCount();
    fPlayedItem.emplace(aNote.Tone(), VelocityAccentuation(aSender, aNote), lNow, 0);
    fHeldToneTimer.Start();
    // A tone of 0 or less is recorded, but does not count as the first pitch.
    if (aNote.Tone() > 0)
        FirstPitchRecorded(meFirstPitchMidi, lNow);
    // Shows the tone at once instead of after the first 50 ms. It checks fPlayedItem again, as the
    // exercise may have closed it.
    ShowHeldTone();
    NotifyExercise(meUserIsActive);
}

void tMngrPitch::ClosePlayedItem(const tNote* aReleased)
{
    // With keys 60 and then 64 down, opening 64 has already closed 60, so the release of 60 must
    // not end 64. Without a note, whichever tone is held is closed.
    if (!fPlayedItem || (aReleased && aReleased->Tone() != fPlayedItem->MidiTone))
        return;
    fHeldToneTimer.Stop();
    fPlayedItem->TimeEnd = OSGetTickCount();
    if (PitchList())
        PitchList()->ListOfPitch().Add(*fPlayedItem);
    fPlayedItem.reset();
    ProcessNewPitches();
}

/// Sends the tone so far, and a piece that reaches to the next tick.
void tMngrPitch::ShowHeldTone()
{
    if (!fPlayedItem)
        return;
    const int lNow = OSGetTickCount();
    tListOfPitch lPieces;
    // Left out when no time has passed, as on the call from OpenPlayedItem in the same tick. For a
    // tone begun at 1000 and a tick at 1050, the pieces are 1000 to 1050 and 1050 to 1100. The
    // copy leaves the held item's own end untouched until it closes.
    if (lNow > fPlayedItem->TimeBegin)
        lPieces.Add(fPlayedItem->Copy()).TimeEnd = lNow;
    lPieces.Add(tPitchItem(fPlayedItem->MidiTone, fPlayedItem->Accentuation, lNow, cHeldToneInterval));
    ProcessNewPitches(&lPieces);
    NotifyAllInstruments(iePitchData, &lPieces);
}

void tMngrPitch::ShowRelease()
{
    SetDragState(ReleasedState());
    NotifyHoverToneState();
}

} // namespace velkora

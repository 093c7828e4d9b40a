/*
 * Plays the tracks in steps: a step sends what is due, finds the nearest stop among the tracks and
 * sleeps on the timer until then. PlayStart runs the first step on the calling thread and the
 * timer's thread runs the later ones, under fLock, which is recursive because methods that hold it
 * call each other. Scheduled steps and queued notifications are tied to fPlayback, so renewing it
 * in ClearAll cancels them together, while the abort notice is tied to fLifetime and survives.
 */
#include "sound/player/BufferPlayer.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/time/Clock.h"
#include "foundation/time/Deferred.h"
#include "music/notes/NoteValue.h"

namespace velkora {
namespace {

/// A step that is due sooner than this is not worth a sleep.
constexpr int cShortestWaitMs = 4;

} // namespace

tBufferPlayer::tBufferPlayer()
    : fTimerThread(MakePlayerTimer())
{
    ClearAll();
}

tBufferPlayer::~tBufferPlayer()
{
    Terminate();
}

void tBufferPlayer::PutData(int aTrackIndex, tPlayBufferData aData)
{
    const auto* lMessage = std::get_if<tMidiEvent>(&aData);
    // Only a message needs an output, as PlayDueEvents dereferences it without a test; a beat
    // passes.
    if (!Check(!lMessage || lMessage->MidiOut,
               "_WARNINTERNAL_tBufferPlayer.PutData: DataType:Midi aMidiOut not assigned"))
        return;
    const std::scoped_lock lLock(fLock);
    EnsureTrack(aTrackIndex).AddEvent(std::move(aData));
}

void tBufferPlayer::PutRest(int aTrackIndex, int aTicks)
{
    if (!Check(aTicks > 0, "_WARNINTERNAL_tBufferPlayer.PutData: DataType:Timer Data:%d", aTicks))
        return;
    const std::scoped_lock lLock(fLock);
    EnsureTrack(aTrackIndex).AddRest(aTicks);
}

bool tBufferPlayer::RemoveTime(int aTrackIndex, int aTicks)
{
    const std::scoped_lock lLock(fLock);
    return IsValidIndex(fTracks, aTrackIndex) && fTracks[aTrackIndex].RemoveTime(aTicks);
}

void tBufferPlayer::AlignTracksToFilledTicks(int aTicks)
{
    const std::scoped_lock lLock(fLock);
    fTracksFilledTicks = aTicks;
    for (tPlayBufferTrack& lTrack : fTracks) {
        if (lTrack.TicksAdded() < aTicks)
            lTrack.AddRest(aTicks - lTrack.TicksAdded());
    }
}

int tBufferPlayer::TrackCount() const
{
    const std::scoped_lock lLock(fLock);
    return CountOf(fTracks);
}

int tBufferPlayer::GetTrackTickSum(int aTrackIndex) const
{
    const std::scoped_lock lLock(fLock);
    return IsValidIndex(fTracks, aTrackIndex) ? fTracks[aTrackIndex].TicksAdded() : fTracksFilledTicks;
}

int tBufferPlayer::GetLongestTrackTickSum(int aFromTrackIndex) const
{
    int lLongest = 0;
    for (int lIndex = aFromTrackIndex; lIndex < TrackCount(); ++lIndex)
        lLongest = std::max(lLongest, GetTrackTickSum(lIndex));
    return lLongest;
}

tPlayBufferTrack& tBufferPlayer::EnsureTrack(int aTrackIndex)
{
    // A late track gets the aligned length as its opening rest, so its first event falls after the
    // filled part and not at tick 0.
    while (CountOf(fTracks) <= aTrackIndex)
        fTracks.emplace_back().AddRest(fTracksFilledTicks);
    return At(fTracks, aTrackIndex);
}

void tBufferPlayer::PlayStart(bool aMetronomePulses)
{
    const std::scoped_lock lLock(fLock);
    // Taken over even when playing goes on, so a second call can switch the pulses without a
    // restart.
    fMetronomePulses = aMetronomePulses;
    if (fIsPlaying || !fTimerThread)
        return;
    fIsPlaying = true;
    for (tPlayBufferTrack& lTrack : fTracks)
        lTrack.ResetPlaying();
    fPlayedTicks = 0;
    fTimePlayBegin = OSGetTickCount();
    RunSteps();
}

void tBufferPlayer::ClearAll()
{
    const std::scoped_lock lLock(fLock);
    fIsPlaying = fEndIsUnderWay = false;
    // This also covers a step that already waits for the lock and notifications already queued for
    // the main thread.
    fPlayback.Renew();
    if (fTimerThread)
        fTimerThread->ClearTimerEvents();
    fNewTempo.reset();
    fTracksFilledTicks = 0;
    fTracks.assign(cFirstMusicTrack + 1, {});
}

void tBufferPlayer::TimerInit()
{
    ClearAll();
    fCallbackDelay = 0;
}

void tBufferPlayer::Terminate()
{
    std::unique_lock lLock(fLock);
    ClearAll();
    const std::unique_ptr<iPlayerTimer> lTimer = std::move(fTimerThread);
    // The thread is joined as the timer dies, and a step of it may be waiting for the lock.
    lLock.unlock();
}

int tBufferPlayer::Tempo() const
{
    const std::scoped_lock lLock(fLock);
    return fTempo;
}

void tBufferPlayer::SetTempo(int aTempo, int aAtTicks)
{
    const std::scoped_lock lLock(fLock);
    // A change during playback waits in a single slot, so a later call replaces one that has not
    // been reached.
    if (fIsPlaying) {
        fNewTempo = {aTempo, aAtTicks};
    } else {
        fTempo = aTempo;
        fNewTempo.reset();
    }
}

int tBufferPlayer::RelativeTimeStamp(int aTimestamp) const
{
    const std::scoped_lock lLock(fLock);
    return aTimestamp - fTimePlayBegin;
}

void tBufferPlayer::SetCallbackDelay(int aMilliseconds)
{
    Check(aMilliseconds >= 0, "_WARNINTERNAL_tBufferPlayer.SetCallbackDelay: Value:%d < 0", aMilliseconds);
    fCallbackDelay = std::max(aMilliseconds, 0);
}

/// Every wait is reckoned from the start of the playback, so that neither rounding nor a late step adds up.
void tBufferPlayer::RunSteps()
{
    for (;;) {
        PlayDueEvents();
        const std::optional<int> lNextStop = NextStop();
        if (!lNextStop)
            return Finish();
        // Applied at the position just played and before moving on, so that the wait to the next
        // stop is already reckoned at the new tempo.
        ApplyTempoChange();
        fPlayedTicks = *lNextStop;
        // At tempo 90 a stop one quarter in is due 667 ms after the start; a step that gets here 7
        // ms after the start waits 660.
        const int lWaitMs = Round(TicksToMilliseconds(fPlayedTicks, fTempo)) - RelativeTimeStamp(OSGetTickCount());
        if (lWaitMs >= cShortestWaitMs)
            return Schedule(lWaitMs, [this] { RunSteps(); });
    }
}

void tBufferPlayer::PlayDueEvents()
{
    for (int lIndex = 0; lIndex < CountOf(fTracks); ++lIndex) {
        while (const tPlayBufferEvent* lEvent = fTracks[lIndex].NextEvent(fPlayedTicks))
            PlayEvent(*lEvent, lIndex == cMetronomeTrack && !MetronomeSound);
    }
    // Sent only after all tracks are gathered, so that notes of one chord on several tracks leave
    // close together.
    for (const auto& [lMidiOut, lData] : fDueMessages)
        lMidiOut->SendMidiEvent(lData);
    fDueMessages.clear();
}

void tBufferPlayer::PlayEvent(const tPlayBufferEvent& aEvent, bool aIsMuted)
{
    if (const auto* lMessage = std::get_if<tMidiEvent>(&aEvent.Data)) {
        // Muting drops note-ons only; the note-off of a click that already sounds must still go
        // out, or the click could hang.
        if (!aIsMuted || lMessage->Data.DataType() != tMidiType::mtNoteOn)
            fDueMessages.push_back(*lMessage);
        return;
    }
    tPlayerCallbackData lBeat = std::get<tPlayerCallbackData>(aEvent.Data);
    lBeat.CurrentTicks = aEvent.Position;
    if (lBeat.BeatsInBar > 0 || fMetronomePulses)
        PostCallBack(lBeat);
}

std::optional<int> tBufferPlayer::NextStop() const
{
    std::optional<int> lEarliest;
    for (const tPlayBufferTrack& lTrack : fTracks) {
        if (const auto lStop = lTrack.NextStop(fPlayedTicks); lStop && (!lEarliest || lStop < lEarliest))
            lEarliest = lStop;
    }
    return lEarliest;
}

void tBufferPlayer::ApplyTempoChange()
{
    if (!fNewTempo || fPlayedTicks < fNewTempo->AtTicks)
        return;
    fTempo = std::exchange(fNewTempo, std::nullopt)->Tempo;
    // Moves the start so that the elapsed ticks fit the new tempo: two quarters in, going from 60
    // to 120 puts tick 0 at 1000 ms ago instead of 2000, and the next quarter comes 500 ms from
    // now.
    fTimePlayBegin = OSGetTickCount() - Round(TicksToMilliseconds(fPlayedTicks, fTempo));
}

void tBufferPlayer::Finish()
{
    if (fMetronomePulses) {
        // Raised before fIsPlaying falls, so that IsAwaitedToEnd, which reads both without the
        // lock, sees no gap between them; and before posting, as the callback lowers it.
        fEndIsUnderWay = true;
        PostCallBack(Marker(tPlayerCallbackData::cPlayingEnded));
    }
    fIsPlaying = false;
}

void tBufferPlayer::Schedule(int aDelayMs, tRefProc aProc)
{
    // The owner is taken now, so a proc belongs to the playback that scheduled it and not to the
    // one running when it fires.
    fTimerThread->SetTimeEvent(aDelayMs, [this, lPlayback = tOwner(fPlayback), lProc = std::move(aProc)] {
        const std::scoped_lock lLock(fLock);
        // The player may have been cleared, and even started again, while this waited for the lock.
        if (lPlayback.IsAlive())
            Guarded("tBufferPlayer.TimeCallBack", lProc);
    });
}

void tBufferPlayer::PostCallBack(const tPlayerCallbackData& aData)
{
    if (const int lDelayMs = fCallbackDelay; lDelayMs > 0)
        Schedule(lDelayMs, [this, aData] { QueuePlayerCallback(aData); });
    else
        QueuePlayerCallback(aData);
}

void tBufferPlayer::QueuePlayerCallback(const tPlayerCallbackData& aData)
{
    RunQueued(fPlayback, [this, aData, lTimeStamp = OSGetTickCount()] {
        // Lowered before the handler runs, so a handler that asks finds the playback over.
        if (aData.CurrentBeat == tPlayerCallbackData::cPlayingEnded)
            fEndIsUnderWay = false;
        Fire(OnPlayerCallback, PackCallbackData(aData), lTimeStamp);
    });
}

void tBufferPlayer::PostCallBackPlayingAborted()
{
    const std::uint64_t lData = PackCallbackData(Marker(tPlayerCallbackData::cPlayingAborted));
    RunQueued(fLifetime, [this, lData, lTimeStamp = OSGetTickCount()] { Fire(OnPlayerCallback, lData, lTimeStamp); });
}

tPlayerCallbackData tBufferPlayer::Marker(int aSpecialBeat) const
{
    return {.CallingID = Ordinal(CallingExerciseID.load()), .BarNum = -1, .CurrentBeat = aSpecialBeat};
}

} // namespace velkora

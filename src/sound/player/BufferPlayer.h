#pragma once

#include "foundation/core/Owner.h"
#include "foundation/types/ExerciseType.h"
#include "sound/player/BufferTrack.h"
#include "sound/player/PlayerTimer.h"

#include <atomic>
#include <mutex>

namespace velkora {

/// Carries the clicks and the beats; the music takes the tracks after it.
inline constexpr int cMetronomeTrack = 0;
inline constexpr int cFirstMusicTrack = 1;

/// Receives `PackCallbackData`'s word, and the tick count at which it was posted.
using tPlayerCallbackEvent = std::function<void(std::uint64_t aData, int aTimeStamp)>;

/// Plays tracks of MIDI messages and beats in time. The main thread fills and controls it, also while it plays; the
/// timer's thread sends the messages, and the notifications come back to the main thread in order.
class tBufferPlayer {
public:
    tBufferPlayer();
    ~tBufferPlayer();

    // Filling. A track that is not there yet is made.

    void PutData(int aTrackIndex, tPlayBufferData aData);
    void PutRest(int aTrackIndex, int aTicks);
    /// Shortens a track's last rest. False when that is too short.
    bool RemoveTime(int aTrackIndex, int aTicks);
    /// Lengthens every track to that many ticks. Tracks that are made later begin with a rest of that length.
    void AlignTracksToFilledTicks(int aTicks);

    int TrackCount() const;
    /// A track's length; for one that is not there yet, the length with which it will begin.
    int GetTrackTickSum(int aTrackIndex) const;
    int GetLongestTrackTickSum(int aFromTrackIndex = 0) const;

    // Playing

    /// Plays from the start, unless it plays already. Beats of a metre are always reported; the end, an abort and
    /// beats without a metre only with pulses.
    void PlayStart(bool aMetronomePulses);
    bool IsPlaying() const { return fIsPlaying; }
    bool MetronomePulses() const { return fMetronomePulses; }
    /// Whether it plays, or has ended without the main thread having heard of that yet.
    bool IsAwaitedToEnd() const { return fIsPlaying || fEndIsUnderWay; }
    /// Stops, empties the tracks and drops the notifications that are under way. Sounding notes are not ended.
    void ClearAll();
    /// After an output was opened: `ClearAll`, and no callback delay.
    void TimerInit();
    /// Is neither delayed nor dropped by `ClearAll`.
    void PostCallBackPlayingAborted();
    /// Ends the timer's thread for good. Nothing plays afterwards.
    void Terminate();

    /// In quarter notes per minute.
    int Tempo() const;
    /// While playing, the tempo changes when that position is reached.
    void SetTempo(int aTempo, int aAtTicks = 0);
    /// Milliseconds from where tick 0 lies at the present tempo.
    int RelativeTimeStamp(int aTimestamp) const;

    /// Milliseconds by which notifications are held back, to match the latency of the output.
    int CallbackDelay() const { return fCallbackDelay; }
    void SetCallbackDelay(int aMilliseconds);

    /// Whether the clicks sound. It acts at once.
    std::atomic<bool> MetronomeSound = false;
    /// Named in the notifications of the end and of an abort.
    std::atomic<tExerciseID> CallingExerciseID = tExerciseID::excNone;

    tPlayerCallbackEvent OnPlayerCallback;

private:
    struct tTempoChange {
        int Tempo;
        int AtTicks;
    };

    tPlayBufferTrack& EnsureTrack(int aTrackIndex);
    void RunSteps();
    void PlayDueEvents();
    void PlayEvent(const tPlayBufferEvent& aEvent, bool aIsMuted);
    std::optional<int> NextStop() const;
    void ApplyTempoChange();
    void Finish();
    void Schedule(int aDelayMs, tRefProc aProc);
    void PostCallBack(const tPlayerCallbackData& aData);
    void QueuePlayerCallback(const tPlayerCallbackData& aData);
    tPlayerCallbackData Marker(int aSpecialBeat) const;

    /// Guards all that is not atomic.
    mutable std::recursive_mutex fLock;
    std::vector<tPlayBufferTrack> fTracks;
    int fTracksFilledTicks = 0;
    int fPlayedTicks = 0;
    /// The tick count of tick 0 at the present tempo.
    int fTimePlayBegin = 0;
    int fTempo = 90;
    std::optional<tTempoChange> fNewTempo;
    std::vector<tMidiEvent> fDueMessages;

    std::atomic<bool> fIsPlaying = false;
    std::atomic<bool> fEndIsUnderWay = false;
    std::atomic<bool> fMetronomePulses = false;
    std::atomic<int> fCallbackDelay = 0;

    /// Owns the steps and notifications of one playback.
    tLifetime fPlayback;
    tLifetime fLifetime;
    std::unique_ptr<iPlayerTimer> fTimerThread;
};

} // namespace velkora

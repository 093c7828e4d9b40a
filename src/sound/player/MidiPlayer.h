#pragma once

#include "music/metre/MetreTypes.h"
#include "music/notes/NoteTypes.h"
#include "music/notes/NoteValue.h"
#include "music/tones/PlayType.h"
#include "score/chords/ChordVoicing.h"
#include "score/voice/VoiceTypes.h"
#include "sound/player/BufferPlayer.h"
#include "sound/player/EventList.h"
#include "sound/player/PlayCursor.h"
#include "sound/profiles/ProfileTypes.h"

namespace velkora {

class tKey;
class tProfile;
class tTimeSignature;
class tTrackWriter;
class tVoiceItemClapList;
class tVoiceItemPitchList;
class tVoiceListStaff;
struct tChordDefinitionStatic;

using tPlayerNotification = std::function<void(int aTimeStamp, int aBarNum, int aBeatsInBar, int aCurrentBeat)>;

/// The beats of the buffer at which the parts of a lead-in begin; -1 for a part that it lacks.
struct tLeadInBeatMap {
    int PlayTonicTones = -1;
    /// Where the tonic tones end.
    int ShowTonicTones = -1;
    int FirstToneReminder = -1;
    /// Only with the metronome on.
    int CountIn = -1;
};

/// Makes all the program's music. `Add...` appends to the buffer, also while it plays, and `PlayBuffer` starts it;
/// `Play...` replaces whatever is playing. Lengths are in ticks.
///
/// Main thread only. It is made after `gMidi` and `gProfiles`, and destroyed before them. Without an output nothing
/// sounds, but the beats and the end are still reported in time.
class tMidiPlayer {
public:
    tMidiPlayer();
    ~tMidiPlayer();
    /// Silences the outputs and ends the timer's thread.
    void PrepareForShutdown();

    tBufferPlayer& BufferPlayer() { return fBufferPlayer; }

    // Starting and stopping

    /// Exercises ask for pulses, and thereby also hear of the end or of an abort.
    void PlayBuffer(bool aMetronomePulses) { fBufferPlayer.PlayStart(aMetronomePulses); }
    /// An event list that is not cleared can still be played from the cursor.
    void ClearAll(bool aSendAllNotesOff = true, bool aClearUseEventList = true);
    void PostPlayingAborted();
    bool IsPlaying() const { return fBufferPlayer.IsPlaying(); }
    int RelativeTimeStamp(int aTimestamp) const { return fBufferPlayer.RelativeTimeStamp(aTimestamp); }

    /// Whose playback this is. The beats carry the id that was set when they were added.
    tExerciseID CallingExerciseID() const { return fBufferPlayer.CallingExerciseID; }
    void SetCallingExerciseID(tExerciseID aID) { fBufferPlayer.CallingExerciseID = aID; }
    /// The kernel hands it the notifications that are no exercise's. Setting a handler sets the caller to `excNone`.
    const tPlayerNotification& OnPlayerNotification() const { return fOnPlayerNotification; }
    /// The owner, which may be null, lets a screen withdraw its handler without removing that of its successor.
    void SetOnPlayerNotification(tPlayerNotification aHandler, const void* aOwner = nullptr);
    void ClearOnPlayerNotification(const void* aOwner);

    // Tempo

    /// While playing it acts at the next step. A tempo below 1 or an unset beat warns and changes nothing.
    void SetTempo(int aTempoBPM, tNoteValue aBaseBeat) { SetScheduledTempo(aTempoBPM, aBaseBeat, 0); }
    void SetScheduledTempo(int aTempoBPM, tNoteValue aBaseBeat, int aTicks);
    /// In the beats that it was last given in, or else in quarter notes.
    int GetTempo(bool aBPM) const;

    // Voices and scores. An end of -1 is the last bar or note.

    /// Adds the unmuted voices, starting together after what is in the buffer, and the metronome with them.
    void AddVoiceList(const tVoiceListStaff& aVoiceList, int aStartBar = 0, int aEndBar = -1);
    void PlayVoiceList(const tVoiceListStaff& aVoiceList, int aStartBar = 0, int aEndBar = -1);
    /// Without a play type the voice is played as a melody. The backward voice supplies the notes on the way down.
    void AddSingleVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType = nullptr,
                        const tVoiceStaff* aBackwardVoice = nullptr, int aStartNoteIndex = 0, int aEndNoteIndex = -1);
    void PlaySingleVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType = nullptr,
                         const tVoiceStaff* aBackwardVoice = nullptr, int aStartNoteIndex = 0, int aEndNoteIndex = -1);
    /// These two play without clicks.
    void PlaySingleVoiceOnly(const tVoiceStaff& aVoice, const tPlayType* aPlayType = nullptr,
                             const tVoiceStaff* aBackwardVoice = nullptr);
    void PlayVoiceBarsOnly(const tVoiceStaff& aVoice, const tPlayType* aPlayType, int aStartBar, int aEndBar);
    /// The definition's tones are the roots.
    void PlayChordProgression(const tChordDefinitionStatic& aChordDef, const tPlayType* aPlayType,
                              tChordProgVoicingFileV5 aVoicing, bool aUseChordsProfile);

    void AddPauseToBuffer(int aPause);
    /// Lengthens the shorter tracks; -1 is the length of the longest.
    void AlignTrackLengths(int aLongestTrackTicks = -1);
    int GetLongestTrackDuration() const;
    int GetLongestTrackBeatCount(int aBeatLength, int aFromTickPos = 0) const;

    // The lead-in and the metronome. Every beat is reported, whether it clicks or not.

    /// The key's tonic tones, the first tone if it is above 0, and the count-in, in bars that count up to -1.
    tLeadInBeatMap AddLeadIn(const tTimeSignature& aTimeSignature, int aCountInBars, tKey* aKey = nullptr,
                             int aFirstMidiTone = -1);
    /// Bars that count from 0. Filling gives the other tracks as long a rest.
    void AddBarsMetro(int aBarCount, const tTimeSignature& aTimeSignature, bool aFillAllTracks);
    /// Quarter-note pulses.
    void AddUnmeteredMetro(int aDuration);

    /// Whether the bars that are added from now on have clicks.
    bool Metronome() const { return fMetronome; }
    void SetMetronome(bool aValue) { fMetronome = aValue; }
    /// Whether those clicks are heard; it acts at once.
    bool MetronomeSound() const { return fBufferPlayer.MetronomeSound; }
    void SetMetronomeSound(bool aValue) { fBufferPlayer.MetronomeSound = aValue; }
    tMetronomeClickTypeFileV6 MetronomeClickType() const { return fMetronomeClickType; }
    void SetMetronomeClickType(tMetronomeClickTypeFileV6 aValue) { fMetronomeClickType = aValue; }
    bool PlayTonicTones() const { return fPlayTonicTones; }
    void SetPlayTonicTones(bool aValue) { fPlayTonicTones = aValue; }

    // A student's recorded answer, with the metronome

    /// Makes the clap the default profile.
    void AddClapList(const tVoiceItemClapList& aVoiceItemClapList);
    void AddMidiPitchList(const tVoiceItemPitchList& aVoiceItemPitchList);

    // Notes that sound at once. Null is the profile's own tone, and a rest is silent.

    void NoteOn(const tNote* aNote, const tMainProfile& aProfile = {});
    void NoteOn(const tNote* aNote, const tProfile& aProfile);
    void NoteOff(const tNote* aNote, const tMainProfile& aProfile = {});
    void NoteOff(const tNote* aNote, const tProfile& aProfile);
    /// These last as long as the first note. They abort a playback, unless that has a play cursor.
    void PlaySingleTone(const tNote& aNote, const tMainProfile& aProfile = {});
    void PlaySingleChord(const std::vector<tNotePtr>& aNotes, const tMainProfile& aProfile = {});
    void PlayNotesArray(const std::vector<tNotePtr>& aNotes, const tProfile& aProfile);

    // Trying sounds out

    /// A negative pitch is the profile's own tone.
    void PlayTestTone(const tProfile& aProfile, int aPitch, tNoteValue aNoteValue);
    /// One call for each tone of a series, which starts playing with the last.
    void PlayTestTones(const tProfile& aProfile, int aPitch, tNoteValue aNoteValue, bool aFirstTone, bool aLastTone);
    void PlayTestDrums(const tProfile& aClapProfile, int aFirstBeatTone, int aMetronomeTone);
    void PlayTestChordProgression();

    // Profiles

    /// The sound of voices that name none, and of the lead-in.
    tMainProfileID DefaultMainProfile() const { return fDefaultMainProfileID; }
    void SetDefaultMainProfile(tMainProfileID aID) { fDefaultMainProfileID = aID; }
    /// `ptPrimary` gives the default profile.
    tProfile& GetProfile(const tMainProfile& aMainProfile) const;
    tProfile& GetProfile(tVoiceMidiProfile aMidiProfile, int aScoreInstrumentIndex, int aMidiInstrument) const;
    bool SustainClaps() const;
    void SetSustainClaps(bool aValue);

    // The event list keeps what was added, so that it can be played again from the play cursor.

    bool UseEventList() const { return fUseEventList; }
    void SetUseEventList(bool aValue);
    /// Puts the list into the buffer, in place of what is there. Adding voices does this by itself.
    void EventListToBufferPlayer(bool aUsePlayCursorPosition, bool aClearEventList);
    bool PlayCursorEnabled() const { return fPlayCursorEnabled; }
    void SetPlayCursorEnabled(bool aValue) { fPlayCursorEnabled = aValue; }
    /// -1 for none.
    int PlayCursorAbsolutePosition() const { return fPlayCursorAbsolutePosition; }
    void ResetPlayCursor() { fPlayCursorAbsolutePosition = cNoPlayCursor; }
    /// These three do nothing unless the cursor is enabled. A click or a rewind restarts a running playback.
    void SetPlayCursor(const tPlayCursorInfo& aInfo);
    void SetPlayCursorPlay(bool aPlay);
    void SetPlayLeadIn(const tPlayLeadInInfo& aInfo);

private:
    static constexpr int cNoPlayCursor = -1;

    struct tVoiceRange {
        int StartNoteIndex = 0;
        int EndNoteIndex = -1;
        int StartPosition = 0;
    };

    static tVoiceRange BarRange(const tVoiceStaff& aVoice, int aStartBar, int aEndBar);
    static bool FitRange(const tVoiceStaff& aVoice, tVoiceRange& aRange);

    tProfile& DefaultProfile() const;
    /// Writes to the event list while that is in use.
    tTrackWriter Track(int aTrackIndex, const tProfile& aProfile);
    tTrackWriter BufferTrack(int aTrackIndex, const tProfile& aProfile);
    void Interrupt();
    void KeepOnlyLeadIn();
    void AddVoice(const tVoiceStaff& aVoice, const tPlayType* aPlayType, const tVoiceStaff* aBackwardVoice,
                  tVoiceRange aRange, int aTrackIndex = cFirstMusicTrack, int aAttackOffset = 0);
    void AddTones(const tProfile& aProfile, const std::vector<tNotePtr>& aNotes);
    void SoundOverPlayback(const tProfile& aProfile, const std::vector<tNotePtr>& aNotes);

    int AddLeadInTones(const tTimeSignature& aTimeSignature, bool aHasCountIn, tKey* aKey, int aFirstMidiTone,
                       tLeadInBeatMap& aBeatMap);
    void AddMetronome(int aLength, const tTimeSignature* aTimeSignature);
    void AddMetronomeToBuffer(const tTimeSignature* aTimeSignature);
    void AddBarMetro(tTrackWriter& aTrack, const tTimeSignature& aTimeSignature, int aBarNum, bool aClicks) const;
    void RestOnMusicTracks(int aTicks);
    int GetNeededMetroTime() const;

    tBufferPlayer fBufferPlayer;
    tMidiPlayerEventList fMidiPlayerEventList;
    tPlayerNotification fOnPlayerNotification;
    const void* fNotificationOwner = nullptr;
    tPlayType fPlayType;
    tNoteValue fTempoBaseBeat = tNoteValue::nvQuarter;
    tMainProfileID fDefaultMainProfileID = tMainProfileID::ptPrimary;
    tMetronomeClickTypeFileV6 fMetronomeClickType = tMetronomeClickTypeFileV6::mcCompound;
    bool fMetronome = false;
    bool fPlayTonicTones = false;
    bool fUseEventList = false;
    bool fPlayCursorEnabled = false;
    int fPlayCursorAbsolutePosition = cNoPlayCursor;
    tLifetime fLifetime;
};

extern std::unique_ptr<tMidiPlayer> gMidiPlayer;

} // namespace velkora

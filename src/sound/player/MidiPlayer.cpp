/*
 * Drives the buffer player and adds outputs, profiles, a tempo in beats and a play cursor. Music
 * reaches the buffer directly through a track writer or, with fUseEventList, goes into the event
 * list first, from which EventListToBufferPlayer refills the buffer, so that playing can begin at
 * the cursor. Stopping clears the buffer before it silences the output, and Interrupt also tells
 * the listener of an abort. gMidi and gProfiles must exist before a player is made and while it is
 * used.
 */
#include "sound/player/MidiPlayer.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "music/metre/TimeSignature.h"
#include "score/stream/ProfileHook.h"
#include "sound/midi/MidiDevices.h"
#include "sound/player/TrackWriter.h"
#include "sound/profiles/Profiles.h"

namespace velkora {

std::unique_ptr<tMidiPlayer> gMidiPlayer;

namespace {

double QuartersPerBeat(tNoteValue aBeat)
{
    return static_cast<double>(GetLengthTicks(tNoteType::ntNormal, aBeat)) / cTicksPerQuarter;
}

} // namespace

tMidiPlayer::tMidiPlayer()
    : fPlayType(tPlayMethodFileV6::pcHarmonic, tPlayCombinationFileV6::poForw, tPlayCombinationFileV6::poForw, false,
                tNoteArticulationFileV6::naMelodic)
{
    Check(gMidi && gProfiles, "_ERR_tMidiPlayer.Create: gMidi or gProfiles not assigned");
    // The hook captures this player, so the destructor must clear it, or a later call would reach
    // a dead object.
    gOnResolveProfileToInstrument = [this](tVoiceMidiProfile aMidiProfile) {
        const tProfile& lProfile = GetProfile(aMidiProfile, -1, -1);
        return tProfileInstrument{lProfile.Instrument(), lProfile.Bank(), lProfile.Tone(), lProfile.Attack(),
                                  lProfile.SoundTransposition()};
    };
}

tMidiPlayer::~tMidiPlayer()
{
    gOnResolveProfileToInstrument = nullptr;
}

void tMidiPlayer::PrepareForShutdown()
{
    fBufferPlayer.Terminate();
    ClearAll();
}

void tMidiPlayer::ClearAll(bool aSendAllNotesOff, bool aClearUseEventList)
{
    // Comes before the notes are silenced, or a step of the timer could strike a new one
    // afterwards.
    fBufferPlayer.ClearAll();
    if (aSendAllNotesOff)
        gMidi->Output().AllNotesOff();
    // A kept list loses only its lead-in flag: the next fill then starts at tick 0 unless the
    // cursor says otherwise.
    if (aClearUseEventList)
        fMidiPlayerEventList.ClearList();
    else
        fMidiPlayerEventList.HasLeadIn = false;
}

void tMidiPlayer::PostPlayingAborted()
{
    // ClearAll leaves the pulses setting as it was, so after a stop it still speaks for the
    // playback that was cut off.
    if (fBufferPlayer.MetronomePulses())
        fBufferPlayer.PostCallBackPlayingAborted();
}

/// Clearing drops an end notification that is still under way, so its receiver is then told of an abort as well.
void tMidiPlayer::Interrupt()
{
    // Read first, as ClearAll resets both flags behind it.
    const bool lWasPlaying = fBufferPlayer.IsAwaitedToEnd();
    ClearAll();
    if (lWasPlaying)
        PostPlayingAborted();
}

void tMidiPlayer::SetOnPlayerNotification(tPlayerNotification aHandler, const void* aOwner)
{
    fOnPlayerNotification = std::move(aHandler);
    fNotificationOwner = aOwner;
    // A new listener starts without the exercise id of the one before it; an empty handler leaves
    // the id alone.
    if (fOnPlayerNotification)
        SetCallingExerciseID(tExerciseID::excNone);
}

void tMidiPlayer::ClearOnPlayerNotification(const void* aOwner)
{
    // A former owner that cleans up late must not remove the handler of its successor.
    if (aOwner == fNotificationOwner)
        SetOnPlayerNotification({});
}

void tMidiPlayer::SetScheduledTempo(int aTempoBPM, tNoteValue aBaseBeat, int aTicks)
{
    if (!Check(aTempoBPM > 0 && aBaseBeat != tNoteValue::nvNotSet, "_WARNINTERNAL_tMidiPlayer.SetTempo: tempo %d in %s",
               aTempoBPM, cNoteValueNames.Name(aBaseBeat)))
        return;
    fTempoBaseBeat = aBaseBeat;
    // The buffer player counts in quarters: 60 halves become 120, and 120 eighths become 60. The
    // floor of 1 keeps a very slow tempo from rounding to zero.
    fBufferPlayer.SetTempo(std::max(Round(aTempoBPM * QuartersPerBeat(aBaseBeat)), 1), aTicks);
}

int tMidiPlayer::GetTempo(bool aBPM) const
{
    // Rounding can show here: 45 eighths are stored as 22 or 23 quarters and read back as 44 or
    // 46.
    return aBPM ? Round(fBufferPlayer.Tempo() / QuartersPerBeat(fTempoBaseBeat)) : fBufferPlayer.Tempo();
}

// Lengths

void tMidiPlayer::AlignTrackLengths(int aLongestTrackTicks)
{
    if (Check(!fUseEventList,
              "_WARNINTERNAL_tMidiPlayer.AlignTrackLengths: UseEventList not implemented - should not be called"))
        fBufferPlayer.AlignTracksToFilledTicks(aLongestTrackTicks < 0 ? GetLongestTrackDuration() : aLongestTrackTicks);
}

int tMidiPlayer::GetLongestTrackDuration() const
{
    return fUseEventList ? fMidiPlayerEventList.GetLongestTrackDuration() : fBufferPlayer.GetLongestTrackTickSum();
}

int tMidiPlayer::GetLongestTrackBeatCount(int aBeatLength, int aFromTickPos) const
{
    // Whole beats only: 1920 ticks from 480 on, with beats of 480, give 3.
    return aBeatLength > 0 ? (GetLongestTrackDuration() - std::max(aFromTickPos, 0)) / aBeatLength : 0;
}

// Profiles and tracks

tProfile& tMidiPlayer::DefaultProfile() const
{
    return gProfiles->GetProfile(tMainProfile{fDefaultMainProfileID});
}

tProfile& tMidiPlayer::GetProfile(const tMainProfile& aMainProfile) const
{
    return aMainProfile.ProfileID == tMainProfileID::ptPrimary ? DefaultProfile() : gProfiles->GetProfile(aMainProfile);
}

tProfile& tMidiPlayer::GetProfile(tVoiceMidiProfile aMidiProfile, int aScoreInstrumentIndex, int aMidiInstrument) const
{
    using enum tVoiceMidiProfile;
    switch (aMidiProfile) {
    case vmpNotSet: break;
    case vmpVoicesOwn:
        return gProfiles->GetProfile({tMainProfileID::ptInstruments, aScoreInstrumentIndex}, aMidiInstrument);
    case vmpPrimary: return gProfiles->Primary();
    case vmpClap: return gProfiles->Clap();
    case vmpChords: return gProfiles->Chords();
    }
    return DefaultProfile();
}

bool tMidiPlayer::SustainClaps() const
{
    return gProfiles->SustainClaps();
}

void tMidiPlayer::SetSustainClaps(bool aValue)
{
    gProfiles->SetSustainClaps(aValue);
}

tTrackWriter tMidiPlayer::Track(int aTrackIndex, const tProfile& aProfile)
{
    // A list writer gets no output, since that is looked up when the list is poured into the
    // buffer.
    return fUseEventList ? tTrackWriter(fMidiPlayerEventList, aTrackIndex) : BufferTrack(aTrackIndex, aProfile);
}

tTrackWriter tMidiPlayer::BufferTrack(int aTrackIndex, const tProfile& aProfile)
{
    return {fBufferPlayer, aTrackIndex, aProfile.GetMidiOut()};
}

// The event list and the play cursor

void tMidiPlayer::SetUseEventList(bool aValue)
{
    if (std::exchange(fUseEventList, aValue) != aValue)
        fMidiPlayerEventList.ClearList();
}

void tMidiPlayer::KeepOnlyLeadIn()
{
    if (!fMidiPlayerEventList.HasLeadIn)
        fMidiPlayerEventList.ClearList();
}

void tMidiPlayer::EventListToBufferPlayer(bool aUsePlayCursorPosition, bool aClearEventList)
{
    if (IsPlaying())
        ClearAll(true, false);
    // Needed even when nothing plays: leftover events would lengthen the tracks and throw off the
    // rests that ToBufferPlayer reckons.
    fBufferPlayer.ClearAll();

    const bool lFromCursor = aUsePlayCursorPosition && fPlayCursorAbsolutePosition != cNoPlayCursor;
    fMidiPlayerEventList.ToBufferPlayer(fBufferPlayer,
                                        lFromCursor ? std::optional(fPlayCursorAbsolutePosition) : std::nullopt,
                                        DefaultProfile().GetMidiOut(), gProfiles->Metronome().GetMidiOut());
    if (aClearEventList)
        fMidiPlayerEventList.ClearList();
}

void tMidiPlayer::SetPlayCursor(const tPlayCursorInfo& aInfo)
{
    using enum tPlayCursorEventType;
    if (!fPlayCursorEnabled)
        return;
    fPlayCursorAbsolutePosition = aInfo.UpdateType == petReset ? cNoPlayCursor : aInfo.AbsolutePosition;
    Check(aInfo.UpdateType != petRepeat || !fUseEventList,
          "_WARNINTERNAL_tMidiPlayer.SetPlayCursor: case:Repeat not implemented");
    // Only after the position is stored, because the restart reads it.
    if (IsAnyOf(aInfo.UpdateType, petRewind, petClick) && IsPlaying())
        SetPlayCursorPlay(true);
}

void tMidiPlayer::SetPlayCursorPlay(bool aPlay)
{
    if (!fPlayCursorEnabled)
        return;
    if (IsPlaying())
        ClearAll(true, false);
    if (aPlay) {
        EventListToBufferPlayer(true, false);
        // The restart keeps the pulses of the playback it replaces, and unlike Interrupt it posts
        // no abort.
        PlayBuffer(fBufferPlayer.MetronomePulses());
    }
}

void tMidiPlayer::SetPlayLeadIn(const tPlayLeadInInfo& aInfo)
{
    if (!Check(fUseEventList, "_WARNINTERNAL_tMidiPlayer.PlayLeadIn: UseEventList only implemented"))
        return;
    if (fPlayCursorEnabled && aInfo.TonicTones && fMidiPlayerEventList.LeadInLength() > 0) {
        // The negative start brings the lead-in back even when ClearAll has turned HasLeadIn off:
        // with a length of 1920, filling begins at -1920.
        fPlayCursorAbsolutePosition = -fMidiPlayerEventList.LeadInLength();
        SetPlayCursorPlay(true);
    }
}

} // namespace velkora

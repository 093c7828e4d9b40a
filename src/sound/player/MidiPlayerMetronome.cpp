/*
 * Fills the metronome track with beats, each a notification followed by a click or an equally long
 * rest, so that switching clicks off changes no timing. Bars pass through `AddBarMetro`, which
 * decides beat by beat what clicks; without a metre there are plain quarter pulses.
 * `AddMetronomeToBuffer` measures how far the music is ahead, so it has to run after the music is
 * written.
 */
#include "sound/player/MidiPlayer.h"

#include "foundation/core/Check.h"
#include "music/metre/TimeSignature.h"
#include "sound/player/TrackWriter.h"
#include "sound/profiles/Profiles.h"

namespace velkora {
namespace {

void AddBeatMetro(tTrackWriter& aTrack, const tPlayerCallbackData& aBeat, int aBeatLength, bool aClicks)
{
    // Goes before the click or rest, so that the notification falls on the start of the beat and
    // not on its end.
    aTrack.Beat(aBeat);
    const tProfile& lClick = aBeat.CurrentBeat == 1 ? gProfiles->MetronomeFirstBeat() : gProfiles->Metronome();
    if (aClicks)
        aTrack.Note(lClick.GetMidiNoteOn(nullptr, 0), aBeatLength);
    else
        aTrack.Rest(aBeatLength);
}

// The index counts from 0. The first beat clicks for every effective type but `mcNone`; later
// beats need `mcCompound` or `mcAll`, and a metre that puts a click there.
bool IsClicked(const tTimeSignature& aTimeSignature, int aBeatIndex, tMetronomeClickTypeFileV6 aClickType)
{
    using enum tMetronomeClickTypeFileV6;
    const tMetronomeClickTypeFileV6 lEffective = aTimeSignature.GetEffectiveClickType(aClickType);
    if (aBeatIndex == 0)
        return lEffective != mcNone;
    return (lEffective == mcCompound || lEffective == mcAll) && aTimeSignature.IsBeatOnClick(aBeatIndex, aClickType);
}

} // namespace

void tMidiPlayer::AddBarMetro(tTrackWriter& aTrack, const tTimeSignature& aTimeSignature, int aBarNum,
                              bool aClicks) const
{
    const int lBeatsInBar = aTimeSignature.BeatsInBar();
    Check(lBeatsInBar >= 2, "_WARNINTERNAL_tMidiPlayer.AddBarMetro: Expecting at least 2 beats in bar");
    // `IsClicked` takes the index from 0, while the reported beat counts from 1: a bar of three
    // beats reports 1, 2 and 3.
    for (int lIndex = 0; lIndex < lBeatsInBar; ++lIndex)
        AddBeatMetro(aTrack, {Ordinal(CallingExerciseID()), aBarNum, lBeatsInBar, lIndex + 1},
                     aTimeSignature.BeatLength(), aClicks && IsClicked(aTimeSignature, lIndex, fMetronomeClickType));
}

void tMidiPlayer::AddBarsMetro(int aBarCount, const tTimeSignature& aTimeSignature, bool aFillAllTracks)
{
    // The event list continues its own numbering: with a next bar of 4, two more bars are 4 and 5,
    // and writing starts at four bar lengths. In the buffer each call numbers from 0.
    const int lFirstBar = fUseEventList ? fMidiPlayerEventList.NextBarNum() : 0;
    tTrackWriter lTrack = Track(cMetronomeTrack, gProfiles->Metronome());
    lTrack.Seek(lFirstBar * aTimeSignature.BarLength());
    for (int lBar = lFirstBar; lBar < lFirstBar + aBarCount; ++lBar)
        AddBarMetro(lTrack, aTimeSignature, lBar, fMetronome);

    if (aFillAllTracks && !fUseEventList)
        RestOnMusicTracks(aBarCount * aTimeSignature.BarLength());
}

void tMidiPlayer::AddUnmeteredMetro(int aDuration)
{
    tTrackWriter lTrack = Track(cMetronomeTrack, gProfiles->Metronome());
    // A pulse that has begun is written in full, so two and a half quarters give three pulses.
    // Only the caller's id is filled in, as there are no bars to number.
    for (int lOffset = 0; lOffset < aDuration; lOffset += cTicksPerQuarter)
        AddBeatMetro(lTrack, {.CallingID = Ordinal(CallingExerciseID())}, cTicksPerQuarter, fMetronome);
}

void tMidiPlayer::AddPauseToBuffer(int aPause)
{
    if (!Check(!fUseEventList, "_WARNINTERNAL_tExcRealTimeFlow.AddPauseToBuffer: UseEventList not implemented"))
        return;
    AddUnmeteredMetro(aPause);
    RestOnMusicTracks(aPause);
}

void tMidiPlayer::RestOnMusicTracks(int aTicks)
{
    // Leaves out the metronome track, which has its own beats for this time. A length of 0 or less
    // adds nothing.
    for (int lIndex = cFirstMusicTrack; aTicks > 0 && lIndex < fBufferPlayer.TrackCount(); ++lIndex)
        fBufferPlayer.PutRest(lIndex, aTicks);
}

/// In whole bars, where there is a metre.
void tMidiPlayer::AddMetronome(int aLength, const tTimeSignature* aTimeSignature)
{
    // Rounds up: two and a quarter bars of music give three bars of metronome, exactly two give
    // two, and 0 gives none. The other tracks are not filled, since the music is there already.
    if (aTimeSignature)
        AddBarsMetro((aLength + aTimeSignature->BarLength() - 1) / aTimeSignature->BarLength(), *aTimeSignature, false);
    else
        AddUnmeteredMetro(aLength);
}

/// Lets the metronome catch up with the music that is in the buffer.
void tMidiPlayer::AddMetronomeToBuffer(const tTimeSignature* aTimeSignature)
{
    // `Track` would choose the event list while the flag is set, so it is off for the duration of
    // the call and then restored.
    const bool lUseEventList = std::exchange(fUseEventList, false);
    AddMetronome(GetNeededMetroTime(), aTimeSignature);
    fUseEventList = lUseEventList;
}

int tMidiPlayer::GetNeededMetroTime() const
{
    const int lMusicTicks = fBufferPlayer.GetLongestTrackTickSum(cFirstMusicTrack);
    // Is 0 once the metronome is as long as the music or longer, so catching up again adds
    // nothing.
    return std::max(lMusicTicks - fBufferPlayer.GetTrackTickSum(cMetronomeTrack), 0);
}

} // namespace velkora

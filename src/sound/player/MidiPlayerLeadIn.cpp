/*
 * Writes what precedes the music: tonic tones and first tone on the first music track, and the
 * beats of the same stretch on the metronome track. `AddLeadIn` has `AddLeadInTones` write first,
 * because the length of the tones and their pause decides how many bars without clicks come before
 * the count-in. Both note the beats at which their parts begin in the same beat map.
 */
#include "sound/player/MidiPlayer.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "music/keys/Key.h"
#include "music/metre/TimeSignature.h"
#include "music/notes/Note.h"
#include "sound/player/TrackWriter.h"
#include "sound/profiles/Profiles.h"

#include <map>

namespace velkora {
namespace {

using enum tTimesignTonictoneValueIndex;
using enum tTonicType;

/// Keeps a chord from being louder than a single tone.
constexpr int cChordAccentuation = -2;

// The profile's base message supplies everything but the pitch, which is converted from notation
// to sound.
tMidiData NoteOnOf(const tProfile& aProfile, int aTone, int aAccentuation)
{
    tMidiData lNoteOn = aProfile.GetMidiNoteOnBase(aAccentuation);
    lNoteOn.SetNote(aProfile.NotationToSound(aTone));
    return lNoteOn;
}

/// Answers their length.
int AddTonicTones(tTrackWriter& aTrack, const tProfile& aProfile, const tTimeSignature& aTimeSignature, tKey& aKey)
{
    int lBars = 0;
    // Brings the list of played tones up to date for this metre, so it has to precede the loop
    // that reads them.
    aKey.UpdateTonicTonesPlayed(aTimeSignature, lBars);
    const int lAccentuation = IsAnyOf(aKey.TonicType(), tncCadence, tncChord) ? cChordAccentuation : 0;

    // The tones come in the order of their starts, so at each position those that end stand before those that begin.
    std::multimap<int, tMidiData> lMessages;
    // Equal keys of a multimap keep the order of insertion. Tones of 0 to 480 and 480 to 960 thus
    // give on, off, on, off; were the second on to come before the first off, a repeated pitch
    // would be silenced at once.
    for (const tNotePtr& lNote : aKey.TonicTonesPlayed()) {
        const int lStart = lNote->Position().AbsolutePosition(aTimeSignature.BarLength());
        const tMidiData lNoteOn = NoteOnOf(aProfile, lNote->Tone(), lAccentuation);
        lMessages.emplace(lStart, lNoteOn);
        lMessages.emplace(lStart + lNote->PlayedLength(), NoteOffFor(lNoteOn));
    }
    int lPosition = 0;
    for (const auto& [lMessagePosition, lMessage] : lMessages) {
        // The exchange yields the previous position while storing the new one. Messages at 0, 480,
        // 480 and 960 get rests of 0, 480, 0 and 480 before them, and the answer is 960.
        aTrack.Rest(lMessagePosition - std::exchange(lPosition, lMessagePosition));
        aTrack.Message(lMessage);
    }
    return lPosition;
}

/// The length of what follows the tonic tones: the first tone, or else a pause.
int LengthAfterTonicTones(const tTimeSignature& aTimeSignature, const tKey& aKey)
{
    const int lScaleCount = aKey.ScaleTones().TonesCount();
    switch (aKey.TonicType()) {
    // Falls through to a whole bar. `AddLeadIn` passes no key of this type on.
    case tncNone: break;
    case tncRootTones: return aTimeSignature.GetTonicToneLength(ttvRootToneTimeAfter);
    case tncCadence: return aTimeSignature.GetTonicToneLength(ttvCadenceTimeAfter);
    case tncChord: return aTimeSignature.GetTonicToneLength(ttvRootChordTimeAfter);
    case tncAscendingChord: return aTimeSignature.GetTonicToneLength(ttvAscendingChordToneTimeAfter);
    case tncAscDesc: return aTimeSignature.GetScale5ToneLengths(lScaleCount).back();
    case tncScale: return At(aTimeSignature.GetScaleToneLengths(lScaleCount), lScaleCount);
    }
    return aTimeSignature.BarLength();
}

} // namespace

tLeadInBeatMap tMidiPlayer::AddLeadIn(const tTimeSignature& aTimeSignature, int aCountInBars, tKey* aKey,
                                      int aFirstMidiTone)
{
    tLeadInBeatMap lBeatMap;
    Guarded("tMidiPlayer.AddLeadIn", [&] {
        // The event list starts afresh with its lead-in. In the buffer the lead-in follows what is
        // there, so the tracks must first be equally long for tones and beats to start together.
        fUseEventList ? fMidiPlayerEventList.ClearList() : AlignTrackLengths();
        const int lStart = GetLongestTrackDuration();
        const int lBarLength = aTimeSignature.BarLength();
        // Everything below tests this pointer instead of the setting, so a null here leaves out
        // the tones, their beats and the bar number.
        tKey* lTonicKey = fPlayTonicTones && aKey && aKey->TonicType() != tncNone ? aKey : nullptr;

        // The count-in begins during the last bar of the pause after the tones.
        const int lTonesTicks = AddLeadInTones(aTimeSignature, aCountInBars > 0, lTonicKey, aFirstMidiTone, lBeatMap);
        // The division below counts whole bars only, so the tones and their pause have to fill
        // them exactly.
        Check(lTonesTicks % lBarLength == 0,
              "_WARNINTERNAL_tMidiPlayer.AddLeadIn: AddTonicTones and AddFirstTone not full bars");
        // With three bars of tones and pause and a count-in of two, 3 - 1 = 2 bars are silent and
        // 4 are written: -4 to -1, with clicks from -2, which is the last bar of the pause.
        // Without tones the maximum keeps the count at 0.
        const int lSilentBars = std::max(lTonesTicks / lBarLength - (aCountInBars > 0 ? 1 : 0), 0);
        const int lBars = lSilentBars + std::max(aCountInBars, 0);

        tTrackWriter lTrack = Track(cMetronomeTrack, gProfiles->Metronome());
        for (int lBarNum = -lBars; lBarNum < 0; ++lBarNum)
            AddBarMetro(lTrack, aTimeSignature, lBarNum, fMetronome && lBarNum >= -aCountInBars);
        // Counted from the start of the buffer, as are the other beats of the map. With `lStart`
        // 0, two silent bars and four beats in a bar it is beat 8.
        if (fMetronome && aCountInBars > 0)
            lBeatMap.CountIn = (lStart + lSilentBars * lBarLength) / aTimeSignature.BeatLength();

        // The tones begin together with the first bar of the lead-in, so they get its number, -4
        // in the example above.
        if (lTonicKey)
            lTonicKey->UpdateTonicTonesPlayedBarNum(-lBars);
        if (fUseEventList) {
            fMidiPlayerEventList.HasLeadIn = true;
            fMidiPlayerEventList.UpdateLeadInLength(lBars * lBarLength);
        } else {
            // Pads the music tracks to the end of the count-in, so that voices added next start
            // after it.
            AlignTrackLengths();
        }
    });
    return lBeatMap;
}

/// Answers the length of the tones together with the pause after them.
int tMidiPlayer::AddLeadInTones(const tTimeSignature& aTimeSignature, bool aHasCountIn, tKey* aKey, int aFirstMidiTone,
                                tLeadInBeatMap& aBeatMap)
{
    const int lStart = GetLongestTrackDuration();
    // `lStart` is read before anything is written, so the offset in ticks has to be added to it.
    // The division rounds down to the beat that contains the position.
    const auto lBeatAt = [&](int aTicks) { return (lStart + aTicks) / aTimeSignature.BeatLength(); };
    tTrackWriter lTrack = Track(cFirstMusicTrack, DefaultProfile());
    int lTicks = 0;
    int lNextLength = aTimeSignature.BarLength();

    if (aKey) {
        aBeatMap.PlayTonicTones = lBeatAt(lTicks);
        lTicks += AddTonicTones(lTrack, DefaultProfile(), aTimeSignature, *aKey);
        aBeatMap.ShowTonicTones = lBeatAt(lTicks);
        lNextLength = LengthAfterTonicTones(aTimeSignature, *aKey);
    }

    // Free time that is counted in whole notes runs twice as fast, so its lead-in is stretched to last as long.
    const int lMultiplier =
        aTimeSignature.HasRhythm()
            ? 1
            : std::max(aTimeSignature.BeatNoteNumber() / tTimeSignature::BeatNoteNumber(fTempoBaseBeat), 1);
    // With a key but no first tone, the time reserved for that tone is silent. With neither it is
    // 0, and only the count-in remains.
    int lPause = aKey ? lNextLength * lMultiplier : 0;
    if (aFirstMidiTone > 0) {
        // In free time the tone is released early and the rest makes up for it. With a length of
        // four quarters and a multiplier of 2, the note lasts six quarters and the rest two, still
        // eight together.
        const int lEarlyRelease = aTimeSignature.HasRhythm() ? 0 : cTicksPerQuarter;
        aBeatMap.FirstToneReminder = lBeatAt(lTicks);
        lTrack.Note(NoteOnOf(DefaultProfile(), aFirstMidiTone, 0), (lNextLength - lEarlyRelease) * lMultiplier);
        lTrack.Rest(lEarlyRelease * lMultiplier);
        lTicks += lNextLength * lMultiplier;
        // In a metre this bar is there for the count-in to begin in; without a count-in the music
        // follows the first tone directly. Free time gets the pause in either case.
        lPause = aHasCountIn || !aTimeSignature.HasRhythm() ? aTimeSignature.BarLength() * lMultiplier : 0;
    }
    lTrack.Rest(lPause);
    return lTicks + lPause;
}

} // namespace velkora

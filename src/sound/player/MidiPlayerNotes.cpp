/*
 * Sounds notes that belong to no voice, in two ways. `NoteOn`, `NoteOff` and `SoundOverPlayback`
 * send messages directly to the profile's output, past the buffer; the other methods fill the
 * buffer and start it. `PlayNotesArray` chooses between the two, so that a playback with a play
 * cursor goes on under the new notes. The test methods put a short sample into the buffer and play
 * it without metronome pulses.
 */
#include "sound/player/MidiPlayer.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/time/Deferred.h"
#include "music/notes/Note.h"
#include "music/tones/ChordDefinition.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/MidiMessage.h"
#include "sound/player/TrackWriter.h"
#include "sound/profiles/Profile.h"

namespace velkora {
namespace {

// Without an output the message is dropped.
void Send(const tProfile& aProfile, tMidiData aData)
{
    if (const tMidiOutPtr lMidiOut = aProfile.GetMidiOut())
        lMidiOut->SendMidiEvent(aData);
}

} // namespace

void tMidiPlayer::NoteOn(const tNote* aNote, const tMainProfile& aProfile)
{
    NoteOn(aNote, GetProfile(aProfile));
}

void tMidiPlayer::NoteOn(const tNote* aNote, const tProfile& aProfile)
{
    // Null is tested first, because it is a valid argument here and cannot be asked whether it is
    // a rest.
    if (!aNote || !aNote->IsARest())
        Send(aProfile, aProfile.GetMidiNoteOn(aNote, 0));
}

void tMidiPlayer::NoteOff(const tNote* aNote, const tMainProfile& aProfile)
{
    NoteOff(aNote, GetProfile(aProfile));
}

void tMidiPlayer::NoteOff(const tNote* aNote, const tProfile& aProfile)
{
    // The same condition as in `NoteOn`, so that each note that was switched on can also be
    // switched off.
    if (!aNote || !aNote->IsARest())
        Send(aProfile, aProfile.GetMidiNoteOff(aNote, 0));
}

void tMidiPlayer::PlaySingleTone(const tNote& aNote, const tMainProfile& aProfile)
{
    // A rest has to stop here: further on it would still interrupt a playback, only to play
    // silence.
    if (aNote.IsARest())
        return;
    PlaySingleChord({tNote::Create(aNote)}, aProfile);
}

void tMidiPlayer::PlaySingleChord(const std::vector<tNotePtr>& aNotes, const tMainProfile& aProfile)
{
    PlayNotesArray(aNotes, GetProfile(aProfile));
}

void tMidiPlayer::PlayNotesArray(const std::vector<tNotePtr>& aNotes, const tProfile& aProfile)
{
    // The first note sets the length on both paths below, so there must be one.
    if (!Check(!aNotes.empty(), "_WARNINTERNAL_tMidiPlayer.PlayNotesArray: Length(Notes) = 0"))
        return;
    // All three are needed. Without the event list or an enabled cursor, a running playback gives
    // way to the notes.
    if (IsPlaying() && fUseEventList && fPlayCursorEnabled) {
        SoundOverPlayback(aProfile, aNotes);
    } else {
        // Has to come first, because `AddTones` appends to what the buffer holds.
        Interrupt();
        AddTones(aProfile, aNotes);
        PlayBuffer(false);
    }
}

void tMidiPlayer::SoundOverPlayback(const tProfile& aProfile, const std::vector<tNotePtr>& aNotes)
{
    const tMidiOutPtr lMidiOut = aProfile.GetMidiOut();
    // One duration for all, from the first note at the current tempo, so the notes end together
    // whatever their own values are.
    const int lDurationMs = Round(aNotes.front()->GetDurationAtTempo(GetTempo(false)));
    for (const tNotePtr& lNote : aNotes) {
        if (!lMidiOut || lNote->IsARest())
            continue;
        const tMidiData lNoteOn = aProfile.GetMidiNoteOn(lNote.get(), 0);
        lMidiOut->SendMidiEvent(lNoteOn);
        // Captures the output and the message by value, because the notes and the profile belong
        // to the caller and may be gone when this runs.
        RunDelayed(lDurationMs, fLifetime, [lMidiOut, lNoteOn] { lMidiOut->SendMidiEvent(NoteOffFor(lNoteOn)); });
    }
}

// Needs at least one note. A rest adds no messages, but as the first note it still sets the
// length.
void tMidiPlayer::AddTones(const tProfile& aProfile, const std::vector<tNotePtr>& aNotes)
{
    tTrackWriter lTrack = BufferTrack(cFirstMusicTrack, aProfile);
    for (const tNotePtr& lNote : aNotes)
        if (!lNote->IsARest())
            lTrack.Message(aProfile.GetMidiNoteOn(lNote.get(), 0));
    // The only time that passes between all the note-ons and all the note-offs, which makes it a
    // chord. A half note followed by a quarter in the list both last a half.
    lTrack.Rest(aNotes.front()->PlayedLength());
    for (const tNotePtr& lNote : aNotes)
        if (!lNote->IsARest())
            lTrack.Message(aProfile.GetMidiNoteOff(lNote.get(), 0));
}

void tMidiPlayer::PlayTestTone(const tProfile& aProfile, int aPitch, tNoteValue aNoteValue)
{
    // A series of one tone, both first and last, so a single call clears, fills and starts the
    // buffer.
    PlayTestTones(aProfile, aPitch < 0 ? aProfile.Tone() : aPitch, aNoteValue, true, true);
}

void tMidiPlayer::PlayTestTones(const tProfile& aProfile, int aPitch, tNoteValue aNoteValue, bool aFirstTone,
                                bool aLastTone)
{
    // Only the first call clears; the later ones append. The instrument is chosen here too, ahead
    // of the first tone, unless its number lies outside the MIDI range.
    if (aFirstTone) {
        ClearAll();
        if (InRange(aProfile.Instrument(), 0, cMaxMidiValue))
            BufferTrack(cFirstMusicTrack, aProfile)
                .Message({tMidiType::mtProgramChange, aProfile.Channel(), aProfile.Instrument(), 0});
    }
    const tNotePtr lNote = tNote::Create(aPitch);
    lNote->SetNoteValue(aNoteValue);
    AddTones(aProfile, {lNote});
    // Earlier calls only fill the buffer, so the series is heard without gaps between the calls.
    if (aLastTone)
        PlayBuffer(false);
}

void tMidiPlayer::PlayTestDrums(const tProfile& aClapProfile, int aFirstBeatTone, int aMetronomeTone)
{
    constexpr int cTempo = 80;
    constexpr int cClickTicks = 400;
    const int lClap = aClapProfile.Tone();

    ClearAll();
    // Set on the buffer directly, which leaves `fTempoBaseBeat` as it was.
    fBufferPlayer.SetTempo(cTempo);
    // Made directly and not with `BufferTrack`, so that the notes go to the percussion device and
    // not to the output of the profile.
    tTrackWriter lTrack(fBufferPlayer, cFirstMusicTrack, gMidi->Output().PercussionDevice());
    // Four beats of metronome, the first with its own tone, and then four claps: 8 notes of 400
    // ticks, 3200 in all.
    for (const int lTone :
         {aFirstBeatTone, aMetronomeTone, aMetronomeTone, aMetronomeTone, lClap, lClap, lClap, lClap}) {
        // Every tone starts from the clap profile's message and only the note number differs, so
        // the sounds are compared on equal terms.
        tMidiData lNoteOn = aClapProfile.GetMidiNoteOnBase(0);
        lNoteOn.SetNote(lTone);
        lTrack.Note(lNoteOn, cClickTicks);
    }
    PlayBuffer(false);
}

void tMidiPlayer::PlayTestChordProgression()
{
    using enum tChordQuality;
    using enum tPlayCombinationFileV6;

    // The roots are the MIDI notes D, G and C, a progression that ends on C major.
    const tChordDefinitionBase lTwoFiveOne({{.Tone = 62, .ChordQuality = cqMi7b5},
                                            {.Tone = 67, .ChordQuality = cq7b9},
                                            {.Tone = 60, .ChordQuality = cqMaj7}});
    const tPlayType lPlayType(tPlayMethodFileV6::pcHarmonic, poForw, poForw, false, tNoteArticulationFileV6::naLegato);
    PlayChordProgression(lTwoFiveOne.AsChordDefinitionStatic(), &lPlayType, tChordProgVoicingFileV5::cpvRandomInversion,
                         true);
}

} // namespace velkora

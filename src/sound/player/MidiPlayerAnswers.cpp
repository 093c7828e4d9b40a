/*
 * Turns a recorded answer into notes on the first music track and then adds the metronome.
 * `NotesOf` reduces claps or pitches to begin and end ticks with a ready note-on message, and
 * `WriteRecording` lays these out as rests and notes. Both public methods write straight to the
 * buffer, even while the event list is in use. The metronome has to come last, because its length
 * is measured from the music that is already there.
 */
#include "sound/player/MidiPlayer.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "score/items/ClapListItem.h"
#include "score/items/PitchListItem.h"
#include "score/voice/VoiceStaff.h"
#include "sound/player/TrackWriter.h"
#include "sound/profiles/Profiles.h"

namespace velkora {
namespace {

// Ticks from the start of the voice. `Begin` is negative for a clap that came before it.
struct tRecordedNote {
    int Begin;
    int End;
    tMidiData NoteOn;
};

/// One note after the other, each at its own time: one that lasts into the next is cut, and so is the last one at the
/// end of the voice. Answers where the last note ends.
int WriteRecording(tTrackWriter& aTrack, const std::vector<tRecordedNote>& aNotes, int aPosition, int aTotal)
{
    for (auto lNote = aNotes.begin(); lNote != aNotes.end(); ++lNote) {
        aTrack.Rest(lNote->Begin - aPosition);
        // The position never moves back: a note that begins before the previous one has ended
        // starts where that one ends.
        aPosition = std::max(aPosition, lNote->Begin);
        const int lLimit = lNote + 1 == aNotes.end() ? aTotal : lNote[1].Begin;
        // At least one tick, so that no note is lost. Of two claps at 100 the first gets 100 - 100
        // = 0, raised to 1, and the second starts at 101. Notes of 0 to 500 and 400 to 900 with a
        // total of 800 both become 400 long.
        const int lLength = std::max(std::min(lNote->End, lLimit) - aPosition, 1);
        aTrack.Note(lNote->NoteOn, lLength);
        aPosition += lLength;
    }
    return aPosition;
}

std::vector<tRecordedNote> NotesOf(const tListOfClaps& aClaps, const tProfile& aProfile)
{
    std::vector<tRecordedNote> lNotes;
    for (const auto& lClap : aClaps) {
        // The sign of a clap that came before the start is taken from its time.
        const int lBegin = lClap->TimeOffset < 0 ? -std::abs(lClap->TicksOffset) : lClap->TicksOffset;
        lNotes.push_back({lBegin, lClap->EndTicksOffset,
                          tMidiData(tMidiType::mtNoteOn, aProfile.Channel(), aProfile.Tone(), lClap->Velocity())});
    }
    return lNotes;
}

std::vector<tRecordedNote> NotesOf(const tVoiceItemPitchList& aPitches, const tProfile& aProfile)
{
    constexpr int cChannel = 0;
    // Uses the tempo of the recording, not the player's. A time before the start counts as 0, so
    // pitches, unlike claps, never begin early.
    const auto lTicks = [&](int aTime) { return MillisecondsToTicks(std::max(aTime, 0), aPitches.RecordedTempo()); };

    std::vector<tRecordedNote> lNotes;
    for (const auto& lPitch : aPitches.ListOfPitch()) {
        // An entry without a tone is skipped silently; one with a tone but no end after 0 is
        // reported as well.
        if (lPitch->MidiTone > 0
            && Check(lPitch->TimeEndRelative > 0,
                     "_WARNINTERNAL_tMidiPlayer.AddMidiPitchList: lPitchList[i].TimeEndRelative: %d",
                     lPitch->TimeEndRelative))
            lNotes.push_back({lTicks(lPitch->TimeBeginRelative), lTicks(lPitch->TimeEndRelative),
                              tMidiData(tMidiType::mtNoteOn, cChannel, aProfile.NotationToSound(lPitch->MidiTone),
                                        lPitch->Velocity())});
    }
    return lNotes;
}

} // namespace

void tMidiPlayer::AddClapList(const tVoiceItemClapList& aVoiceItemClapList)
{
    Guarded("tMidiPlayer.AddClapList", [&] {
        // Has to come before `NotesOf`, which takes channel and tone from the default profile. It
        // stays set when there turns out to be nothing to play.
        SetDefaultMainProfile(tMainProfileID::ptClap);
        const tVoiceStaffPtr lVoice = aVoiceItemClapList.RelatedVoice();
        const auto lClaps = NotesOf(aVoiceItemClapList.ListOfClaps(), DefaultProfile());
        if (!lVoice || lClaps.empty())
            return;

        // An early first clap falls into the count-in. Without one, the metronome waits for it.
        const int lEarly = std::max(-lClaps.front().Begin, 0);
        if (!fBufferPlayer.RemoveTime(cFirstMusicTrack, lEarly))
            fBufferPlayer.PutRest(cMetronomeTrack, lEarly);

        tTrackWriter lTrack = BufferTrack(cFirstMusicTrack, DefaultProfile());
        const int lTotal = lVoice->VoiceEndAbsolutePosition();
        // The argument is evaluated first, so the notes precede the closing rest. Starting at
        // `-lEarly` makes the first rest 0: with a first clap at -120 the position is -120 too.
        // The closing rest fills the track up to the end of the voice.
        lTrack.Rest(lTotal - WriteRecording(lTrack, lClaps, -lEarly, lTotal));
        AddMetronomeToBuffer(lVoice->TimeSignature());
    });
}

void tMidiPlayer::AddMidiPitchList(const tVoiceItemPitchList& aVoiceItemPitchList)
{
    const tVoiceStaffPtr lVoice = aVoiceItemPitchList.RelatedVoice();
    if (!lVoice)
        return;
    tTrackWriter lTrack = BufferTrack(cFirstMusicTrack, DefaultProfile());
    WriteRecording(lTrack, NotesOf(aVoiceItemPitchList, DefaultProfile()), 0, lVoice->VoiceEndAbsolutePosition());
    // No closing rest is written for pitches, so the metronome reaches to the end of the last
    // note, rounded up to a whole bar where there is a metre.
    AddMetronomeToBuffer(lVoice->TimeSignature());
}

} // namespace velkora

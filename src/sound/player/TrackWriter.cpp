/*
 * Passes the messages, beats and rests of one track to one of two targets, depending on the
 * constructor used. The event list gets each item with the current position, whereas the buffer
 * gets them in sequence, with rests as items of their own.
 */
#include "sound/player/TrackWriter.h"

#include "sound/player/BufferPlayer.h"
#include "sound/player/EventList.h"

namespace velkora {

tTrackWriter::tTrackWriter(tBufferPlayer& aBufferPlayer, int aTrackIndex, tMidiOutPtr aMidiOut)
    : fBufferPlayer(&aBufferPlayer)
    , fTrackIndex(aTrackIndex)
    , fMidiOut(std::move(aMidiOut))
{
}

tTrackWriter::tTrackWriter(tMidiPlayerEventList& aEventList, int aTrackIndex)
    : fEventList(&aEventList)
    , fTrackIndex(aTrackIndex)
{
}

void tTrackWriter::Message(tMidiData aData)
{
    if (fEventList)
        fEventList->CreateAddEvent({fTrackIndex, fPosition, aData});
    else if (fMidiOut)
        fBufferPlayer->PutData(fTrackIndex, tMidiEvent{fMidiOut, aData});
}

void tTrackWriter::Beat(const tPlayerCallbackData& aBeat)
{
    if (fEventList)
        fEventList->CreateAddEvent({fTrackIndex, fPosition, aBeat});
    else
        fBufferPlayer->PutData(fTrackIndex, aBeat);
}

void tTrackWriter::Rest(int aTicks)
{
    // A negative length would otherwise move the position back and place later events too early.
    if (aTicks < 1)
        return;
    fPosition += aTicks;
    if (fBufferPlayer)
        fBufferPlayer->PutRest(fTrackIndex, aTicks);
}

void tTrackWriter::Note(tMidiData aNoteOn, int aTicks)
{
    Message(aNoteOn);
    Rest(aTicks);
    Message(NoteOffFor(aNoteOn));
}

tMidiData NoteOffFor(tMidiData aNoteOn)
{
    // Channel, key and velocity are taken over, so a note-on for key 60 with velocity 90 ends with
    // a note-off for key 60 with velocity 90.
    return {tMidiType::mtNoteOff, aNoteOn.Channel(), aNoteOn.Data1(), aNoteOn.Data2()};
}

} // namespace velkora

#pragma once

#include "sound/player/BufferTrack.h"

namespace velkora {

class tBufferPlayer;
class tMidiPlayerEventList;

/// Writes one track from left to right, either onto the end of the play buffer or into the event list. What writes
/// music need not know which.
class tTrackWriter {
public:
    /// Without an output the messages are dropped, and time passes as if they were played.
    tTrackWriter(tBufferPlayer& aBufferPlayer, int aTrackIndex, tMidiOutPtr aMidiOut);
    tTrackWriter(tMidiPlayerEventList& aEventList, int aTrackIndex);

    void Message(tMidiData aData);
    void Beat(const tPlayerCallbackData& aBeat);
    /// Nothing for a length below 1.
    void Rest(int aTicks);
    /// The note-on, a rest, and the note-off that goes with it.
    void Note(tMidiData aNoteOn, int aTicks);

    /// Only the event list can be written out of order; the buffer stays where it is.
    bool CanSeek() const { return fEventList != nullptr; }
    void Seek(int aPosition) { fPosition = aPosition; }

private:
    tBufferPlayer* fBufferPlayer = nullptr;
    tMidiPlayerEventList* fEventList = nullptr;
    int fTrackIndex;
    tMidiOutPtr fMidiOut;
    int fPosition = 0;
};

/// The message that ends a note.
tMidiData NoteOffFor(tMidiData aNoteOn);

} // namespace velkora

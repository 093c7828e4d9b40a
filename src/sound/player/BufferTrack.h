#pragma once

#include "sound/midi/MidiOut.h"
#include "sound/player/CallbackData.h"

#include <optional>
#include <variant>
#include <vector>

namespace velkora {

/// A MIDI message with its destination. Sharing the output keeps it valid when its device is unplugged.
struct tMidiEvent {
    tMidiOutPtr MidiOut;
    tMidiData Data;
};

/// A message to send, or a beat to report.
using tPlayBufferData = std::variant<tMidiEvent, tPlayerCallbackData>;

struct tPlayBufferEvent {
    /// In ticks from the start of the track.
    int Position = 0;
    tPlayBufferData Data;
};

/// Events and rests in the order in which they are played, and how far playing has come. It may grow while it plays.
class tPlayBufferTrack {
public:
    void AddEvent(tPlayBufferData aData);
    void AddRest(int aTicks);
    /// Shortens the last rest. False, and no change, when that is too short.
    bool RemoveTime(int aTicks);
    int TicksAdded() const { return fAddedTicks; }

    void ResetPlaying() { fNextEventIndex = 0; }
    /// Steps past the next event if it is due by that position.
    const tPlayBufferEvent* NextEvent(int aPlayedTicks);
    /// The position of the next event, or else of the end; none when the track is finished.
    std::optional<int> NextStop(int aPlayedTicks) const;

private:
    std::vector<tPlayBufferEvent> fEvents;
    std::size_t fNextEventIndex = 0;
    int fAddedTicks = 0;
    int fLastRestTicks = 0;
};

/// Of two note-ons of the same key and output, leaves the louder, or else the later.
void RemoveDoubleTones(std::vector<tMidiEvent>& aEvents);

} // namespace velkora

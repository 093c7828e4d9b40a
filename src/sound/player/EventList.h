#pragma once

#include "sound/player/BufferTrack.h"

namespace velkora {

class tBufferPlayer;

struct tMidiPlayerEvent {
    int TrackIndex = 0;
    /// In ticks; negative in the lead-in.
    int Pos = 0;
    /// A message's output is chosen when it is played, for the device may have changed by then.
    std::variant<tMidiData, tPlayerCallbackData> Event;
};

/// A piece as events with positions, so that it can be played again from any place. The music starts at tick 0, after
/// the lead-in.
class tMidiPlayerEventList {
public:
    void CreateAddEvent(const tMidiPlayerEvent& aEvent) { fEvents.push_back(aEvent); }
    void ClearList() { *this = {}; }

    /// Turns all events so far into the lead-in, by moving them before tick 0.
    void UpdateLeadInLength(int aLength);
    int LeadInLength() const { return fLeadInLength; }
    int GetLongestTrackDuration() const;
    /// The bar after the last one that has a beat; 0 when there is none.
    int NextBarNum() const;

    /// Fills the buffer from that position on, or from the start, with every track ending where the piece ends.
    void ToBufferPlayer(tBufferPlayer& aBufferPlayer, std::optional<int> aStartPos, const tMidiOutPtr& aMidiOut,
                        const tMidiOutPtr& aMetroMidiOut);

    /// Whether the lead-in is played, and kept when music is added.
    bool HasLeadIn = false;
    /// Of the music, without the lead-in.
    int PlayedLength = 0;

private:
    std::vector<tMidiPlayerEvent> fEvents;
    int fLeadInLength = 0;
};

} // namespace velkora

/*
 * Collects events in any order and pours them into a tBufferPlayer, turning absolute positions
 * into the rests between them. Tick 0 is the start of the music: the lead-in is written first,
 * from 0 on, and then shifted below it by UpdateLeadInLength.
 */
#include "sound/player/EventList.h"

#include "sound/player/BufferPlayer.h"

#include <algorithm>

namespace velkora {

void tMidiPlayerEventList::UpdateLeadInLength(int aLength)
{
    fLeadInLength = aLength;
    // Shifts everything in the list, so it must come before any music is added: with 1920, events
    // at 0 and 480 go to -1920 and -1440.
    for (tMidiPlayerEvent& lEvent : fEvents)
        lEvent.Pos -= aLength;
}

int tMidiPlayerEventList::GetLongestTrackDuration() const
{
    if (PlayedLength > 0 || fLeadInLength > 0)
        return PlayedLength + fLeadInLength;
    return fEvents.empty() ? 0 : std::ranges::max(fEvents, {}, &tMidiPlayerEvent::Pos).Pos;
}

int tMidiPlayerEventList::NextBarNum() const
{
    int lNext = 0;
    for (const tMidiPlayerEvent& lEvent : fEvents) {
        if (const auto* lBeat = std::get_if<tPlayerCallbackData>(&lEvent.Event))
            lNext = std::max(lNext, lBeat->BarNum + 1);
    }
    return lNext;
}

void tMidiPlayerEventList::ToBufferPlayer(tBufferPlayer& aBufferPlayer, std::optional<int> aStartPos,
                                          const tMidiOutPtr& aMidiOut, const tMidiOutPtr& aMetroMidiOut)
{
    // Stable, so that a repeated note is ended before it is struck again.
    std::ranges::stable_sort(fEvents, {}, &tMidiPlayerEvent::Pos);

    const int lStart = aStartPos.value_or(HasLeadIn ? -fLeadInLength : 0);
    for (const auto& [lTrack, lPos, lEvent] : fEvents) {
        if (lPos < lStart)
            continue;
        // Starting at 480 with 240 ticks on the track, an event at 960 needs a rest of 240. This
        // counts on the buffer having been cleared first.
        if (const int lGap = lPos - lStart - aBufferPlayer.GetTrackTickSum(lTrack); lGap > 0)
            aBufferPlayer.PutRest(lTrack, lGap);
        if (const auto* lBeat = std::get_if<tPlayerCallbackData>(&lEvent))
            aBufferPlayer.PutData(lTrack, *lBeat);
        else if (const tMidiOutPtr& lOutput = lTrack == cMetronomeTrack ? aMetroMidiOut : aMidiOut)
            aBufferPlayer.PutData(lTrack, tMidiEvent{lOutput, std::get<tMidiData>(lEvent)});
    }
    // A start at -1920 and 3840 ticks of music make 5760.
    aBufferPlayer.AlignTracksToFilledTicks(std::max(PlayedLength - lStart, 0));
}

} // namespace velkora

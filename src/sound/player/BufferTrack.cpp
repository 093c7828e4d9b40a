/*
 * Keeps a track as events stamped with the tick at which they were added, so only rests move time
 * on. As long as rests are not negative, positions stay in ascending order, which lets playing
 * follow a single index instead of searching.
 */
#include "sound/player/BufferTrack.h"

#include <algorithm>

namespace velkora {

void tPlayBufferTrack::AddEvent(tPlayBufferData aData)
{
    fEvents.push_back({fAddedTicks, std::move(aData)});
}

void tPlayBufferTrack::AddRest(int aTicks)
{
    fAddedTicks += aTicks;
    fLastRestTicks = aTicks;
}

bool tPlayBufferTrack::RemoveTime(int aTicks)
{
    if (aTicks > fLastRestTicks)
        return false;
    fLastRestTicks -= aTicks;
    fAddedTicks -= aTicks;
    // Events set after the shortened rest move back with the end: after a rest of 480 and a
    // note-off, removing 60 puts that note-off at 420.
    for (auto lEvent = fEvents.rbegin(); lEvent != fEvents.rend() && lEvent->Position > fAddedTicks; ++lEvent)
        lEvent->Position = fAddedTicks;
    return true;
}

const tPlayBufferEvent* tPlayBufferTrack::NextEvent(int aPlayedTicks)
{
    const bool lIsDue = fNextEventIndex < fEvents.size() && fEvents[fNextEventIndex].Position <= aPlayedTicks;
    return lIsDue ? &fEvents[fNextEventIndex++] : nullptr;
}

std::optional<int> tPlayBufferTrack::NextStop(int aPlayedTicks) const
{
    if (fNextEventIndex < fEvents.size())
        return fEvents[fNextEventIndex].Position;
    // A rest after the last event still counts: with that event at 480 and the end at 960, playing
    // waits until 960.
    return fAddedTicks > aPlayedTicks ? std::optional(fAddedTicks) : std::nullopt;
}

void RemoveDoubleTones(std::vector<tMidiEvent>& aEvents)
{
    // Velocities 80, 100, 90 leave 100: the first gives way to the second, which then outlasts the
    // third.
    for (auto lFirst = aEvents.begin(); lFirst != aEvents.end();) {
        const auto lTwin = std::find_if(lFirst + 1, aEvents.end(), [&](const tMidiEvent& aOther) {
            return aOther.MidiOut == lFirst->MidiOut && aOther.Data.Status() == lFirst->Data.Status()
                   && aOther.Data.Data1() == lFirst->Data.Data1();
        });
        if (lFirst->Data.DataType() != tMidiType::mtNoteOn || lTwin == aEvents.end())
            ++lFirst;
        else if (lFirst->Data.Data2() > lTwin->Data.Data2())
            aEvents.erase(lTwin);
        else
            lFirst = aEvents.erase(lFirst);
    }
}

} // namespace velkora

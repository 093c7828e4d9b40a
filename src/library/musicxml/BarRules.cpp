/*
 * Checks imported parts against the bar rules and collects a line of text for each breach.
 * `CheckPart` walks a voice once, carrying the end of the notes so far, and looks bars up by
 * binary search, so `Starts` must ascend.
 */
#include "library/musicxml/BarRules.h"

#include "foundation/core/Format.h"

#include <algorithm>

namespace velkora::musicxml {
namespace {

void CheckPart(const tPartBars& aPart, QStringList& aBroken)
{
    const tVoiceStaff& lVoice = *aPart.Voice;
    // Counts the starts up to the position: with starts 0, 1920 and 3840, position 1920 is in bar
    // 2.
    const auto lBarOf = [&](int aPosition) {
        return static_cast<int>(std::ranges::upper_bound(aPart.Starts, aPosition) - aPart.Starts.begin());
    };
    int lEnd = 0;
    for (int lIndex = 0; lIndex < lVoice.Count(); ++lIndex) {
        const int lStart = lVoice.GetNoteAbsolutePosition(lIndex);
        const int lLength = lVoice[lIndex].Length();
        if (lStart != lEnd)
            aBroken += OSFormat("%s bar %d: a note at %d where the one before ends at %d", aPart.Id, lBarOf(lStart),
                                lStart, lEnd);
        const auto lNextBar = std::ranges::upper_bound(aPart.Starts, lStart);
        if (lNextBar != aPart.Starts.end() && *lNextBar < lStart + lLength)
            aBroken += OSFormat("%s bar %d: a note at %d passes the bar line at %d", aPart.Id, lBarOf(lStart), lStart,
                                *lNextBar);
        // The maximum keeps a short note inside a longer one from moving the end back.
        lEnd = std::max(lEnd, lStart + lLength);
    }
    if (!aPart.Starts.empty() && lEnd < aPart.Starts.back())
        aBroken +=
            OSFormat("%s: its notes end at %d, before its last bar line at %d", aPart.Id, lEnd, aPart.Starts.back());
}

} // namespace

QStringList BrokenBarRules(const std::vector<tPartBars>& aParts)
{
    QStringList lBroken;
    for (const tPartBars& lPart : aParts)
        if (lPart.Voice)
            CheckPart(lPart, lBroken);
    return lBroken;
}

} // namespace velkora::musicxml

/*
 * Stores a position as bar and ticks, orders positions by that pair, and converts between ticks
 * and beats. A score reference goes through ScoreRefSetBeatPosition, which leaves the ticks unset
 * and keeps a beat; the ticks are worked out later, when the caller knows the beat and bar
 * lengths.
 */
#include "music/notes/NotePosition.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"

namespace velkora {

tNotePosition::tNotePosition(int aBarNum, int aPositionInBar)
    : fBarNum(aBarNum)
    , fPositionInBar(aPositionInBar)
{
}

void tNotePosition::SetPosition(int aBarNum, int aPositionInBar)
{
    *this = {aBarNum, aPositionInBar};
}

void tNotePosition::SetPosition(const tNotePosition& aPosition)
{
    SetPosition(aPosition.fBarNum, aPosition.fPositionInBar);
}

void tNotePosition::SetInvalid()
{
    *this = {};
}

bool tNotePosition::IsValid() const
{
    // A half-set position warns, but the answer still depends on the bar alone.
    if ((fBarNum == cUnset) != (fPositionInBar == cUnset))
        Fail("_WARNINTERNAL_tNotePosition.IsEqual: case not allowed position:%s", PrintStr());
    return fBarNum != cUnset;
}

int tNotePosition::Compare(const tNotePosition& aPosition) const
{
    // The bar decides first and the ticks break a tie, so bar 2 tick 0 comes after bar 1 tick 900.
    // An unset position sorts before those counted from 0.
    return Sign(std::pair(fBarNum, fPositionInBar) <=> std::pair(aPosition.fBarNum, aPosition.fPositionInBar));
}

int tNotePosition::AbsolutePosition(int aBarLength) const
{
    return IsValid() ? AbsolutePosition(fBarNum, fPositionInBar, aBarLength) : cUnset;
}

int tNotePosition::AbsolutePosition(int aBarNum, int aPositionInBar, int aBarLength)
{
    return aPositionInBar + aBarNum * aBarLength;
}

bool tNotePosition::IsFullRange(const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd)
{
    // An unset start before a set end passes, but a set start with an unset end counts as reversed
    // and warns.
    if (aPositionStart.Compare(aPositionEnd) > 0)
        Fail("_WARNINTERNAL_tNotePosition.IsFullRange: case not allowed start:%s end:%s", aPositionStart.PrintStr(),
             aPositionEnd.PrintStr());
    return !aPositionStart.IsValid() && !aPositionEnd.IsValid();
}

int tNotePosition::BeatsToNotePosition(int aBeatInBar, int aBeatsInBar, int aBarLength)
{
    Check(aBeatInBar >= 0 && aBeatInBar != cBeatStartOfBar && aBeatsInBar != 0,
          "_WARNINTERNAL_tNotePosition.BeatsToNotePosition: BeatInBar:%d BeatsInBar:%d BarLength:%d", aBeatInBar,
          aBeatsInBar, aBarLength);
    if (aBeatInBar == cBeatEndOfBar)
        return aBarLength;
    if (aBeatInBar == cBeatNotSet || aBeatsInBar == 0)
        return cUnset;
    // Multiplying first loses less to integer division: beat 7 of 7 in 1920 ticks gives 6 * 1920 /
    // 7 = 1645, not 6 * 274 = 1644.
    return (aBeatInBar - 1) * aBarLength / aBeatsInBar;
}

void tNotePosition::ScoreRefSetBeatPosition(int aBarNum, int aBeatInBar, bool aToBeat)
{
    // This must come first, since SetPosition resets the beat that the next line stores.
    SetPosition(aBarNum, cUnset);
    fBeatInBar = aToBeat && aBeatInBar == 0 ? cBeatEndOfBar : aBeatInBar;
}

int tNotePosition::ScoreRefBeatInBarToPositionInBar(const tNotePosition& aPosition, int aBeatLength, int aBarLength)
{
    switch (aPosition.fBeatInBar) {
    case cBeatNotSet: return cUnset;
    case cBeatStartOfBar: return 0;
    case cBeatEndOfBar: return aBarLength;
    default: return aPosition.fBeatInBar * aBeatLength;
    }
}

int tNotePosition::ScoreRefPositionInBarToBeatInBar(const tNotePosition& aPosition, int aBeatLength, bool aToBeat,
                                                    int aBarLength)
{
    const int lTicks = aPosition.fPositionInBar;
    const int lBeat = aPosition.fBeatInBar;
    // Without ticks the stored beat is returned, with end of bar and not set both becoming 0;
    // cBeatStartOfBar passes through unchanged.
    if (lTicks == cUnset)
        return lBeat == cBeatEndOfBar || lBeat == cBeatNotSet ? 0 : lBeat;
    if (aToBeat && lTicks == 0)
        return cBeatStartOfBar;
    // The test of aBeatLength also guards the division below.
    if ((aToBeat && lTicks == aBarLength) || aBeatLength <= 0)
        return 0;
    // Ticks between beats go to a whole beat: 700 ticks at 480 a beat is about 1.46 and gives 1.
    return Round(static_cast<double>(lTicks) / aBeatLength);
}

QString tNotePosition::PrintStr() const
{
    return OSFormat("BarNum:%3d PosInBar:%4d ", fBarNum, fPositionInBar);
}

} // namespace velkora

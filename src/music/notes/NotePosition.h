#pragma once

#include <QString>

namespace velkora {

/// Where a note stands: a bar counted from 0 and the ticks into it. A score reference may give a beat instead of the
/// ticks, because it is stored without knowing the metre.
class tNotePosition {
public:
    static constexpr int cUnset = -1;
    static constexpr int cBeatNotSet = -2;
    static constexpr int cBeatEndOfBar = -3;
    /// How an end position says "the start of the bar", since its beat 0 means the end.
    static constexpr int cBeatStartOfBar = 255;

    /// An invalid position.
    tNotePosition() = default;
    tNotePosition(int aBarNum, int aPositionInBar);

    /// These three forget the beat.
    void SetPosition(int aBarNum, int aPositionInBar);
    void SetPosition(const tNotePosition& aPosition);
    void SetInvalid();

    int BarNum() const { return fBarNum; }
    void SetBarNum(int aValue) { fBarNum = aValue; }
    int PositionInBar() const { return fPositionInBar; }
    void SetPositionInBar(int aValue) { fPositionInBar = aValue; }
    int BeatInBar() const { return fBeatInBar; }
    void SetBeatInBar(int aValue) { fBeatInBar = aValue; }

    /// Whether there is a bar. Warns when only one of bar and ticks is set.
    bool IsValid() const;
    /// -1, 0 or 1. The beat takes no part.
    int Compare(const tNotePosition& aPosition) const;
    bool IsEqual(const tNotePosition& aPosition) const { return Compare(aPosition) == 0; }
    bool IsStart() const { return fBarNum == 0 && fPositionInBar == 0; }
    bool IsEnd(int aBarNum, int aBarLength) const { return fBarNum == aBarNum && fPositionInBar == aBarLength; }

    /// Ticks from the start of the voice, or -1 for an invalid position.
    int AbsolutePosition(int aBarLength) const;
    static int AbsolutePosition(int aBarNum, int aPositionInBar, int aBarLength);

    /// A range between two invalid positions stands for the whole voice.
    static bool IsFullRange(const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd);

    /// The ticks of a beat counted from 1.
    static int BeatsToNotePosition(int aBeatInBar, int aBeatsInBar, int aBarLength);

    /// Score references count beats from 0; `aToBeat` marks the end of a range.
    void ScoreRefSetBeatPosition(int aBarNum, int aBeatInBar, bool aToBeat);
    static int ScoreRefBeatInBarToPositionInBar(const tNotePosition& aPosition, int aBeatLength, int aBarLength);
    static int ScoreRefPositionInBarToBeatInBar(const tNotePosition& aPosition, int aBeatLength, bool aToBeat,
                                                int aBarLength);

    QString PrintStr() const;

private:
    int fBarNum = cUnset;
    int fPositionInBar = cUnset;
    int fBeatInBar = cBeatNotSet;
};

} // namespace velkora

#pragma once

#include "exercises/flows/ExcBaseFlow.h"
#include "music/metre/TimeSignature.h"

#include <optional>

namespace velkora {

class tVoiceListRealTime;

/// The flow of answers that are recorded while the metronome runs: claps, and sung or played pitches. The answer is
/// timed against the reference time stamp of the score, a `tVoiceListRealTime`: the moment of the answer's first beat.
///
/// The flow opens the manager for the answer section (on the beat before it, when that section does not begin the
/// playback, so that an input that comes a little early is taken), keeps the reference on the beats, and asks the
/// exercise to evaluate when the recording ends. How the answer begins follows the score's `AnswerWaitTiming`:
/// - `uatNoWaiting`: with its section;
/// - `uatTimedWaitForBars`: at any bar line; the metronome goes on bar by bar until the first input, and then to the
///   end of the answer;
/// - `uatUntimedWait`: with the first input, which restarts the playback with a silent metronome for the answer bars.
///
/// When the next question is already in the player's buffer in another metre, `SetNextTimeSignature` records the beat
/// of the change, and sections and bar lines are counted in the new beat from there.
class tExcRealTimeFlow : public tExcBaseFlow {
public:
    using tExcBaseFlow::tExcBaseFlow;

    /// Only a `tVoiceListRealTime` is taken, or none. A change of metre while playing counts from the current beat.
    void SetVoiceList(tVoiceListQuestion* aVoiceList) override;
    tVoiceListRealTime* RealTimeVoiceList() const;

    /// Also forgets a pending change of metre.
    void Clear() override;
    /// Also makes the manager read-only.
    void PlayingStopped() override;
    void SetBeatFromPlayer(tFlowSectionIdentifier aSection) override;
    /// Just before the exercise appends a next question in that metre; `tsNotSet` for none.
    void SetNextTimeSignature(tTimeSignatureIndex aIndex);
    tTimeSignatureIndex NextTimeSignature() const { return fNextTimeSignature.Index(); }
    /// The beat from which the current metre applies; -1 or 0 is from the start.
    int TimeSignatureFromBeat() const { return fTimeSignatureFromBeat; }
    bool IsFirstBeatOfBar() const override;
    bool IsLastBeatOfBar() const override;

    /// Whether the metronome clicks while the answer is recorded.
    virtual bool GetRecordWithMetronome() const;
    bool GetPlayWithMetronome() const;
    /// The first input of the answer arrived, a clap or the first stable pitch. Only while the score waits for it.
    void FirstPitchReceived(int aTimeStamp);
    /// Whole bars waited so far for the first input; -1 when cleared.
    int BarsWaitedForAnswer() const { return fBarsWaitedForAnswer; }

protected:
    void ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aBeatInBar, tFlowSectionIdentifier aSection,
                     tSectionBeatType aBeatType) override;
    void PlayingEnded(bool aInterrupted) override;
    void HandleAutoBarPlaying(tFlowSectionIdentifier aSection, tSectionBeatType aBeatType, int aBarNum) override;
    /// At the last beat of each bar of a timed wait, before another metronome bar is added.
    virtual void CheckAddQuestionRepetition() {}

    bool AnswerWaits() const;
    /// Whether the manager opens on the beat before the answer section rather than with it.
    bool OpensEarly() const;
    bool IsBeatBeforeAnswer() const;

private:
    /// The beat within the current metre, which may have begun during the playback.
    int BeatInMetre() const { return BeatCount() - fTimeSignatureFromBeat; }
    void SetReferenceAtBeats(int aTimeStamp, tFlowSectionIdentifier aSection, tSectionBeatType aBeatType);

    int fTimeSignatureFromBeat = -1;
    int fTimeSignatureFromTicks = -1;
    tTimeSignature fNextTimeSignature{tTimeSignatureIndex::tsNotSet};
    int fBarsWaitedForAnswer = -1;
};

/// The flow of the imitations, in which the student repeats what was played. It evaluates on the first beat after the
/// answer bars, so that a next question can follow in the same playback. While nobody starts, it plays the question
/// again: in a timed wait after four silent bars (eight in free time), in an untimed wait by the automatic-repeat
/// timer after eight bars, in both cases only when the plays of the question are not limited.
class tExcImitationFlow : public tExcRealTimeFlow {
public:
    using tExcRealTimeFlow::tExcRealTimeFlow;

    /// No play limit, or the question was played as often as it may be.
    bool IsLastForcedRepetition() const;
    /// A count-in before the answer comes only when the count-in is before the question and the answer, or its
    /// position is not the student's to choose.
    int GetCountInBarsAnswer() const;
    bool GetRecordWithMetronome() const override { return true; }
    /// Appends a question made in advance to the running playback, with its count-in and the metronome for its
    /// answer, so that it follows the answer bars without a gap. With a tempo of its own, the player changes to it
    /// where the question begins.
    void AppendNextQuestion(const tVoiceListRealTime& aNext, std::optional<int> aQuestionTempo);

protected:
    void ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aBeatInBar, tFlowSectionIdentifier aSection,
                     tSectionBeatType aBeatType) override;
    void PlayingEnded(bool aInterrupted) override;
    void CheckAddQuestionRepetition() override;

private:
    /// What the hint line said before it told the student to begin; it says so again while the question repeats.
    QString fHintBeforeTurn;
};

} // namespace velkora

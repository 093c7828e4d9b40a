#pragma once

#include "score/items/ClapListItem.h"
#include "score/items/PitchListItem.h"
#include "score/lists/VoiceListQuestion.h"

namespace velkora {

enum class tAnswerWaitTiming : std::uint8_t {
    uatNoWaiting,        ///< The answer is timed from the start of the playback.
    uatTimedWaitForBars, ///< It may start at any bar line.
    uatUntimedWait       ///< Its first input starts the timing.
};

/// The score of an exercise that is answered in time, by clapping or singing.
/// Time stamps are milliseconds of `OSGetTickCount`; a tempo is in quarter notes per minute, whatever the metre.
class tVoiceListRealTime : public tVoiceListQuestion {
public:
    tVoiceListRealTime() = default;

    /// Copies neither the time stamp nor the wait timing.
    void AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices) override;

    int RecordedTempo() const { return fRecordedTempo; }
    /// Also times the notes of the question, and its clap and pitch lists, at that tempo.
    void SetRecordedTempo(int aTempo);

    /// When the answer's first bar starts.
    int ReferenceTimeStamp() const { return fReferenceTimeStamp; }
    /// 0 is now. While the answer is awaited, the question's leading bars of rests are taken to have passed.
    void SetReferenceTimeStamp(int aTimeStamp, int aRecordedTempo);
    void ResetReferenceTimeStamp();
    void AdjustReferenceTimeStamp(int aBarsOffset, int aBeatsOffset);
    /// Whether the time lies nearer to the bar line after the reference than to the reference.
    bool IsTimeStampNextBar(int aTimeStamp) const;
    /// Ends the waiting, and settles the reference.
    void FirstInputReceived(int aTimeStamp, int aTempo);

    bool ReferenceFromNextBar() const { return fReferenceFromNextBar; }
    void SetReferenceFromNextBar(bool aValue) { fReferenceFromNextBar = aValue; }
    bool WaitingForAnswer() const { return fWaitingForAnswer; }
    void SetWaitingForAnswer(bool aValue) { fWaitingForAnswer = aValue; }
    tAnswerWaitTiming AnswerWaitTiming() const { return fAnswerWaitTiming; }
    void SetAnswerWaitTiming(tAnswerWaitTiming aValue) { fAnswerWaitTiming = aValue; }

    /// The claps or pitches recorded for the voice.
    int GetUserAnswerListCount(const tVoiceStaff* aRelatedVoice) const;
    bool PolyphonicAnswering() const { return Count() > 1; }
    int LeadingBarsWithRests() const;

protected:
    /// How many milliseconds after the reference an input that is on time arrives.
    virtual int InputDelay() const { return 0; }

private:
    int fRecordedTempo = cDefaultRecordedTempo;
    int fReferenceTimeStamp = 0;
    bool fReferenceFromNextBar = false;
    bool fWaitingForAnswer = true;
    tAnswerWaitTiming fAnswerWaitTiming = tAnswerWaitTiming::uatNoWaiting;
};

class tVoiceListRhythm : public tVoiceListRealTime {
public:
    /// Does not look whether the voice has one already.
    tVoiceItemClapList& AddRelatedClapList(tVoiceStaff& aRelatedVoice);
};

class tVoiceListPitch : public tVoiceListRealTime {
public:
    /// Does not look whether the voice has one already.
    tVoiceItemPitchList& AddRelatedPitchList(tVoiceStaff& aRelatedVoice);
    /// Without a voice, that of the selected question.
    tVoiceItemPitchList* GetRelatedPitchList(const tVoiceStaff* aRelatedVoice = nullptr) const;
    void SetOctaveIndependent(bool aOctaveIndependent);

protected:
    int InputDelay() const override;
};

} // namespace velkora

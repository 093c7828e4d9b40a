/*
 * Checks how a real-time score fixes the time stamp from which a question and the user's input are
 * measured. Ask writes the question, SetReferenceTimeStamp starts the clock, and the first input
 * or a bar adjustment may then move the reference. Times are in milliseconds.
 */
#include "foundation/time/Clock.h"
#include "score/lists/VoiceListRealTime.h"
#include "support/Reports.h"
#include "support/score/VoiceText.h"

#include <gtest/gtest.h>

namespace velkora::test {
namespace {

using enum tAnswerWaitTiming;

/// At this tempo a bar of 4/4 lasts four seconds.
constexpr int cTempo = 60;

// The score owns the voice, so the reference is good only while the voice stays in aScore.
tVoiceStaff& Ask(tVoiceListRealTime& aScore, const QString& aQuestion)
{
    aScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
    tVoiceStaff& lVoice = *aScore.AddNew(tVoiceRole::vrQuestion);
    WriteVoice(lVoice, aQuestion);
    return lVoice;
}

TEST(RealTimeScore, TimesTheQuestionAndItsRecordingFromNow)
{
    tVoiceListRhythm lClapped;
    tVoiceStaff& lQuestion = Ask(lClapped, "C4/2 C4/2");
    const tVoiceItemClapList& lClaps = lClapped.AddRelatedClapList(lQuestion);
    // A time stamp of 0 stands for the present tick. The second half note then starts after two
    // beats of 1000 ms.
    lClapped.SetReferenceTimeStamp(0, cTempo);
    EXPECT_EQ(lClapped.ReferenceTimeStamp(), OSGetTickCount());
    EXPECT_EQ(lClaps.RecordedTempo(), cTempo);
    EXPECT_EQ(lQuestion[1].PlayedPositionTime(), 2000);

    tVoiceListPitch lSung;
    Ask(lSung, "C4/1");
    lSung.SetReferenceTimeStamp(0, cTempo);
    // A sung score places its reference 30 ms later than a clapped one.
    EXPECT_EQ(lSung.ReferenceTimeStamp(), OSGetTickCount() + 30);

    ExpectReport("aRecordedTempo invalid");
    // Tempo 0 is reported and the earlier tempo kept.
    lSung.SetReferenceTimeStamp(1, 0);
    EXPECT_EQ(lSung.RecordedTempo(), cTempo);
}

TEST(RealTimeScore, TheFirstInputSettlesTheReference)
{
    // A bar lasts 4000 ms, so a start from the next bar moves 10,000 to 14,000. An untimed wait
    // takes the input at 12,500 instead. In the last row the input is matched to the start of the
    // bar with the first tone, not to the tone: 12,500 less one bar of rest is 8,500.
    const struct {
        tAnswerWaitTiming Timing;
        bool FromNextBar;
        const char* Question;
        int Reference;
    } cCases[] = {
        {uatNoWaiting, false, "C4/1", 10'000},
        {uatTimedWaitForBars, true, "C4/1", 14'000},
        {uatUntimedWait, true, "C4/1", 12'500},
        {uatUntimedWait, false, "r/1 | r/2 C4/2", 8'500},
    };
    for (const auto& lCase : cCases) {
        tVoiceListRhythm lScore;
        Ask(lScore, lCase.Question);
        lScore.SetAnswerWaitTiming(lCase.Timing);
        lScore.SetReferenceFromNextBar(lCase.FromNextBar);
        lScore.SetReferenceTimeStamp(10'000, cTempo);
        lScore.FirstInputReceived(12'500, cTempo);
        // The second input must change nothing; otherwise the untimed rows would end 500 ms later.
        lScore.FirstInputReceived(13'000, cTempo);
        EXPECT_EQ(lScore.ReferenceTimeStamp(), lCase.Reference);
    }
}

TEST(RealTimeScore, TheNextBarBeginsToCountHalfWayThrough)
{
    tVoiceListRhythm lScore;
    Ask(lScore, "C4/1");
    lScore.SetReferenceTimeStamp(5'000, cTempo);
    // The limits fit a shift by one bar and one beat, from 5,000 to 10,000. Half of that bar is
    // reached at 12,000, which does not count yet, and 14,500 lies beyond its end at 14,000.
    lScore.AdjustReferenceTimeStamp(1, 1);
    EXPECT_FALSE(lScore.IsTimeStampNextBar(12'000));
    EXPECT_TRUE(lScore.IsTimeStampNextBar(12'001));
    ExpectReport("TimeStamp is after next bar");
    EXPECT_TRUE(lScore.IsTimeStampNextBar(14'500));
}

} // namespace
} // namespace velkora::test

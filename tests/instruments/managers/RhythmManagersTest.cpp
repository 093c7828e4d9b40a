/*
 * Feeds claps and staff clicks to two rhythm managers and checks what reaches the score, the
 * exercise and the sound output. Claps are recorded as offsets from a reference time that the
 * fixture sets before Start(), and Advance() moves the clock between them. fPad logs the announced
 * downs and ups as "v" and "^", so announcements can be compared with what was recorded.
 */
#include "ManagerTest.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/time/Clock.h"
#include "instruments/managers/MngrClap.h"
#include "instruments/managers/MngrRhythmCorrection.h"
#include "score/items/ClapListItem.h"
#include "score/lists/VoiceListRealTime.h"

namespace velkora::test {

namespace {

using enum tAnswerInputMethod;

class Clapping : public tManagerTest<tMngrClap, tVoiceListRhythm> {
protected:
    Clapping()
    {
        fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        const auto lQuestion = fScore.AddNew(tVoiceRole::vrQuestion);
        WriteVoice(*lQuestion, "x/4 x/4 x/2");
        fClaps = &fScore.AddRelatedClapList(*lQuestion).ListOfClaps();
        // Offsets count from this moment, so a clap after Advance(100) starts at 100 plus the
        // latency compensation of its input method.
        fScore.SetReferenceTimeStamp(OSGetTickCount(), 120);
        fManager.OnClapReceived = [this](bool aDown) { fPad += aDown ? "v" : "^"; };
        Start();
    }

    static int Latency(tAnswerInputMethod aMethod) { return gDeveloperSettings.GetLatencyCompensateInput(aMethod); }

    tListOfClaps* fClaps;
    QString fPad;
};

TEST_F(Clapping, DropsDoubleTriggersAndEndsAHeldClapWithTheNext)
{
    // The presses fall at 0, 30, 60 and 100. Those at 30 and 60 are dropped; the one at 100 ends
    // the first clap and starts the second, hence "v^v". A time stamp of 0 stands for the current
    // time.
    for (const int lPause : {0, 30, 30, 40}) {
        Advance(lPause);
        fManager.ClapDown(0, 0, aipMouse);
    }
    ASSERT_EQ(fClaps->Count(), 2);
    EXPECT_EQ((*fClaps)[0].EndTimeOffset, 100);
    EXPECT_EQ((*fClaps)[1].TimeOffset, 100 + Latency(aipMouse));
    EXPECT_EQ(fPad, "v^v");
    EXPECT_EQ(fExercise.LastInteger, OSGetTickCount());
}

TEST_F(Clapping, AClapFromTheMicrophoneIsSilentAndEndsByItself)
{
    fManager.SetClapIsAudible(true);
    Advance(520);
    // Stamped 20 before now, the clap starts at 520 - 20 = 500. Without a ClapUp() it ends 100
    // later.
    fManager.ClapDown(OSGetTickCount() - 20, 0, aipAudio);
    Advance(100);
    EXPECT_EQ(fClaps->Last().TimeOffset, 500 + Latency(aipAudio));
    EXPECT_EQ(fClaps->Last().EndTimeOffset, 600 + Latency(aipAudio));
    EXPECT_FALSE(fManager.ClapIsDown());
    EXPECT_EQ(TakeSounds(), "");
}

TEST_F(Clapping, AMidiKeyClapsWithItsVelocityWhereLengthsCount)
{
    fManager.SetMidiInUseVelocity(true);
    // Velocity is switched on in both passes, yet 90 is stored only in the second, where lengths
    // are evaluated.
    for (const bool lLengthsCount : {false, true}) {
        fManager.SetEvaluateNoteLength(lLengthsCount);
        KeyDown(60, 90);
        Advance(500);
        KeyUp(60);
        EXPECT_EQ(fClaps->Last().InputType, aipMidi);
        EXPECT_EQ(fClaps->Last().Accentuation, lLengthsCount ? 90 : 0);
        EXPECT_EQ(fClaps->Last().NotationEndNoteIndex >= 0, lLengthsCount);
    }
}

TEST_F(Clapping, GoingReadOnlyEndsTheClapAndLaterOnesAreOnlyAnnounced)
{
    fManager.SetClapIsAudible(true);
    fManager.ClapDown(0, 0, aipKeyboard);
    Advance(200);
    fManager.SetReadOnly(true);
    // The clap already ended when the manager became read-only, so this call must not add a second
    // "^".
    fManager.ClapUp();
    fManager.ClapDown(0, 0, aipKeyboard);
    fManager.ClapUp();

    ASSERT_EQ(fClaps->Count(), 1);
    EXPECT_EQ(fClaps->Last().EndTimeOffset, 200);
    EXPECT_EQ(fPad, "v^v^");
    EXPECT_EQ(fExercise.Count(meClapDown), 2);
    EXPECT_EQ(TakeSounds().count('+'), 2);
}

using RhythmCorrection = tManagerTest<tMngrRhythmCorrection>;

TEST_F(RhythmCorrection, AClickOnANoteTogglesItsMark)
{
    tVoiceEdit& lVoice = fScore.Write<tVoiceEdit>("C4/4 C4/4 C4/2");
    lVoice.SetIsReadOnly(false);
    Start();
    const auto lClick = [&](tInputCursor aCursor) {
        fStaff.SendInstEvent(ieStaffCursorUpdate, tInputCursorInfo{aCursor, 0});
    };
    // Note 0 is toggled twice and ends unmarked. The cursor before note 2 marks nothing, and
    // neither does the later click on the read-only voice, so three clicks count as activity.
    for (const tInputCursor lCursor : {OnNote(0), OnNote(1), OnNote(0), BeforeNote(2)})
        lClick(lCursor);
    lVoice.SetIsReadOnly(true);
    lClick(OnNote(2));
    EXPECT_THAT(EachNote(lVoice, &tNote::Marked), ElementsAre(false, true, false));
    EXPECT_EQ(fExercise.Count(meUserIsActive), 3);
}

} // namespace

} // namespace velkora::test

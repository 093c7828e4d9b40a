/*
 * Tests a manager that records an answer as a list of pitches with times, from singing, a held
 * key, a plucked string or a MIDI keyboard. The fixture writes a question and keeps the pitch list
 * related to it, which the manager then fills. Time is simulated: Advance moves the clock, so
 * lengths are exact and the order of pressing, advancing and releasing decides each result.
 * Setting read-only ends an answer, and sung audio is kept beside the pitches for playing and
 * saving.
 */
#include "instruments/managers/MngrPitch.h"

#include "ManagerTest.h"
#include "foundation/time/Clock.h"
#include "score/items/PitchListItem.h"
#include "score/lists/VoiceListRealTime.h"
#include "sound/audio/AudioDef.h"
#include "sound/audio/Wave.h"
#include "support/User.h"

#include <QFile>
#include <QTemporaryDir>

namespace velkora::test {

namespace {

class Melody : public tManagerTest<tMngrPitch, tVoiceListPitch> {
protected:
    Melody()
    {
        fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts4_4);
        const auto lQuestion = fScore.AddNew(tVoiceRole::vrQuestion);
        WriteVoice(*lQuestion, "C4/4 E4/4 G4/2");
        // The list belongs to the score; fPitches only points into it, so the related list must
        // not be removed while a test runs.
        fPitches = &fScore.AddRelatedPitchList(*lQuestion).ListOfPitch();
        fScore.SetReferenceTimeStamp(OSGetTickCount(), 120);
    }

    void StartSinging()
    {
        // Both options are set before Start, so the exercise is registered with recording already
        // chosen.
        fManager.SetRecordingIsAudio(true);
        fManager.SetStoreRecording(true);
        Start();
    }

    /// Readings of a fiftieth of a second; the tone -1 is silence.
    void Sing(int aTone, int aCount)
    {
        for (; aCount > 0; --aCount) {
            // The block holds a fiftieth of the sample rate, matching the 20 ms advanced after it.
            // A reading therefore bears the time at which it begins, and 50 of them make one
            // second.
            fAudioInput.AudioInData({{.Timestamp = OSGetTickCount(),
                                      .Tone = aTone,
                                      .Frequency = aTone > 0 ? tPitchData::MidiToFreq(aTone, 440) : 0,
                                      .TriggerIsOpen = aTone > 0,
                                      .Audio = std::vector(tAudioDef::SampleRate() / 50, 0.5F)}});
            Advance(20);
        }
    }

    /// Each tone with its length: "60:200".
    QString Played() const
    {
        QStringList lItems;
        for (const auto& lItem : *fPitches)
            lItems << QString("%1:%2").arg(lItem->MidiTone).arg(lItem->Duration());
        return lItems.join(' ');
    }

    tListOfPitch* fPitches;
};

// Three readings of tone 70 are too few to count as stable, and so are the first seven of tone 60;
// the eighth starts the answer.
TEST_F(Melody, ASungAnswerStartsAtTheFirstStablePitchAndIsShownInBatches)
{
    fScore.SetAnswerWaitTiming(tAnswerWaitTiming::uatUntimedWait);
    StartSinging();
    std::vector<bool> lSounding;
    fManager.OnPitchSounding = [&](bool aOn) { lSounding.push_back(aOn); };
    Sing(70, 3);
    Sing(-1, 10);
    const int lOnset = OSGetTickCount();
    Sing(60, 7);
    EXPECT_TRUE(fPitches->IsEmpty());

    fPiano.TakeEvents();
    Sing(60, 1);
    // The list holds four entries more than there are readings since the onset: 12 after 8
    // readings, and later 19 after 15.
    EXPECT_EQ(fPitches->Count(), 12);
    // The exercise is told when the stable tone began, not when it was recognized seven readings
    // later.
    EXPECT_EQ(fExercise.LastInteger, lOnset);
    // Six more readings bring a single PitchData, so the instruments are not told of each one.
    Sing(60, 6);
    EXPECT_THAT(fPiano.TakeEvents(), ElementsAre("ToneEnter 60", "PitchData"));
    Sing(-1, 1);
    EXPECT_THAT(fPiano.TakeEvents(), ElementsAre("ToneLeave 60", "ToneLeave -1", "PitchData"));
    EXPECT_THAT(lSounding, ElementsAre(true, false));
    EXPECT_EQ(fExercise.Count(meFirstPitchAudio), 1);

    fManager.SetReadOnly(true);
    // Nothing is added while read-only: the ten readings leave the count at 19. Lifting read-only
    // starts a new answer with an empty list.
    Sing(60, 10);
    EXPECT_EQ(fPitches->Count(), 19);
    fManager.SetReadOnly(false);
    EXPECT_TRUE(fPitches->IsEmpty());
}

TEST_F(Melody, TheRecordingPlaysBackForAsLongAsItIs)
{
    StartSinging();
    // With nothing recorded the playback ends at once, and its end is still reported. That is why
    // the count below is 2 and not 1.
    fManager.PlayRecordedAudioStream();
    EXPECT_EQ(fExercise.Count(meAudioPlaybackEnd), 1);

    Sing(60, 50);
    EXPECT_EQ(fManager.RecordedAudioDuration(), 1000);
    fManager.PlayRecordedAudioStream();
    // The recording is 50 * 20 = 1000 ms long, so it must still play at 999 and have stopped one
    // millisecond later.
    Advance(999);
    EXPECT_TRUE(fManager.RecordedAudioStreamIsPlaying());
    Advance(1);
    EXPECT_FALSE(fManager.RecordedAudioStreamIsPlaying());
    EXPECT_EQ(fExercise.Count(meAudioPlaybackEnd), 2);
}

TEST_F(Melody, TheRecordingIsSavedOnlyIfTheUserAgrees)
{
    StartSinging();
    Sing(60, 50);
    const QTemporaryDir lFolder;
    QFile lFile(lFolder.filePath("answer.wav"));
    // The refusal comes first, because the file written after a yes would still exist in the next
    // pass.
    for (const tModalResult lAnswer : {mrNo, mrYes}) {
        // The answer is laid ready before the call that asks for it.
        User().Answers = {lAnswer};
        fManager.SaveRecordedAudioStream(true, lFile.fileName());
        Settle();
        EXPECT_EQ(lFile.exists(), lAnswer == mrYes);
    }
    ASSERT_TRUE(lFile.open(QFile::ReadOnly));
    EXPECT_EQ(std::ssize(ReadWave(lFile).value().Samples), tAudioDef::SampleRate());

    ExpectReport("inside.wav");
    // The path treats the finished file as a folder, so it cannot be opened for writing. No answer
    // is laid ready for this call, which passes false.
    fManager.SaveRecordedAudioStream(false, lFile.fileName() + "/inside.wav");
}

TEST_F(Melody, AHeldKeyGrowsOnTheInstrumentsAndIsStoredAsOneTone)
{
    Start();
    std::vector<int> lShownUpTo;
    // The start time is captured when the handler is made, before the press, so the recorded ends
    // count from the press.
    fStaff.OnEvent = [&, lStart = OSGetTickCount()](tInstEvent, const tInstMsgData& aData) {
        if (aData.Pitches())
            lShownUpTo.push_back(aData.Pitches()->Last().TimeEnd - lStart);
    };
    fPiano.Press(60);
    Advance(120);
    // The shown tone runs ahead in steps of 50 ms: after 120 ms its end already stands at 150. The
    // stored tone gets its true length, 120, when the drag reaches 62.
    EXPECT_THAT(lShownUpTo, ElementsAre(50, 100, 150));
    fPiano.Point(62);
    Advance(80);
    // Read-only ends the answer while 62 is still held and closes it at 80 ms.
    fManager.SetReadOnly(true);

    EXPECT_EQ(Played(), "60:120 62:80");
    EXPECT_EQ(TakeSounds(), "+60 -60 +62 -62");
    EXPECT_EQ(fExercise.Count(meFirstPitchMidi), 1);
}

// The length of a plucked tone does not depend on the release: 60 lasts 30 + 470 = 500 ms, until
// the next pluck, and 62 lasts 30 + 170 = 200 ms, until read-only stops it.
TEST_F(Melody, AStringPluckedOnTheGuitarRingsUntilTheNextToneOrTheAnswersEnd)
{
    Start();
    fGuitar.Press(60);
    Advance(30);
    fGuitar.Release();
    Advance(470);
    fGuitar.Press(62);
    Advance(30);
    fGuitar.Release();
    Advance(170);
    EXPECT_EQ(TakeSounds(), "+60 -60 +62");
    fManager.SetReadOnly(true);
    EXPECT_EQ(Played(), "60:500 62:200");
    EXPECT_EQ(TakeSounds(), "-62");

    // A key of the piano sounds only while it is held.
    fPitches->Clear();
    fManager.SetReadOnly(false);
    fPiano.Press(64);
    Advance(30);
    fPiano.Release();
    Advance(470);
    fManager.SetReadOnly(true);
    EXPECT_EQ(Played(), "64:30");
    EXPECT_EQ(TakeSounds(), "+64 -64");
}

TEST_F(Melody, LegatoOnAMidiKeyboardRecordsEachKeyOnceAndLeavesNoneSounding)
{
    Start();
    for (const bool lOneNoteInput : {true, false}) {
        fMidiInput.SetOneNoteInput(lOneNoteInput);
        fPitches->Clear();
        // Key 60 ends at 200 ms, when 64 begins, and not at its own release 20 ms later; 64 lasts
        // 20 + 280 = 300 ms. The one-note setting changes only what is heard: without it the two
        // tones overlap.
        KeyDown(60), Advance(200), KeyDown(64), Advance(20), KeyUp(60), Advance(280), KeyUp(64);
        EXPECT_EQ(Played(), "60:200 64:300");
        EXPECT_EQ(TakeSounds(), lOneNoteInput ? "+60 -60 +64 -64" : "+60 +64 -60 -64");
    }
}

} // namespace

} // namespace velkora::test

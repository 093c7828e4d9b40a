/*
 * Drives the audio input with made-up samples and a clock that the tests move themselves. Fed
 * samples are cut into blocks, which wait in a queue until Settle lets the main thread handle them
 * and call the handlers for level and pitch. Several tests rely on that gap: they restart, or
 * destroy the input while blocks still wait. The rest change the list of devices, make the device
 * busy or refuse permission, and check what is still recording and what the user is told.
 */
#include "sound/input/AudioInput.h"

#include "foundation/messages/MessageHandler.h"
#include "foundation/time/Clock.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/pitch/Signals.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using enum tAudioProcessingType;
using testing::ElementsAre;
using testing::IsEmpty;

class AudioInput : public testing::Test, protected tSoundRig {
protected:
    // A handler set by a test refers to that test's local variables, so it is removed before the
    // rig is taken down.
    ~AudioInput() override { gMessageHandler.reset(); }

    /// One block, after the time that it takes.
    void FeedBlock(const tTone& aTone = {}, int aMilliseconds = 46)
    {
        Advance(aMilliseconds);
        Audio.Feed(aTone.Samples(cAudioBlockSize));
        Settle();
    }

    tAudioInputProcess& fInput = *gAudioInput;
};

TEST_F(AudioInput, TheMeterRisesAtOnceFallsSlowlyAndEndsInSilence)
{
    std::vector<int> lLevels;
    fInput.OnPeakMeter1 = [&](int aLevel) { lLevels.push_back(aLevel); };
    fInput.Start(aptNone);
    for (const double lAmplitude : {0.0, 0.316, 0.0, 0.0, 1.0})
        FeedBlock({.Amplitude = lAmplitude});
    fInput.Stop();
    Settle();
    // An amplitude of 0.316 is 20 * log10(0.316) = -10 dB. Each silent block then lowers the meter
    // by 2, while the rise from -14 to 0 takes one block. The final -100 comes from Stop, not from
    // a block.
    EXPECT_THAT(lLevels, ElementsAre(-100, -10, -12, -14, 0, -100));
    EXPECT_THAT(Audio.DevicesInUse(), IsEmpty());
}

TEST_F(AudioInput, TimeStampsFollowTheBlocksAndAreOnlyNudgedByTheClock)
{
    const int lStart = OSGetTickCount();
    std::vector<int> lStamps;
    fInput.SetOnPitchData([&](const tArrayOfPitchData& aItems) {
        for (const tPitchData& lItem : aItems)
            lStamps.push_back(lItem.Timestamp - lStart);
    });
    fInput.Start(aptPitchRealTime);
    FeedBlock({}, 100);
    FeedBlock({}, 46 + 50);
    // Each block gives two items, stamped 58 and 35 ms before the time of the block. The second
    // block should come at 146 but comes at 196; its time becomes 156, so only 10 of the 50 ms of
    // delay are taken over.
    EXPECT_THAT(lStamps, ElementsAre(100 - 58, 100 - 35, 156 - 58, 156 - 35));
}

TEST_F(AudioInput, ABusyMainThreadStillGetsEachBlockButNoneOfAnEarlierRecording)
{
    std::vector<float> lFirstSamples;
    gMessageHandler = std::make_unique<tOSMessageHandler>([&](int aMessage, int aBlockNumber, std::intptr_t) {
        EXPECT_EQ(aMessage, cRecordedBlockMessage);
        if (const std::optional<tAudioBlock> lBlock = fInput.TakeRecordedBlock(aBlockNumber))
            lFirstSamples.push_back(lBlock->front());
    });
    fInput.Start(aptPitchSlow);
    // This leaves one whole block in the queue and 100 samples of an unfinished one. Neither may
    // reach the next recording: the queued block would add a -1 to the list, and the loose samples
    // would put a -1 at the front of its first block.
    Audio.Feed(tSamples(cAudioBlockSize + 100, -1));

    fInput.Start(aptPitchRealTime, true);
    const std::vector<float> cLevels = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    for (const float lLevel : cLevels)
        Audio.Feed(tSamples(cAudioBlockSize, lLevel));
    Settle();
    EXPECT_EQ(lFirstSamples, cLevels);
}

TEST_F(AudioInput, AHandlerThatFailsStopsTheRecordingAndIsReportedOnce)
{
    fInput.SetOnPitchData([](const tArrayOfPitchData&) { throw std::runtime_error("broken"); });
    fInput.Start(aptPitchRealTime);
    // Three blocks are waiting when the handler throws, so the two after the failure must neither
    // call it again nor add a report.
    Audio.Feed(tSamples(3 * cAudioBlockSize));
    Settle();
    EXPECT_FALSE(fInput.IsRecording());
    EXPECT_EQ(TakeReports().filter("Error calling OnPitchData").size(), 1);
}

TEST_F(AudioInput, ResultsForAnInputThatIsGoneAreDropped)
{
    fInput.OnPeakMeter2 = [](int) { ADD_FAILURE(); };
    fInput.SetOnPitchData([](const tArrayOfPitchData&) { ADD_FAILURE(); });
    fInput.Start(aptPitchRealTime);
    Audio.Feed(tSamples(cAudioBlockSize));
    // From here on fInput refers to a destroyed object and must not be used; the block that was
    // fed is still waiting for Settle.
    gAudioInput.reset();
    Settle();
}

TEST_F(AudioInput, ARecordingMovesWithTheDevicesAndStaysWithItsExercise)
{
    int lChanges = 0;
    fInput.OnDevicesChanged = [&] { ++lChanges; };
    fInput.SetUserChosenDeviceName("Headset");
    ASSERT_TRUE(StartAudioInput(5, aptClaps));

    // The chosen Headset takes over as soon as it is plugged in. When it goes, the recording moves
    // to the first device in the list and not back to Microphone. The third step repeats the
    // second, so only three of the four count as a change.
    const std::pair<QStringList, const char*> cSteps[] = {{{"Webcam", "Microphone"}, "Microphone"},
                                                          {{"Webcam", "Microphone", "Headset"}, "Headset"},
                                                          {{"Webcam", "Microphone", "Headset"}, "Headset"},
                                                          {{"Webcam", "Microphone"}, "Webcam"}};
    for (const auto& [lDevices, lInUse] : cSteps) {
        Audio.SetInputs(lDevices);
        EXPECT_THAT(Audio.DevicesInUse(), ElementsAre(lInUse));
    }
    EXPECT_EQ(lChanges, 3);
    EXPECT_EQ(gAudioInputExerciseIndex, 5);
    EXPECT_EQ(fInput.ProcessingType(), aptClaps);

    Audio.SetInputs({});
    EXPECT_FALSE(fInput.IsRecording());
    EXPECT_EQ(gAudioInputExerciseIndex, 0);
}

TEST_F(AudioInput, TheUserIsToldWhyTheMicrophoneDoesNotStart)
{
    Audio.Busy = true;
    ExpectReport("Microphone is busy");
    ExpectReport("The microphone could not be started");
    EXPECT_FALSE(StartAudioInput(5, aptClaps));

    Audio.SetInputs({});
    ExpectReport("No microphone was found");
    EXPECT_FALSE(StartAudioInput(5, aptClaps));
    EXPECT_EQ(gAudioInputExerciseIndex, 0);
    Advance(1000);
    // The two failed starts give three reports but only two messages to the user.
    EXPECT_EQ(User().TakeMessages().size(), 2);
}

TEST_F(AudioInput, AForbiddenMicrophoneIsNotStarted)
{
    // The refused case comes first, since a recording left over from the granted one would hide a
    // wrong start. The mock lives for one round, so each round checks that the answer arrives
    // exactly once.
    for (const auto lPermission : {tAudioInputPermission::aipDenied, tAudioInputPermission::aipGranted}) {
        const bool lGranted = lPermission == tAudioInputPermission::aipGranted;
        Audio.Permission = lPermission;
        testing::MockFunction<void(tAudioInputPermission)> lOnCompleted;
        EXPECT_CALL(lOnCompleted, Call(lPermission));
        fInput.StartAudioCheckPermission(aptNone, lOnCompleted.AsStdFunction());
        fInput.CheckNotifyRecordingPermission();
        EXPECT_EQ(fInput.IsRecording(), lGranted);
        EXPECT_EQ(User().TakeMessages().isEmpty(), lGranted);
    }
}

} // namespace
} // namespace velkora::test

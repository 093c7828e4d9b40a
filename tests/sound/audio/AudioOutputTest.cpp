/*
 * Plays short lists of known samples through gAudioOutput and compares them with what RenderAudio
 * mixes, then checks the choice of device, the sound effects and the dialogs that try out sounds.
 * Rendering moves playback on, so successive Render calls in a test hear successive parts of the
 * sounds. Samples are written as 16-bit numbers, go in as floats and come out as 16-bit numbers
 * again, which allows exact expectations.
 */
#include "sound/audio/AudioOutput.h"

#include "foundation/files/Paths.h"
#include "foundation/settings/AudioSettings.h"
#include "pitch/PitchTracker.h"
#include "sound/audio/AudioDef.h"
#include "sound/audio/AudioFiles.h"
#include "sound/midi/MidiDevices.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using enum tAudioFileId;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

class AudioOutput : public testing::Test, protected tSoundRig {
protected:
    AudioOutput()
    {
        gMidi.reset();
        Audio.SetOutputs({"Speakers"});
    }

    static QByteArray Floats(const std::vector<int>& aSamples)
    {
        tMemoryStream lStream;
        // Dividing by 32767 makes full scale 1.0, so at full volume Render gives back the number
        // that was put in.
        for (const int lSample : aSamples)
            OSStreamWrite(lStream, float(lSample) / 32767);
        return lStream.data();
    }

    static tPlaylistObjectPtr Play(const std::vector<int>& aSamples)
    {
        tMemoryStream lStream(Floats(aSamples));
        return gAudioOutput->PlayRawStream(lStream, "answer");
    }

    static QString SaveRecording(const QString& aName, const std::vector<int>& aSamples)
    {
        tMemoryStream lStream(Floats(aSamples));
        // The folder and the Recording_ prefix matter to the last test, where PlayAudioRecordings
        // has to find these files by itself.
        const QString lPath = gPath.GetDefaultExportPath() + "Recording_" + aName + ".wav";
        EXPECT_TRUE(tAudioDef::SaveAudioStreamToWavFile(lStream, lPath, true));
        return lPath;
    }

    /// Both channels of a mono sound are the same.
    static std::vector<int> Render(int aFrameCount)
    {
        // Two samples per frame, left and right in turn. The 99 makes sure that a frame
        // RenderAudio leaves unwritten does not pass for silence.
        std::vector<std::int16_t> lBuffer(2 * aFrameCount, 99);
        gAudioOutput->RenderAudio(lBuffer);
        std::vector<int> lLeft;
        for (int lFrame = 0; lFrame < aFrameCount; ++lFrame) {
            EXPECT_EQ(lBuffer[2 * lFrame], lBuffer[2 * lFrame + 1]);
            lLeft.push_back(lBuffer[2 * lFrame]);
        }
        return lLeft;
    }
};

// The second frame adds up to 60000 and is held at 32767, the third to -60000 and is held at
// -32768, instead of wrapping round. The 7 is heard alone because the second sound has ended, and
// after it comes silence.
TEST_F(AudioOutput, SoundsAddUpSaturateAndEnd)
{
    Play({100, 30000, -30000, 7});
    Play({20, 30000, -30000});
    EXPECT_THAT(Render(2), ElementsAre(120, 32767));
    EXPECT_THAT(Render(3), ElementsAre(-32768, 7, 0));
}

TEST_F(AudioOutput, TheGainIsTheSquareOfTheVolume)
{
    gAudioOutput->SetVolume(50);
    // Of the two halves just one is squared: 1000 * 0.5 * 0.5 * 0.5 is 125, while squaring both
    // would give about 62.
    Play({1000})->Volume = 0.5;
    EXPECT_THAT(Render(1), ElementsAre(125));
    EXPECT_EQ(gAudioOutput->Volume(), 50);
}

TEST_F(AudioOutput, APausedSoundGoesOnWhereItWas)
{
    const tPlaylistObjectPtr lEntry = Play({1, 2, 3});
    Render(1);
    gAudioOutput->PauseAll();
    // The silence must not use up samples: after two paused frames the sound goes on with 2.
    EXPECT_THAT(Render(2), Each(0));
    tAudioOutput::Resume(*lEntry);
    EXPECT_THAT(Render(1), ElementsAre(2));
    gAudioOutput->Stop(lEntry);
    EXPECT_THAT(Render(1), ElementsAre(0));
}

TEST_F(AudioOutput, ACachedSoundPlaysTwiceAtOnceAndItsEntriesOutliveTheCache)
{
    const QString lPath = SaveRecording("a", {1, 20, 300, 4000});
    const tPlaylistObjectPtr lFirst = gAudioOutput->PlayFile(lPath, false);
    Render(1);
    EXPECT_EQ(gAudioOutput->PlayFile(lPath, false)->SoundObject, lFirst->SoundObject);
    // Both entries share the samples but keep their own positions. The first is one frame ahead,
    // so the sums are 20 + 1 and 300 + 20.
    EXPECT_THAT(Render(2), ElementsAre(21, 320));

    // Clearing the cache also ends the sounds that play from it: the second entry is never
    // stopped, yet its 300 is missing from the last rendering. lFirst can still be handed to Stop
    // afterwards.
    gAudioOutput->ClearCache();
    EXPECT_EQ(gAudioOutput->GetPreloadSoundObject(lPath), nullptr);
    Play({5});
    gAudioOutput->Stop(lFirst);
    gAudioOutput->Stop(nullptr);
    EXPECT_THAT(Render(2), ElementsAre(5, 0));
}

TEST_F(AudioOutput, FollowsTheDefaultDeviceAndSavesNothingUpWithoutOne)
{
    QStringList lMoves;
    gAudioOutput->OnDevicesChanged = [&] { lMoves << gAudioOutput->OutputDeviceName(); };
    // Adding HDMI behind the current default is no move, so the callback runs only for the loss of
    // all devices and for the new default.
    Audio.SetOutputs({"Speakers", "HDMI"});
    Audio.SetOutputs({});
    EXPECT_THAT(Audio.DevicesInUse(), IsEmpty());
    Play({1});

    Audio.SetOutputs({"bluez_sink.12_34", "Speakers"});
    EXPECT_THAT(lMoves, ElementsAre("", "bluez_sink.12_34"));
    EXPECT_EQ(Audio.DevicesInUse(), gAudioOutput->ListDevices());
    EXPECT_TRUE(gAudioOutput->IsOutputBluetooth());
    // The sound started while there was no device has been dropped and does not turn up late.
    EXPECT_THAT(Render(1), Each(0));
}

TEST_F(AudioOutput, ABusyDeviceIsTriedAgainWhenItIsChosen)
{
    Audio.Busy = true;
    ExpectReport("tAudioOutput.StartAudio");
    Audio.SetOutputs({"HDMI"});
    Audio.Busy = false;
    // HDMI is already the default, so a plain comparison of names would find nothing to do.
    // Choosing it must still make another attempt to open it.
    gAudioOutput->SetOutputDeviceName("HDMI");
    EXPECT_THAT(Audio.DevicesInUse(), ElementsAre("HDMI"));
}

TEST_F(AudioOutput, CorrectRisesAndWrongIsLowAndBothAreShortAndSmoothAtBothRates)
{
    for (const bool l48000 : {true, false}) {
        // The rate has to be set before it is read and before the sound is played, as both depend
        // on it.
        SetAudioSetting(tAudioDefSetting::adsSamplerate48000, l48000);
        const int lRate = tAudioDef::SampleRate();
        const auto lPitches = [&](tAudioFileId aSound) {
            EXPECT_LT(tAudioFiles::PlaySound(aSound)->SoundObject->SampleCount(), lRate / 2);
            const std::vector<float> lHeard = Audio.Listen(lRate / 2);
            // The listening lasts longer than the sound, so an abrupt end counts as a click as
            // well.
            for (std::size_t lIndex = 1; lIndex < lHeard.size(); ++lIndex)
                EXPECT_NEAR(lHeard[lIndex], lHeard[lIndex - 1], 0.02) << "a click at " << lIndex;
            // Measures a window of 2048 samples. At 48000 Hz the one at 0.2 s covers about 9600 to
            // 11648, well within the 24000 that were heard.
            const auto lPitchAt = [&](double aSeconds) {
                return tPitchTracker(2048, 2048, lRate)
                    .Step(std::span(lHeard).subspan(aSeconds * lRate, 2048))
                    .Frequency;
            };
            return std::pair(lPitchAt(0.03), lPitchAt(0.2));
        };
        const auto [lFirst, lSecond] = lPitches(afiCorrect);
        EXPECT_GT(lSecond, lFirst * 1.2);
        // The lower limit also rules out a reading of 0.
        EXPECT_THAT(lPitches(afiWrong).first, testing::AllOf(testing::Gt(100), testing::Lt(lFirst / 2)));
    }
    EXPECT_FALSE(tAudioFiles::PreloadSound(afiNotSet));
    EXPECT_EQ(tAudioFiles::PlaySound(afiNotSet), nullptr);
}

TEST_F(AudioOutput, TheCheckOfTheEffectsOffersBothWhateverTheAnswer)
{
    User().Answers = {mrNo, mrYes};
    tAudioFiles::PlaySoundEffects();
    // The questions have to be worked off before their messages and the cache are checked.
    Settle();
    EXPECT_THAT(User().TakeMessages(), ElementsAre("Play audio sound effect:Correct at SR:44100 Hz?",
                                                   "Play audio sound effect:Wrong at SR:44100 Hz?"));
    // Answering no leaves the effect unloaded. The rate is part of the name under which a sound is
    // cached.
    EXPECT_EQ(gAudioOutput->GetPreloadSoundObject("AID_Correct_44100"), nullptr);
    EXPECT_NE(gAudioOutput->GetPreloadSoundObject("AID_Wrong_44100"), nullptr);
}

TEST_F(AudioOutput, TheCheckOfTheRecordingsPlaysOneAtATime)
{
    tAudioFiles::PlayAudioRecordings();
    EXPECT_THAT(User().TakeMessages(), ElementsAre("No Saved Audio Recordings"));

    SaveRecording("b", {20, 21});
    SaveRecording("a", {1, 1});
    User().Answers = {mrYes, mrYes};
    tAudioFiles::PlayAudioRecordings();
    Settle();
    EXPECT_TRUE(User().TakeMessages().last().startsWith("Play recording [2/2]?"));
    // The recording named a is offered first, although it was saved last. Had it gone on playing
    // under b, the sums would be 21 and 22.
    EXPECT_THAT(Render(3), ElementsAre(20, 21, 0));
}

} // namespace
} // namespace velkora::test

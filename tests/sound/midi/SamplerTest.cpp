/*
 * Renders the software sampler into a pretend audio output and judges the samples by their peak
 * and pitch. Listen moves the output forward by the samples it returns, so its calls also serve to
 * let sound fade or time pass. UseSampler gives most tests a sampler ready to play; the others
 * open it themselves to look at the time before its bank is loaded or an output exists. Programs
 * chosen in that time must hold, while notes played in it must not be heard later.
 */
#include "sound/midi/SF2MidiOut.h"

#include "foundation/streams/Stream.h"
#include "pitch/PitchTracker.h"
#include "sound/audio/AudioOutput.h"
#include "sound/banks/SoundFont.h"
#include "sound/midi/MidiDevices.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/pitch/Signals.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

constexpr int cSecond = 44100;
constexpr int cWindow = 2048;
constexpr int cClarinet = 71;
constexpr float cSilence = 0.001f;

float Peak(const tSamples& aSamples)
{
    // The projection only decides which sample wins and max returns the sample itself, sign
    // included, so the outer abs is needed. The list must not be empty.
    return std::abs(std::ranges::max(aSamples, {}, [](float aSample) { return std::abs(aSample); }));
}

class Sampler : public testing::Test, protected tSoundRig {
protected:
    tSF2MidiOut& fSampler = gMidi->Output().Sampler();
};

TEST_F(Sampler, PlaysANoteInTuneUntilItIsSilenced)
{
    UseSampler();
    fSampler.ProgramChange(0, cClarinet);
    fSampler.NoteOn(0, 57, 95);
    EXPECT_GT(Peak(Audio.Listen(cSecond / 10)), 0.05);
    // The tenth of a second heard above takes the onset out of the window that is measured.
    const tPitchReading lReading = tPitchTracker(cWindow, cWindow, cSecond).Step(Audio.Listen(cWindow));
    EXPECT_NEAR(Cents(lReading.Frequency, 220), 0, 15) << "the samples are recordings of a player";

    fSampler.AllNotesOff();
    // This second is thrown away, as the release of the note may still sound in it.
    Audio.Listen(cSecond);
    EXPECT_LT(Peak(Audio.Listen(cWindow)), cSilence);
}

TEST_F(Sampler, ALoudChordWithTheMetronomeDoesNotClip)
{
    UseSampler();
    for (const int lTone : {36, 48, 55, 60, 64, 67})
        fSampler.NoteOn(0, lTone, 119);
    fSampler.NoteOn(cPercussionChannel, 56, 125);
    // The lower limit keeps a silent sampler from passing as one that does not clip.
    EXPECT_THAT(Peak(Audio.Listen(cSecond / 2)), testing::AllOf(testing::Gt(0.3), testing::Lt(0.99)));
}

TEST_F(Sampler, ThePercussionBankCanBeSelectedOnAnyChannel)
{
    UseSampler();
    fSampler.ProgramSelect(2, cPercussionBank, 0);
    fSampler.NoteOn(2, 37, 110);
    EXPECT_GT(Peak(Audio.Listen(cSecond)), 0.01);
    EXPECT_LT(Peak(Audio.Listen(cWindow)), cSilence) << "a piano string would still ring";
}

TEST_F(Sampler, AnOutputThatAppearsLaterGetsTheProgramsButNotTheNotesThatWereMissed)
{
    // The sampler counts as open before there is an output for it, and so it accepts the program
    // and the note.
    ASSERT_TRUE(fSampler.Opened());
    fSampler.ProgramChange(0, cClarinet);
    fSampler.NoteOn(0, 48, 95);
    UseSampler();
    EXPECT_LT(Peak(Audio.Listen(cWindow)), cSilence);

    fSampler.NoteOn(0, 72, 95);
    const float lOnset = Peak(Audio.Listen(cSecond / 4));
    Audio.SetOutputs({"Headphones", "Speakers"});
    EXPECT_THAT(Audio.DevicesInUse(), testing::Each("Headphones"));
    Audio.Listen(2 * cSecond);
    // The note began before the move to Headphones. That it still sounds more than two seconds
    // later shows that both the note and the clarinet came along.
    EXPECT_GT(Peak(Audio.Listen(cSecond / 4)), lOnset / 2) << "a piano would have died away";
}

TEST_F(Sampler, IdleOutputsPauseAndWhatIsPlayedNextIsHeardAtOnce)
{
    UseSampler();
    fSampler.ProgramChange(0, cClarinet);
    fSampler.NoteOn(0, 60, 95);
    Audio.Listen(3 * cSecond);
    Settle();
    EXPECT_THAT(Audio.DevicesPlaying(), testing::ElementsAre("Speakers")) << "only the sampler has sounded";

    fSampler.AllNotesOff();
    Audio.Listen(3 * cSecond);
    Settle();
    EXPECT_THAT(Audio.DevicesPlaying(), testing::IsEmpty());

    fSampler.NoteOn(0, 64, 95);
    // A fiftieth of a second is 882 samples, so a paused output must be running again almost at
    // once.
    EXPECT_GT(Peak(Audio.Listen(cSecond / 50)), 10 * cSilence);
    // 400 zero bytes are pure silence; being given something to play is enough to wake the output.
    tMemoryStream lSound(QByteArray(4 * 100, 0));
    gAudioOutput->PlayRawStream(lSound, "answer");
    EXPECT_THAT(Audio.DevicesPlaying(), testing::ElementsAre("Speakers", "Speakers"));
}

TEST_F(Sampler, OpensWithoutWaitingForItsBankAndDropsTheNotesPlayedMeanwhile)
{
    Audio.SetOutputs({"Speakers"});
    EXPECT_TRUE(fSampler.Open());
    fSampler.ProgramChange(0, cClarinet);
    fSampler.NoteOn(0, 60, 95);
    // The default output changes while the bank is still loading, so the stream has to pick its
    // device when the load ends and not when Open was called.
    Audio.SetOutputs({"Headphones", "Speakers"});
    EXPECT_FALSE(fSampler.IsAudible()) << "no stream runs without the bank";

    ASSERT_TRUE(WaitUntil([&] { return fSampler.IsAudible(); }));
    EXPECT_THAT(Audio.DevicesInUse(), testing::Each("Headphones")) << "the stream is on the default of now";
    EXPECT_LT(Peak(Audio.Listen(cSecond / 4)), cSilence) << "the dropped note must not sound late";

    fSampler.NoteOn(0, 57, 95);
    const tPitchReading lReading = tPitchTracker(cWindow, cWindow, cSecond).Step(Audio.Listen(cWindow));
    EXPECT_NEAR(Cents(lReading.Frequency, 220), 0, 15) << "the program chosen during the load holds";
}

TEST_F(Sampler, ASamplerDestroyedWhileItsBankIsReadEndsCleanly)
{
    Audio.SetOutputs({"Speakers"});
    auto lSampler = std::make_unique<tSF2MidiOut>(tSoundFont::GetSoundFontFilePath());
    ASSERT_TRUE(lSampler->Open());
    lSampler->NoteOn(0, 60, 95);
    lSampler.reset();
    // The shared sampler becoming audible gives the other load time to end as well, and Settle
    // then lets anything it may have queued arrive. A stream opened for the destroyed sampler
    // would be a third device in use.
    ASSERT_TRUE(WaitUntil([&] { return fSampler.IsAudible(); }));
    Settle();
    EXPECT_EQ(Audio.DevicesInUse().size(), 2) << "only the streams of the player's output and the shared sampler";
}

TEST_F(Sampler, AMissingBankIsToldOnce)
{
    Audio.SetOutputs({"Speakers"});
    ExpectReport("SoundFont not found");
    ExpectReport("No sound bank was found");
    tSF2MidiOut lWithoutBank("");
    const auto lRunsSilent = [&] { return lWithoutBank.IsAudible(); };
    EXPECT_TRUE(lWithoutBank.Open());
    EXPECT_TRUE(lWithoutBank.Open());
    ASSERT_TRUE(WaitUntil(lRunsSilent)) << "without a bank the sampler is silent, but runs";
    // The third Open comes when the sampler already runs, the second while it may still be
    // loading; neither may repeat the message.
    EXPECT_TRUE(lWithoutBank.Open());
    ASSERT_TRUE(WaitUntil(lRunsSilent));
    Advance(1000);
    EXPECT_EQ(User().TakeMessages().size(), 1);
}

} // namespace
} // namespace velkora::test

#include "sound/midi/SF2MidiOut.h"

#include "foundation/streams/Stream.h"
#include "pitch/PitchTracker.h"
#include "sound/audio/AudioOutput.h"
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
    return std::abs(std::ranges::max(aSamples, {}, [](float aSample) { return std::abs(aSample); }));
}

class Sampler : public testing::Test, protected tSoundRig {
protected:
    tMidiOut& fSampler = gMidi->Output().Sampler();
};

TEST_F(Sampler, PlaysANoteInTuneUntilItIsSilenced)
{
    UseSampler();
    fSampler.ProgramChange(0, cClarinet);
    fSampler.NoteOn(0, 57, 95);
    EXPECT_GT(Peak(Audio.Listen(cSecond / 10)), 0.05);
    const tPitchReading lReading = tPitchTracker(cWindow, cWindow, cSecond).Step(Audio.Listen(cWindow));
    EXPECT_NEAR(Cents(lReading.Frequency, 220), 0, 15) << "the samples are recordings of a player";

    fSampler.AllNotesOff();
    Audio.Listen(cSecond);
    EXPECT_LT(Peak(Audio.Listen(cWindow)), cSilence);
}

TEST_F(Sampler, ALoudChordWithTheMetronomeDoesNotClip)
{
    UseSampler();
    for (const int lTone : {36, 48, 55, 60, 64, 67})
        fSampler.NoteOn(0, lTone, 119);
    fSampler.NoteOn(cPercussionChannel, 56, 125);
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
    EXPECT_GT(Peak(Audio.Listen(cSecond / 50)), 10 * cSilence);
    tMemoryStream lSound(QByteArray(4 * 100, 0));
    gAudioOutput->PlayRawStream(lSound, "answer");
    EXPECT_THAT(Audio.DevicesPlaying(), testing::ElementsAre("Speakers", "Speakers"));
}

TEST_F(Sampler, AMissingBankIsToldOnce)
{
    Audio.SetOutputs({"Speakers"});
    ExpectReport("SoundFont not found");
    ExpectReport("No sound bank was found");
    tSF2MidiOut lWithoutBank("");
    EXPECT_TRUE(lWithoutBank.Open());
    EXPECT_TRUE(lWithoutBank.Open());
    Advance(1000);
    EXPECT_EQ(User().TakeMessages().size(), 1);
}

} // namespace
} // namespace velkora::test

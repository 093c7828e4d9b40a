// The player, the sampler, the output of sounds and the microphone, while their devices call back on threads of
// their own and the main thread starts, stops and changes them. Run under the thread sanitiser, these show races.

#include "foundation/messages/MessageHandler.h"
#include "foundation/streams/Stream.h"
#include "sound/audio/AudioOutput.h"
#include "sound/input/AudioInput.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/SF2MidiOut.h"
#include "sound/player/MidiPlayer.h"
#include "sound/player/TimerThread.h"
#include "support/Time.h"
#include "support/music/Naming.h"
#include "support/pitch/Signals.h"
#include "support/score/TestScore.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using enum tAudioProcessingType;

class DeviceThreads : public testing::Test, protected tSoundRig {
protected:
    DeviceThreads()
    {
        UseRealClock();
        Audio.RunOnThreads(tTone{.Amplitude = 0.3}.Samples(4 * cAudioBlockSize));
        // The player keeps time on a thread of its own too.
        gMidiPlayer.reset();
        gMakePlayerTimer = nullptr;
        gMidiPlayer = std::make_unique<tMidiPlayer>();
        gMidiPlayer->SetTempo(480, tNoteValue::nvQuarter);
        gMidiPlayer->SetMetronome(true);
        gMidiPlayer->SetMetronomeSound(true);
        gMidiPlayer->BufferPlayer().OnPlayerCallback = [this](std::uint64_t, int) { ++fBeats; };
        gAudioInput->SetOnPitchData(CountPitchItems());
        // Without a handler of pitch data, the blocks go to the main thread as messages.
        gMessageHandler = std::make_unique<tOSMessageHandler>([this](int, int aBlockNumber, std::intptr_t) {
            if (gAudioInput && gAudioInput->TakeRecordedBlock(aBlockNumber))
                ++fPostedBlocks;
        });
        fScore.Write("C4/8 E4/8 G4/8 C5/8 | G4/8 E4/8 C4/4");
    }

    ~DeviceThreads() override
    {
        // The message handler outlives the threads that post to it.
        if (gAudioInput)
            gAudioInput->CloseDevice();
        gMessageHandler.reset();
    }

    tPitchNotifyEvent CountPitchItems()
    {
        return [this](const tArrayOfPitchData& aItems) { fPitchItems += int(aItems.size()); };
    }

    /// Starts the piece again from its beginning, which is a note.
    void Play()
    {
        gMidiPlayer->ClearAll();
        gMidiPlayer->AddVoiceList(fScore);
        gMidiPlayer->PlayBuffer(true);
    }

    /// A click of the program's own, such as the sound of a right answer.
    static void Click()
    {
        tMemoryStream lStream;
        for (int lSample = 0; lSample < 2000; ++lSample)
            OSStreamWrite(lStream, lSample % 40 < 20 ? 0.2f : -0.2f);
        lStream.seek(0);
        gAudioOutput->PlayRawStream(lStream, "click");
    }

    /// Lets the devices' threads call back a few times while the main thread handles what they queue. Outputs pause
    /// themselves when they fall silent, and then call back no more.
    void LetDevicesRun()
    {
        const int lBefore = Audio.CallbackCount();
        EXPECT_TRUE(WaitUntil([&] {
            return Audio.CallbackCount() > lBefore + 3
                   || (Audio.DevicesPlaying().isEmpty() && !gAudioInput->IsRecording());
        }));
    }

    tScopedTonesNaming fNaming;
    tTestScore fScore{tTimeSignatureIndex::ts4_4};
    int fBeats = 0;
    int fPitchItems = 0;
    int fPostedBlocks = 0;
};

TEST_F(DeviceThreads, PlayingAndRecordingGoOnWhileDevicesAreStartedStoppedAndChanged)
{
    UseSampler();
    gAudioOutput->SetOutputDeviceName({});
    gMidi->Input().Start();
    const QString lSampler = gMidi->Output().ListSoundFonts().first();

    using tStep = std::function<void()>;
    const tStep cSteps[] = {
        [] { gAudioInput->Start(aptPitchRealTime, true); },
        [this] { Play(); },
        [this] {
            Audio.SetInputs({"Microphone", "Headset"});
        },
        [] { gAudioInput->SetUserChosenDeviceName("Headset"); },
        [] { Click(); },
        [this] {
            Audio.SetOutputs({"Headphones", "Speakers"});
        },
        [] { gAudioInput->Start(aptClaps, true); },
        [this] {
            Midi.SetOutputs({"Synth", "Organ"});
        },
        [] { gMidi->Output().SetUserChosenPitchDevice("Organ"); },
        [this] { std::jthread([this] { Midi.Play("Keyboard", "90 3C 40 80 3C 00"); }); },
        [this] {
            Play();
            // The first note goes out at once, on the timer's thread.
            EXPECT_TRUE(WaitUntil([this] { return !Midi.TakeSent().empty(); }));
        },
        [this] { Audio.SetInputs({"Microphone"}); },
        [] { gAudioInput->Start(aptPitchSlow, true); },
        [] { gMidiPlayer->SetTempo(300, tNoteValue::nvQuarter); },
        [] { gAudioInput->SetOnPitchData({}); },
        [] { gAudioInput->PitchDetect.SetLowRangeDetection(true); },
        [this] { gAudioInput->SetOnPitchData(CountPitchItems()); },
        [] { gAudioInput->PitchDetect.SetLowRangeDetection(false); },
        [this] { Audio.SetOutputs({"Speakers"}); },
        [lSampler] { gMidi->Output().SetUserChosenPitchDevice(lSampler); },
        [] { gAudioInput->Stop(); },
        [] { Click(); },
        [this] { Midi.SetOutputs({"Synth"}); },
        [] { gMidiPlayer->ClearAll(); },
        [] { gAudioInput->Start(aptPitchRealTime); },
    };
    for (int lRound = 0; lRound < 6; ++lRound)
        for (const tStep& lStep : cSteps) {
            lStep();
            LetDevicesRun();
        }

    gAudioInput->Stop();
    gMidiPlayer->ClearAll();
    Settle();
    EXPECT_GT(fBeats, 0);
    EXPECT_GT(fPitchItems, 0);
    EXPECT_GT(fPostedBlocks, 0);
    EXPECT_THAT(Audio.DevicesInUse(), testing::Each(testing::AnyOf("Speakers", "Headphones")));
}

TEST_F(DeviceThreads, EverythingEndsWhileItPlaysAndRecords)
{
    UseSampler();
    gAudioOutput->SetOutputDeviceName({});
    gAudioInput->Start(aptPitchRealTime);
    Play();
    Click();
    LetDevicesRun();

    gMidiPlayer->PrepareForShutdown();
    gMidiPlayer.reset();
    gMidi.reset();
    gAudioInput.reset();
    gAudioOutput.reset();
    Settle();
    EXPECT_THAT(Audio.DevicesInUse(), testing::IsEmpty());
}

} // namespace
} // namespace velkora::test

// To be run under scripts/with-devices.

#include "sound/audio/AudioOutput.h"
#include "sound/input/AudioInput.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/SF2MidiOut.h"
#include "sound/platform/SoundPlatform.h"
#include "support/Time.h"
#include "support/pitch/Signals.h"

#include <RtMidi.h>
#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using testing::ElementsAre;

class RealAudio : public testing::Test {
protected:
    RealAudio()
    {
        UseRealClock();
        fInput.SetUserChosenDeviceName("Monitor of Room");
        fInput.SetOnPitchData([this](const tArrayOfPitchData& aItems) {
            for (const tPitchData& lItem : aItems)
                fHeardTones.insert(lItem.Tone);
        });
    }

    bool Hears(int aTone)
    {
        return WaitUntil([&] { return fHeardTones.count(aTone) >= 3; });
    }

    tSoundPlatform fPlatform;
    tAudioInputProcess fInput;
    std::multiset<int> fHeardTones;
};

TEST_F(RealAudio, TheMicrophoneHearsTheSampler)
{
    constexpr int cOboe = 68;
    EXPECT_THAT(fInput.ListDevices(), ElementsAre("Monitor of Microphone", "Monitor of Room")) << "default first";
    ASSERT_TRUE(fInput.Start(tAudioProcessingType::aptPitchRealTime));

    tMidiDevices lMidi;
    lMidi.Output().SetUserChosenPitchDevice({});
    lMidi.Output().ProgramChange(tMidiOutDevice::modPitch, 0, cOboe);
    // The bank is read in the background; a note played before it is ready is dropped, not saved up.
    ASSERT_TRUE(WaitUntil([&] { return lMidi.Output().Sampler().IsAudible(); }));
    lMidi.Output().NoteOn(tMidiOutDevice::modPitch, 0, 69, 110);
    EXPECT_TRUE(Hears(69));
}

TEST_F(RealAudio, TheMicrophoneHearsARecording)
{
    ASSERT_TRUE(fInput.Start(tAudioProcessingType::aptPitchRealTime));
    tAudioOutput lOutput;
    lOutput.SetOutputDeviceName({});
    EXPECT_EQ(lOutput.OutputDeviceName(), "Room");

    tMemoryStream lRecording;
    for (const float lSample : tTone{.Hertz = 220}.Samples(5 * 44100))
        OSStreamWrite(lRecording, lSample);
    lOutput.PlayRawStream(lRecording, "answer");
    EXPECT_TRUE(Hears(57));
}

/// Another program, which answers every message with the same one an octave higher.
class tEcho {
public:
    tEcho()
    {
        fOutput.openVirtualPort("Out");
        fInput.setCallback(&Answer, &fOutput);
        fInput.openVirtualPort("In");
    }

private:
    static RtMidi::Api Api() { return QFile::exists("/dev/snd/seq") ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK; }
    static void Answer(double, std::vector<unsigned char>* aMessage, void* aOutput)
    {
        aMessage->at(1) += 12;
        static_cast<RtMidiOut*>(aOutput)->sendMessage(aMessage);
    }

    RtMidiOut fOutput{Api(), "EchoSource"};
    RtMidiIn fInput{Api(), "EchoTarget"};
};

/// KiB of a JACK server's shared memory that are resident in this process, which maps all of it with its first client.
int ResidentJackMemory()
{
    QFile lMaps("/proc/self/smaps");
    if (!lMaps.open(QIODevice::ReadOnly))
        return -1;
    int lKiB = 0;
    bool lInJack = false;
    for (const QByteArray& lLine : lMaps.readAll().split('\n')) {
        if (const QList<QByteArray> lFields = lLine.simplified().split(' ');
            lFields.size() >= 5 && lFields[0].contains('-') && !lFields[0].endsWith(':'))
            lInJack = lFields.size() >= 6 && lFields[5].startsWith("/dev/shm/jack-");
        else if (lInJack && lLine.startsWith("Rss:"))
            lKiB += lLine.simplified().split(' ').value(1).toInt();
    }
    return lKiB;
}

TEST(RealMidi, APortThatAppearsIsFoundByNameAndCarriesMessagesBothWays)
{
    UseRealClock();
    const tSoundPlatform lPlatform;
    tMidiDevices lMidi;
    std::vector<tMidiData> lReceived;
    lMidi.Input().OnMidiInEvent = [&](tMidiData aEvent) { lReceived.push_back(aEvent); };
    lMidi.Input().SetUserChosenDevice("EchoSource:Out");
    lMidi.Input().Start();
    lMidi.Output().SetUserChosenPitchDevice("EchoTarget:In");

    auto lEcho = std::make_unique<tEcho>();
    ASSERT_TRUE(WaitUntil([&] {
        return lMidi.Output().DeviceName() == "EchoTarget:In" && lMidi.Input().DeviceByName("EchoSource:Out");
    }));
    // A server makes a connection only with its next cycle, and drops what is sent before.
    ASSERT_TRUE(WaitUntil([&] {
        lMidi.Output().NoteOn(tMidiOutDevice::modPitch, 2, 60, 100);
        return !lReceived.empty();
    }));
    EXPECT_EQ(lReceived.front(), tMidiData(tMidiType::mtNoteOn, 2, 72, 100));
    // Listing the ports reads all of a JACK server's memory, some 100 MiB, which must not stay resident here.
    constexpr int cFewKiB = 8192;
    EXPECT_TRUE(WaitUntil([] { return ResidentJackMemory() < cFewKiB; })) << ResidentJackMemory() << " KiB";

    lEcho.reset();
    ASSERT_TRUE(WaitUntil([&] { return lMidi.Output().PitchDevice()->IsSoundFont(); }));
    EXPECT_THAT(lMidi.Output().ListDevices().filter("VelMIDI") + lMidi.Input().ListDevices().filter("VelMIDI"),
                testing::IsEmpty());
    EXPECT_TRUE(WaitUntil([] { return ResidentJackMemory() < cFewKiB; })) << ResidentJackMemory() << " KiB";
}

} // namespace
} // namespace velkora::test

/// RtAudio 5.2 never releases the three small requests with which it lists a sound server's devices.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:pa_xmalloc";
}

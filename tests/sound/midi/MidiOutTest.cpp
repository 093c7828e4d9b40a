/*
 * Plays through the output list and compares the bytes that reach the pretend ports, as well as
 * which device holds the pitch and percussion roles. The built-in sampler is the first device and
 * steps in whenever the wanted one is missing or fails to open. Devices are shared pointers, so a
 * test can go on using one that the list has already closed. Reading the sent messages also clears
 * them, and the tests use that to separate one phase from the next.
 */
#include "sound/midi/MidiDevices.h"

#include "support/Reports.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

#include <thread>

namespace velkora::test {
namespace {

using testing::ElementsAre;

class MidiOut : public testing::Test, protected tSoundRig {
protected:
    tMidiOutList& fList = gMidi->Output();
    const tMidiOutPtr fSynth = fList.PitchDevice();
    const tMidiOutPtr fSampler = fList.Devices().front();
};

TEST_F(MidiOut, EachMessageLeavesWithItsOwnLength)
{
    fSynth->NoteOn(1, 60, 100);
    fSynth->KeyPressure(1, 60, 5);
    fSynth->ChannelPressure(1, 6);
    fSynth->PitchBend(1, 0x81, 0x40);
    // The 0xF8 event and the note 128 leave nothing behind, whereas the bend value 0x81 is sent
    // with its top bit removed, as 01.
    fSynth->SendMidiEvent(tMidiData(0xF8));
    fSynth->NoteOn(1, 128, 100);
    EXPECT_EQ(Midi.TakeSentHex(), "91 3C 64, A1 3C 05, D1 06, E1 01 40");

    fSynth->ProgramSelect(9, 128, 0);
    // Bank 128 is 1 * 128 + 0: the 0 goes out on controller 32 (20) and the 1 on controller 0,
    // both before the program change that makes use of them.
    EXPECT_EQ(Midi.TakeSentHex(), "B9 20 00, B9 00 01, C9 00");
}

TEST_F(MidiOut, VolumeIsScaledAndSetOnEveryChannel)
{
    // The volume is a percentage: 150 is held at 100 and gives 127, and 50 gives 63.5, rounded to
    // 64.
    for (const auto& [lVolume, lValue] : {std::pair{150, 127}, {50, 64}, {0, 0}}) {
        fSynth->SetVolume(lVolume);
        const std::vector<tSentMidi> lSent = Midi.TakeSent();
        ASSERT_EQ(lSent.size(), 16u);
        EXPECT_EQ(lSent.back().Event(), tMidiData(tMidiType::mtControlChange, 15, 7, lValue));
    }
}

TEST_F(MidiOut, OnlyTheNotesThatSoundAreSilenced)
{
    fSynth->NoteOn(9, 37, 0);
    fSynth->NoteOn(0, 64, 90);
    fSynth->NoteOn(0, 60, 90);
    fSynth->NoteOff(0, 60);
    Midi.TakeSent();
    fList.AllNotesOff();
    fList.AllNotesOff();
    // The notes end in the order of their channels, not of their start. Note 37 counts as sounding
    // although its velocity was 0, note 60 was already off, and the second call finds nothing
    // left.
    EXPECT_EQ(Midi.TakeSentHex(), "80 40 00, 89 25 00");
}

TEST_F(MidiOut, InstrumentsAreNamedByTheProviderOrByNumber)
{
    EXPECT_EQ(tMidiOut::ListInstruments(0).at(127).Name, "128");
    gMidiInstrumentNameProvider = [](int aProgram) { return QString("program %1").arg(aProgram); };
    EXPECT_EQ(tMidiOut::InstrumentNameByProgram(5), "program 5");
    // 128 is past the last program, so the provider is not used, although it would have an answer.
    EXPECT_EQ(tMidiOut::InstrumentNameByProgram(128), "");
    EXPECT_EQ(tMidiOut::ListInstruments(128).size(), 1u);
    gMidiInstrumentNameProvider = nullptr;
}

TEST_F(MidiOut, ADeviceStaysOpenWhileItHasARoleAndEndsItsNotesThen)
{
    fList.NoteOn(tMidiOutDevice::modPitch, {.Channel = 3, .Attack = 90, .Tone = 60});
    fList.SetUserChosenPitchDevice("No such device");
    EXPECT_EQ(fList.PitchDevice(), fSampler);
    // The synth has lost the pitch role but still has the percussion one. Only when that goes too
    // is it closed, and its open note is ended first.
    EXPECT_TRUE(fSynth->Opened());

    fList.SetUserChosenPercussionDevice(fSampler->DeviceName());
    EXPECT_FALSE(fSynth->Opened());
    EXPECT_EQ(Midi.TakeSentHex(), "93 3C 5A, 83 3C 00");
}

TEST_F(MidiOut, TheSamplerStandsInUntilTheChosenDeviceIsPluggedInAgain)
{
    int lChanges = 0;
    QStringList lOpened;
    gMidi->OnDevicesChanged = [&] { ++lChanges; };
    fList.OnDeviceOpen = [&](const tMidiOut& aDevice) { lOpened << aDevice.DeviceName(); };

    Midi.SetOutputs({"Other"});
    EXPECT_EQ(fList.PitchDevice(), fSampler);
    EXPECT_EQ(fList.PercussionDevice(), fSampler);
    fSynth->NoteOn(0, 60, 90);
    EXPECT_EQ(Midi.TakeSentHex(), "") << "whoever still holds the output sends into the void";

    Midi.SetOutputs({"Other", "Synth"});
    // The same list again is no change, hence two changes for three calls, and the synth is opened
    // only once.
    Midi.SetOutputs({"Other", "Synth"});
    EXPECT_EQ(fList.DeviceName(), "Synth");
    EXPECT_THAT(lOpened, ElementsAre("Synth"));
    EXPECT_EQ(lChanges, 2);
}

TEST_F(MidiOut, ADeviceThatMovesInTheListKeepsPlaying)
{
    Midi.SetOutputs({"Other", "Synth"});
    // It is the same object under a new index, so a pointer held by a player stays usable.
    EXPECT_EQ(fList.PitchDevice(), fSynth);
    EXPECT_EQ(fSynth->DeviceIndex(), 1);
    EXPECT_TRUE(fSynth->Opened());
    EXPECT_THAT(fList.ListDevices(), ElementsAre(fSampler->DeviceName(), "Other", "Synth"));
}

TEST_F(MidiOut, ADeviceThatWillNotOpenGivesWayToTheSampler)
{
    Midi.SetOutputs({"Synth", "Other"});
    // Only opening fails from here on; the synth, open since the start, is given up all the same
    // and the sampler takes over.
    Midi.Busy = true;
    ExpectReport("tHWMidiOut.Open");
    ExpectReport("SetPitchDevice: error opening Midi device: Other");
    fList.SetUserChosenPitchDevice("Other");
    EXPECT_EQ(fList.PitchDevice(), fSampler);
}

TEST_F(MidiOut, UnpluggingWhileAnotherThreadPlaysLeavesNoNoteOn)
{
    std::jthread lPlayer([&](const std::stop_token& aStop) {
        while (!aStop.stop_requested())
            fSynth->NoteOn(0, 60, 90);
    });
    // Waiting for the first message makes sure that the unplugging happens while notes are being
    // played.
    while (Midi.TakeSent().empty())
        std::this_thread::yield();
    Midi.SetOutputs({});
    // Assigning an empty thread asks the player to stop and joins it, so nothing can be sent after
    // the last message is read. A note-on that slipped in behind the closing note-off would be
    // that last message.
    lPlayer = {};
    EXPECT_EQ(Midi.TakeSent().back().Event().DataType(), tMidiType::mtNoteOff);
}

} // namespace
} // namespace velkora::test

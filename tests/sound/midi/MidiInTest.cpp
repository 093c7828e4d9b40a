/*
 * Sends raw bytes through pretend Midi ports and checks which events the input list passes on, and
 * from which device. Bytes arrive on the side of the port, are queued, and reach OnMidiInEvent
 * only when Settle runs; Play checks both halves and hands back the words it collected. Other
 * tests plug and unplug ports to see which one is selected, or use the bookkeeping of held notes
 * and controllers directly.
 */
#include "sound/midi/MidiDevices.h"

#include "support/Reports.h"
#include "support/Time.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using tWords = std::vector<std::uint32_t>;

class MidiIn : public testing::Test, protected tSoundRig {
protected:
    MidiIn()
    {
        fInput.OnMidiInEvent = [this](tMidiData aEvent) { fWords.push_back(aEvent.Word()); };
    }

    tWords Play(const QString& aPort, const QByteArray& aHex = "90 3C 40")
    {
        Midi.Play(aPort, aHex);
        EXPECT_THAT(fWords, IsEmpty()) << "nothing is handled on the port's thread";
        Settle();
        return std::exchange(fWords, {});
    }

    tMidiInList& fInput = gMidi->Input();
    tWords fWords;
};

TEST_F(MidiIn, NotesControllersAndProgramsArriveAndAllElseIsDropped)
{
    // A word holds the status in its lowest byte and the data bytes above it, so 90 3C 40 becomes
    // 0x403C90. A note-on with velocity 0 turns into a note-off (95 to 85). A data pair without a
    // status of its own is dropped, and so is a message cut short by the next status byte, which
    // is then read normally.
    const std::pair<const char*, tWords> cCases[] = {
        {"90 3C 40 80 3C 00", {0x403C90, 0x3C80}},
        {"95 3C 00", {0x3C85}},
        {"90 3C 40 3E 40", {0x403C90}},
        {"B0 40 7F C5 07", {0x7F40B0, 0x07C5}},
        {"F0 90 3C 40", {}},
        {"A0 3C 10 D0 10 E0 00 40 F8", {}},
        {"90 3C", {}},
        {"90 3C 80 3C 00", {0x3C80}},
        {"", {}},
    };
    fInput.Start();
    for (const auto& [lPacket, lWords] : cCases)
        EXPECT_EQ(Play("Keyboard", lPacket), lWords) << lPacket;
}

TEST_F(MidiIn, StoppingLeavesThePortOpenButClosingDropsWhatIsQueued)
{
    EXPECT_THAT(Play("Keyboard"), IsEmpty());
    fInput.Start();
    fInput.Stop();
    EXPECT_FALSE(fInput.SelectedDevice()->Started());
    // Stop alone does not silence the port: the note still arrives, unlike the one before Start.
    EXPECT_EQ(Play("Keyboard").size(), 1u);

    Midi.Play("Keyboard", "90 3C 40");
    // This destroys the list behind fInput while a note is waiting, so only fWords may be looked
    // at afterwards.
    gMidi.reset();
    Settle();
    EXPECT_THAT(fWords, IsEmpty());
}

TEST_F(MidiIn, TheOnlyKeyboardIsHeardAgainAfterReplugging)
{
    fInput.Start();
    fInput.AddNotesOn(60);
    Midi.SetInputs({});
    EXPECT_EQ(fInput.SelectedDevice(), nullptr);
    EXPECT_THAT(fInput.MidiNotesOn(), IsEmpty());

    Midi.SetInputs({"Keyboard"});
    // Start is not called again; the list remembers that it was started and opens the port when it
    // returns.
    EXPECT_EQ(Play("Keyboard").size(), 1u);
}

TEST_F(MidiIn, TheChosenDeviceWinsAndALoopBackIsHeardOnlyByChoice)
{
    const QString cThrough = "Midi Through:Midi Through Port-0";
    fInput.SetUserChosenDevice("Stage piano");
    fInput.Start();
    // The loop-back port is left alone even when it is the only one, and even though the chosen
    // device is absent. Choosing it by name is what makes it heard.
    Midi.SetInputs({cThrough});
    EXPECT_EQ(fInput.SelectedDevice(), nullptr);
    Midi.SetInputs({cThrough, "Keyboard"});
    EXPECT_EQ(Play("Keyboard").size(), 1u);

    Midi.SetInputs({cThrough, "Keyboard", "Stage piano"});
    EXPECT_THAT(Play("Keyboard"), IsEmpty());
    EXPECT_EQ(Play("Stage piano").size(), 1u);

    fInput.SetUserChosenDevice(cThrough);
    EXPECT_EQ(Play(cThrough).size(), 1u);
}

TEST_F(MidiIn, TheUserIsToldOfAPortThatWillNotOpen)
{
    Midi.Busy = true;
    ExpectReport("tMidiIn.Open");
    ExpectReport("Error opening Midi input device: Keyboard");
    fInput.Start();
    EXPECT_FALSE(fInput.SelectedDevice()->Started());
}

TEST_F(MidiIn, HeldNotesStaySortedAndBounded)
{
    for (const int lNote : {64, 60, 67, 60})
        fInput.AddNotesOn(lNote);
    fInput.RemoveNotesOn(62);
    // A note held twice is listed twice, and one removal takes away one of them. Removing 62,
    // which is not held, changes nothing.
    EXPECT_THAT(fInput.MidiNotesOn(), ElementsAre(60, 60, 64, 67));
    fInput.RemoveNotesOn(60);
    EXPECT_THAT(fInput.MidiNotesOn(), ElementsAre(60, 64, 67));

    for (int lCount = 0; lCount < 200; ++lCount)
        fInput.AddNotesOn(72);
    EXPECT_EQ(fInput.MidiNotesOnCount(), 128);
}

TEST_F(MidiIn, AControllerSwitchesOnceForEachRise)
{
    // The controller is on from 64 upwards. 127 follows while it is on and is no new switch; 63
    // turns it off, so that 100 switches again.
    for (const auto& [lValue, lSwitches] : {std::pair{64, true}, {127, false}, {63, false}, {100, true}})
        EXPECT_EQ(fInput.SetMidiCtrlsOn(64, lValue), lSwitches) << lValue;
}

} // namespace
} // namespace velkora::test

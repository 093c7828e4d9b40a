/*
 * Runs tables through the conversions between MIDI tones and letter names, then checks how a
 * channel message is packed into one word and printed. Type, channel and two data bytes share the
 * word, so the last test changes them one by one and compares the whole word at the end. Expected
 * reports are announced just before the call that raises them.
 */
#include "music/midi/MidiData.h"
#include "music/midi/MidiTone.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tMidiType;

TEST(MidiTone, ReadsAndWritesLetterNames)
{
    // C4 is 60, so F#0 lies four octaves lower at 12 + 6 = 18, and Cb4 drops below its own C to
    // 59. Lower case, a missing octave and a tone beyond the range give -1.
    const std::pair<const char*, int> cNames[] = {{"C4", 60}, {"A4", 69}, {"Cb4", 59}, {"F#0", 18}, {"c4", -1},
                                                  {"X4", -1}, {"C", -1},  {"C9", -1},  {"Db", -1}};
    for (const auto& [lName, lTone] : cNames)
        EXPECT_EQ(tMidiTone::MidiTone(lName, true), lTone) << lName;
    EXPECT_EQ(tMidiTone::MidiTone("C#4", false), -1);

    const std::pair<int, const char*> cTones[] = {{61, "Db4"}, {108, "C8"}, {11, "11"}, {109, "109"}, {-1, "- "}};
    for (const auto& [lTone, lName] : cTones)
        EXPECT_EQ(tMidiTone::MidiToneName(lTone, true), lName);
    EXPECT_EQ(tMidiTone::MidiToneName(61, false), "61");
}

TEST(MidiData, DescribesEachKindOfMessage)
{
    // Channels and programs count from 0 but print from 1. A note-on with velocity 0 prints as a
    // note-off.
    const std::pair<tMidiData, const char*> cCases[] = {{{mtNoteOn, 0, 60, 100}, "CH 1 NOTE ON 60 100"},
                                                        {{mtNoteOn, 9, 60, 0}, "CH 10 NOTE OFF 60"},
                                                        {{mtControlChange, 1, 64, 127}, "CH 2 CTRL CHG 64 127"},
                                                        {{mtProgramChange, 15, 0, 0}, "CH 16 PROG CHG 1"},
                                                        {tMidiData(0x4000E0), "CH 1 OTHER 4000E0"}};
    for (const auto& [lData, lText] : cCases)
        EXPECT_EQ(lData.EventStr(), lText);
    EXPECT_EQ(cCases[0].first.PrintEventStr(), "00643C90 ch: 1 NoteOn   60 100");
}

TEST(MidiData, ChangesOneFieldAndRefusesWhatDoesNotFit)
{
    tMidiData lData(mtNoteOn, 2, 60, 100);
    lData.SetNote(127);
    lData.SetChannel(9);
    lData.SetDataType(mtNoteOff);
    test::ExpectReport("SetChannel");
    lData.SetChannel(16);
    test::ExpectReport("SetNote");
    lData.SetNote(128);
    // Velocity 100 is 64, note 127 is 7F, and note-off on channel 9 is 89; the refused 16 and 128
    // left no trace.
    EXPECT_EQ(lData.Word(), 0x647F89U);

    test::ExpectReport("GetController");
    EXPECT_EQ(lData.Controller(), 0);
    test::ExpectReport("not a note:0040B0");
    EXPECT_EQ(tMidiData(mtControlChange, 0, 64, 0).Note(), 0);
}

} // namespace
} // namespace velkora

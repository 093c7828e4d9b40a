/*
 * Packs a short MIDI message into one word and takes it apart again. Reading goes through
 * `DataType`, which works out the kind from the upper half of the status byte, and the checked
 * getters test that kind before they hand out a data byte. Single fields are written through
 * `SetField`, which keeps the other bits, whereas `SetAll` rebuilds the whole word.
 */
#include "music/midi/MidiData.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

namespace velkora {

using enum tMidiType;

namespace {

constexpr uint32_t cKindMask = 0xF0;
constexpr int cHighestChannel = 0x0F;
constexpr int cHighestData = 0x7F;
constexpr int cData1Shift = 8;
constexpr int cData2Shift = 16;

/// In the order of tMidiType.
constexpr std::array<uint32_t, 4> cStatusValues = {0x90, 0x80, 0xB0, 0xC0};
constexpr auto cShortNames = EnumNames<tMidiType>("NoteOn", "NoteOff", "CtrlChg", "ProgChg", "Other");
constexpr auto cLongNames = EnumNames<tMidiType>("NOTE ON", "NOTE OFF", "CTRL CHG", "PROG CHG", "OTHER");

uint32_t TypeToValue(tMidiType aType)
{
    // `mtOther` must stay the last type: this test keeps it from indexing past the four statuses.
    if (aType < mtOther)
        return cStatusValues[Ordinal(aType)];
    Fail("_WARNINTERNAL_tMidiDataHelper.TypeToValue: Unsupported value of DataType:%s", cShortNames.Name(aType));
    return 0;
}

} // namespace

void tMidiData::SetAll(tMidiType aDataType, int aChannel, int aNote, int aVelocity)
{
    // A note-on for channel 0, note 60 and velocity 100 gives 0x90 | 0x3C00 | 0x640000 = 0x643C90.
    // The arguments must already be in range, since a larger one runs into the neighbouring bits.
    fWord = TypeToValue(aDataType) | static_cast<uint32_t>(aChannel | aNote << cData1Shift | aVelocity << cData2Shift);
}

tMidiType tMidiData::DataType() const
{
    // The position in the table is the type itself, so 0xB3 is masked to 0xB0, found at 2 and read
    // as `mtControlChange`.
    const int lIndex = IndexIn(cStatusValues, fWord & cKindMask);
    const tMidiType lType = lIndex >= 0 ? static_cast<tMidiType>(lIndex) : mtOther;
    return lType == mtNoteOn && Data2() == 0 ? mtNoteOff : lType;
}

void tMidiData::SetDataType(tMidiType aValue)
{
    // Channel and data bytes stay, so a message whose second data byte is 0 still reads as
    // `mtNoteOff` after being set to `mtNoteOn`.
    fWord = (fWord & ~cKindMask) | TypeToValue(aValue);
}

bool tMidiData::IsNote() const
{
    return IsAnyOf(DataType(), mtNoteOn, mtNoteOff);
}

int tMidiData::Channel() const
{
    return Status() & cHighestChannel;
}

void tMidiData::SetChannel(int aValue)
{
    SetField(0, cHighestChannel, aValue, "SetChannel");
}

int tMidiData::Note() const
{
    return CheckIsNote("GetNote") ? Data1() : 0;
}

void tMidiData::SetNote(int aValue)
{
    SetField(cData1Shift, cHighestData, aValue, "SetNote");
}

int tMidiData::Velocity() const
{
    return CheckIsNote("GetVelocity") ? Data2() : 0;
}

int tMidiData::Controller() const
{
    return CheckType(mtControlChange, "GetController") ? Data1() : 0;
}

void tMidiData::SetController(int aValue)
{
    SetField(cData1Shift, cHighestData, aValue, "SetController");
}

int tMidiData::ControllerValue() const
{
    return CheckType(mtControlChange, "GetControllerValue") ? Data2() : 0;
}

int tMidiData::Program() const
{
    return CheckType(mtProgramChange, "GetProgram") ? Data1() : 0;
}

QString tMidiData::EventStr() const
{
    // Channels and programs are shown from 1 though stored from 0; note numbers are shown as
    // stored.
    const QString lHead = OSFormat("CH %d %s ", Channel() + 1, cLongNames.Name(DataType()));
    switch (DataType()) {
    case mtNoteOn:
    case mtControlChange: return lHead + OSFormat("%d %d", Data1(), Data2());
    case mtNoteOff: return lHead + QString::number(Note());
    case mtProgramChange: return lHead + QString::number(Program() + 1);
    default: return lHead + OSFormat("%.6x", fWord);
    }
}

QString tMidiData::PrintEventStr() const
{
    const QString lHead = OSFormat("%.8x ch:%2d %-8s", fWord, Channel() + 1, cShortNames.Name(DataType()));
    switch (DataType()) {
    case mtNoteOn:
    case mtControlChange: return lHead + OSFormat("%3d %3d", Data1(), Data2());
    case mtNoteOff: return lHead + OSFormat("%3d", Note());
    case mtProgramChange: return lHead + OSFormat("%3d", Program() + 1);
    default: return lHead;
    }
}

bool tMidiData::CheckIsNote(const char* aCaller) const
{
    return Check(IsNote(), "_WARNINTERNAL_tMidiDataHelper.%s: not a note:%.6x", aCaller, fWord);
}

bool tMidiData::CheckType(tMidiType aType, const char* aCaller) const
{
    return Check(DataType() == aType, "_WARNINTERNAL_tMidiDataHelper.%s: Unsupported value of DataType:%s", aCaller,
                 cShortNames.Names[Ordinal(DataType())]);
}

void tMidiData::SetField(int aShift, int aMaximum, int aValue, const char* aCaller)
{
    // The maximum also serves as the mask, so it must be a run of ones from bit 0. `SetNote(62)`
    // on 0x643C90 clears 0x7F00 and puts in 0x3E00, which gives 0x643E90.
    if (Check(InRange(aValue, 0, aMaximum), "_WARNINTERNAL_tMidiDataHelper.%s: value:%d out of range", aCaller, aValue))
        fWord = (fWord & ~static_cast<uint32_t>(aMaximum << aShift)) | static_cast<uint32_t>(aValue << aShift);
}

} // namespace velkora

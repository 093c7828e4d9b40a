/*
 * Turns calls such as NoteOn and ControlChange into packed MIDI words and passes them to the
 * derived class. They meet in Send and then SendMidiEvent, which under fLock drops the word if the
 * output is closed, records which notes are on, and calls Transmit. Open raises fOpened only after
 * Connect has succeeded, and Close lowers it before Disconnect. The lock is recursive because
 * Close holds it while AllNotesOff sends note-offs through the same path.
 */
#include "sound/midi/MidiOut.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

namespace velkora {
namespace {

using enum tMidiStatus;

constexpr int cBankSelectMSB = 0;
constexpr int cChannelVolume = 7;
constexpr int cBankSelectLSB = 32;
constexpr int cMaxVolume = 100;

} // namespace

std::function<QString(int)> gMidiInstrumentNameProvider;

tMidiOut::tMidiOut(tMidiDeviceInfo aInfo, tMidiOutType aDeviceType)
    : fInfo(std::move(aInfo))
    , fDeviceType(aDeviceType)
{
}

bool tMidiOut::IsSoundFont() const
{
    return IsAnyOf(fDeviceType, tMidiOutType::mtSoundFontDefault, tMidiOutType::mtSoundFont);
}

bool tMidiOut::Open()
{
    Close();
    // No lock is needed, nor held for so long: nothing is transmitted until the flag is up.
    if (!Connect())
        return false;
    fOpened = true;
    Fire(OnDeviceOpen);
    return true;
}

void tMidiOut::Close()
{
    {
        const std::scoped_lock lLock(fLock);
        if (!fOpened)
            return;
        // The notes are ended while the flag is still up, since SendMidiEvent would drop the
        // note-offs afterwards.
        AllNotesOff();
        fOpened = false;
    }
    Disconnect();
    Fire(OnDeviceClose);
}

void tMidiOut::SendMidiEvent(tMidiData aEvent)
{
    const std::scoped_lock lLock(fLock);
    if (!fOpened)
        return;
    if (const tMidiStatus lStatus = MidiStatusOf(aEvent.Status()); IsAnyOf(lStatus, msNoteOn, msNoteOff))
        fMidiNotesOn[MidiChannelOf(aEvent.Status())][aEvent.Data1()] = lStatus == msNoteOn;
    Transmit(aEvent);
}

void tMidiOut::Send(tMidiStatus aStatus, int aChannel, int aData1, int aData2)
{
    const int lStatusByte = int(aStatus) | MidiChannelOf(aChannel);
    // Status lowest, then the two data bytes: note-on, channel 2, note 60, velocity 100 gives
    // 0x643C92.
    SendMidiEvent(tMidiData(lStatusByte | (aData1 & cMaxMidiValue) << 8 | (aData2 & cMaxMidiValue) << 16));
}

void tMidiOut::NoteOn(int aChannel, int aNote, int aVelocity)
{
    // Without the test Send would mask the number to 7 bits, and note 128 would sound as note 0.
    if (InRange(aNote, 0, cMaxMidiNote))
        Send(msNoteOn, aChannel, aNote, aVelocity);
}

void tMidiOut::NoteOff(int aChannel, int aNote)
{
    if (InRange(aNote, 0, cMaxMidiNote))
        Send(msNoteOff, aChannel, aNote);
}

void tMidiOut::AllNotesOff()
{
    const std::scoped_lock lLock(fLock);
    // The inner loop needs no upper bound, because each NoteOff clears its bit through
    // SendMidiEvent; a closed output has no bits set.
    for (int lChannel = 0; lChannel < cMidiChannelCount; ++lChannel)
        for (int lNote = 0; fMidiNotesOn[lChannel].any(); ++lNote)
            if (fMidiNotesOn[lChannel][lNote])
                NoteOff(lChannel, lNote);
}

void tMidiOut::ControlChange(int aChannel, int aController, int aValue)
{
    Send(msControlChange, aChannel, aController, aValue);
}

void tMidiOut::PitchBend(int aChannel, int aLSB, int aMSB)
{
    Send(msPitchBend, aChannel, aLSB, aMSB);
}

void tMidiOut::KeyPressure(int aChannel, int aNote, int aValue)
{
    Send(msKeyPressure, aChannel, aNote, aValue);
}

void tMidiOut::ChannelPressure(int aChannel, int aValue)
{
    Send(msChannelPressure, aChannel, aValue);
}

void tMidiOut::ProgramChange(int aChannel, int aProgram)
{
    Send(msProgramChange, aChannel, aProgram);
}

void tMidiOut::ProgramSelect(int aChannel, int aBank, int aProgram)
{
    fInstrumentBank = aBank;
    // The program change comes last because a bank selection takes effect with it. Send keeps the
    // low 7 bits of a value, so bank 128 goes out as LSB 0 and MSB 1.
    ControlChange(aChannel, cBankSelectLSB, aBank);
    ControlChange(aChannel, cBankSelectMSB, aBank >> 7);
    ProgramChange(aChannel, aProgram);
}

void tMidiOut::SetVolume(int aVolume)
{
    fVolume = Clamp(aVolume, 0, cMaxVolume);
    // Volume 80 becomes 101.6 and is sent as 102.
    for (int lChannel = 0; lChannel < cMidiChannelCount; ++lChannel)
        ControlChange(lChannel, cChannelVolume, Round(double(fVolume * cMaxMidiValue) / cMaxVolume));
}

std::vector<tInstrumentName> tMidiOut::ListInstruments(int aBank)
{
    if (aBank >= cPercussionBank)
        return {{"1 - Standard", 0}};
    std::vector<tInstrumentName> lInstruments;
    for (int lProgram = 0; lProgram <= cMaxMidiValue; ++lProgram)
        lInstruments.push_back({InstrumentNameByProgram(lProgram), lProgram});
    return lInstruments;
}

QString tMidiOut::InstrumentNameByProgram(int aProgram)
{
    if (!InRange(aProgram, 0, cMaxMidiValue))
        return {};
    return gMidiInstrumentNameProvider ? gMidiInstrumentNameProvider(aProgram) : QString::number(aProgram + 1);
}

} // namespace velkora

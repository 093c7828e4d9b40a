#pragma once

#include <QString>

#include <cstdint>

namespace velkora {

enum class tMidiType : uint8_t { mtNoteOn, mtNoteOff, mtControlChange, mtProgramChange, mtOther };

/// A short MIDI message in one word: the status in the lowest byte, then the two data bytes. Asking for a field that
/// this kind of message lacks warns and gives 0; setting a value out of range warns and changes nothing.
class tMidiData {
public:
    constexpr tMidiData() = default;
    constexpr explicit tMidiData(uint32_t aWord)
        : fWord(aWord)
    {
    }
    tMidiData(tMidiType aDataType, int aChannel, int aData1, int aData2)
    {
        SetAll(aDataType, aChannel, aData1, aData2);
    }

    /// Does not check the ranges.
    void SetAll(tMidiType aDataType, int aChannel, int aNote, int aVelocity);

    uint32_t Word() const { return fWord; }
    uint8_t Status() const { return static_cast<uint8_t>(fWord); }
    uint8_t Data1() const { return (fWord >> 8) & 0x7F; }
    uint8_t Data2() const { return (fWord >> 16) & 0x7F; }

    /// A note-on with velocity 0 is a note-off, as MIDI defines it; only Status tells the two apart.
    tMidiType DataType() const;
    void SetDataType(tMidiType aValue);
    bool IsNote() const;

    /// From 0.
    int Channel() const;
    void SetChannel(int aValue);
    int Note() const;
    void SetNote(int aValue);
    int Velocity() const;
    int Controller() const;
    void SetController(int aValue);
    int ControllerValue() const;
    int Program() const;

    /// Such as "CH 1 NOTE ON 60 100".
    QString EventStr() const;
    /// The same in columns, after the raw word.
    QString PrintEventStr() const;

    bool operator==(const tMidiData&) const = default;

private:
    bool CheckIsNote(const char* aCaller) const;
    bool CheckType(tMidiType aType, const char* aCaller) const;
    void SetField(int aShift, int aMaximum, int aValue, const char* aCaller);

    uint32_t fWord = 0;
};

/// A MIDI port as the system lists it.
struct tMidiDeviceInfo {
    int DeviceID = 0;
    int Index = 0;
    QString Name;
    bool IsSoftSynth = false;

    bool operator==(const tMidiDeviceInfo&) const = default;
};

} // namespace velkora

#pragma once

#include <QString>

#include <cstdint>

namespace velkora {

enum class tMidiInMessageType : std::uint8_t { mitTone, mitController, mitProgramChange };

/// What a key, pedal or button of a MIDI controller can do in an exercise.
enum class tMidiInRemoteMessageType : std::uint8_t {
    mrtNewQuestion,
    mrtRepeatQuestion,
    mrtButton3,
    mrtButton4,
    mrtStop,
    mrtUndo,
    mrtInsertTone
};

/// A remote mapping, or an incoming message in the same form. The word is stored.
struct tMidiInRemoteMessage {
    /// From 0.
    int GetChannel() const { return Get(cChannel); }
    void SetChannel(int aValue) { Set(cChannel, aValue); }
    bool GetAnyChannel() const { return Get(cAnyChannel); }
    void SetAnyChannel(bool aValue) { Set(cAnyChannel, aValue); }
    bool GetEnabled() const { return Get(cEnabled); }
    void SetEnabled(bool aValue) { Set(cEnabled, aValue); }
    void SetIsOff(bool aValue) { Set(cIsOff, aValue); }
    bool GetIsOn() const { return Get(cIsOn); }
    void SetIsOn(bool aValue) { Set(cIsOn, aValue); }
    tMidiInMessageType GetMessageType() const { return static_cast<tMidiInMessageType>(Get(cType)); }
    void SetMessageType(tMidiInMessageType aValue) { Set(cType, static_cast<int>(aValue)); }
    /// The note, controller or program.
    int GetNumber() const { return Get(cNumber); }
    void SetNumber(int aValue) { Set(cNumber, aValue); }
    /// The velocity, or the controller's value.
    void SetValue(int aValue) { Set(cValue, aValue); }

    /// Whether this mapping is enabled and names the message, be that an on or an off.
    bool Matches(tMidiInRemoteMessage aIncoming) const;
    /// "CH 1 Controller 64"
    QString RemoteMessageStr() const;

    bool operator==(const tMidiInRemoteMessage&) const = default;

    std::uint32_t Data = 0;

private:
    static constexpr std::uint32_t cChannel = 0x0000000F;
    static constexpr std::uint32_t cAnyChannel = 0x00000010;
    static constexpr std::uint32_t cEnabled = 0x00000020;
    static constexpr std::uint32_t cIsOff = 0x00000100;
    static constexpr std::uint32_t cIsOn = 0x00000200;
    static constexpr std::uint32_t cType = 0x00003000;
    static constexpr std::uint32_t cNumber = 0x00FF0000;
    static constexpr std::uint32_t cValue = 0xFF000000;

    int Get(std::uint32_t aMask) const;
    void Set(std::uint32_t aMask, int aValue);
};

} // namespace velkora

/*
 * Packs a MIDI message or mapping into one 32-bit word and compares such words field by field.
 */
#include "users/settings/RemoteMessage.h"

#include "foundation/core/Enums.h"
#include "foundation/core/Format.h"

#include <bit>

namespace velkora {

bool tMidiInRemoteMessage::Matches(tMidiInRemoteMessage aIncoming) const
{
    // The any-channel bit counts in the mapping only, not in the incoming message.
    return GetEnabled() && GetMessageType() == aIncoming.GetMessageType() && GetNumber() == aIncoming.GetNumber()
           && (GetAnyChannel() || GetChannel() == aIncoming.GetChannel());
}

QString tMidiInRemoteMessage::RemoteMessageStr() const
{
    constexpr auto cTypeNames = EnumNames<tMidiInMessageType>("Tone", "Controller", "Program");
    return OSFormat("CH %s %s %d", GetAnyChannel() ? "*" : QString::number(GetChannel() + 1),
                    cTypeNames.Name(GetMessageType()), GetNumber());
}

int tMidiInRemoteMessage::Get(std::uint32_t aMask) const
{
    return static_cast<int>((Data & aMask) >> std::countr_zero(aMask));
}

void tMidiInRemoteMessage::Set(std::uint32_t aMask, int aValue)
{
    // The shift comes from the mask's lowest bit: number 64 becomes 0x00400000 under `cNumber`.
    // Bits beyond the mask are cut off.
    Data = (Data & ~aMask) | (static_cast<std::uint32_t>(aValue) << std::countr_zero(aMask) & aMask);
}

} // namespace velkora

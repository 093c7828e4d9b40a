/*
 * Packs a clef into one byte and unpacks it again. The two lowest bits hold the type, which
 * decides how the other six read: as a line and a signed octave for G, F and C, or as the code of
 * a custom clef.
 */
#include "music/records/ClefFile.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"

namespace velkora {

namespace {

constexpr int cTypeMask = 0b11;
constexpr int cLineMask = 0b111;
constexpr int cLineShift = 2;
constexpr int cOctaveShift = 5;
constexpr int cCustomClefShift = 2;

constexpr auto cClefTypeNames = EnumNames<tClefTypeV8>("Custom", "G", "F", "C");

} // namespace

void tClefFileV8::SetClef(tClefTypeV8 aClefType, int aClefLine, int aClefOctave)
{
    Data =
        static_cast<uint8_t>(aClefOctave << cOctaveShift | (aClefLine & cLineMask) << cLineShift | Ordinal(aClefType));
}

void tClefFileV8::SetCustomClef(tCustomClefV8 aCustomClef)
{
    // The type bits stay 0, which is ctV8Custom.
    Data = static_cast<uint8_t>(Ordinal(aCustomClef) << cCustomClefShift);
}

tClefTypeV8 tClefFileV8::GetClefType() const
{
    return static_cast<tClefTypeV8>(Data & cTypeMask);
}

tClefFileV8::tClefValues tClefFileV8::GetClefValues() const
{
    // The signed cast lets the shift carry the octave's sign: 0xE9 is -23, which yields octave -1.
    return {(Data >> cLineShift) & cLineMask, static_cast<int8_t>(Data) >> cOctaveShift};
}

tCustomClefV8 tClefFileV8::GetCustomClef() const
{
    Check(GetClefType() == tClefTypeV8::ctV8Custom, "_WARNINTERNAL_tClefFileV8.GetCustomClef: Not a CustomClef:%s",
          cClefTypeNames.Name(GetClefType()));
    const int lCode = Data >> cCustomClefShift;
    const auto lClef = EnumFromOrdinal(lCode, tCustomClefV8::ccV8Tablature);
    Check(lClef, "_WARNINTERNAL_tClefFileV8.GetCustomClef: Out of range Value:%d", lCode);
    return lClef.value_or(tCustomClefV8::ccV8NoClef);
}

} // namespace velkora

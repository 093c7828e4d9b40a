/*
 * Converts the header of a voice list between its stored form and usable numbers. Time signature
 * and key with mode stay packed in one byte each, so the stream methods merely move them, and
 * separate methods pack and unpack them. A lower number or key that cannot be stored draws a
 * warning and is replaced by a default.
 */
#include "music/records/VoiceListHeader.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

namespace velkora {

namespace {

// The index is the stored three-bit code, so the order is part of the format.
constexpr std::array cLowerNumbersByCode = {0, 1, 2, 4, 8, 16, 32, 64};
constexpr int cLowerCodeMask = 0b111;
constexpr int cUpperShift = 3;
constexpr int cFallbackLowerNumber = 8;

constexpr int cKeyMask = 0b11111;
constexpr int cKeyBias = 16;
constexpr int cModeShift = 5;

} // namespace

uint8_t tVoiceListHeaderV8::TimeSignatureToByte(int aUpper, int aLower)
{
    const bool lFits =
        Check(IsIn(cLowerNumbersByCode, aLower),
              "_WARNINTERNAL_tVoiceListHeaderV8.SetTimeSignature: Out of range: Upper:%d Lower:%d", aUpper, aLower);
    const int lCode = IndexIn(cLowerNumbersByCode, lFits ? aLower : cFallbackLowerNumber);
    // 6/8 becomes (6 - 1) << 3 | 4, or 44. Storing one less lets five bits cover upper numbers
    // from 1 to 32, the range to keep to; 0 and below count as 1.
    return static_cast<uint8_t>((std::max(aUpper, 1) - 1) << cUpperShift | lCode);
}

tVoiceListHeaderV8::tMetre tVoiceListHeaderV8::ByteToTimeSignature(uint8_t aByte)
{
    return {(aByte >> cUpperShift) + 1, cLowerNumbersByCode[aByte & cLowerCodeMask]};
}

tVoiceListHeaderV8::tKeyAndMode tVoiceListHeaderV8::GetKeyAndMode() const
{
    return {(KeyAndModeByte & cKeyMask) - cKeyBias, static_cast<tScaleModeFileV6>(KeyAndModeByte >> cModeShift)};
}

void tVoiceListHeaderV8::SetKeyAndMode(int aKey, tScaleModeFileV6 aMode)
{
    const bool lFits = Check(InRange(aKey, -cKeyBias, cKeyBias - 1),
                             "_WARNINTERNAL_tVoiceListHeaderV8.SetKeyAndMode: Out of range: aKey:%d", aKey);
    // Key -3 in minor becomes 13 | 5 << 5, or 173. The bias keeps a negative key from spilling
    // into the mode bits.
    KeyAndModeByte = static_cast<uint8_t>(((lFits ? aKey : 0) + cKeyBias) | Ordinal(aMode) << cModeShift);
}

uint8_t tVoiceListHeaderV8::SwingAsV5() const
{
    return SwingToV5(Options.Contains(tVoiceListOptionV8::vloSwing8), Options.Contains(tVoiceListOptionV8::vloSwing16));
}

bool tVoiceListHeaderV8::ReadStream(tStream& aStream)
{
    // The bits pass through a local variable, so a failed read leaves Options as it was.
    uint16_t lOptions = 0;
    if (!OSStreamRead(aStream, lOptions, VoiceCount, StaveCount, TimeSignatureByte, KeyAndModeByte))
        return false;
    Options = tVoiceListOptionsV8::FromBits(lOptions);
    return true;
}

int tVoiceListHeaderV8::WriteStream(tStream& aStream) const
{
    // Must keep the order and widths of ReadStream.
    return OSStreamWrite(aStream, static_cast<uint16_t>(Options.Bits()), VoiceCount, StaveCount, TimeSignatureByte,
                         KeyAndModeByte);
}

} // namespace velkora

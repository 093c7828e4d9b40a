#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/streams/Stream.h"
#include "music/records/FileV6.h"

#include <cstdint>

namespace velkora {

enum class tVoiceListOptionV8 : uint8_t {
    vloHasAdditionalPreValues,
    vloHasAdditionalPostValues,
    vloHasPlayType,
    vloHasPageLabel,
    vloString,
    vloCardinal,
    vloStaveHasOptions,
    vloStaveHasGroupBracket,
    vloStaveHasAdditionalValues,
    vloStavesHasChords,
    vloVoiceHasID,
    vloVoiceInstConvProfile,
    vloVoiceHasVisibility,
    vloSwing8,
    vloSwing16,
    vloBoolean
};

using tVoiceListOptionsV8 = tEnumSet<tVoiceListOptionV8>;

/// The six bytes that open a version-8 score.
struct tVoiceListHeaderV8 {
    /// 1 over 0 stands for free time.
    struct tMetre {
        int Upper = 1;
        int Lower = 0;

        bool operator==(const tMetre&) const = default;
    };

    struct tKeyAndMode {
        int Key = 0; ///< Sharps are positive; from -16 to 15.
        tScaleModeFileV6 Mode = tScaleModeFileV6::roV6Major;
    };

    tMetre GetTimeSignature() const { return ByteToTimeSignature(TimeSignatureByte); }
    void SetTimeSignature(int aUpper, int aLower) { TimeSignatureByte = TimeSignatureToByte(aUpper, aLower); }
    bool IsTimeSignatureNoTime() const { return GetTimeSignature() == tMetre{}; }
    void SetTimeSignatureNoTime() { SetTimeSignature(1, 0); }
    /// The upper number may be at most 32, and the lower a power of two up to 64.
    static uint8_t TimeSignatureToByte(int aUpper, int aLower);
    static tMetre ByteToTimeSignature(uint8_t aByte);

    tKeyAndMode GetKeyAndMode() const;
    void SetKeyAndMode(int aKey, tScaleModeFileV6 aMode);

    uint8_t SwingAsV5() const;

    bool ReadStream(tStream& aStream);
    int WriteStream(tStream& aStream) const;

    tVoiceListOptionsV8 Options;
    uint8_t VoiceCount = 0;
    uint8_t StaveCount = 0;
    uint8_t TimeSignatureByte = 0;
    uint8_t KeyAndModeByte = 0;
};

} // namespace velkora

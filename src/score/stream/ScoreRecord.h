#pragma once

#include "music/metre/TimeSignatureFile.h"
#include "music/records/FileV6.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {

// The two layouts of a score. Each starts behind the version byte.

/// The header of a version-6 score, behind its version byte.
struct tVoiceListStaffFileV6 {
    bool ReadStream(tStream& aStream);
    void WriteStream(tStream& aStream) const;

    std::uint8_t NumVoices = 0;
    std::uint8_t NumStaves = 0;
    tTimeSignatureFileV6 TimeSignature{};
    std::int32_t Key = 0;
    tScaleModeFileV6 ScaleMode{};
    /// Bit 0 for eighths, bit 1 for sixteenths.
    std::uint8_t PlayInSwing = 0;
    std::uint16_t DummyFill = 0;
};

void WriteScoreV6(const tVoiceListStaff& aScore, tStream& aStream);
bool ReadScoreV6(tVoiceListStaff& aScore, tStream& aStream);

void WriteScoreV8(const tVoiceListStaff& aScore, tStream& aStream, bool aIsSelfContained);
bool ReadScoreV8(tVoiceListStaff& aScore, tStream& aStream, bool& aHasUnknownData);

// What the two have in common

/// The byte in front of each voice.
enum class tVoiceClassTag : std::uint8_t { vctStaff, vctChordSymbols };

/// Throws unless a byte can count the voices and the staves.
void CheckScoreSize(int aVoiceCount, int aStaveCount);
/// Adds voices of the stored classes and lets the function read each. A class of a newer version throws.
bool ReadVoices(tVoiceListStaff& aScore, tStream& aStream, int aCount,
                const std::function<bool(tVoiceStaff&)>& aReadVoice);

} // namespace velkora

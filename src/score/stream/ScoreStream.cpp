/*
 * Chooses the layout of a stored score by its first byte and holds the steps that both layouts
 * share. Writing builds the whole score in memory, version byte first, and hands it to the
 * caller's stream at the end. Reading takes the version byte, then passes the rest of the stream
 * to the reader of that layout, which comes back to ReadVoices for its voices.
 */
#include "foundation/core/Check.h"
#include "foundation/core/Exception.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/stream/ScoreRecord.h"
#include "score/stream/StoredSize.h"
#include "score/voice/UpdateScope.h"

namespace velkora {
namespace {

using enum tVoiceClassTag;
using enum tVoiceListVersion;

constexpr std::uint8_t cVersionByteV6 = 60;
constexpr std::uint8_t cVersionByteV8 = 3;
constexpr auto cVersionNames = EnumNames<tVoiceListVersion>("NotSet", "60", "80", "Future");

tVoiceStaffPtr CreateVoice(tVoiceClassTag aTag)
{
    // A byte from the stream may match no enumerator; it then falls out of the switch and raises,
    // as the length of an unknown voice cannot be told.
    switch (aTag) {
    case vctStaff: return std::make_shared<tVoiceStaff>();
    case vctChordSymbols: return std::make_shared<tVoiceChordLeadSheet>();
    }
    Raise("tVoiceListStaff.ReadStream: Cannot read Score. This is newer version. Please update Velkora using Check for "
          "Updates...");
}

} // namespace

tVoiceListVersion tVoiceListStaff::ByteToVoiceListVersion(std::uint8_t aByte)
{
    // 60 must be picked out before the last comparison, which would take it for a future version.
    // A 4 gives vlvFuture, a 2 gives vlvNotSet.
    if (aByte == cVersionByteV6)
        return vlv60;
    if (aByte == cVersionByteV8)
        return vlv80;
    return aByte > cVersionByteV8 ? vlvFuture : vlvNotSet;
}

std::uint8_t tVoiceListStaff::VoiceListVersionToByte(tVoiceListVersion aVersion)
{
    if (!Check(IsAnyOf(aVersion, vlv60, vlv80),
               "_WARNINTERNAL_tVoiceListStaff.VoiceListVersionToByte: aVersion not implemented: %s",
               cVersionNames.Name(aVersion)))
        return 0;
    return aVersion == vlv60 ? cVersionByteV6 : cVersionByteV8;
}

int tVoiceListStaff::WriteStream(tStream& aStream, tVoiceListVersion aVersion, tVoiceListStreamingOptions aWriteOptions)
{
    // Returns before anything is written, so 0 means an untouched stream.
    if (!IsAnyOf(aVersion, vlv60, vlv80))
        return 0;
    // Half a score must never reach the caller's stream.
    tMemoryStream lScore;
    OSStreamWrite(lScore, VoiceListVersionToByte(aVersion));
    if (aVersion == vlv60)
        WriteScoreV6(*this, lScore);
    else
        WriteScoreV8(*this, lScore, aWriteOptions.Contains(tVoiceListStreamingOption::vlsIsSelfContained));
    return OSStreamWriteBytes(aStream, lScore.data());
}

bool tVoiceListStaff::ReadStream(tStream& aStream, bool& aHasUnknownData)
{
    std::uint8_t lVersionByte = 0;
    if (!OSStreamRead(aStream, lVersionByte))
        return false;
    switch (ByteToVoiceListVersion(lVersionByte)) {
    // The version-6 reader has no way to report unknown data, so the caller's flag keeps its
    // value.
    case vlv60: return ReadScoreV6(*this, aStream);
    case vlv80: return ReadScoreV8(*this, aStream, aHasUnknownData);
    default: return false;
    }
}

void CheckScoreSize(int aVoiceCount, int aStaveCount)
{
    Check(aVoiceCount <= cMaxStoredVoices, "tVoiceListStaff.WriteStream: Voices.Count");
    Check(aStaveCount <= cMaxStoredStaves, "tVoiceListStaff.WriteStream: Staves.Count");
}

bool ReadVoices(tVoiceListStaff& aScore, tStream& aStream, int aCount,
                const std::function<bool(tVoiceStaff&)>& aReadVoice)
{
    for (int lIndex = 0; lIndex < aCount; ++lIndex) {
        tVoiceClassTag lTag{};
        if (!OSStreamRead(aStream, lTag))
            return false;
        const tVoiceStaffPtr lVoice = CreateVoice(lTag);
        // Opened before the voice is added and closed at the end of the round, so it spans both
        // the adding and the reading, also on an early return.
        const tUpdateScope lUpdate(*lVoice);
        // The voice joins the score before it is read, so a failed read leaves it there, partly
        // filled.
        aScore.Add(lVoice);
        if (!aReadVoice(*lVoice))
            return false;
    }
    return true;
}

} // namespace velkora

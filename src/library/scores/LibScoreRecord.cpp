// A library score as a record inside a stream. What the blob's own header says is not stored a second time.

#include "library/scores/LibScore.h"

#include "music/metre/TimeSignatureList.h"
#include "music/records/VoiceListHeader.h"
#include "score/lists/VoiceListEdit.h"
#include "score/stream/ScoreRecord.h"

namespace velkora {
namespace {

using enum tTimeSignatureIndex;
using enum tVoiceListVersion;

// Starts just after the version byte, which ReadHeaderFromBlob has already taken from the blob.
bool ReadHeaderV6(tStream& aBlob, tScoreHeader& aHeader)
{
    tVoiceListStaffFileV6 lStored;
    if (!lStored.ReadStream(aBlob))
        return false;
    aHeader.VoiceCount = lStored.NumVoices;
    aHeader.TimeSignature = TimeSignatureFromV6(lStored.TimeSignature);
    aHeader.Key = lStored.Key;
    aHeader.ScaleMode = ScaleModeFromV6(lStored.ScaleMode);
    aHeader.PlayInSwing = lStored.PlayInSwing;
    return true;
}

// "No time" is tested before the fraction is looked up. A fraction that the list does not hold
// falls back to the nearest one, so it does not make the score unreadable.
tTimeSignatureIndex TimeSignatureOf(const tVoiceListHeaderV8& aStored)
{
    if (aStored.IsTimeSignatureNoTime())
        return tsNoTime;
    const auto [lUpper, lLower] = aStored.GetTimeSignature();
    const tTimeSignatureIndex lExact = tTimeSignatureList::GetTimeSignatureIndex(lUpper, lLower);
    return lExact != tsNotSet ? lExact : tTimeSignatureList::GetNearestTimeSignatureIndex(lUpper, lLower);
}

bool ReadHeaderV8(tStream& aBlob, tScoreHeader& aHeader)
{
    tVoiceListHeaderV8 lStored;
    if (!lStored.ReadStream(aBlob))
        return false;
    aHeader.VoiceCount = lStored.VoiceCount;
    aHeader.TimeSignature = TimeSignatureOf(lStored);
    aHeader.Key = lStored.GetKeyAndMode().Key;
    aHeader.ScaleMode = ScaleModeFromV6(lStored.GetKeyAndMode().Mode);
    aHeader.PlayInSwing = lStored.SwingAsV5();
    return true;
}

// The caller must have set aHeader.Chords, as the voice count depends on it: with chords, 5 voices
// in the blob become 4.
bool ReadHeaderFromBlob(const QByteArray& aBlob, tScoreHeader& aHeader)
{
    tMemoryStream lBlob(aBlob);
    std::uint8_t lVersionByte = 0;
    if (!OSStreamRead(lBlob, lVersionByte))
        return false;

    const tVoiceListVersion lVersion = tVoiceListStaff::ByteToVoiceListVersion(lVersionByte);
    // Version 6 has a reader of its own; the other known versions share ReadHeaderV8.
    if (lVersion == vlvNotSet || !(lVersion == vlv60 ? ReadHeaderV6 : ReadHeaderV8)(lBlob, aHeader))
        return false;
    // The blob counts the chord voice; a library does not.
    if (aHeader.Chords)
        --aHeader.VoiceCount;
    return aHeader.TimeSignature != tsNotSet;
}

} // namespace

bool tLibScore::ReadFromStream(tStream& aStream)
{
    tScoreHeader lHeader;
    std::uint8_t lChords = 0;
    std::uint32_t lBlobSize = 0;
    QByteArray lBlob;
    // The chain stops at the first failed read, and its order is the order in the stream.
    const bool lIsWhole =
        OSStreamReadUTF8String(aStream, lHeader.Title) && OSStreamReadUTF8String(aStream, lHeader.Composer)
        && OSStreamReadUTF8String(aStream, lHeader.Category) && OSStreamRead(aStream, lHeader.TimeStamp)
        && OSStreamReadAs<std::uint16_t>(aStream, lHeader.Tempo)
        && OSStreamReadAs<std::uint16_t>(aStream, lHeader.BarCount)
        && OSStreamRead(aStream, lChords, lHeader.BlobHash, lBlobSize) && OSStreamReadBytes(aStream, lBlobSize, lBlob);
    // Just the lowest bit counts. This must precede ReadHeaderFromBlob, which reads the flag.
    lHeader.Chords = (lChords & 1) != 0;
    if (!lIsWhole || !ReadHeaderFromBlob(lBlob, lHeader))
        return false;

    // Nothing in this score changes until the whole record has been understood, so a failure
    // leaves it as it was.
    Assign(tLibScore(lHeader, lBlob));
    return true;
}

int tLibScore::WriteToStream(tStream& aStream, tVoiceListVersion aVersion)
{
    // Converting comes first, because the hash and the size are written ahead of the blob and must
    // describe the bytes that follow. A score that is not readable goes out in the version it has.
    if (VoiceListVersion() != aVersion && IsReadable())
        SaveVoiceListToBlob(VoiceList(), aVersion);

    int lSize = 0;
    for (const QString& lText : {Title(), Composer(), Category()})
        lSize += OSStreamWriteUTF8String(aStream, lText);
    // The casts fix the widths that ReadFromStream expects: two bytes each for tempo and bar
    // count, one for the chord flag and four for the blob size.
    lSize +=
        OSStreamWrite(aStream, TimeStamp(), static_cast<std::uint16_t>(Tempo()), static_cast<std::uint16_t>(BarCount()),
                      static_cast<std::uint8_t>(Chords()), BlobHash(), static_cast<std::uint32_t>(fBlob.size()));
    return lSize + OSStreamWriteBytes(aStream, fBlob);
}

} // namespace velkora

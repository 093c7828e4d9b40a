/*
 * Turns WAVE data or bare floats into 16-bit samples, and writes bare floats out as WAVE data.
 * ReadWave goes through the stream once, forwards: FindWaveForm finds the header, ReadFormat takes
 * the format chunk, and ReadChunk then looks for the data chunk, so the format has to come before
 * the data. A step that finds its part missing ends the read with nothing. WriteWave keeps to the
 * same order and the same two sample formats, which lets ReadWave read its results.
 */
#include "sound/audio/Wave.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"

namespace velkora {
namespace {

constexpr std::uint16_t cIntegerFormat = 1;
constexpr std::uint16_t cFloatFormat = 3;
constexpr int cBitsPerByte = 8;

/// The content of the format chunk, in the order of the file.
struct tFormat {
    std::uint16_t AudioFormat = 0;
    std::uint16_t ChannelCount = 0;
    std::uint32_t SampleRate = 0;
    std::uint32_t ByteRate = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;

    bool IsInt16() const { return AudioFormat == cIntegerFormat && BitsPerSample == 16; }
    bool IsFloat() const { return AudioFormat == cFloatFormat && BitsPerSample == 32; }
};

std::int16_t ToInt16(float aSample)
{
    // Values beyond full scale are clamped instead of wrapping: 1.5 and 1.0 both give 32767, and
    // -1.0 gives -32767.
    return Round<std::int16_t>(Clamp(aSample, -1, 1) * double(std::numeric_limits<std::int16_t>::max()));
}

/// The content of the next chunk with that id. A size beyond the end is cut, so every step moves forward.
std::optional<QByteArray> ReadChunk(tStream& aStream, std::uint32_t aWantedID)
{
    std::uint32_t lID = 0, lSize = 0;
    while (OSStreamReadIDAndSize(aStream, lID, lSize)) {
        QByteArray lContent;
        // If the chunk states 5000 bytes and 300 remain, 300 are read. Chunks with another id are
        // read in the same way and thrown away.
        OSStreamReadBytes(aStream, std::min<std::int64_t>(lSize, OSStreamRemaining(aStream)), lContent);
        // Chunks begin at even positions.
        OSStreamSkip(aStream, lSize % 2);
        if (lID == aWantedID)
            return lContent;
    }
    return std::nullopt;
}

/// Moves behind the header of the first WAVE form. Its size is not needed, and a recorder that was cut off leaves it 0.
bool FindWaveForm(tStream& aStream)
{
    std::uint32_t lID = 0, lSize = 0, lForm = 0;
    while (OSStreamRead(aStream, lID, lSize, lForm)) {
        if (lID == ChunkID("RIFF") && lForm == ChunkID("WAVE"))
            return true;
        // The size includes the form, which has been read already, so 4 bytes less are skipped:
        // 100 means 96. In signed 64 bits a size below 4 turns negative instead of wrapping to a
        // huge distance.
        if (!OSStreamSkip(aStream, std::int64_t(lSize) - std::int64_t(sizeof lForm)))
            break;
    }
    return false;
}

std::optional<tFormat> ReadFormat(tStream& aStream)
{
    tMemoryStream lChunk(ReadChunk(aStream, ChunkID("fmt ")).value_or(QByteArray()));
    tFormat lFormat;
    // A missing chunk gives an empty stream, on which this read fails. What a longer chunk holds
    // after these 16 bytes is ignored. Zero channels are refused because frames are counted by
    // dividing by that number.
    if (!OSStreamRead(lChunk, lFormat.AudioFormat, lFormat.ChannelCount, lFormat.SampleRate, lFormat.ByteRate,
                      lFormat.BlockAlign, lFormat.BitsPerSample)
        || lFormat.ChannelCount == 0)
        return std::nullopt;
    if (!Check(lFormat.IsInt16() || lFormat.IsFloat(),
               "_WARNINTERNAL_tSoundObject.Create: unsupported value of AudioFormat:%d BitsPerSample:%d accepting (1) "
               "PCM 16bit integer and (3) IEEE 754, 32bit float",
               lFormat.AudioFormat, lFormat.BitsPerSample))
        return std::nullopt;
    return lFormat;
}

template <class tSample>
std::vector<tSample> Unpack(const QByteArray& aBytes)
{
    // Bytes that do not fill a sample are dropped: 7 bytes give three 16-bit samples.
    std::vector<tSample> lSamples(aBytes.size() / sizeof(tSample));
    if (!lSamples.empty())
        qFromLittleEndian<tSample>(aBytes.data(), lSamples.size(), lSamples.data());
    return lSamples;
}

std::vector<std::int16_t> UnpackFloatsToInt16(const QByteArray& aBytes)
{
    const std::vector<float> lFloats = Unpack<float>(aBytes);
    std::vector<std::int16_t> lSamples(lFloats.size());
    std::ranges::transform(lFloats, lSamples.begin(), ToInt16);
    return lSamples;
}

} // namespace

std::optional<tWave> ReadWave(tStream& aStream)
{
    if (!aStream.seek(0) || !FindWaveForm(aStream))
        return std::nullopt;
    const std::optional<tFormat> lFormat = ReadFormat(aStream);
    if (!lFormat)
        return std::nullopt;
    const std::optional<QByteArray> lData = ReadChunk(aStream, ChunkID("data"));
    if (!lData)
        return std::nullopt;

    tWave lWave{lFormat->ChannelCount, int(lFormat->SampleRate),
                lFormat->IsFloat() ? UnpackFloatsToInt16(*lData) : Unpack<std::int16_t>(*lData)};
    // The integer division cuts off an unfinished frame: 7 stereo samples become 7 / 2 * 2 = 6.
    // tSoundObject counts its frames on the strength of this.
    lWave.Samples.resize(lWave.Samples.size() / lWave.ChannelCount * lWave.ChannelCount);
    return lWave;
}

tWave ReadRawWave(tStream& aStream, int aSampleRate)
{
    return {1, aSampleRate, UnpackFloatsToInt16(OSStreamContents(aStream))};
}

void WriteWave(tStream& aRawSource, tStream& aDestination, int aSampleRate, bool aToInt16)
{
    const std::uint16_t lSampleSize = aToInt16 ? sizeof(std::int16_t) : sizeof(float);
    // With one channel a frame is one sample, so at 48000 Hz 16-bit data has a BlockAlign of 2 and
    // a ByteRate of 96000, and floats have 4 and 192000.
    const tFormat lFormat{.AudioFormat = aToInt16 ? cIntegerFormat : cFloatFormat,
                          .ChannelCount = 1,
                          .SampleRate = std::uint32_t(aSampleRate),
                          .ByteRate = std::uint32_t(aSampleRate * lSampleSize),
                          .BlockAlign = lSampleSize,
                          .BitsPerSample = std::uint16_t(lSampleSize * cBitsPerByte)};

    OSStreamWriteChunk(aDestination, ChunkID("RIFF"), [&] {
        OSStreamWrite(aDestination, ChunkID("WAVE"));
        OSStreamWriteChunk(aDestination, ChunkID("fmt "), [&] {
            OSStreamWrite(aDestination, lFormat.AudioFormat, lFormat.ChannelCount, lFormat.SampleRate, lFormat.ByteRate,
                          lFormat.BlockAlign, lFormat.BitsPerSample);
        });
        OSStreamWriteChunk(aDestination, ChunkID("data"), [&] {
            for (const float lSample : Unpack<float>(OSStreamContents(aRawSource)))
                aToInt16 ? OSStreamWrite(aDestination, ToInt16(lSample)) : OSStreamWrite(aDestination, lSample);
        });
    });
}

} // namespace velkora

/*
 * Turns floats into WAV bytes and WAV bytes back into samples, and compares both with hex strings
 * built from three shared pieces. Write gives the bytes of a new file and Read the samples of a
 * parsed one, so a round trip through both checks one against the other. Malformed input is
 * written as an edit of the good pieces; fromHex skips the blanks in them.
 */
#include "sound/audio/AudioDef.h"
#include "sound/audio/SoundObject.h"

#include "support/Reports.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using testing::ElementsAre;

const QByteArray cHeader = "52494646 2C000000 57415645";
const QByteArray cMono16 = "666D7420 10000000 0100 0100 44AC0000 88580100 0200 1000";
const QByteArray cData = "64617461 08000000 0040 FF7F 0080 0000";

QByteArray Write(std::initializer_list<float> aSamples, bool aToInt16)
{
    tMemoryStream lRaw, lWave;
    for (const float lSample : aSamples)
        OSStreamWrite(lRaw, lSample);
    tAudioDef::WriteBufferToWavStream(lRaw, lWave, aToInt16);
    return lWave.data();
}

/// Nothing for the silent sound that stands in for bad data.
std::vector<int> Read(const QByteArray& aBytes)
{
    tMemoryStream lStream(aBytes);
    const tSoundObject lSound(lStream, false, "test");
    // The samples are collected before ValidData is asked, so that refused data is also checked to
    // give exactly one sample of 0.
    std::vector<int> lSamples;
    for (int lFrame = 0; lFrame < lSound.SampleCount(); ++lFrame)
        lSamples.push_back(lSound.Sample(lFrame, 1));
    if (lSound.ValidData())
        return lSamples;
    EXPECT_THAT(lSamples, ElementsAre(0));
    return {};
}

TEST(Wave, IsWrittenWithTheCanonicalHeaderAndSaturates)
{
    const QByteArray lBytes = Write({0.5f, 2, -1, std::nanf("")}, true);
    // 0.5 * 32767 is 16383.5 and is stored as 16384 (0040, low byte first); 2 is held at 32767, -1
    // becomes -32767 (0180) and a NaN becomes 0.
    EXPECT_EQ(lBytes.toHex(), QByteArray::fromHex(cHeader + cMono16 + "64617461 08000000 0040 FF7F 0180 0000").toHex());
}

TEST(Wave, FloatsAreSavedUnchangedAndReadAsTheSameSamplesAsIntegers)
{
    const QByteArray lBytes = Write({0.5f, 2, -0.25f}, false);
    EXPECT_EQ(lBytes.sliced(20, 16).toHex(), QByteArray::fromHex("0300 0100 44AC0000 10B10200 0400 2000").toHex());
    EXPECT_EQ(lBytes.last(12).toHex(), "0000003f00000040000080be");
    // The 2 is still 2 in the float bytes above; it is limited only on reading, to the 32767 that
    // the integer form already holds.
    EXPECT_EQ(Read(lBytes), Read(Write({0.5f, 2, -0.25f}, true)));
}

TEST(Wave, NoSizeInTheDataIsTrusted)
{
    const std::vector<int> cAll = {16384, 32767, -32768, 0};
    // In the stereo case 6 of the 8 announced bytes are there: one frame of 4, whose channel 1 is
    // 32767, and half a frame that is dropped. The size F8FFFFFF is -8 when taken as signed, which
    // would lead from behind an 8-byte chunk header back to its start, without end.
    const struct {
        const char* Name;
        QByteArray Hex;
        std::vector<int> Samples;
    } cCases[] = {
        {"plain", cHeader + cMono16 + cData, cAll},
        {"another form first", "52494646 06000000 41564920 0000" + cHeader + cMono16 + cData, cAll},
        {"padded odd chunk", cHeader + cMono16 + "4C495354 01000000 AA00" + cData, cAll},
        {"stereo, half a frame over",
         cHeader + QByteArray(cMono16).replace("0100 0100", "0100 0200") + cData.chopped(4),
         {32767}},
        {"data size beyond the end", cHeader + cMono16 + "64617461 FFFFFFFF 0040 FF", {16384}},
        {"size that would seek backwards", cHeader + "4C495354 F8FFFFFF" + cMono16 + cData, {}},
        {"form too short for its type", "4A554E4B 00000000 00000000" + cHeader, {}},
        {"no channels", cHeader + QByteArray(cMono16).replace("0100 0100", "0100 0000") + cData, {}},
        {"short format", cHeader + "666D7420 04000000 0100 0100" + cData, {}},
        {"no data", cHeader + cMono16, {}},
        {"empty", "", {}},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(Read(QByteArray::fromHex(lCase.Hex)), lCase.Samples) << lCase.Name;
}

TEST(Wave, AnotherFormatIsSilentAndAnotherRateIsPlayedAsItIs)
{
    ExpectReport("unsupported value of AudioFormat:1 BitsPerSample:8");
    EXPECT_EQ(Read(QByteArray::fromHex(cHeader + cMono16.chopped(4) + "0800" + cData)).size(), 0u);
    ExpectReport("SRC needed SampleRate:48000 to 44100");
    EXPECT_EQ(Read(QByteArray::fromHex(cHeader + QByteArray(cMono16).replace("44AC", "80BB") + cData)).size(), 4u);
}

} // namespace
} // namespace velkora::test

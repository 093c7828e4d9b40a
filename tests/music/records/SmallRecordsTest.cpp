/*
 * Checks the byte layouts of small file records: tagged blocks, a voice list header, a clef byte
 * and a packed auto-evaluation byte. WriteBlock nests the tag writer's begin and end calls around
 * a payload, and the tests compare the stream with literal hex. Values are then read back from the
 * same bytes. Input that does not fit shows up as a false result or as a report that ExpectReport
 * announces before the call.
 */
#include "music/records/AddValueTag.h"
#include "music/records/ClefFile.h"
#include "music/records/VoiceListHeader.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tAddValueTagResult;

bool WriteBlock(tStream& aStream, const QByteArray& aPayload)
{
    tAddValueTagStreamer lStreamer;
    lStreamer.BeginWriteTags(aStream);
    lStreamer.BeginWriteLongTag(5);
    OSStreamWriteBytes(aStream, aPayload);
    const bool lFits = lStreamer.EndWriteLongTag();
    lStreamer.EndWriteTags();
    return lFits;
}

TEST(AddValueTag, ABlockGetsItsCountAndSizesAfterwards)
{
    tMemoryStream lStream;
    EXPECT_TRUE(WriteBlock(lStream, "abc"));
    // Little-endian: count 1, then the tag 0x00500003, which holds id 5 from bit 20 upwards and
    // size 3 in its low bits, then the payload.
    EXPECT_EQ(lStream.data().toHex(' '), "01 00 03 00 50 00 61 62 63");
    EXPECT_TRUE(lStream.atEnd());
    EXPECT_EQ(tAddValueTag(true, 5, 0x1234).Data(), 0x8005'1234U);
}

TEST(AddValueTag, APayloadThatTheSizeCannotDescribeFails)
{
    tMemoryStream lStream;
    // A size field of 0 cannot mean "empty", because it announces a separate 32-bit size, as the
    // third tag of the reading test shows.
    EXPECT_FALSE(WriteBlock(lStream, {}));
    EXPECT_TRUE(WriteBlock(lStream, QByteArray(tAddValueTag::cMaxSize, 'x')));
    EXPECT_FALSE(WriteBlock(lStream, QByteArray(tAddValueTag::cMaxSize + 1, 'x')));
}

TEST(AddValueTag, AllThreeFormsAreReadUnlessCutShort)
{
    // Count 3, then 0x80051234 with its value inside the tag, 0x00600001 with one payload byte,
    // and 0x00700000, whose size 2 follows as 32 bits.
    const QByteArray lBlock = QByteArray::fromHex("0300  34120580  01006000 aa  00007000 02000000 bbcc");
    std::vector<std::pair<int, uint32_t>> lSeen;
    tMemoryStream lStream(lBlock);
    EXPECT_TRUE(tAddValueTagStreamer::ReadAll(lStream, [&](tAddValueTag aTag, uint32_t aSize) {
        lSeen.emplace_back(aTag.TagId(), aSize);
        // A handler that returns atrHandled must have consumed the payload itself; after atrSkip,
        // ReadAll moves past it.
        return aSize == 1 && OSStreamSkip(lStream, 1) ? atrHandled : atrSkip;
    }));
    EXPECT_EQ(lSeen, (decltype(lSeen){{5, 0}, {6, 1}, {7, 2}}));
    EXPECT_TRUE(lStream.atEnd());

    lStream.seek(0);
    EXPECT_FALSE(tAddValueTagStreamer::ReadAll(lStream, [](tAddValueTag, uint32_t) { return atrAbort; }));
    // Every proper prefix has to fail, from the empty stream to one that lacks just the last
    // payload byte.
    for (int lSize = 0; lSize < lBlock.size(); ++lSize) {
        tMemoryStream lCut(lBlock.first(lSize));
        EXPECT_FALSE(tAddValueTagStreamer::ReadSkipAll(lCut)) << "cut to " << lSize;
    }
}

TEST(VoiceListHeader, PacksMetreKeyAndSwing)
{
    tVoiceListHeaderV8 lHeader{.Options = {tVoiceListOptionV8::vloSwing16}, .VoiceCount = 2, .StaveCount = 1};
    EXPECT_TRUE(lHeader.IsTimeSignatureNoTime());
    lHeader.SetTimeSignature(6, 8);
    lHeader.SetKeyAndMode(-3, tScaleModeFileV6::roV6Minor);
    tMemoryStream lStream;
    lHeader.WriteStream(lStream);
    EXPECT_EQ(lStream.data().toHex(' '), "00 40 02 01 2c ad");

    tVoiceListHeaderV8 lRead;
    lStream.seek(0);
    ASSERT_TRUE(lRead.ReadStream(lStream));
    EXPECT_EQ(lRead.GetTimeSignature(), (tVoiceListHeaderV8::tMetre{6, 8}));
    EXPECT_EQ(lRead.GetKeyAndMode().Key, -3);
    EXPECT_EQ(ScaleModeFromV6(lRead.GetKeyAndMode().Mode), tScaleMode::scmMinor);
    EXPECT_EQ(lRead.SwingAsV5(), 2);

    test::ExpectReport("Lower:3");
    // The upper five bits hold the numerator less one: 2 here, 5 in the 0x2c of 6/8. The unusable
    // 3 below is reported and gets the same low bits, 100, as an 8.
    EXPECT_EQ(tVoiceListHeaderV8::TimeSignatureToByte(3, 3), 0x14);
    test::ExpectReport("aKey:16");
    lHeader.SetKeyAndMode(16, tScaleModeFileV6::roV6Major);
    EXPECT_EQ(lHeader.GetKeyAndMode().Key, 0);
}

TEST(ClefFile, PacksASignedOctave)
{
    tClefFileV8 lClef;
    lClef.SetClef(tClefTypeV8::ctV8G, 2, -1);
    EXPECT_EQ(lClef.Data, 0xE9);
    EXPECT_EQ(lClef.GetClefValues().Line, 2);
    EXPECT_EQ(lClef.GetClefValues().Octave, -1);

    lClef.SetCustomClef(tCustomClefV8::ccV8Percussion5Lines);
    // Setting a custom clef replaces the whole byte, so the old octave bits are gone.
    EXPECT_EQ(lClef.Data, 0x08);
    test::ExpectReport("Out of range");
    EXPECT_EQ(tClefFileV8{0x10}.GetCustomClef(), tCustomClefV8::ccV8NoClef);
}

TEST(FileV6, AFixedInstrumentInCDiffersFromAFreeChoice)
{
    using enum tAutoAnswerFileV6;
    // The upper six bits hold a signed transposition: 12 gives 0x30, and -26 gives 38 * 4 + 2 =
    // 0x9A. Since 0 there stands for TranspInstEnabled, a fixed 0 is written as 31, which makes
    // 0x7C.
    const struct {
        tAutoEvalTransInstr Value;
        uint8_t Byte;
    } cCases[] = {{{aaToneCount, 0, true}, 0x01},
                  {{aaDisabled, 0, false}, 0x7C},
                  {{aaCorrectAnswer, -26, false}, 0x9A},
                  {{aaDisabled, 12, false}, 0x30}};
    for (const auto& [lValue, lByte] : cCases) {
        // Starting with all bits set shows any bit that the setter fails to overwrite.
        uint8_t lWritten = 0xFF;
        SetAutoEvalTransInstr(lWritten, lValue.AutoEval, lValue.TransposedInstrument, lValue.TranspInstEnabled);
        EXPECT_EQ(lWritten, lByte);
        EXPECT_EQ(GetAutoEvalTransInstr(lByte), lValue);
    }
}

} // namespace
} // namespace velkora

/*
 * Checks the binary formats byte by byte: stream primitives and chunks, zlib blocks, checksums and
 * Base64. Most tests write to a memory stream, compare the raw bytes and read them back, so the
 * position of the stream matters and is reset by hand. The other half is damaged input. Depending
 * on the function it ends in false, an empty optional, an exception or a report with a substitute
 * value, and the tests fix which one it is.
 */
#include "foundation/streams/Stream.h"

#include "foundation/core/Exception.h"
#include "foundation/streams/Base64.h"
#include "foundation/streams/Checksums.h"
#include "foundation/streams/Compression.h"
#include "support/Reports.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

// fromHex skips characters that are not hex digits, so blanks may group the fields.
QByteArray Hex(const char* aDigits)
{
    return QByteArray::fromHex(aDigits);
}

TEST(Stream, StoresAChunkLittleEndianWithoutPadding)
{
    tMemoryStream lStream;
    const int lWritten = OSStreamWriteChunk(lStream, ChunkID("VS75"), [&] {
        OSStreamWrite(lStream, true, std::int16_t{-2}, 1.0F);
        OSStreamWriteInt24(lStream, -1);
        OSStreamWriteUTF8String(lStream, "é");
    });
    // The size 0e counts the content without the header: 1 for the flag, 2 and 4 for the numbers,
    // 3 for the 24-bit value and 2 + 2 for the text make 14.
    EXPECT_EQ(lStream.data(), "VS75" + Hex("0e000000 01 feff 0000803f ffffff 0200c3a9"));
    EXPECT_EQ(lWritten, lStream.pos());

    lStream.seek(cChunkHeaderSize);
    bool lFlag = false;
    int lSigned = 0;
    float lFloat = 0;
    int lInt24 = 0;
    QString lText;
    EXPECT_TRUE(OSStreamRead(lStream, lFlag) && OSStreamReadAs<std::int16_t>(lStream, lSigned)
                && OSStreamRead(lStream, lFloat) && OSStreamReadInt24(lStream, lInt24)
                && OSStreamReadUTF8String(lStream, lText));
    // The 24-bit value is read without a sign, so the -1 written above returns as 0xFFFFFF.
    EXPECT_EQ(std::tuple(lFlag, lSigned, lFloat, lInt24, lText), std::tuple(true, -2, 1.0F, 0xFFFFFF, QString("é")));
}

TEST(Stream, TrustsNoCountThatItReads)
{
    // The count promises 5 bytes, but only 2 follow.
    tMemoryStream lStream(Hex("0500 4142"));
    QString lText = "old";
    EXPECT_FALSE(OSStreamReadUTF8String(lStream, lText));
    EXPECT_EQ(lText, "");
    lStream.seek(0);
    // This variant returns the number of bytes consumed, here the 2 of the count and the 2 that
    // were there.
    EXPECT_EQ(OSStreamReadUTF8StringSize(lStream, lText), 4);
    lStream.seek(0);
    EXPECT_FALSE(OSStreamSkipBlock16(lStream));

    QByteArray lBytes;
    EXPECT_FALSE(OSStreamReadBytes(lStream, INT64_MAX, lBytes));
    // Seeking past the end must fail and must not enlarge the stream.
    EXPECT_FALSE(lStream.seek(1000));
    EXPECT_EQ(lStream.size(), 4);

    std::uint32_t lID = 0;
    std::uint32_t lSize = 9;
    EXPECT_FALSE(OSStreamReadIDAndSize(lStream, lID, lSize));
    // Four bytes cannot hold an ID and a size, and the old 9 must not remain for a caller to use.
    EXPECT_EQ(lSize, 0);
}

TEST(Stream, RefusesInvalidUtf8)
{
    // In turn: a byte that never occurs in UTF-8, a sequence cut off after its first byte, and a
    // zero encoded in two bytes instead of one.
    for (const char* lDigits : {"0100ff", "020041c3", "0200c080"}) {
        tMemoryStream lStream(Hex(lDigits));
        QString lText;
        EXPECT_THROW(OSStreamReadUTF8String(lStream, lText), tException) << lDigits;
    }
    // A fixed array does not throw. It reports its bytes and the caller's name and returns "error"
    // as the text.
    test::ExpectReport("UTF8Array[0..7]:41 FF Length:2 Caller:tUser");
    EXPECT_EQ(OSUTF8FixedArrayToString(std::array{'A', '\xFF'}, "tUser"), "error");
}

TEST(Stream, CutsTextsBetweenCharacters)
{
    std::array<char, 4> lField{};
    EXPECT_EQ(StringToUTF8FixedArray("abcdef", lField), 4);
    EXPECT_EQ(OSUTF8FixedArrayToString(lField, ""), "abcd");
    // "é" needs two bytes and only one is left, so it is dropped whole and three bytes are used.
    EXPECT_EQ(StringToUTF8FixedArray("abcé", lField), 3);
    EXPECT_EQ(OSUTF8FixedArrayToString(lField, ""), "abc");

    tMemoryStream lStream;
    // The length field has 16 bits and could count 65535 bytes, but "é" takes two, so the cut
    // falls at 65534, which is 32767 characters.
    EXPECT_EQ(OSStreamWriteUTF8String(lStream, QString(40000, u'é')), 2 + 65534);
    lStream.seek(0);
    QString lText;
    EXPECT_TRUE(OSStreamReadUTF8String(lStream, lText));
    EXPECT_EQ(lText.size(), 32767);
}

TEST(Compression, RestoresABlockAndNoticesDamage)
{
    tMemoryStream lPlain(QByteArray("do re mi ").repeated(10000));
    tMemoryStream lPacked;
    tMemoryStream lRestored;
    const int lSize = OSStreamZCompress(lPlain, lPacked);
    // These two bytes are the zlib header for the best compression level.
    EXPECT_EQ(lPacked.data().first(2), Hex("78da"));
    lPacked.seek(0);
    // The attempt with a wrong size must leave lPacked where it was and nothing in lRestored,
    // since the next call follows without a seek.
    EXPECT_FALSE(OSStreamZDecompress(lPacked, lRestored, lSize + 1));
    EXPECT_TRUE(OSStreamZDecompress(lPacked, lRestored, lSize));
    EXPECT_TRUE(lRestored.data() == lPlain.data());
    // The last byte belongs to the checksum at the end of the zlib data, so its loss is noticed
    // although the content is complete.
    EXPECT_THROW(ZDecompress(lPacked.data().chopped(1)), tException);
    EXPECT_EQ(ZDecompress(ZCompress({})), "");
}

TEST(Compression, StopsAtTheLimitOrAtTheStatedLength)
{
    const QByteArray lPlain(3 << 20, 'x');
    const QByteArray lPacked = ZCompress(lPlain);
    EXPECT_THAT([&] { ZDecompress(lPacked, 1 << 20); },
                testing::ThrowsMessage<tException>(testing::HasSubstr("inflates to more than 1 MB")));
    // The limit is inclusive: content of exactly that length passes.
    EXPECT_EQ(ZDecompress(lPacked, lPlain.size()), lPlain);

    EXPECT_EQ(ZDecompressExactly(lPacked, lPlain.size()), lPlain);
    // A wrong length is an ordinary answer, nullopt, even for 0 and -1. Only data that breaks off,
    // as in the last line, throws.
    for (const qsizetype lStated : {qsizetype{0}, lPlain.size() - 1, lPlain.size() + 1, qsizetype{-1}})
        EXPECT_EQ(ZDecompressExactly(lPacked, lStated), std::nullopt) << lStated;
    // More than deflate can make of so few bytes is refused before anything is inflated.
    EXPECT_EQ(ZDecompressExactly(lPacked.first(100), 100 * cLargestInflationRatio + 1), std::nullopt);
    EXPECT_EQ(ZDecompressExactly(lPacked.first(100), 1000), std::nullopt);
    EXPECT_THROW(ZDecompressExactly(ZCompress("do re mi").chopped(1), 8), tException);
}

TEST(Checksums, MatchThePublishedValues)
{
    tMemoryStream lDigits("123456789x");
    // 0xCBF43926 is the usual check value of CRC-32 for the digits 1 to 9. The "x" behind them
    // must stay unread, as the position shows.
    EXPECT_EQ(Crc32Stream(lDigits, 9, 4), 0xCBF43926);
    EXPECT_EQ(lDigits.pos(), 9);
    // Strings are summed as UTF-16 with the low byte first, not as UTF-8.
    EXPECT_EQ(StringCrc32("abc"), Crc32(Hex("610062006300")));
    // Only the "x" is left, so asking for two bytes must throw.
    EXPECT_THROW(MurmurHash3Stream(lDigits, 2, 0), tException);

    const struct {
        const char* Text;
        std::uint32_t Seed, Hash;
    } cCases[] = {{"", 1, 0x514E28B7},
                  {"a", 0x9747B28C, 0x7FA09EA6},
                  {"ab", 0x9747B28C, 0x74875592},
                  {"abc", 0x9747B28C, 0xC84A62DD},
                  {"abcd", 0x9747B28C, 0xF0478627},
                  {"Hello, world!", 0x9747B28C, 0x24884CBA}};
    for (const auto& lCase : cCases) {
        tMemoryStream lStream(lCase.Text);
        EXPECT_EQ(MurmurHash3Stream(lStream, lStream.size(), lCase.Seed), lCase.Hash) << lCase.Text;
    }
}

TEST(Base64, BreaksLinesAfter76Characters)
{
    // 57 bytes make exactly 76 characters, and a full last line gets no line break after it.
    EXPECT_EQ(BytesToBase64(QByteArray(57, 0)), QString(76, u'A'));
    tMemoryStream lStream(QByteArray(58, 0));
    // The stream is encoded from its start whatever its position: all 58 bytes appear, not the 48
    // behind it.
    lStream.seek(10);
    EXPECT_EQ(StreamToBase64(lStream), QString(76, u'A') + "\r\nAA==");
    // Encode64 writes a number in base 64 with its own digits, the highest first. Here "A" stands
    // for 36 and not for 0 as in Base64.
    EXPECT_EQ(tEncoder::Encode64(64 * 36 + 63), "A_");
}

TEST(Base64, PassesOverWhiteSpaceAndRefusesAnythingElse)
{
    EXPECT_EQ(Base64ToString(" RsO\n8c\tg==\r\n"), "Für");
    // A foreign character, one outside ASCII and padding in the middle each discard the whole text
    // and cause one report.
    for (const char* lDamaged : {"Rs*8cg==", "Rsé8cg==", "Rs=8cg=="}) {
        EXPECT_EQ(Base64ToBytes(lDamaged), "") << lDamaged;
        EXPECT_EQ(test::TakeReports().size(), 1) << lDamaged;
    }
}

} // namespace
} // namespace velkora

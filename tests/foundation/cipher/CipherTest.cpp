/*
 * Checks the AES handler against known vectors, then the wrap around the enciphered data, and last
 * the password hashes. A wrap is a header with kind and plain length followed by whole 16-byte
 * blocks; much of the code alters that header or cuts the blocks and expects a refusal. Some
 * damage gives an empty result and some throws, and the tests keep the two apart.
 */
#include "foundation/cipher/Aes.h"
#include "foundation/cipher/PasswordHash.h"

namespace velkora {
namespace {

// Hex digits of either case are accepted, as the default key shows. The check is an EXPECT because
// a fatal assertion cannot be used in a function that returns a value.
tAESHandler Cipher(const QString& aKey = "000102030405060708090a0B0C0D0E0F")
{
    tAESHandler lCipher;
    EXPECT_TRUE(lCipher.SetAESHexKey(aKey));
    return lCipher;
}

TEST(Aes, MatchesThePublishedVectors)
{
    const struct {
        const char *Key, *Plain, *Enciphered;
    } cCases[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"2B7E151628AED2A6ABF7158809CF4F3C", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
    };
    for (const auto& lCase : cCases) {
        EXPECT_EQ(Cipher(lCase.Key).EncryptBlocks(QByteArray::fromHex(lCase.Plain)).toHex(), lCase.Enciphered);
        EXPECT_EQ(Cipher(lCase.Key).DecryptBlocks(QByteArray::fromHex(lCase.Enciphered)).toHex(), lCase.Plain);
    }
}

TEST(Aes, KeyComesFromThirtyTwoDigitsOrFromTheDigestOfAText)
{
    tAESHandler lCipher = Cipher();
    // A refused key does not leave the former one in place. With 31 digits the key ends up
    // cleared; with a bad digit it holds the bytes read up to there, here AB, since 1G fails.
    EXPECT_FALSE(lCipher.SetAESHexKey(QString(31, 'F')));
    EXPECT_EQ(lCipher.AESKey(), tAESHandler::tKey{});
    EXPECT_FALSE(lCipher.SetAESHexKey("AB1G" + QString(28, 'F')));
    EXPECT_EQ(lCipher.AESKey(), tAESHandler::tKey{0xAB});

    lCipher.SetKeyFromString("abc");
    EXPECT_EQ(lCipher.AESKey(), Cipher("9098b617171e5464c43a69093fed6963").AESKey());
}

TEST(Aes, WrapIsAHeaderAndWholeBlocks)
{
    // Even no data gives a header, ending in the length 0. The size 11 is passed explicitly
    // because a plain C string would end at that zero byte.
    EXPECT_EQ(Cipher().EncodeAES({}), QByteArray("$VEL\1aesp\n\0", 11));
    // 17 bytes need two blocks, hence 32 after the header.
    EXPECT_EQ(Cipher().EncodeAES(QByteArray(17, 'x')).size(), 11 + 32);
    // The length is written seven bits at a time, low part first, with the high bit set while more
    // follows: 300 = 2 * 128 + 44 gives AC 02, and 1000 = 7 * 128 + 104 gives E8 07.
    EXPECT_TRUE(Cipher().EncodeAES(QByteArray(300, 'x')).startsWith("$VEL\1aesp\n\xAC\2"));

    const QByteArray lCompressed = Cipher().EncodeAES(QByteArray(1000, 'x'), true);
    EXPECT_TRUE(lCompressed.startsWith("$VEL\1aesz\n\xE8\7"));
    EXPECT_LT(lCompressed.size(), 100);
}

TEST(Aes, BothKindsOfWrapGiveTheDataBack)
{
    // The sizes lie at the edges of the format: nothing, one full block, one byte more, and
    // lengths that need two and three bytes in the header. The repeated text contains a zero byte,
    // which has to survive as well.
    for (const int lSize : {0, 1, 16, 17, 128, 70'000}) {
        const QByteArray lPlain = QByteArray("do re mi\0", 9).repeated(lSize).left(lSize);
        for (const bool lCompress : {false, true})
            EXPECT_EQ(Cipher().DecodeAES(Cipher().EncodeAES(lPlain, lCompress)), lPlain) << lSize << ' ' << lCompress;
    }
}

TEST(Aes, RefusesDamagedWraps)
{
    const QByteArray lWrap = Cipher().EncodeAES(QByteArray(40, 'x'));
    // Covers the length byte too: stating 2 instead of 40 no longer fits the three blocks that
    // follow.
    for (int lHeaderByte = 0; lHeaderByte < 11; ++lHeaderByte) {
        EXPECT_FALSE(Cipher().DecodeAES(QByteArray(lWrap).replace(lHeaderByte, 1, "\2"))) << lHeaderByte;
        EXPECT_FALSE(Cipher().DecodeAES(lWrap.left(lHeaderByte))) << lHeaderByte;
    }
    EXPECT_FALSE(Cipher().DecodeAES("$VEL\1aesp\n\x80\x80\x80\x80\1"));
    // Without its last block the data is still whole blocks but too few for 40 bytes, so the
    // result is empty; with a single byte missing it is not whole blocks, and that throws.
    EXPECT_FALSE(Cipher().DecodeAES(lWrap.chopped(16)));
    EXPECT_THROW(Cipher().DecodeAES(lWrap.chopped(1)), tAESError);
}

TEST(Aes, TakesNoMoreThanTheStatedLength)
{
    // The header's length is the byte after the kind; each wrap is rewritten to state another.
    const auto lStating = [](QByteArray aWrap, char aLength) { return aWrap.replace(10, 1, &aLength, 1); };
    const QByteArray lPlain = Cipher().EncodeAES(QByteArray(100, 'x'));
    const QByteArray lCompressed = Cipher().EncodeAES(QByteArray(100, 'x'), true);
    // 100 bytes fill seven blocks, whereas 95 would need six and 127 eight.
    for (const char lLength : {95, 127}) {
        EXPECT_FALSE(Cipher().DecodeAES(lStating(lPlain, lLength))) << int(lLength);
        EXPECT_FALSE(Cipher().DecodeAES(lStating(lCompressed, lLength))) << int(lLength);
    }
    // 99 would also fill seven blocks, so it is tried on the compressed wrap alone, where the
    // inflated size of 100 gives the mismatch away.
    EXPECT_FALSE(Cipher().DecodeAES(lStating(lCompressed, 99)));

    // A compressed payload of one block, stating more than deflate makes of it, is refused before it is inflated.
    const QByteArray lBlock = Cipher().EncryptBlocks(QByteArray(16, 'x'));
    // The header states 1 + 128 + 16384 = 16513 bytes. Deflate yields at most 1032 bytes for one,
    // so a block of 16 can give no more than 16512.
    EXPECT_FALSE(Cipher().DecodeAES(QByteArray("$VEL\1aesz\n\x81\x81\1") + lBlock));
    // 16 bytes is a possible size, so decoding goes on to inflate the block, whose content is no
    // deflate stream, and that throws.
    EXPECT_THROW(Cipher().DecodeAES(QByteArray("$VEL\1aesz\n\x10") + lBlock), tException);
}

TEST(PasswordHash, AcceptsOnlyThePasswordAndIsSalted)
{
    const QString lHash = HashPassword("Für Elise");
    EXPECT_TRUE(VerifyPassword("Für Elise", lHash));
    EXPECT_FALSE(VerifyPassword("für Elise", lHash));
    // Equal passwords at equal cost still give different hashes, because each hash has its own
    // salt.
    EXPECT_NE(HashPassword("", 4), HashPassword("", 4));
}

TEST(PasswordHash, RefusesDoctoredHashes)
{
    const QString lHash = HashPassword("secret", 4);
    // The untouched hash has to verify first; otherwise the refusals below could have another
    // cause than the changes made to it.
    ASSERT_TRUE(VerifyPassword("secret", lHash));
    // The cost stands between dollar signs, so replacing "$4$" alters the cost alone, here to
    // values out of range.
    for (const QString& lDoctored : {QString(), QString("secret"), lHash.chopped(2), lHash.section('$', 0, 2) + '$',
                                     QString(lHash).replace("$4$", "$40$"), QString(lHash).replace("$4$", "$-1$")})
        EXPECT_FALSE(VerifyPassword("secret", lDoctored)) << lDoctored;
}

// Verifying is let take no more than this, so the default cost verifying at all shows that it is enough.
TEST(PasswordHash, NamesTheMemoryThatVerifyingItHolds)
{
    const QString lHash = HashPassword("secret", 4);
    EXPECT_EQ(PasswordHashMemory(lHash), PasswordHashMemory(4));
    // Cost 15 gives the same memory as the default cost; the two lines below place it between 32
    // MiB and 4 KiB more.
    EXPECT_EQ(PasswordHashMemory(QString(lHash).replace("$4$", "$15$")), PasswordHashMemory(cDefaultPasswordCost));
    EXPECT_GE(PasswordHashMemory(cDefaultPasswordCost), std::size_t{32} << 20);
    EXPECT_LE(PasswordHashMemory(cDefaultPasswordCost), (std::size_t{32} << 20) + (4 << 10));
    // A text that is no valid hash, or one whose cost is out of range, gives 0 and does not throw.
    for (const QString& lDoctored : {QString(), lHash.section('$', 1), QString(lHash).replace("$4$", "$40$"),
                                     QString(lHash).replace("$4$", "$0$")})
        EXPECT_EQ(PasswordHashMemory(lDoctored), 0) << lDoctored;
}

} // namespace
} // namespace velkora

/*
 * Tests the zip reader on an archive that libzip writes for each test, with a folder, a large
 * compressed file and a small stored one. Intact entries must be listed, read and extracted;
 * damaged ones must throw and leave an existing destination file as it was.
 */
#include "foundation/files/ZipReader.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"

#include <zip.h>

namespace velkora {
namespace {

class ZipReader : public testing::Test {
protected:
    ZipReader()
    {
        zip_t* lArchive = zip_open(fArchive.toUtf8(), ZIP_CREATE, nullptr);
        // A folder has an entry of its own, which the list of names must leave out.
        zip_dir_add(lArchive, "banks", 0);
        // The buffer is not copied, and libzip reads it during zip_close, so the data must live
        // until then.
        zip_file_add(lArchive, "banks/Flügel.sf2", zip_source_buffer(lArchive, fBank.data(), fBank.size(), 0), 0);
        const auto lStored = zip_file_add(lArchive, "note.txt", zip_source_buffer(lArchive, "legible", 7, 0), 0);
        // Stored without compression, the word "legible" appears literally in the archive, where a
        // test can find and change it.
        zip_set_file_compression(lArchive, lStored, ZIP_CM_STORE, 0);
        zip_close(lArchive);
    }

    const QByteArray fBank = QByteArray("sample").repeated(50'000);
    const QString fArchive = gPath.GetTempFolder() + "Archive.zip";
    const QString fOutput = gPath.GetTempFolder() + "Output";
};

TEST_F(ZipReader, ListsReadsAndExtractsFiles)
{
    const tZipReader lReader(fArchive);
    EXPECT_EQ(lReader.EntryNames(), (QStringList{"banks/Flügel.sf2", "note.txt"}));
    EXPECT_EQ(lReader.Read("note.txt"), "legible");
    lReader.Extract("banks/Flügel.sf2", fOutput);
    // Comparing inside EXPECT_TRUE keeps a failure from printing 300,000 bytes.
    EXPECT_TRUE(test::ReadFile(fOutput) == fBank);

    EXPECT_THROW(lReader.Read("missing.txt"), tZipError);
    // A limit one byte below the real size is already an error.
    EXPECT_THROW(lReader.Read("banks/Flügel.sf2", fBank.size() - 1), tZipError);
}

TEST_F(ZipReader, DamageIsAnErrorThatLeavesTheDestination)
{
    const QByteArray lArchive = test::ReadFile(fArchive);
    // The last record of the central directory is the stored file's: its name begins 46 bytes after the record, and
    // its compressed size 20 bytes.
    QByteArray lNoCompressedBytes = lArchive;
    // The name also occurs earlier, in the header in front of the data, so the search starts from
    // the end.
    lNoCompressedBytes.replace(lArchive.lastIndexOf("note.txt") - 46 + 20, 4, QByteArray(4, '\0'));
    // Its size follows, which here says that the file is shorter than it is.
    QByteArray lShorterSize = lArchive;
    // The bytes are little-endian and claim 3 where the text has 7.
    lShorterSize.replace(lArchive.lastIndexOf("note.txt") - 46 + 24, 4, QByteArray("\3\0\0\0", 4));
    // "garbled" is as long as "legible", so all offsets stay right and only the checksum gives it
    // away.
    for (const QByteArray& lDamaged :
         {QByteArray(lArchive).replace("legible", "garbled"), lNoCompressedBytes, lShorterSize}) {
        test::WriteFile(fArchive, lDamaged);
        test::WriteFile(fOutput, "before");
        EXPECT_THROW(tZipReader(fArchive).Read("note.txt"), tZipError);
        EXPECT_THROW(tZipReader(fArchive).Extract("note.txt", fOutput), tZipError);
        EXPECT_EQ(test::ReadFile(fOutput), "before");
    }

    // The archive still has a damaged entry at this point, so being valid says nothing about the
    // contents of the files. The output holds just "before" and is no archive.
    EXPECT_TRUE(tZipReader::IsValid(fArchive));
    EXPECT_FALSE(tZipReader::IsValid(fOutput));
}

} // namespace
} // namespace velkora

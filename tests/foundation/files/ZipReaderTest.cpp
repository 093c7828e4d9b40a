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
        zip_dir_add(lArchive, "banks", 0);
        zip_file_add(lArchive, "banks/Flügel.sf2", zip_source_buffer(lArchive, fBank.data(), fBank.size(), 0), 0);
        const auto lStored = zip_file_add(lArchive, "note.txt", zip_source_buffer(lArchive, "legible", 7, 0), 0);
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
    EXPECT_TRUE(test::ReadFile(fOutput) == fBank);

    EXPECT_THROW(lReader.Read("missing.txt"), tZipError);
    EXPECT_THROW(lReader.Read("banks/Flügel.sf2", fBank.size() - 1), tZipError);
}

TEST_F(ZipReader, DamageIsAnErrorThatLeavesTheDestination)
{
    test::WriteFile(fArchive, test::ReadFile(fArchive).replace("legible", "garbled"));
    test::WriteFile(fOutput, "before");
    EXPECT_THROW(tZipReader(fArchive).Extract("note.txt", fOutput), tZipError);
    EXPECT_EQ(test::ReadFile(fOutput), "before");

    EXPECT_TRUE(tZipReader::IsValid(fArchive));
    EXPECT_FALSE(tZipReader::IsValid(fOutput));
}

} // namespace
} // namespace velkora

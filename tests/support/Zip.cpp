/*
 * Builds zip archives for tests with libzip.
 */
#include "support/Zip.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace velkora::test {

void WriteZip(const QString& aPath, const std::map<QString, QByteArray>& aEntries)
{
    zip_t* lArchive = zip_open(aPath.toUtf8(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(lArchive, nullptr);
    // libzip reads these buffers when zip_close writes the archive, so the bytes must stay alive
    // and unchanged until then.
    for (const auto& [lName, lBytes] : aEntries)
        zip_file_add(lArchive, lName.toUtf8(), zip_source_buffer(lArchive, lBytes.data(), lBytes.size(), 0), 0);
    EXPECT_EQ(zip_close(lArchive), 0);
}

} // namespace velkora::test

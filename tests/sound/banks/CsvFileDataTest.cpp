/*
 * Checks how a line is split into fields and that rows survive a round trip through a file, with
 * quotes, blanks and the header treated alike on both ways.
 */
#include "sound/banks/CsvFileData.h"

#include <gtest/gtest.h>

namespace velkora::test {
namespace {

TEST(CsvFileData, BlanksAndDelimitersSeparateFieldsOutsideQuotes)
{
    // Blanks around a comma add no field, but a comma at either end or next to another one does:
    // three commas in ",a,," make four fields.
    const std::pair<const char*, QStringList> cCases[] = {
        {"a,b c , d", {"a", "b", "c", "d"}},
        {R"("a,b","say ""hi""")", {"a,b", R"(say "hi")"}},
        {",a,,", {"", "a", "", ""}},
        {R"("never closed, x)", {"never closed, x"}},
        {"  ", {}},
    };
    for (const auto& [lLine, lFields] : cCases)
        EXPECT_EQ(StrToEntry(lLine, ','), lFields) << lLine;
}

TEST(CsvFileData, ReadsBackWhatItWroteAndPassesOverItsOwnHeader)
{
    tCsvFileData lWritten(QDir::homePath() + '/', "Banks.csv");
    EXPECT_FALSE(lWritten.Load());
    lWritten.Header = "Name,Size";
    // The last row equals the header and must still come back, because only the first line of the
    // file is passed over. Until lRead has a Header, that line counts as a fourth row.
    lWritten.List = {{"Flügel, \"grand\"", "12"}, {""}, {"Name", "Size"}};
    ASSERT_TRUE(lWritten.Save());

    tCsvFileData lRead(lWritten.Path(), "Banks.csv");
    ASSERT_TRUE(lRead.Load());
    EXPECT_EQ(lRead.List.size(), 4u);
    lRead.Header = lWritten.Header;
    ASSERT_TRUE(lRead.Load());
    EXPECT_EQ(lRead.List, lWritten.List);
}

} // namespace
} // namespace velkora::test

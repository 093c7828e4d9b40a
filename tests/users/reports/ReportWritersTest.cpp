/*
 * Checks how report content becomes an HTML page and CSV tables. The template tests load text,
 * files and a resource and look at the list of absent sections that each load returns. The writer
 * tests send one awkward content record through RenderHtmlReport and WriteCsvReport and compare
 * the output, with CSV files written below the temp folder.
 */
#include "users/reports/ReportWriters.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::HasSubstr;
using testing::Not;

const QString cTricky = R"(Smith, "Jo" <b>&amp;)";

// One summary row and one result row. The texts "-", "=1+1" and "@home" start with characters that
// a CSV cell has to disarm.
tReportContent TrickyContent()
{
    tReportContent lContent{.Subject = cTricky, .IsForStudents = true, .Filter = "All time"};
    lContent.Summary.push_back({cTricky, "50 % (1/2)", "0 % (0/2)", "0:12:00", "-", "3", "=1+1"});
    lContent.Results.push_back({cTricky, {{.Title = "@home", .Score = "80 %", .Complete = false}}});
    return lContent;
}

TEST(HtmlTemplate, FillsItsFieldsOnceAndEscaped)
{
    tHTMLtemplate lTemplate;
    // Row ends at the Tail marker, so it keeps its line break. Text before the first marker and
    // after End lands in no section, and the result names the requested sections that were not
    // found.
    EXPECT_EQ(lTemplate.LoadFromText("ignored<!--Section Row--><td>[[Name]] [[Name]] [[Other]]</td>\n"
                                     "<!-- Section Tail -->end<!--End-->after",
                                     {"Row", "Head", "Tail", "Foot"}),
              "Head, Foot");
    QString lHtml;
    // The inserted value looks like a field itself: it must come out escaped but not be filled in
    // turn. The template's own [[Other]] stays because no value was given for it.
    lTemplate.GetTemplateSection("Row")->AddMergedContent(lHtml, {"Name"}, {"<[[Other]]>"});
    lTemplate.GetTemplateSection("Tail")->AddMergedContent(lHtml, {}, {});
    EXPECT_EQ(lHtml, "<td>&lt;[[Other]]&gt; &lt;[[Other]]&gt; [[Other]]</td>\nend");
    EXPECT_EQ(lTemplate.GetTemplateSection("ignored"), nullptr);
    EXPECT_EQ(lTemplate.LoadFromFile(gPath.GetTempFolder() + "missing.html", {"Row"}), "Row");
    EXPECT_EQ(lTemplate.LoadFromResource("Tpl_Missing", {"Row", "Head"}), "Row, Head");
    gAssetContainer->Add({"Tpl_Page", {tAssetFlag::afMac}, QString("<!--Section Head-->[[Title]]")});
    EXPECT_EQ(lTemplate.LoadFromResource("Tpl_Page", {"Head"}), "");
}

TEST(HtmlTemplate, ShippedTemplatesHaveTheirSections)
{
    tHTMLtemplate lTemplate;
    EXPECT_EQ(lTemplate.LoadFromFile(gPath.GetResourcesFolder() + "Default.html", ReportTemplateSections()), "");
    EXPECT_EQ(lTemplate.LoadFromFile(
                  gPath.GetResourcesFolder() + "WorkbookLessonPlan.html",
                  {"DocHeader", "ActivityBegin", "ModuleBegin", "Lesson", "ModuleEnd", "ActivityEnd", "DocFooter"}),
              "");
    for (const char* lField : {"[[DocTitle]]", "[[ActivityTitle]]", "[[ModuleTitle]]", "[[LessonTitle]]"})
        EXPECT_THAT(test::ReadFile(gPath.GetResourcesFolder() + "WorkbookLessonPlan.html").toStdString(),
                    HasSubstr(lField));
}

TEST(ReportWriters, PageShowsNamesAsText)
{
    tHTMLtemplate lTemplate;
    ASSERT_EQ(lTemplate.LoadFromFile(gPath.GetResourcesFolder() + "Default.html", ReportTemplateSections()), "");
    // The page prints the current time, so the clock is fixed before rendering.
    test::SetNow(45352.75); // 1 March 2024, 6 p.m.
    const std::string lHtml = RenderHtmlReport(lTemplate, TrickyContent()).toStdString();
    EXPECT_THAT(lHtml, HasSubstr("<dt>Printed</dt><dd>3/1/24 6:00"));
    EXPECT_THAT(lHtml, HasSubstr("<td>Smith, &quot;Jo&quot; &lt;b&gt;&amp;amp;</td>"));
    EXPECT_THAT(lHtml, Not(HasSubstr("<b>")));
    EXPECT_THAT(lHtml, Not(HasSubstr("[[")));
    EXPECT_THAT(lHtml, HasSubstr("50 % (1/2)"));
    EXPECT_THAT(lHtml, HasSubstr("<tr class=\"incomplete\">"));
    EXPECT_THAT(lHtml, HasSubstr("</html>"));
}

TEST(ReportWriters, CellsAreQuotedAndFormulasDisarmed)
{
    const struct {
        const char* Text;
        // The apostrophe goes in front before the quoting: "@x,y" becomes '@x,y and then gets
        // quotes for its comma. An equals sign further inside, as in "a=b", changes nothing.
        const char* Cell;
    } cCases[] = {{"plain", "plain"},
                  {"a,b", "\"a,b\""},
                  {"say \"hi\"", "\"say \"\"hi\"\"\""},
                  {"two\nlines", "\"two\nlines\""},
                  {"=SUM(A1)", "'=SUM(A1)"},
                  {"+1", "'+1"},
                  {"-", "'-"},
                  {"@x,y", "\"'@x,y\""},
                  {"a=b", "a=b"},
                  {"", ""}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(CsvCell(lCase.Text), lCase.Cell) << lCase.Text;
}

TEST(ReportWriters, WritesBothTables)
{
    const QString lFolder = gPath.GetTempFolder() + "csv/";
    ASSERT_TRUE(WriteCsvReport(lFolder, TrickyContent()));
    const QByteArray lSummary = test::ReadFile(lFolder + cCsvSummaryFile);
    // The file opens with the three bytes of the UTF-8 byte order mark, so the text is read from
    // byte 3.
    ASSERT_TRUE(lSummary.startsWith("\xEF\xBB\xBF"));
    const QStringList lLines = QString::fromUtf8(lSummary.mid(3)).split("\r\n");
    ASSERT_EQ(lLines.size(), 3);
    EXPECT_EQ(lLines[0], "Student,Completed lessons,Passed lessons,Training time,Best score,Attempts,"
                         "Score of all attempts");
    EXPECT_EQ(lLines[1], R"("Smith, ""Jo"" <b>&amp;",50 % (1/2),0 % (0/2),0:12:00,'-,3,'=1+1)");
    // The last row ends with a line break as well, which leaves an empty third piece after the
    // split.
    EXPECT_EQ(lLines[2], "");
    // Piece 1 is the first row after the header. The six columns without a value still get their
    // commas.
    EXPECT_EQ(QString::fromUtf8(test::ReadFile(lFolder + cCsvResultsFile).mid(3)).split("\r\n").value(1),
              R"("Smith, ""Jo"" <b>&amp;",'@home,80 %,,,,,,)");
}

TEST(ReportWriters, ReportsATableThatCannotBeWritten)
{
    const QString lBlocked = gPath.GetTempFolder() + "blocked";
    // A plain file at this path keeps the folder from being created.
    test::WriteFile(lBlocked, "a file where the folder should be");
    EXPECT_FALSE(WriteCsvReport(lBlocked, TrickyContent()));
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr("could not be written"));
}

} // namespace
} // namespace velkora

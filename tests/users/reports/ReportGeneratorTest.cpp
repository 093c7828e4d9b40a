/*
 * Builds result trees in memory, collects a report content from them and checks that content as
 * well as the HTML page and the CSV tables written from it. The way is the same throughout:
 * results go into a tree, the sums are calculated, a filter may be applied, and
 * CollectReportContent turns the subjects into summary and result rows. Expected figures are
 * mostly taken from GetSelectedResultValues for the same node, so the report is held to what the
 * tree itself says. Later tests cover the choice of the template with its fallback, and a report
 * made from a filtered list of cloud students.
 */
#include "users/reports/ReportGenerator.h"

#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/DateTime.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/users/Results.h"
#include "support/users/UsersRig.h"
#include "users/TextIds.h"
#include "users/people/CloudFilteredUsers.h"
#include "users/reports/ReportWriters.h"
#include "users/results/MergedResults.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using testing::HasSubstr;
using testing::Not;

// The exercise, the time and the score vary; each attempt lasts 600 seconds and has all ten
// questions answered. The name contains an ampersand and angle brackets, which HTML must escape
// and CSV must leave alone.
tResultInfoPtr Attempt(tExerciseID aExercise, tDateTime aBegin, float aScore)
{
    auto lResult = std::make_shared<tResultInfo>();
    lResult->InitNewResult(ExerciseIdToType(aExercise), {.ExerciseID = aExercise,
                                                         .ExerciseBeginDateTime = aBegin,
                                                         .DurationSum = 600,
                                                         .AnswerDurationSum = 50,
                                                         .QuestionsAsked = 10,
                                                         .QuestionsAnswered = 10,
                                                         .TotalScore = aScore});
    lResult->InitCustomizedResult("Triads & <sevenths>");
    return lResult;
}

/// Two students with their own trees; the names are the kind that breaks pages and tables.
class ReportGenerator : public testing::Test {
protected:
    ReportGenerator()
    {
        Fill(fAnna, {Attempt(excChordId, 46000.5, 80), Attempt(excScaleId, 46010.5, 40)});
        Fill(fBen, {Attempt(excChordId, 46005.5, 100)});
    }

    // The sums are calculated after all results are in the tree, because the reports read the
    // finished figures. The list is just a carrier and ends with this call; the results are held
    // by shared pointers.
    static void Fill(tOrganizedResults& aTree, const std::vector<tResultInfoPtr>& aResults)
    {
        tResultMemoryList lList;
        for (const tResultInfoPtr& lResult : aResults)
            lList.Add(lResult);
        aTree.AddResults(lList);
        aTree.CalculateAllSums();
    }

    // The subjects point into the trees of the fixture, so they are valid for as long as the test
    // runs. Each consists of a name, the selected node and the tree it belongs to. Anna comes
    // first, and the tests rely on this when they use index 0.
    std::vector<tReportSubject> Students()
    {
        return {{cAnna, &fAnna.AllResults(), &fAnna}, {cBen, &fBen.AllResults(), &fBen}};
    }

    static QString Html(const tReportContent& aContent)
    {
        tHTMLtemplate lTemplate;
        // The load returns an error text, and an empty one means that the template has all the
        // sections the report needs.
        EXPECT_EQ(lTemplate.LoadFromFile(gPath.GetResourcesFolder() + "Default.html", ReportTemplateSections()), "");
        return RenderHtmlReport(lTemplate, aContent);
    }

    // Quotes and angle brackets test the escaping in the page and the doubling of quotes in the
    // tables. The other name has a comma, which would split a table cell without quotes.
    const QString cAnna = R"(Anna "Ann" <Berg>)";
    const QString cBen = "Ben, Jr.";
    tOrganizedResults fAnna;
    tOrganizedResults fBen;
};

TEST_F(ReportGenerator, ShowsEachStudentsFiguresOfTheSelectedNode)
{
    const tReportContent lContent = CollectReportContent(Students(), true, nullptr, {}, true);
    ASSERT_EQ(lContent.Summary.size(), 2u);
    const tSelectedResultValues lAnna = GetSelectedResultValues(&fAnna.AllResults());
    EXPECT_EQ(lContent.Summary[0].Name, cAnna);
    EXPECT_EQ(lContent.Summary[0].ScoreAll, lAnna.ScoreAll);
    EXPECT_EQ(lContent.Summary[0].TrainingTime, lAnna.TrainingTime);
    EXPECT_EQ(lContent.Summary[0].Attempts, lAnna.Attempts);
    // Guards the comparisons above, which would also hold if both sides were empty.
    EXPECT_FALSE(lAnna.ScoreAll.isEmpty());
    EXPECT_EQ(lContent.Summary[1].ScoreAll, GetSelectedResultValues(&fBen.AllResults()).ScoreAll);

    ASSERT_EQ(lContent.Results.size(), 2u);
    ASSERT_EQ(lContent.Results[0].Rows.size(), 2u);
    // Anna's attempt with 40 is from day 46010 and the one with 80 from day 46000, so the order of
    // the rows is the reverse of that in which they were added.
    EXPECT_EQ(lContent.Results[0].Rows[0].Score, "40 %") << "the newest first";
    EXPECT_EQ(lContent.Results[0].Rows[1].Score, "80 %");
    // Durations are formatted from parts of a day, so the 600 seconds are divided first: 600 /
    // 86,400 is about 0.0069 days.
    EXPECT_EQ(lContent.Results[0].Rows[1].Duration, OSFormatDuration(600.0 / cSecondsPerDay));

    const std::string lHtml = Html(lContent).toStdString();
    EXPECT_THAT(lHtml, HasSubstr("<td>Anna &quot;Ann&quot; &lt;Berg&gt;</td>"));
    EXPECT_THAT(lHtml, HasSubstr("Triads &amp; &lt;sevenths&gt;"));
    EXPECT_THAT(lHtml, Not(HasSubstr("<Berg>")));
    EXPECT_THAT(lHtml, HasSubstr(EscapeHtml(lAnna.ScoreAll).toStdString()));
}

TEST_F(ReportGenerator, FilterLeavesOutTheResultsOutsideItsRange)
{
    tFilterSettings lFilter;
    lFilter.SetCustomDateRange(46004, 46011);
    // The filter is used in two places. Applied to the trees it decides which results count, and
    // handed to CollectReportContent it supplies the line that describes it. Here it leaves out
    // Anna's attempt at 46000.5 and keeps the one at 46010.5.
    for (tOrganizedResults* lTree : {&fAnna, &fBen})
        lTree->ApplyFilter(&lFilter);
    const tReportContent lContent = CollectReportContent(Students(), true, &lFilter, {}, true);
    ASSERT_EQ(lContent.Results[0].Rows.size(), 1u);
    EXPECT_EQ(lContent.Results[0].Rows[0].Score, "40 %");
    EXPECT_EQ(lContent.Summary[0].ScoreAll, GetSelectedResultValues(&fAnna.AllResults()).ScoreAll);
    EXPECT_EQ(lContent.Filter, "12/13/25 to 12/20/25, all activities") << "both days are shown";

    // The clock is set because a range of days back depends on today. From day 46010, which is
    // 12/19/25, seven days back lead to 46003, which is 12/12/25. The trees are not filtered anew,
    // as this part looks just at the description.
    test::SetNow(46010.5);
    lFilter.SetDaysBack(-7);
    lFilter.SetExerciseID(excChordId);
    EXPECT_EQ(CollectReportContent(Students(), true, &lFilter, {}, false).Filter,
              "12/12/25 to 12/19/25, " + gProgStr.ExerciseName(excChordId))
        << "a range of days back ends today";
}

// Writes both tables from one content, so that they can be compared with the values already
// checked for the page.
TEST_F(ReportGenerator, TablesHoldTheSameFiguresAsThePage)
{
    const tReportContent lContent = CollectReportContent(Students(), true, nullptr, {}, true);
    const QString lFolder = gPath.GetTempFolder() + "export";
    ASSERT_TRUE(tReportGenerator().GenerateCSVReport(lFolder, lContent));
    // The first three bytes stand before the table's text and are taken off while the file is
    // still bytes, ahead of the decoding.
    const QStringList lSummary =
        QString::fromUtf8(test::ReadFile(lFolder + '/' + cCsvSummaryFile).mid(3)).split("\r\n");
    ASSERT_GE(lSummary.size(), 3);
    EXPECT_TRUE(lSummary[1].startsWith(R"("Anna ""Ann"" <Berg>",)")) << lSummary[1].toStdString();
    EXPECT_TRUE(lSummary[1].contains(CsvCell(lContent.Summary[0].ScoreAll)));
    EXPECT_TRUE(lSummary[2].startsWith(R"("Ben, Jr.",)")) << lSummary[2].toStdString();
    const QStringList lResults =
        QString::fromUtf8(test::ReadFile(lFolder + '/' + cCsvResultsFile).mid(3)).split("\r\n");
    // The text ends with a line break, and splitting there yields an empty fifth part: 1 header +
    // 3 results + 1 empty end.
    ASSERT_EQ(lResults.size(), 5) << "a header, three results and the end";
    EXPECT_TRUE(lResults[3].startsWith(R"("Ben, Jr.",Triads & <sevenths>,100 %,)")) << lResults[3].toStdString();
}

// Without a selected node and not as a student report, the person's name becomes the subject. The
// summary rows are then named after parts of the tree, beginning with all results.
TEST_F(ReportGenerator, ASingleUserIsSummedUpByPartOfTheTree)
{
    const tReportContent lContent = CollectReportContent({{cAnna, nullptr, &fAnna}}, false, nullptr, {}, false);
    EXPECT_EQ(lContent.Subject, cAnna);
    EXPECT_TRUE(lContent.Results.empty());
    ASSERT_FALSE(lContent.Summary.empty());
    EXPECT_EQ(lContent.Summary[0].Name, fAnna.AllResults().Title());
    EXPECT_EQ(lContent.Summary[0].ScoreAll, GetSelectedResultValues(&fAnna.AllResults()).ScoreAll);
}

// All results belong to no course, yet they hold the lessons that were completed and passed: the summary counts
// each lesson once, by its best attempt in the dates of the filter, as a course's own figures do.
TEST_F(ReportGenerator, AllResultsCountTheLessonsThatTheirResultsCompleteAndPass)
{
    // Course 7 has three lessons here, with best complete attempts of 90, 40 and 100. The attempt
    // with 95 has nine answers and does not count as complete, so 90 stays the best of its lesson.
    // The last result belongs to no course and adds an attempt but no lesson.
    tOrganizedResults lTree;
    Fill(lTree, {test::InCourse(test::MakeAttempt(46000.5, 90), 7, 0, 0),
                 test::InCourse(test::MakeAttempt(46001.5, 95, 9), 7, 0, 0), // incomplete
                 test::InCourse(test::MakeAttempt(46001.6, 40), 7, 0, 1),    // below the pass mark
                 test::InCourse(test::MakeAttempt(46008.5, 100), 7, 1, 0), test::MakeAttempt(46002.5, 100)});
    const std::vector<tReportSubject> lStudent{{cAnna, &lTree.AllResults(), &lTree}};

    const tReportSummaryRow lAll = CollectReportContent(lStudent, true, nullptr, {}, true).Summary.at(0);
    EXPECT_EQ(lAll.CompletedLessons, "3");
    EXPECT_EQ(lAll.PassedLessons, "2");
    // The mean over the lessons: (90 + 40 + 100) / 3 is 76.7, shown as 77. With the incomplete 95
    // it would have been 78.
    EXPECT_EQ(lAll.BestScore, "77 % (3)");

    tFilterSettings lFilter;
    // Leaves out the attempt at 46008.5 and with it the third lesson. Lessons with 90 and 40
    // remain: two completed, one passed, and a mean of 65. The four attempts still include the
    // incomplete one and the one without a course.
    lFilter.SetCustomDateRange(46000, 46005);
    lTree.ApplyFilter(&lFilter);
    const tReportContent lDated = CollectReportContent(lStudent, true, &lFilter, {}, true);
    EXPECT_EQ(lDated.Summary.at(0).CompletedLessons, "2");
    EXPECT_EQ(lDated.Summary.at(0).PassedLessons, "1");
    EXPECT_EQ(lDated.Summary.at(0).BestScore, "65 % (2)");
    EXPECT_EQ(lDated.Summary.at(0).Attempts, "4");

    const tReportSummaryRow lOwn =
        CollectReportContent({{cAnna, nullptr, &lTree}}, false, &lFilter, {}, false).Summary.at(0);
    EXPECT_EQ(lOwn.Name, lTree.AllResults().Title());
    EXPECT_EQ(lOwn.CompletedLessons, "2") << "a user's own report counts them too";
    EXPECT_EQ(lOwn.BestScore, "65 % (2)");

    tOrganizedResults lNoLessons;
    Fill(lNoLessons, {test::MakeAttempt(46002.5, 100)});
    const tReportSummaryRow lNone =
        CollectReportContent({{cBen, &lNoLessons.AllResults(), &lNoLessons}}, true, nullptr, {}, true).Summary.at(0);
    EXPECT_EQ(lNone.CompletedLessons, "0");
    EXPECT_EQ(lNone.PassedLessons, "0");
    // The counts are a plain zero, but a mean over no lessons does not exist and stays empty
    // instead of showing 0 %.
    EXPECT_EQ(lNone.BestScore, "") << "no lesson has a best score";
}

// The opened address must lead to the very file that was written, and it is opened once.
TEST_F(ReportGenerator, WritesThePageAndOpensIt)
{
    ASSERT_TRUE(tReportGenerator().GenerateShowHTMLReport(CollectReportContent(Students(), true, nullptr, {}, false)));
    EXPECT_THAT(test::ReadFile(tReportGenerator::ReportFileName()).toStdString(), HasSubstr("Ben, Jr."));
    ASSERT_EQ(test::User().OpenedUrls.size(), 1u);
    EXPECT_EQ(test::User().OpenedUrls[0].toLocalFile(), tReportGenerator::ReportFileName());
}

TEST_F(ReportGenerator, FallsBackToItsOwnTemplate)
{
    // The template has a header but lacks other sections. It has to be in place before the
    // generator is made, because the constructor already reads it and gives the message about the
    // missing SummaryRow.
    test::WriteFile(gPath.GetReportTemplatesFolder() + "Default.html", "<!--Section DocHeader-->mine");
    tReportGenerator lGenerator;
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr("SummaryRow"));
    ASSERT_TRUE(lGenerator.GenerateShowHTMLReport(CollectReportContent(Students(), true, nullptr, {}, false)));
    // The closing tag is not in the user's template, so it shows that the page came from the other
    // one.
    EXPECT_THAT(test::ReadFile(tReportGenerator::ReportFileName()).toStdString(), HasSubstr("</html>"));
}

TEST_F(ReportGenerator, AlertsWhenItsOwnTemplateIsUnusableToo)
{
    const QString lResources = gPath.GetTempFolder() + "share/";
    // The two broken templates lack different sections, and so the texts tell them apart. This one
    // has DocHeader and is reported for SummaryRow; the one in the templates folder has just
    // DocFooter and is named in the message for DocHeader.
    test::WriteFile(lResources + "Default.html", "<!--Section DocHeader-->broken");
    test::WriteFile(gPath.GetReportTemplatesFolder() + "Default.html", "<!--Section DocFooter-->mine");
    // Data root and settings are handed over unchanged, so just the resources folder moves to the
    // broken template.
    gPath.Init({.DataRoot = gPath.SharedRootFolder(), .Settings = gPath.GetSettingsFolder(), .Resources = lResources});
    // Must be announced before the generator is made, since its constructor raises the report.
    test::ExpectReport("SummaryRow");
    tReportGenerator lGenerator;
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), HasSubstr("DocHeader"))
        << "the installed template is named first";
}

// Goes the whole way from a cloud list to the report, with the rig as a local variable because
// this test has no fixture.
TEST(ReportData, ReportsTheListedStudentsAtTheirSelectedNode)
{
    test::tUsersRig lRig;
    gPath.SetCloudAccountLoggedIn(true, "school", tCloudApiVersion::cavApi12);
    gCloudCacheUsers->LoadAccountUsers("school");
    // Ann has a first name with a comma and quotes, Ben has none at all. This gives both forms of
    // the displayed name.
    gCloudCacheUsers->UpdateUsersFromCloudXMLList(
        tCloudApiVersion::cavApi12,
        "<response><user><username>ann</username><firstname>Ann, \"A\"</firstname></user>"
        "<user><username>ben</username></user></response>",
        -1);
    tCloudFilteredUsers lStudents;
    lStudents.FilterList(*gCloudCacheUsers, -1);
    ASSERT_EQ(lStudents.Count(), 2);
    tOrganizedResults& lTree = lStudents.Items()[0]->GetOrganizedResults();
    tResultMemoryList lResults;
    lResults.Add(Attempt(excChordId, 46000.5, 75));
    lTree.AddResults(lResults);
    lTree.CalculateAllSums();
    // The merged structure offers the nodes that occur for the students. It is filled from Ann's
    // tree alone, as Ben has no results.
    tMergedOrganizedStructure lMerged;
    for (const auto& lItem : lTree.Items())
        lMerged.CheckAddItem(*lItem);
    // The same empty key selects the root in the merged structure and for each student. Both must
    // agree, since the first says what is reported and the second supplies the figures.
    lMerged.SetSelectedRootItem(lMerged.Find({}));
    lStudents.SelectResultRoot({});

    const tResultReportData lData{.CloudUserList = &lStudents, .MergedStructure = &lMerged};
    EXPECT_TRUE(lData.IsAllResults());
    const tReportContent lContent = CollectReportContent(lData, true);
    ASSERT_EQ(lContent.Summary.size(), 2u);
    EXPECT_EQ(lContent.Summary[0].Name, R"(Ann, "A" (ann))");
    EXPECT_EQ(lContent.Summary[1].Name, "ben") << "a student without a name is known by the user name alone";
    EXPECT_EQ(lContent.Summary[0].ScoreAll, GetSelectedResultValues(&lTree.AllResults()).ScoreAll);
    // Ben has an entry here too although he has no attempts, so the places in Results match those
    // in Summary.
    ASSERT_EQ(lContent.Results.size(), 2u);
    EXPECT_EQ(lContent.Results[0].Rows.at(0).Score, "75 %");
    EXPECT_TRUE(lContent.IsForStudents);
}

} // namespace
} // namespace velkora

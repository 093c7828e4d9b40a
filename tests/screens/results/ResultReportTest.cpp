/*
 * Opens the report panel over a fixed list of two students and checks which controls it offers,
 * what it writes and how its labels follow the language. The fixture fills the shared user cache,
 * filters it into a list, gives the first student one result and merges that tree. The panel then
 * gets pointers to the list, the merged structure and the filter, so each test closes it with
 * ReturnPanel while they still exist.
 */
#include "screens/results/ResultReportFrame.h"

#include "controls/inputs/Switch.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/screens/ScreensTest.h"
#include "support/users/Results.h"
#include "support/users/UsersRig.h"
#include "users/people/CloudFilteredUsers.h"
#include "users/reports/ReportWriters.h"
#include "users/results/MergedResults.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace velkora {
namespace {

/// Two students of the account, one with a result, listed with all results selected.
class ResultReport : public test::tScreensTest {
protected:
    ResultReport()
    {
        test::User().TakeMessages();
        gPath.SetCloudAccountLoggedIn(true, "school", tCloudApiVersion::cavApi12);
        gCloudCacheUsers->LoadAccountUsers("school");
        gCloudCacheUsers->UpdateUsersFromCloudXMLList(
            tCloudApiVersion::cavApi12,
            "<response><user><username>ann</username><firstname>Ann</firstname></user>"
            "<user><username>ben</username><firstname>Ben</firstname></user></response>",
            -1);
        fStudents.FilterList(*gCloudCacheUsers, -1);
        tOrganizedResults& lTree = fStudents.Items()[0]->GetOrganizedResults();
        tResultMemoryList lResults;
        // Day 45352 is 1 March 2024, and the half puts the attempt at noon; its score is 75.
        lResults.Add(test::MakeAttempt(45352.5, 75));
        lTree.AddResults(lResults);
        lTree.CalculateAllSums();
        for (const auto& lItem : lTree.Items())
            fMerged.CheckAddItem(*lItem);
        Select({});
    }

    // The structure and the list each take a selection of their own, so both are set from the same
    // item; setting one alone would let them differ.
    void Select(const tSelectedResultItem& aItem)
    {
        fMerged.SetSelectedRootItem(fMerged.Find(aItem));
        fStudents.SelectResultRoot(aItem);
    }
    tResultReportFrame& Open(const tCloudFilteredUsers& aStudents)
    {
        return tResultReportFrame::CreateShow(
            Window().PopUp(), {.CloudUserList = &aStudents, .MergedStructure = &fMerged, .ResultFilter = &fFilter});
    }

    test::tUsersRig fUsers;
    tCloudFilteredUsers fStudents;
    tMergedOrganizedStructure fMerged;
    tFilterSettings fFilter;
};

TEST_F(ResultReport, WritesAPageOrTablesOfTheListedStudents)
{
    // A Qt widget counts as visible only while its ancestors are shown, so the pop-up is up before
    // isVisible is asked.
    Window().PopUp().show();
    tResultReportFrame& lPanel = Open(fStudents);
    EXPECT_TRUE(lPanel.IncludeAllResults().isVisible()) << "all results can be listed one by one";
    EXPECT_TRUE(lPanel.GenerateButton().isEnabled());
    EXPECT_FALSE(lPanel.Destination().isVisible());
    test::SavePicture(lPanel.MainPanel(), "screens/result-report");
    test::SavePicture(lPanel.MainPanel(), "screens/result-report-x2", 2);

    // The panel starts with the page format, whose file is opened once written: one URL now, and
    // still one after the tables, shows that the second click opened nothing.
    lPanel.GenerateButton().click();
    ASSERT_EQ(test::User().OpenedUrls.size(), 1U);
    QFile lPage(tReportGenerator::ReportFileName());
    ASSERT_TRUE(lPage.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(lPage.readAll()).contains("Ann"));

    lPanel.CsvExport().click();
    EXPECT_TRUE(lPanel.Destination().isVisible());
    test::SavePicture(lPanel.MainPanel(), "screens/result-report-csv");
    lPanel.GenerateButton().click();
    EXPECT_EQ(test::User().OpenedUrls.size(), 1U) << "tables are not opened";
    const QString lFolder = gPath.GetVelkoraCSVExportPath();
    for (const char* lFile : {cCsvSummaryFile, cCsvResultsFile})
        EXPECT_TRUE(QFile::exists(lFolder + lFile)) << lFile;
    lPanel.HtmlExport().click();
    EXPECT_FALSE(lPanel.Destination().isVisible());
    lPanel.ReturnPanel();
}

/// A home folder of the test's own, where a desktop may be or not.
class ScopedHome {
public:
    // The old values are read in the initialiser list, before the body replaces them. With
    // XDG_CONFIG_HOME gone, lookups by the XDG rules fall back to .config under the new HOME, so
    // settings of the machine cannot name another desktop folder.
    ScopedHome()
        : fHome(qgetenv("HOME"))
        , fConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", fFolder.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~ScopedHome()
    {
        qputenv("HOME", fHome);
        // qgetenv gives an empty array for a variable that is not set, and such a one is removed
        // again rather than set to nothing.
        if (fConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", fConfig);
    }
    Q_DISABLE_COPY_MOVE(ScopedHome)

    QString Path(const QString& aName) const { return fFolder.filePath(aName); }

private:
    // Declared first, so it exists when the constructor asks for its path and is deleted only
    // after the destructor has restored HOME.
    QTemporaryDir fFolder;
    QByteArray fHome;
    QByteArray fConfig;
};

TEST_F(ResultReport, NamesTheFolderWhereTheTablesAre)
{
    const ScopedHome lHome;
    Window().PopUp().show();
    const QString lSavedIn = Text(text::ReportDestination) + gProgStr.GetColon(1);
    // The order counts, since both rounds share one home folder: the first finds no desktop and
    // the tables go straight under home, shown as ~; the second creates Desktop, which then stays.
    struct {
        const char* Desktop;
        const char* Shown;
        const char* Folder;
    } const cCases[] = {{nullptr, "~/VelkoraCSV/", "VelkoraCSV/"},
                        {"Desktop", "Desktop/VelkoraCSV/", "Desktop/VelkoraCSV/"}};
    for (const auto& lCase : cCases) {
        if (lCase.Desktop) {
            ASSERT_TRUE(QDir().mkpath(lHome.Path(lCase.Desktop)));
        }
        tResultReportFrame& lPanel = Open(fStudents);
        lPanel.CsvExport().click();
        EXPECT_EQ(lPanel.Destination().text(), lSavedIn + lCase.Shown);
        lPanel.GenerateButton().click();
        for (const char* lFile : {cCsvSummaryFile, cCsvResultsFile})
            EXPECT_TRUE(QFile::exists(lHome.Path(lCase.Folder + QString(lFile)))) << lCase.Shown << lFile;
        lPanel.ReturnPanel();
    }
}

TEST_F(ResultReport, OffersOnlyWhatTheSelectionAllows)
{
    Window().PopUp().show();
    tResultReportFrame& lPanel = Open(fStudents);
    // Turned on while it can still be seen, so that its effect can be checked after the selection
    // hides it.
    lPanel.IncludeAllResults().SetIsChecked(true);
    const int lFormatWithSwitch = lPanel.HtmlExport().y();
    Select({.ContentType = tResultContentType::rctStatistics});
    lPanel.PrepareToShow(lPanel.ReportData());
    EXPECT_FALSE(lPanel.IncludeAllResults().isVisible());
    EXPECT_LT(lPanel.HtmlExport().y(), lFormatWithSwitch) << "the rows close up";
    EXPECT_LE(lPanel.GenerateButton().geometry().bottom(), lPanel.MainPanel().height());
    lPanel.GenerateButton().click();
    EXPECT_TRUE(lPanel.ReportData().IncludeAllResults) << "the hidden switch still counts";

    const tCloudFilteredUsers lNobody;
    // The returned panel is dropped and lPanel read on, which relies on CreateShow using the same
    // panel again.
    Open(lNobody);
    EXPECT_FALSE(lPanel.GenerateButton().isEnabled());
    lPanel.CsvExport().click();
    EXPECT_FALSE(lPanel.GenerateButton().isEnabled()) << "whatever the format";
    lPanel.ReturnPanel();
}

TEST_F(ResultReport, ALanguageChangeRelabelsThePanel)
{
    Window().PopUp().show();
    tResultReportFrame& lPanel = Open(fStudents);
    test::AllowReports("unsupported value of ExerciseSetting");
    const QString lFolder = gPath.GetTempFolder();
    test::WriteFile(lFolder + "Deutsch.lan", QString("%1=Bericht erstellen\n%2=Tabellen (CSV)\n")
                                                 .arg(text::CreateReport)
                                                 .arg(text::ReportAsTables)
                                                 .toUtf8());
    ASSERT_TRUE(gProgStr.LoadLanguage(lFolder, "Deutsch"));
    // The panel stays open during the load, so these labels have changed in place.
    EXPECT_EQ(lPanel.GenerateButton().text(), "Bericht erstellen");
    EXPECT_EQ(lPanel.CsvExport().text(), "Tabellen (CSV)");
    lPanel.ReturnPanel();
}

} // namespace
} // namespace velkora

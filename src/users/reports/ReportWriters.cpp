/*
 * Turns a tReportContent into an HTML page or into two CSV files. The page grows by appending
 * template sections to one string in reading order. Names and values are paired by position, so
 * each list of names must match the cells made for it. Page and tables share the helpers for
 * captions and cells, which keeps their columns in the same order. Escaping happens on output, in
 * AddMergedContent for the page and in CsvCell for the tables.
 */
#include "users/reports/ReportWriters.h"

#include "foundation/core/Format.h"
#include "foundation/files/Files.h"
#include "foundation/files/TextFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "foundation/time/DateTime.h"
#include "users/TextIds.h"
#include "users/reports/Columns.h"

#include <QLocale>

namespace velkora {
namespace {

using enum tResultColumnID;
using enum tUserColumnID;

const QString cDocHeader = "DocHeader";
const QString cSummaryBegin = "SummaryBegin";
const QString cSummaryRow = "SummaryRow";
const QString cSummaryEnd = "SummaryEnd";
const QString cResultsBegin = "ResultsBegin";
const QString cResultRow = "ResultRow";
const QString cResultsEnd = "ResultsEnd";
const QString cDocFooter = "DocFooter";

void AddSection(QString& aHtml, const tHTMLtemplate& aTemplate, const QString& aName, const QStringList& aNames = {},
                const QStringList& aValues = {})
{
    // A section that the template lacks is skipped, so an incomplete template gives a shorter page
    // instead of a failure.
    if (const tHTMLtemplateSection* lSection = aTemplate.GetTemplateSection(aName))
        lSection->AddMergedContent(aHtml, aNames, aValues);
}

QString PrintedNow()
{
    return QLocale().toString(ToQDateTime(Now()), QLocale::ShortFormat);
}

QStringList SummaryHeader(const tReportContent& aContent)
{
    // A single user's rows are the parts of one tree, so the first column is then headed as the
    // course.
    return {aContent.IsForStudents ? GetUserColumnCaption(uclName) : GetResultColumnCaption(cidCourse),
            GetUserColumnCaption(uclCompletedLessons),
            GetUserColumnCaption(uclPassedLessons),
            GetUserColumnCaption(uclTrainingTime),
            GetUserColumnCaption(uclScoreBest),
            GetUserColumnCaption(uclAttempts),
            GetUserColumnCaption(uclScoreAll)};
}

// The order must follow SummaryHeader and the field names in AddSummary, since nothing but
// position links them.
QStringList SummaryCells(const tReportSummaryRow& aRow)
{
    return {aRow.Name,      aRow.CompletedLessons, aRow.PassedLessons, aRow.TrainingTime,
            aRow.BestScore, aRow.Attempts,         aRow.ScoreAll};
}

QStringList ResultHeader()
{
    return {GetResultColumnCaption(cidTitle),    GetResultColumnCaption(cidScore),
            GetResultColumnCaption(cidDate),     GetResultColumnCaption(cidTime),
            GetResultColumnCaption(cidCourse),   GetResultColumnCaption(cidActivity),
            GetResultColumnCaption(cidDuration), GetResultColumnCaption(cidAvgAnswDuration)};
}

// Eight cells in the order of ResultHeader. The page adds the state after them, the CSV table puts
// the student before them.
QStringList ResultCells(const tReportResultRow& aRow)
{
    return {aRow.Title, aRow.Score, aRow.Date, aRow.Time, aRow.Course, aRow.Activity, aRow.Duration, aRow.AnswerTime};
}

void AddDocHeader(QString& aHtml, const tHTMLtemplate& aTemplate, const tReportContent& aContent)
{
    const QString lTitle = Text(text::ReportTitle);
    // Nine names for nine values: leaving one value out would shift all later ones into the wrong
    // fields.
    AddSection(aHtml, aTemplate, cDocHeader,
               {"Language", "DocTitle", "ReportTitle", "SubjectCaption", "Subject", "FilterCaption", "Filter",
                "PrintedCaption", "Printed"},
               {QLocale().bcp47Name(), lTitle + " - " + aContent.Subject, lTitle,
                Text(aContent.IsForStudents ? text::ReportStudents : text::ReportStudent), aContent.Subject,
                Text(text::ReportFilter), aContent.Filter, Text(text::ReportPrinted), PrintedNow()});
}

void AddSummary(QString& aHtml, const tHTMLtemplate& aTemplate, const tReportContent& aContent)
{
    const QStringList lNames{"Name", "Completed", "Passed", "Time", "Best", "Attempts", "Score"};
    const QStringList lColumnNames{"Heading", "ColName", "ColCompleted", "ColPassed",
                                   "ColTime", "ColBest", "ColAttempts",  "ColScore"};
    const QString lHeading =
        Text(aContent.IsForStudents ? text::ReportSummaryPerStudent : text::ReportSummaryPerCourse);
    // The heading in front of the seven captions makes up the eight values that lColumnNames
    // expects.
    AddSection(aHtml, aTemplate, cSummaryBegin, lColumnNames, QStringList{lHeading} + SummaryHeader(aContent));
    for (const tReportSummaryRow& lRow : aContent.Summary)
        AddSection(aHtml, aTemplate, cSummaryRow, lNames, SummaryCells(lRow));
    AddSection(aHtml, aTemplate, cSummaryEnd);
}

void AddResults(QString& aHtml, const tHTMLtemplate& aTemplate, const tReportResultGroup& aGroup)
{
    const QStringList lColumnNames{"Heading",   "ColTitle",    "ColScore",    "ColDate",      "ColTime",
                                   "ColCourse", "ColActivity", "ColDuration", "ColAnswerTime"};
    const QStringList lNames{"Title", "Score", "Date", "Time", "Course", "Activity", "Duration", "AnswerTime", "State"};
    AddSection(aHtml, aTemplate, cResultsBegin, lColumnNames,
               QStringList{Text(text::ReportResultsOf, aGroup.Student)} + ResultHeader());
    // The state is a ninth value after the cells. It is a fixed, untranslated word, so a template
    // can rely on it, for example as a style class.
    for (const tReportResultRow& lRow : aGroup.Rows)
        AddSection(aHtml, aTemplate, cResultRow, lNames,
                   ResultCells(lRow) << (lRow.Complete ? "complete" : "incomplete"));
    AddSection(aHtml, aTemplate, cResultsEnd);
}

// Spreadsheet programs may evaluate a cell that begins with one of these characters. The test for
// empty comes first because front() needs a character to return.
bool StartsAFormula(const QString& aText)
{
    return !aText.isEmpty() && QStringLiteral("=+-@").contains(aText.front());
}

} // namespace

// Loading checks a template against this list, so a section newly used in rendering must be added
// here for its absence to be reported.
QStringList ReportTemplateSections()
{
    return {cDocHeader, cSummaryBegin, cSummaryRow, cSummaryEnd, cResultsBegin, cResultRow, cResultsEnd, cDocFooter};
}

QString RenderHtmlReport(const tHTMLtemplate& aTemplate, const tReportContent& aContent)
{
    QString lHtml;
    AddDocHeader(lHtml, aTemplate, aContent);
    AddSummary(lHtml, aTemplate, aContent);
    // Each group gets a heading and table of its own; without groups the footer follows the
    // summary directly.
    for (const tReportResultGroup& lGroup : aContent.Results)
        AddResults(lHtml, aTemplate, lGroup);
    AddSection(lHtml, aTemplate, cDocFooter, {"Footer"}, {Text(text::ReportFooter, gVersionInfo.AsString())});
    return lHtml;
}

// The apostrophe is added before the quoting and so lands inside the quotes: =1,5 becomes "'=1,5".
// A negative number is prefixed as well, so -5 becomes '-5. Quotation marks within the text are
// doubled: a"b becomes "a""b".
QString CsvCell(const QString& aText)
{
    const QString lText = StartsAFormula(aText) ? '\'' + aText : aText;
    const bool lNeedsQuotes =
        lText.contains(',') || lText.contains('"') || lText.contains('\n') || lText.contains('\r');
    return lNeedsQuotes ? '"' + QString(lText).replace('"', "\"\"") + '"' : lText;
}

QByteArray CsvTable(const QStringList& aHeader, const std::vector<QStringList>& aRows)
{
    // The UTF-8 byte order mark, by which spreadsheet programs can recognise the encoding.
    QByteArray lBytes = "\xEF\xBB\xBF";
    const auto AddRow = [&lBytes](const QStringList& aCells) {
        QStringList lCells;
        for (const QString& lCell : aCells)
            lCells << CsvCell(lCell);
        // The cells are already quoted where needed, so the commas added here are read as
        // separators.
        lBytes += lCells.join(',').toUtf8() + "\r\n";
    };
    AddRow(aHeader);
    for (const QStringList& lRow : aRows)
        AddRow(lRow);
    return lBytes;
}

bool WriteCsvReport(const QString& aFolder, const tReportContent& aContent)
{
    std::vector<QStringList> lSummary;
    for (const tReportSummaryRow& lRow : aContent.Summary)
        lSummary.push_back(SummaryCells(lRow));
    std::vector<QStringList> lResults;
    // The groups are flattened into one table, so each row names its student first, under the
    // extra caption that is put before ResultHeader below.
    for (const tReportResultGroup& lGroup : aContent.Results)
        for (const tReportResultRow& lRow : lGroup.Rows)
            lResults.push_back(QStringList{lGroup.Student} + ResultCells(lRow));

    const QString lFolder = OSIncludeTrailingPathDelimiter(aFolder);
    // Both tables are complete in memory before the first is written. The first failure ends the
    // loop, so the summary may already be on disk when the results cannot be written.
    for (const auto& [lName, lBytes] :
         {std::pair{QString(cCsvSummaryFile), CsvTable(SummaryHeader(aContent), lSummary)},
          std::pair{QString(cCsvResultsFile),
                    CsvTable(QStringList{GetUserColumnCaption(uclName)} + ResultHeader(), lResults)}}) {
        if (!OSForceDirectoriesAll(lFolder) || !WriteFileBytes(lFolder + lName, lBytes)) {
            OSShowMessage(tOSMessageType::omtGeneral, Text(text::ReportNotWritten), lFolder + lName);
            return false;
        }
    }
    return true;
}

} // namespace velkora

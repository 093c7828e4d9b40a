#pragma once

#include "users/reports/HtmlTemplate.h"
#include "users/reports/ReportContent.h"

namespace velkora {

/// The sections that a results report template must have.
QStringList ReportTemplateSections();

/// The whole page.
QString RenderHtmlReport(const tHTMLtemplate& aTemplate, const tReportContent& aContent);

/// A cell of a table for spreadsheets: quoted when it holds a separator, a quotation mark or a line break, and with an
/// apostrophe before a text that a spreadsheet would take for a formula.
QString CsvCell(const QString& aText);
/// A header row and the rows, UTF-8 with a byte-order mark, lines ended by CR LF.
QByteArray CsvTable(const QStringList& aHeader, const std::vector<QStringList>& aRows);

/// The names of the two files in the export folder.
inline constexpr char cCsvSummaryFile[] = "VelkoraSummary.csv";
inline constexpr char cCsvResultsFile[] = "VelkoraResults.csv";

/// Writes both files into the folder, each replaced in one step. A failure is shown to the user, and gives false.
bool WriteCsvReport(const QString& aFolder, const tReportContent& aContent);

} // namespace velkora

#pragma once

#include "users/reports/HtmlTemplate.h"
#include "users/reports/ReportContent.h"
#include "users/results/OrganizedResults.h"

namespace velkora {

class tCloudFilteredUsers;
class tMergedOrganizedStructure;
class tUserInfo;

/// What a report is about: one user, or the students that the teacher's view lists with their merged tree.
struct tResultReportData {
    const tCloudFilteredUsers* CloudUserList = nullptr;
    /// Null when a student list is given.
    tUserInfo* SingleUser = nullptr;
    const tMergedOrganizedStructure* MergedStructure = nullptr;
    const tFilterSettings* ResultFilter = nullptr;
    /// Lists every result, besides the sums.
    bool IncludeAllResults = false;

    /// Whether the merged structure's selected top item is the view of all results.
    bool IsAllResults() const;
};

/// Whose results a report holds, and which part of their tree.
struct tReportSubject {
    /// As the lists show it.
    QString Name;
    /// The student's selected node; for a single user the whole tree is reported, course by course.
    const tResultSumBase* Node = nullptr;
    tOrganizedResults* Tree = nullptr;
};

/// The figures of the reported users, in the texts of the results screens. Results are listed from the newest, and
/// only those that the filter accepts. A student without the selected node has a row without figures.
tReportContent CollectReportContent(const std::vector<tReportSubject>& aSubjects, bool aIsForStudents,
                                    const tFilterSettings* aFilter, const QString& aSelection, bool aIncludeAllResults);
/// The students' trees must be built, with their nodes selected, as the teacher's view does.
tReportContent CollectReportContent(const tResultReportData& aReportData, bool aIncludeAllResults);

/// Writes the results report as a page or as tables.
class tReportGenerator {
public:
    /// Loads the report template of the data folder, or the program's own when that is missing or unusable.
    tReportGenerator();

    /// The page that was last written.
    static QString ReportFileName();

    /// Writes the page into the temporary folder, and opens it. False, after a message, when it cannot be written.
    bool GenerateShowHTMLReport(const tResultReportData& aReportData);
    bool GenerateShowHTMLReport(const tReportContent& aContent);
    /// Writes both tables into the folder, every result included. False, after a message, when one cannot be written.
    bool GenerateCSVReport(const QString& aFolder, const tResultReportData& aReportData);
    bool GenerateCSVReport(const QString& aFolder, const tReportContent& aContent);

private:
    tHTMLtemplate fTemplate;
};

} // namespace velkora

/*
 * Gathers results into a tReportContent of ready texts, then has it written as a page or as CSV
 * tables. The tResultReportData overload turns one user or a list of students into subjects; the
 * subject overload walks their trees for the sums and, on request, the single results. The content
 * holds no pointers into the trees, so they are needed only while it is collected. The generator
 * loads its template once, on construction, and uses it for each page.
 */
#include "users/reports/ReportGenerator.h"

#include "foundation/core/Numbers.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/Desktop.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "users/TextIds.h"
#include "users/people/CloudFilteredUsers.h"
#include "users/reports/ReportWriters.h"
#include "users/reports/ResultCalcValues.h"
#include "users/results/MergedResults.h"

#include <QLocale>

#include <algorithm>

namespace velkora {
namespace {

using enum tResultColumnID;

constexpr char cTemplateName[] = "Default.html";
constexpr char cReportName[] = "VelkoraReport.html";

/// All results belong to no course, so their lessons are counted from what the results hold, without a share of a
/// course's lessons.
tReportSummaryRow SummaryRow(const QString& aName, const tResultSumBase& aNode, const tOrganizedResults& aTree,
                             const tFilterSettings* aFilter)
{
    tSelectedResultValues lValues = GetSelectedResultValues(&aNode);
    if (aNode.ContentType() == tResultContentType::rctAllResults) {
        const tResultSums lSums = LessonsInResults(aTree, aFilter);
        lValues.CompletedLessons = QString::number(lSums.LessonsCompleted);
        lValues.PassedLessons = QString::number(lSums.LessonsPassed);
        // Guards the division; without a completed lesson the best score keeps the node's own
        // text. A score sum of 255 over 3 lessons gives "85 % (3)".
        if (lSums.LessonsCompleted > 0)
            lValues.BestScore =
                OSFormat("%d %% (%d)", Round(lSums.ScoreSumBestAttemptCompleted / lSums.LessonsCompleted),
                         lSums.LessonsCompleted);
    }
    return {aName,
            lValues.CompletedLessons,
            lValues.PassedLessons,
            lValues.TrainingTime,
            lValues.BestScore,
            lValues.Attempts,
            lValues.ScoreAll};
}

tReportResultRow ResultRow(const tResultInfo& aResult)
{
    tResultCalcValues lValues;
    lValues.SetValues(aResult);
    // Filled by position: all members but the last are QString, so two swapped values would still
    // compile and land in the wrong column.
    return {
        lValues.GetTextValue(cidTitle),    lValues.GetTextValue(cidScore),           lValues.GetTextValue(cidDate),
        lValues.GetTextValue(cidTime),     lValues.GetTextValue(cidCourse),          lValues.GetTextValue(cidActivity),
        lValues.GetTextValue(cidDuration), lValues.GetTextValue(cidAvgAnswDuration), lValues.fIsCompleted};
}

/// The results below the node that the filter lets pass, newest first. Customised results stay hidden unless the
/// tree may show them.
tReportResultGroup ResultGroup(const QString& aName, const tResultSumBase& aNode, const tOrganizedResults& aTree,
                               const tFilterSettings* aFilter)
{
    // These point into the tree, which must not change until the rows are made.
    std::vector<const tResultInfo*> lResults;
    const bool lShowsCustomized = aTree.CustomizedResultsPermit() == tResultViewPermission::rvpAll;
    aNode.ForEachResult([&](const tResultInfo& aResult) {
        if ((!aFilter || aFilter->Accepts(aResult)) && (lShowsCustomized || aResult.IsCourseResult()))
            lResults.push_back(&aResult);
    });
    // Stable, so results of the same moment keep the order in which the tree visits them.
    std::stable_sort(lResults.begin(), lResults.end(), [](const tResultInfo* aLeft, const tResultInfo* aRight) {
        return aLeft->DateTime() > aRight->DateTime();
    });
    tReportResultGroup lGroup{aName, {}};
    for (const tResultInfo* lResult : lResults)
        lGroup.Rows.push_back(ResultRow(*lResult));
    return lGroup;
}

/// A single user's summary has a row for each part of the tree but the statistics, which have no lessons and no
/// training time of their own.
void AddUserSummary(tReportContent& aContent, const tOrganizedResults& aTree, const tFilterSettings* aFilter)
{
    for (const auto& lItem : aTree.Items()) {
        // The same permission as in ResultGroup, so the customised part gets no row where its
        // results would not be listed.
        const bool lHidden = lItem->ContentType() == tResultContentType::rctCustomized
                             && aTree.CustomizedResultsPermit() != tResultViewPermission::rvpAll;
        if (lItem->ContentType() != tResultContentType::rctStatistics && !lHidden)
            aContent.Summary.push_back(SummaryRow(lItem->Title(), *lItem, aTree, aFilter));
    }
}

QString DateText(tDateTime aDate)
{
    return QLocale().toString(ToQDateTime(aDate).date(), QLocale::ShortFormat);
}

QString FilterText(const tFilterSettings* aFilter)
{
    if (!aFilter)
        return Text(text::AllTime);
    const bool lAllTime = !aFilter->UsesCustomDateRange() && aFilter->DaysBack() <= tFilterSettings::cAllTime;
    // A custom range ends before its last moment, which belongs to the next day; days back reach up to today.
    const tDateTime lLastDay =
        aFilter->UsesCustomDateRange() ? aFilter->EffectiveToDate() - 1.0 / cSecondsPerDay : Now();
    // A custom range that ends on 11 March at 0:00 arrives here as 10 March 23:59:59 and prints 10
    // March.
    const QString lDates =
        lAllTime ? Text(text::AllTime)
                 : Text(text::ReportDateRange, DateText(aFilter->EffectiveFromDate()), DateText(lLastDay));
    const QString lActivity =
        aFilter->IsMixedExercise() ? Text(text::ReportAllActivities) : gProgStr.ExerciseName(aFilter->ExerciseID());
    return Text(text::ReportFilterOf, lDates, lActivity);
}

// Returns what the last template tried still lacks, so empty means usable. An absent installed
// file is passed over silently, while an incomplete one is reported before the program's own is
// loaded.
QString LoadTemplate(tHTMLtemplate& aTemplate)
{
    const QString lInstalled = gPath.GetReportTemplatesFolder() + cTemplateName;
    if (OSFileExists(lInstalled)) {
        const QString lMissing = aTemplate.LoadFromFile(lInstalled, ReportTemplateSections());
        if (lMissing.isEmpty())
            return {};
        OSShowMessage(omtGeneral, Text(text::ReportTemplateInvalid, lMissing), lInstalled);
    }
    // Loading drops the sections that the installed file left behind, so the two templates never
    // mix.
    return aTemplate.LoadFromFile(gPath.GetResourcesFolder() + cTemplateName, ReportTemplateSections());
}

} // namespace

// Each subject's name goes into the subject line, even without a tree, though it then gets no row
// and no group. A student without a node gets a row with the name alone and no group.
tReportContent CollectReportContent(const std::vector<tReportSubject>& aSubjects, bool aIsForStudents,
                                    const tFilterSettings* aFilter, const QString& aSelection, bool aIncludeAllResults)
{
    tReportContent lContent;
    lContent.IsForStudents = aIsForStudents;
    lContent.Filter =
        aSelection.isEmpty() ? FilterText(aFilter) : Text(text::ReportFilterOf, aSelection, FilterText(aFilter));
    QStringList lNames;
    for (const tReportSubject& lSubject : aSubjects) {
        lNames << lSubject.Name;
        if (!lSubject.Tree)
            continue;
        const tResultSumBase* lNode = lSubject.Node;
        if (!aIsForStudents)
            AddUserSummary(lContent, *lSubject.Tree, aFilter);
        else if (lNode)
            lContent.Summary.push_back(SummaryRow(lSubject.Name, *lNode, *lSubject.Tree, aFilter));
        else
            lContent.Summary.push_back({.Name = lSubject.Name});
        if (aIncludeAllResults && (lNode || !aIsForStudents)) {
            // Only a single user can arrive here without a node, and then the list is taken from
            // all results of the tree.
            const tResultSumBase* lListed =
                lNode ? lNode : static_cast<const tResultSumBase*>(&lSubject.Tree->AllResults());
            lContent.Results.push_back(ResultGroup(lSubject.Name, *lListed, *lSubject.Tree, aFilter));
        }
    }
    lContent.Subject = lNames.join(", ");
    return lContent;
}

bool tResultReportData::IsAllResults() const
{
    const tMergedRootItem* lRoot = MergedStructure ? MergedStructure->GetSelectedRootItem() : nullptr;
    return lRoot && lRoot->ContentType == tResultContentType::rctAllResults;
}

tReportContent CollectReportContent(const tResultReportData& aReportData, bool aIncludeAllResults)
{
    std::vector<tReportSubject> lSubjects;
    // A single user takes precedence over a student list, and the selection text stays empty.
    if (aReportData.SingleUser) {
        tOrganizedResults& lTree = aReportData.SingleUser->GetOrganizedResults();
        lSubjects.push_back({aReportData.SingleUser->DisplayName(), nullptr, &lTree});
        return CollectReportContent(lSubjects, false, aReportData.ResultFilter, {}, aIncludeAllResults);
    }
    // The conditional yields a vector by value, which the loop keeps alive. Without a list it is
    // empty, and the report has no subjects.
    for (const tCloudCacheUserPtr& lStudent :
         aReportData.CloudUserList ? aReportData.CloudUserList->Items() : std::vector<tCloudCacheUserPtr>{}) {
        tOrganizedResults& lTree = lStudent->GetOrganizedResults();
        // The username in brackets keeps namesakes apart; a student without a name is shown by the
        // username alone.
        const QString lName = lStudent->FirstLastName().isEmpty()
                                  ? lStudent->CloudUsername()
                                  : OSFormat("%s (%s)", lStudent->FirstLastName(), lStudent->CloudUsername());
        // The selected node is asked for only when a root is selected; otherwise null leads to the
        // row without figures.
        lSubjects.push_back({lName, lTree.SelectedRoot() ? lTree.SelectedNode() : nullptr, &lTree});
    }
    const QString lSelection =
        aReportData.MergedStructure ? aReportData.MergedStructure->GetSelectedBreadCrumbStr() : QString();
    return CollectReportContent(lSubjects, true, aReportData.ResultFilter, lSelection, aIncludeAllResults);
}

tReportGenerator::tReportGenerator()
{
    // Names are left here only when the program's own template lacks sections too. Rendering then
    // goes on without them.
    if (const QString lMissing = LoadTemplate(fTemplate); !lMissing.isEmpty())
        OSShowMessage(omtAlertInternal, Text(text::ReportTemplateInvalid, lMissing),
                      gPath.GetResourcesFolder() + cTemplateName);
}

QString tReportGenerator::ReportFileName()
{
    return gPath.GetTempFolder() + cReportName;
}

bool tReportGenerator::GenerateShowHTMLReport(const tResultReportData& aReportData)
{
    return GenerateShowHTMLReport(CollectReportContent(aReportData, aReportData.IncludeAllResults));
}

bool tReportGenerator::GenerateShowHTMLReport(const tReportContent& aContent)
{
    if (!WriteFileBytes(ReportFileName(), RenderHtmlReport(fTemplate, aContent).toUtf8())) {
        OSShowMessage(omtGeneral, Text(text::ReportNotWritten), ReportFileName());
        return false;
    }
    // Reached only after a successful write, so an older page at this path is not shown as the new
    // report.
    OSOpenFile(ReportFileName());
    return true;
}

bool tReportGenerator::GenerateCSVReport(const QString& aFolder, const tResultReportData& aReportData)
{
    // Passes true whatever IncludeAllResults says, because the second table consists of the single
    // results.
    return GenerateCSVReport(aFolder, CollectReportContent(aReportData, true));
}

bool tReportGenerator::GenerateCSVReport(const QString& aFolder, const tReportContent& aContent)
{
    return WriteCsvReport(aFolder, aContent);
}

} // namespace velkora

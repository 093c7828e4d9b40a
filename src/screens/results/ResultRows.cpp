/*
 * Builds the rows of the results table by turning nodes and results into text fields, percentage
 * bars and symbols placed by column. Node rows are filled in their constructor. Lesson and
 * single-result rows share a private constructor and ConfigFromResult, which reads the row's type,
 * pass status and detail ids, so these are set before the call. It adds the title as the first
 * text field, which some callers then replace or clear. The row for hidden results fills its
 * fields without it.
 */
#include "screens/results/ResultRows.h"

#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/DateTime.h"
#include "screens/TextIds.h"
#include "users/reports/ResultCalcValues.h"

namespace velkora {
namespace {

constexpr QRgb cGreyText = 0xFFA9A9A9;
constexpr QRgb cIncompleteText = 0xFFC0C0C0;
constexpr QRgb cBlueBar = 0xFF0066FF;
constexpr QRgb cIncompleteBar = 0xFF808080;
// In a node row of height 40 the upper part covers 4 to 20 and the lower part 20 to 36, so two
// texts fit in one cell; the bar covers 25 to 31.
constexpr tCellMargins cUpperPart{0, 4, 0, -20};
constexpr tCellMargins cLowerPart{0, 20, 0, -4};
constexpr tCellMargins cModuleBar{15, 25, -15, -9};
/// A result row's percentages stand above their bars, so that no text lies on the light track of a bar.
constexpr tCellMargins cResultText{0, 1, 0, -9};
// In a row of height 28 the text ends at 19 and the bar runs from 20 to 24.
constexpr tCellMargins cResultBar{8, 20, -8, -4};

int Column(tResultColumnID aColumn)
{
    return static_cast<int>(aColumn);
}

} // namespace

tListBoxItemModule::tListBoxItemModule(tListBox& aList, tResultSumBase& aNode, tListBoxColumnsPtr aColumns,
                                       bool aIsStatistics, bool aEnabled)
    : tCustomExpandListBoxItem(aList, std::move(aColumns))
    , fResultSumList(aNode)
{
    SetHeight(40);
    BackgroundColor = 0xFF383838;
    DividerLineColumnLeft = 1;
    SetEnabled(aEnabled);
    if (aNode.IDtype() == tResultGroupIDtype::rgiModule)
        SetIsExpanded(false);
    TextFields.push_back({.Column = 1, .Text = aNode.Title(), .FontSize = 17});
    if (aIsStatistics)
        return;

    // This is the node's own kind, while aIsStatistics describes the row. A statistics node that
    // gets here still has its completion and score fields, but no time.
    const bool lStatisticsNode = aNode.ContentType() == tResultContentType::rctStatistics;
    const bool lHasAttempts = aNode.SumAttemptsAll() > 0;
    const bool lHasAnswers = aNode.SumQuestionsAnswered() > 0;
    const bool lShowsTime = (lHasAttempts || lHasAnswers) && !lStatisticsNode;

    QString lScoreText;
    // Minus one means no score and is passed on to the bar. It stays so for a disabled row and for
    // a node without answers. The not-attempted text needs a node with neither answers nor
    // attempts; attempts without answers leave the text empty.
    double lScore = -1;
    if (lHasAnswers) {
        if (aEnabled)
            lScoreText = aNode.GetScoreValues(lScore);
    } else if (!lHasAttempts) {
        lScoreText = velkora::Text(text::NotAttempted);
    }
    const tItemTextField lGrey{
        .FontSize = 12, .Color = cGreyText, .HorizAlign = Qt::AlignHCenter, .Margins = cUpperPart};
    auto lField = [&](int aColumn, const QString& aText) {
        tItemTextField lText = lGrey;
        lText.Column = aColumn;
        lText.Text = aText;
        TextFields.push_back(lText);
    };
    lField(2, aNode.LessonsCompletedPercentStr(true, true));
    lField(4, lScoreText);
    // Column 3 gets two fields, a caption above and the duration below. Without a time to show,
    // both are added empty, so the fields keep the same order in every row that gets here.
    lField(3, lShowsTime ? velkora::Text(text::TrainingTime) : QString());
    TextFields.push_back({.Column = 3,
                          .Text = lShowsTime ? OSFormatDuration(aNode.SumDuration()) : QString(),
                          .FontSize = 12,
                          .HorizAlign = Qt::AlignHCenter,
                          .Margins = cLowerPart});
    ProcentBars.push_back(
        {.Column = 2, .Value = aNode.LessonsCompletedPercent(), .FrontColor = cBlueBar, .Margins = cModuleBar});
    // A score of 72.5 is drawn as 73, and a negative one as -1 whatever its size.
    ProcentBars.push_back(
        {.Column = 4, .Value = lScore < 0 ? -1 : static_cast<int>(std::lround(lScore)), .Margins = cModuleBar});
}

tListBoxItemLesson::tListBoxItemLesson(tListBox& aList, tListBoxColumnsPtr aColumns)
    : tCustomExpandListBoxItem(aList, std::move(aColumns))
{
    SetHeight(28);
    DividerLineColumnLeft = 1;
}

tListBoxItemLesson::tListBoxItemLesson(tListBox& aList, tResultSumBase& aLesson, const tDetailedResultIDs* aDetailedIDs,
                                       tListBoxColumnsPtr aColumns)
    : tListBoxItemLesson(aList, std::move(aColumns))
{
    fResultList = dynamic_cast<tResultList*>(&aLesson);
    // The lines below read through fResultList, so a node of another type has to be stopped here.
    Check(fResultList != nullptr, "tListBoxItemLesson.Create: %s is no list of results", aLesson.Title());
    BackgroundColor = 0xFF585858;
    if (aDetailedIDs)
        fDetailedResultIDs = *aDetailedIDs;
    if (aLesson.IDtype() == tResultGroupIDtype::rgiLesson && !fResultList->ResultList().empty())
        SetIsExpanded(false);
    fPassStatus = fResultList->PassStatus();
    fResult = fResultList->BestResult();
    // If there is no best result this passes null, and the row still gets its title field, which
    // front() below relies on. The title is then the lesson's own, not the one taken from the
    // result.
    ConfigFromResult(fResult.get(), &fResultList->ResultList());
    TextFields.front().Text = aLesson.Title();
}

tListBoxItemLesson* tListBoxItemLesson::CreateFromResult(tListBox& aList, tResultInfoPtr aResult,
                                                         const tDetailedResultIDs* aDetailedIDs,
                                                         tListBoxColumnsPtr aColumns, tResultType aType,
                                                         const std::vector<tResultInfoPtr>* aSiblings)
{
    auto* lRow = new tListBoxItemLesson(aList, std::move(aColumns));
    lRow->BackgroundColor = 0xFF686868;
    lRow->fResultType = aType;
    lRow->fResult = std::move(aResult);
    // Reads the result at once, so aResult must not be null.
    lRow->fPassStatus = lRow->fResult->PassStatus();
    if (aDetailedIDs)
        lRow->fDetailedResultIDs = *aDetailedIDs;
    const bool lIsAttempt = aType == tResultType::retAttempt || aType == tResultType::retBestAttempt;
    lRow->DividerLineColumnLeft = lIsAttempt ? Column(tResultColumnID::cidScore) : 1;
    lRow->ConfigFromResult(lRow->fResult.get(), aSiblings);
    // Runs after ConfigFromResult, which fills the title. The field is emptied but kept, so the
    // order of the fields does not change.
    if (lIsAttempt)
        lRow->TextFields.front().Text.clear();
    return lRow;
}

tListBoxItemLesson* tListBoxItemLesson::CreateHiddenResultsItem(tListBox& aList, tResultListAll& aNode,
                                                                tListBoxColumnsPtr aColumns)
{
    auto* lRow = new tListBoxItemLesson(aList, std::move(aColumns));
    lRow->BackgroundColor = 0xFF585858;
    // Points at the whole node, while the count and the duration come from its customized results.
    // The row's result stays null.
    lRow->fResultList = &aNode;
    lRow->fIsHiddenResults = true;
    const tResultList& lHidden = aNode.CustomizedResults();
    lRow->TextFields.push_back(
        {.Column = 1,
         .Text = CountedText(lHidden.SumAttemptsAll(), text::OneHiddenResult, text::HiddenResultsCount),
         .FontSize = 14,
         .Margins = {-10, 0, 0, 0},
         .ColumnSpan = 7,
         .Italic = true});
    lRow->TextFields.push_back({.Column = Column(tResultColumnID::cidDuration),
                                .Text = OSFormatDuration(lHidden.SumDuration()),
                                .FontSize = 12});
    return lRow;
}

void tListBoxItemLesson::ConfigFromResult(const tResultInfo* aResult, const std::vector<tResultInfoPtr>* aSiblings)
{
    if (fPassStatus != tPassStatus::pasNotSet) {
        // Any status that is set but neither accepted nor passed gets the wrong mark.
        const bool lCorrect = fPassStatus == tPassStatus::pasAccepted || fPassStatus == tPassStatus::pasPassed;
        tItemVectorSymbol lSymbol{.VectorSymbolID = lCorrect ? tVectorSymbolID::vsCorrect : tVectorSymbolID::vsWrong,
                                  .Scale = lCorrect ? 1.2 : 1.0};
        switch (fResultType) {
        case tResultType::retLesson:
            lSymbol.Align = Qt::AlignLeft | Qt::AlignVCenter;
            lSymbol.Offset = {10, 6};
            break;
        case tResultType::retResult: lSymbol.Offset = {0, 6}; break;
        case tResultType::retAttempt:
        case tResultType::retBestAttempt:
            lSymbol.Column = Column(tResultColumnID::cidAttempts);
            lSymbol.Align = Qt::AlignRight | Qt::AlignVCenter;
            lSymbol.Offset = {-20, 6};
            break;
        }
        VectorSymbols.push_back(lSymbol);
    }
    // Stands outside the test above, so a best attempt gets this symbol even without a pass
    // status. It takes the left of the attempts column, the pass mark the right and the number the
    // centre.
    if (fResultType == tResultType::retBestAttempt)
        VectorSymbols.push_back({.Column = Column(tResultColumnID::cidAttempts),
                                 .VectorSymbolID = tVectorSymbolID::vsThumpsUpWflag,
                                 .Scale = 0.7,
                                 .Align = Qt::AlignLeft | Qt::AlignVCenter,
                                 .Offset = {10, 4}});

    // Added before the null test and ahead of all other fields, because the code below and the
    // callers reach the title through front().
    TextFields.push_back({.Column = 1, .FontSize = 14});
    if (!aResult)
        return;
    tResultCalcValues lValues;
    lValues.SetValues(*aResult, aSiblings);
    TextFields.front().Text = lValues.GetTextValue(tResultColumnID::cidTitle);
    const QRgb lColor = lValues.fIsCompleted ? 0xFFFFFFFF : cIncompleteText;
    using enum tResultColumnID;
    for (const tResultColumnID lColumn :
         {cidDate, cidTime, cidScore, cidCourse, cidActivity, cidAttempts, cidDuration, cidAvgAnswDuration}) {
        const bool lCentred = lColumn == cidScore || lColumn == cidAttempts;
        TextFields.push_back({.Column = Column(lColumn),
                              .Text = lValues.GetTextValue(lColumn),
                              .FontSize = lColumn == cidScore ? 11.0 : 12.0,
                              .Color = lColor,
                              .HorizAlign = lCentred ? Qt::AlignHCenter : Qt::AlignLeft,
                              .Margins = lColumn == cidScore ? cResultText : tCellMargins{}});
    }
    // Index -1 asks for the percentage of the whole result; the loop below passes the index of an
    // item.
    ProcentBars.push_back({.Column = Column(cidScore),
                           .Value = aResult->ResultPercent(-1),
                           .FrontColor = lValues.fIsCompleted ? 0u : cIncompleteBar,
                           .Margins = cResultBar});
    // A table without detail ids has no detail columns, whatever items the result holds.
    if (fDetailedResultIDs.Count() == 0)
        return;
    for (int lItem = 0; lItem < aResult->QuestionItemCount(); ++lItem) {
        // Columns are found by id, not by the item's position: with column ids 7, 3, 9, an item of
        // id 9 goes to cidDetailed + 2. A negative index would land in the columns before the
        // detailed ones, hence the check.
        const int lIndex = fDetailedResultIDs.IndexOfID(aResult->QuestionItems()[lItem].ID);
        Check(lIndex >= 0, "tListBoxItemLesson.ConfigFromResult: item %d is not among the columns",
              aResult->QuestionItems()[lItem].ID);
        const int lColumnIndex = Column(cidDetailed) + lIndex;
        ProcentBars.push_back({.Column = lColumnIndex, .Value = aResult->ResultPercent(lItem), .Margins = cResultBar});
        TextFields.push_back({.Column = lColumnIndex,
                              .Text = aResult->ResultPercentStr(lItem),
                              .FontSize = 11,
                              .HorizAlign = Qt::AlignHCenter,
                              .Margins = cResultText});
    }
}

} // namespace velkora

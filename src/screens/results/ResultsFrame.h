#pragma once

#include "controls/tables/ColumnItem.h"
#include "screens/main/Hosting.h"
#include "screens/results/VMResults.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;

namespace velkora {

class tCtrlComboBox;
class tCtrlSkinBtn;
class tListBox;
class tListBoxItem;
class tListBoxItemLesson;
class tListBoxItemModule;
class tStretchedPicture;

/// The results of one user as a drill-down list: an overview of the top items of the user's tree, then a course, an
/// activity and a module, with modules opening into lessons and lessons into their attempts. A breadcrumb leads back
/// up; the lists of all, customised and statistics results are filtered by date and activity, and print a report.
class tResultsFrame : public QWidget, public iHostedFrame {
public:
    /// Makes the one frame on first use, puts its panel into the host and shows the results: of the logged-in user,
    /// or of the user named.
    static tResultsFrame& CreateShow(QWidget& aHost, const tShowSpecificUserResults* aUser);
    static tResultsFrame* Instance();

    explicit tResultsFrame(QWidget* aParent = nullptr);
    ~tResultsFrame() override;

    void ShowResults(const tShowSpecificUserResults* aUser);

    QWidget& MainPanel() override { return *fRectangleMain; }
    void ParentPositionChanged(const QRect& aRect) override;
    void ReturnPanel() override;
    /// Drops the user and the tree, and keeps the user's column widths.
    void Aftershow() override;
    QString Title() const override { return fTitle; }

    tVMResults& Model() { return fModel; }
    tListBox& List() const { return *fListBoxResults; }
    tCtrlComboBox& DateRangeBox() const { return *fComboBoxDateRange; }
    tCtrlComboBox& ActivityBox() const { return *fComboBoxActivity; }
    tCtrlSkinBtn& ReportButton() const { return *fButtonReport; }
    QWidget& Filters() const { return *fLayoutFilters; }
    QWidget& TomorrowImage() const { return *fImageTomorrow; }
    QWidget& TopBar() const { return *fRectangleTopBar; }
    QLabel& TitleLabel() const { return *fLabelTitle; }
    QLabel& TitleProgress() const { return *fLabelTitleProgress; }
    tCtrlSkinBtn& StepButton(int aLevel) const { return *fStepButtons[static_cast<std::size_t>(aLevel)]; }
    const tListBoxColumnsPtr& ResultColumns() const { return fResultColumns; }

    /// The overview, without a filter.
    void ButtonOverviewClick();
    /// Back to a breadcrumb step.
    void ButtonSubStepClick(int aLevel);
    void ButtonReportClick();
    /// A click waits 10 ms, as the list's own handling of the press ends first; a row gone by then is ignored.
    void ListBoxResultsItemClick(tListBoxItem& aItem);
    void DoListBoxClick(tListBoxItem& aItem);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreateNavigation();
    void CreateTopBar();
    void LoadTexts();
    void LayOut();
    void LayOutBreadcrumb();
    void SetNavigationSubLevel(int aLevel);
    void StepDown(tResultSumBase& aNode);
    void ClearList();
    void FillOverview();
    void FillResultList(tResultSumBase& aNode);
    void FillResultRows(tResultList& aNode);
    void ExpandModule(tListBoxItemModule& aRow);
    void ExpandLesson(tListBoxItemLesson& aRow);
    void CollapseBelow(tListBoxItem& aRow, bool aLessonRowsToo);
    void UpdateTitleResults(const tResultSumBase& aNode);
    void PaintTitleResults(QWidget& aLayout);
    void ReopenPosition(const tShowSpecificUserResults& aUser);
    void OwnResultsRebuilt();
    void DateRangeChanged();
    void ActivityChanged();
    void ShowTomorrow(bool aShow);
    void UpdateListWidth();
    void FitResultColumns(int aRoom);
    void SizeStepButton(int aLevel, const QString& aTitle);
    tResultSumBase* CurrentNode() const;

    tVMResults fModel;
    QString fTitle;
    tListBoxColumnsPtr fModuleColumns;
    tListBoxColumnsPtr fResultColumns;
    std::array<tItemProcentBar, 2> fTitleProcentBars;
    /// The column widths that the user chose; the list shows them narrowed to the window.
    std::vector<int> fPreferredResultWidths;
    /// The widths last given to the columns, fitted to the window or not.
    std::vector<int> fShownResultWidths;
    bool fFittingColumns = false;
    /// Whole, and as wide as they would like to be; a short bar shortens them.
    std::array<QString, tVMResults::cMaxLevel + 1> fStepTitles;
    std::array<int, tVMResults::cMaxLevel + 1> fStepWidths{};
    /// The node whose list shows; null on the overview.
    tResultSumBase* fListNode = nullptr;

    QPointer<QWidget> fRectangleMain;
    QWidget* fRectangleNavigation;
    std::array<tCtrlSkinBtn*, 4> fStepButtons{};
    std::array<QWidget*, 3> fConnectors{};
    QWidget* fLayoutFilters;
    tCtrlComboBox* fComboBoxDateRange;
    tCtrlComboBox* fComboBoxActivity;
    tCtrlSkinBtn* fButtonReport;
    QWidget* fRectangleTopBar;
    QLabel* fLabelTitle;
    QWidget* fLayoutTitleResults;
    QLabel* fLabelTitleProgress;
    QLabel* fLabelTitleScore;
    QLabel* fLabelTitleExerciseTime;
    QLabel* fLabelExerciseTime;
    tListBox* fListBoxResults;
    QLabel* fImageTomorrow;
    tStretchedPicture* fImageBackground = nullptr;
    QLabel* fLabelSkyIsLimit;
    /// Over a list that has no rows to show.
    QLabel* fLabelEmptyList;
};

} // namespace velkora
